// The band scope window (frm_bandscope): its controls, start-up, settings, close and layout. The
// sweep and the hit list lie in band_scope_sweep.cpp, the graphs and their controls in
// band_scope_view.cpp.
#include "scanner/scope/band_scope_window.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/scope/scope_pictures.h"
#include "ui/close_action.h"
#include "ui/tab_pages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoopLocker>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace scanner::scope {

namespace {

// Twips per pixel. Layout figures and the stored window position are in twips, so the code divides
// by this to get pixels and multiplies by it to store: 13320 twips make a window 888 pixels wide.
constexpr int twips = 15;
constexpr int window_width_twips = 13320;
constexpr int graph_width = 800;
constexpr int graph_height = 380;
// Integer division gives 476 pixels. This is both the y of the waterfall frame inside the graph
// panel and the amount scope_layout() takes off the panel height, so the two must stay the same
// figure.
constexpr int waterfall_top = 7150 / twips;
constexpr int graph_panel_margin = 4;

using core::indexed;

// Returns the same pointer with its own type, so that creating, naming and storing a control fit
// in one expression. The names matter at run time: build_statistics_page() finds its buttons by
// them.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

// A page 600 pixels high gives a panel of 592, a frame of 592 - 476 = 116 and a scroll bar of 115.
// At a page of 508 the panel is exactly 500, which is not past the limit, so the frame height
// passed in comes back unchanged. A page lower than both margins gives a panel of 0, not a
// negative height.
ScopeLayout scope_layout(int page_height, int waterfall_frame_height)
{
    ScopeLayout l;
    l.panel = std::max(0, page_height - 2 * graph_panel_margin);
    l.frame = l.panel > 500 ? l.panel - waterfall_top : waterfall_frame_height;
    l.scroll = l.frame - 1;
    return l;
}

BandScopeWindow::BandScopeWindow(
    const core::PortSettings &port, core::PortGuard *guard, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , port_(port)
    , guard_(guard)
{
    setObjectName(QStringLiteral("frm_bandscope"));
    setWindowTitle(QStringLiteral("ZOR BandScope - XT"));
    // The link starts as a child of the window, so Qt deletes it with the window unless
    // closeEvent() takes it off its parent first.
    link_ = new ScopeLink(this);
    link_->set_guard(guard_);
    connect(link_, &ScopeLink::sweep_started, this, &BandScopeWindow::sweep_started);
    // Both Start buttons, the one on the settings page and the one on the graph panel, are locked
    // while the link runs. The button pointers are still null at this point; the lambda reads them
    // only when the signal comes, so nothing may make the link run before build().
    connect(link_, &ScopeLink::running_changed, this, [this](bool running) {
        start_button_->setEnabled(!running);
        graph_buttons_[1]->setEnabled(!running);
    });
    reception_timer_ = new QTimer(this);
    reception_timer_->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; the timer is not started. Its running state also serves as
    // the answer of sweeping().
    reception_timer_->setInterval(500);
    connect(reception_timer_, &QTimer::timeout, this, &BandScopeWindow::sweep_reception);
    // The model calls this back at the end of a sweep. The new row is drawn before the waterfall
    // is shifted by one row with the time of the window's clock; keep that order.
    model_.sweep_ended = [this] {
        draw_waterfall_row();
        waterfall_graph_.shift_rows(1, clock_now().time);
    };
    // build() must come first, as start_up() fills and reads the controls it creates without
    // checking them for null.
    build();
    start_up();
    // Escape or the pop-up menu close it where no window manager gives it a close button.
    ui::add_close_action(this);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

// After closeEvent() the link is no longer the window's and link_ is null. A window destroyed
// without being closed still owns it, so it is shut here, while the members and controls its
// signals reach still exist; Qt would delete the child only after the members are gone.
BandScopeWindow::~BandScopeWindow()
{
    if (link_)
        link_->shut();
}

// Does nothing once the window has closed, because closeEvent() has then given the link away.
void BandScopeWindow::set_pacer(std::function<int(int)> pacer)
{
    if (link_)
        link_->set_pacer(std::move(pacer));
}

void BandScopeWindow::set_interval_scale(std::function<int(int)> scale)
{
    interval_scale_ = std::move(scale);
}

// There is no separate flag: a sweep counts as under way exactly as long as the reception timer
// runs, so closeEvent() ends it too by stopping the timer.
bool BandScopeWindow::sweeping() const
{
    return reception_timer_->isActive();
}

// ---- controls

void BandScopeWindow::build()
{
    // The order of the pages is their tab index. start_up() addresses the statistics page as index
    // 2, so a page put in before it would have to change that call as well.
    tabs_ = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    tabs_->addTab(build_settings_page(), QStringLiteral("BandScope Settings"));
    tabs_->addTab(build_graph_page(), QStringLiteral("BandScope"));
    tabs_->addTab(build_statistics_page(), QStringLiteral("Statistics"));
}

QWidget *BandScopeWindow::build_settings_page()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *frame = named(new QGroupBox(QStringLiteral("Settings:")), QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
        range_mode_options_[i] = named(
            new QRadioButton(i == 0 ? QStringLiteral("Start/Stop") : QStringLiteral("Center/Span")),
            indexed("Option1", i));
        // Both may be clear (a stored state); the click keeps them exclusive.
        range_mode_options_[i]->setAutoExclusive(false);
        // The filter marks the range as changed on a mouse press on either button; the clicked
        // signal below only switches the boxes and labels.
        range_mode_options_[i]->installEventFilter(this);
        connect(range_mode_options_[i], &QRadioButton::clicked, this,
            [this, i] { apply_range_mode(i); });
        grid->addWidget(range_mode_options_[i], 0, 1 + i);
    }
    // Boxes 0 and 1 are left out of the change tracking and enter no layout, so they need the page
    // as parent. For the others textChanged fires on setText() as well as on typing, which is why
    // start_up() clears range_changed_ after the settings are loaded.
    for (int i = 0; i < 6; ++i) {
        frequency_boxes_[i] = named(new QLineEdit(page), indexed("Text1", i));
        frequency_boxes_[i]->installEventFilter(this);
        if (i >= 2)
            connect(frequency_boxes_[i], &QLineEdit::textChanged, this,
                [this] { range_changed_ = true; });
    }
    frequency_boxes_[0]->hide();
    frequency_boxes_[1]->hide();
    for (int i : {2, 3})
        frequency_boxes_[i]->setStyleSheet(QStringLiteral("background-color: rgb(224, 255, 255)"));
    for (int i : {4, 5})
        frequency_boxes_[i]->setStyleSheet(QStringLiteral("background-color: rgb(224, 255, 224)"));
    // Row 0 holds boxes 2 and 4, row 1 boxes 3 and 5. Each pair shares one grid cell, so only one
    // of the two may be visible at a time; apply_range_mode() sees to that and rewrites the
    // labels.
    for (int row = 0; row < 2; ++row) {
        range_labels_[row] =
            named(new QLabel(row == 0 ? QStringLiteral("Start:") : QStringLiteral("Stop:")),
                indexed("Label1", row));
        grid->addWidget(range_labels_[row], 1 + row, 0);
        grid->addWidget(frequency_boxes_[2 + row], 1 + row, 1);
        grid->addWidget(frequency_boxes_[4 + row], 1 + row, 1); // the same place
        grid->addWidget(new QLabel(QStringLiteral("MHz")), 1 + row, 2);
    }
    // Hidden from the start, so that the start and stop boxes show when the stored settings select
    // neither mode and apply_range_mode() is not called.
    frequency_boxes_[4]->hide();
    frequency_boxes_[5]->hide();
    max_button_ = named(new QPushButton(QStringLiteral("Max")), QStringLiteral("Command10"));
    connect(max_button_, &QPushButton::clicked, this, &BandScopeWindow::max_range);
    grid->addWidget(max_button_, 2, 3);

    mode_list_ = named(new QComboBox, QStringLiteral("Combo1"));
    step_list_ = named(new QComboBox, QStringLiteral("Combo2"));
    custom_search_list_ = named(new QComboBox, QStringLiteral("Combo3"));
    grid->addWidget(new QLabel(QStringLiteral("Mode:")), 3, 0);
    grid->addWidget(mode_list_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Step:")), 4, 0);
    grid->addWidget(step_list_, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("kHz")), 4, 2);
    attenuator_box_ = named(new QCheckBox(QStringLiteral("Att On")), QStringLiteral("Check1"));
    grid->addWidget(attenuator_box_, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Use Custom Search:")), 6, 0);
    grid->addWidget(custom_search_list_, 6, 1);
    save_waterfall_box_ =
        named(new QCheckBox(QStringLiteral("Save WaterFall")), QStringLiteral("Check3"));
    grid->addWidget(save_waterfall_box_, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("On Exit")), 7, 2);
    grid->addWidget(new QLabel(QStringLiteral("View:")), 8, 0);
    ignore_below_squelch_box_ =
        named(new QCheckBox(QStringLiteral("Ignore Signal Below SQ threshold")),
            QStringLiteral("Check4"));
    min_level_box_ =
        named(new QCheckBox(QStringLiteral("Minimum Signal Level")), QStringLiteral("Check5"));
    grid->addWidget(ignore_below_squelch_box_, 8, 1, 1, 3);
    grid->addWidget(min_level_box_, 9, 1, 1, 3);
    // This box is not added to the grid, so it gets its parent in the constructor; without one it
    // would have no owner and would count as a window of its own.
    data_skip_box_ =
        named(new QCheckBox(QStringLiteral("Data Skip On"), frame), QStringLiteral("Check2"));
    data_skip_box_->hide();
    // Column 4 is empty and takes all spare width, which keeps the controls in columns 0 to 3
    // together at the left.
    grid->setColumnStretch(4, 1);
    outer->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    start_button_ =
        named(new QPushButton(QStringLiteral("Start/Update")), QStringLiteral("Command1"));
    stop_button_ = named(new QPushButton(QStringLiteral("Stop")), QStringLiteral("Command4"));
    connect(start_button_, &QPushButton::clicked, this, &BandScopeWindow::start_sweep);
    connect(stop_button_, &QPushButton::clicked, this, &BandScopeWindow::stop_sweep);
    buttons->addWidget(start_button_);
    buttons->addWidget(stop_button_);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Kept out of sight: the log threshold and the squelch-flag choice.
    threshold_panel_ = named(new QWidget(page), QStringLiteral("Picture5"));
    auto *hidden = new QHBoxLayout(threshold_panel_);
    hidden->addWidget(new QLabel(QStringLiteral("Log Threshold:")));
    threshold_slider_ = named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll1"));
    threshold_slider_->setRange(0, 1024);
    connect(threshold_slider_, &QScrollBar::valueChanged, this, &BandScopeWindow::set_threshold);
    hidden->addWidget(threshold_slider_);
    // Read-out 8 of the statistics labels lives here beside the slider; build_statistics_page()
    // leaves that index out of its table.
    statistics_labels_[8] = named(new QLabel, indexed("Label5", 8));
    hidden->addWidget(statistics_labels_[8]);
    squelch_flag_box_ =
        named(new QCheckBox(QStringLiteral("Use Squelch Flag")), QStringLiteral("Check6"));
    // The loaded settings do not touch this box, so the tick given here is its state at start-up.
    squelch_flag_box_->setChecked(true);
    hidden->addWidget(squelch_flag_box_);
    outer->addWidget(threshold_panel_);
    threshold_panel_->hide();
    spare_label_ = named(new QLabel(page), QStringLiteral("Label12"));
    spare_label_->hide();
    outer->addStretch();
    return page;
}

QWidget *BandScopeWindow::build_graph_page()
{
    auto *page = new QWidget;
    graph_panel_ = named(new QWidget(page), QStringLiteral("Picture4"));
    // Mouse moves then arrive without a button held down. eventFilter() uses them to clear the
    // marker reading when the pointer is on the panel itself.
    graph_panel_->setMouseTracking(true);
    graph_panel_->installEventFilter(this);
    graph_panel_->setAutoFillBackground(true);
    graph_panel_->move(graph_panel_margin, graph_panel_margin);
    graph_page_ = page;
    // The page has no layout. Its resize events, seen through the filter, are what make
    // lay_out_graph_page() size the panel and the waterfall.
    page->installEventFilter(this);

    // Entry 0 is a filler, so that the index equals the button number in the object name and in
    // graph_buttons_; the loop starts at 1. The order is by number, not by place: button 8 stands
    // at x 178, between buttons 2 and 3.
    const struct
    {
        const char *caption;
        int x, w;
    } buttons[] = {{"", 0, 0}, {"Start", 50, 60}, {"Stop", 114, 60}, {"+", 252, 28}, {"0", 282, 28},
        {"-", 312, 28}, {"\u25bc", 378, 28}, {"\u25b2", 346, 28}, {"Resume", 178, 68}};
    for (int i = 1; i <= 8; ++i) {
        auto *button = named(new QPushButton(QString::fromUtf8(buttons[i].caption), graph_panel_),
            QStringLiteral("chameleonButton") + QString::number(i));
        button->setGeometry(buttons[i].x, 2, buttons[i].w, 24);
        graph_buttons_[i] = button;
    }
    // Does the same as the Start button of the settings page and also locks Resume and turns the
    // active frequency green. The Stop button here locks Resume likewise, and Resume begins
    // locked.
    connect(graph_buttons_[1], &QPushButton::clicked, this, [this] {
        start_sweep();
        graph_buttons_[8]->setEnabled(false);
        graph_labels_[4]->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
    });
    connect(graph_buttons_[2], &QPushButton::clicked, this, [this] {
        stop_sweep();
        graph_buttons_[8]->setEnabled(false);
    });
    connect(graph_buttons_[3], &QPushButton::clicked, this, &BandScopeWindow::gain_up_click);
    connect(graph_buttons_[4], &QPushButton::clicked, this, &BandScopeWindow::gain_reset_click);
    connect(graph_buttons_[5], &QPushButton::clicked, this, &BandScopeWindow::gain_down_click);
    connect(graph_buttons_[6], &QPushButton::clicked, this, &BandScopeWindow::shift_down_click);
    connect(graph_buttons_[7], &QPushButton::clicked, this, &BandScopeWindow::shift_up_click);
    connect(graph_buttons_[8], &QPushButton::clicked, this, &BandScopeWindow::resume_click);
    graph_buttons_[8]->setEnabled(false);

    for (int i = 0; i < 5; ++i)
        graph_labels_[i] = named(new QLabel(graph_panel_), indexed("Label10", i));
    graph_labels_[2]->setGeometry(410, 2, 60, 24);
    graph_labels_[3]->setText(QStringLiteral("FREQUENCY:"));
    graph_labels_[3]->setGeometry(476, 2, 80, 24);
    graph_labels_[4]->setGeometry(556, 2, 90, 24);
    graph_labels_[0]->hide();
    graph_labels_[1]->hide();
    marker_label_ =
        named(new QLabel(QStringLiteral("Marker:"), graph_panel_), QStringLiteral("Label7"));
    marker_label_->setGeometry(650, 2, 300, 24);

    spectrum_picture_ = named(new GraphPicture(graph_panel_), QStringLiteral("Picture1"));
    // The width of 800 pixels matches the 800 items start_up() gives the graph and the 800 steps
    // of the waterfall. Change them together.
    spectrum_picture_->setGeometry(50, 30, graph_width, graph_height);
    spectrum_picture_->fit_image();
    connect(
        spectrum_picture_, &GraphPicture::mouse_moved, this, &BandScopeWindow::spectrum_mouse_move);
    connect(
        spectrum_picture_, &GraphPicture::double_clicked, this, &BandScopeWindow::tune_to_marker);
    colour_key_picture_ = named(new GraphPicture(graph_panel_), QStringLiteral("Picture2"));
    colour_key_picture_->setGeometry(50 + graph_width + 6, 30, 14, graph_height);
    colour_key_picture_->fit_image();

    const char *scale[] = {"0", "1024", "512"};
    // The order is bottom, top, middle, as in the captions above: y 394, 30 and 212. The labels
    // are 16 pixels high, so the middle one is centred on y 220, halfway down a graph that runs
    // from 30 to 410.
    const int scale_y[] = {30 + graph_height - 16, 30, 30 + graph_height / 2 - 8};
    for (int i = 0; i < 3; ++i) {
        level_scale_labels_[i] =
            named(new QLabel(QString::fromLatin1(scale[i]), graph_panel_), indexed("Label4", i));
        level_scale_labels_[i]->setGeometry(0, scale_y[i], 46, 16);
        level_scale_labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A double-click on one of these labels resets the shift, through eventFilter().
        level_scale_labels_[i]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i)
        range_scale_labels_[i] = named(new QLabel(graph_panel_), indexed("Label6", i));
    // Index 0 is the left end, 1 the right end and 2 the middle. The right label starts at 730 and
    // is aligned right, so its text ends at 850, the edge of the graph; the middle one is centred
    // on 450.
    range_scale_labels_[0]->setGeometry(50, 32 + graph_height, 120, 16);
    range_scale_labels_[2]->setGeometry(50 + graph_width / 2 - 60, 32 + graph_height, 120, 16);
    range_scale_labels_[2]->setAlignment(Qt::AlignCenter);
    range_scale_labels_[1]->setGeometry(50 + graph_width - 120, 32 + graph_height, 120, 16);
    range_scale_labels_[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_label_ = named(new QLabel(graph_panel_), QStringLiteral("Label9"));
    status_label_->setGeometry(50, 52 + graph_height, 600, 16);
    attenuator_label_ = named(new QLabel(graph_panel_), QStringLiteral("Label8"));
    attenuator_label_->setGeometry(700, 52 + graph_height, 150, 16);

    waterfall_frame_ = named(new QWidget(graph_panel_), QStringLiteral("Picture3"));
    // The 820 pixels hold the picture (800), a gap of 2 and the scroll bar (17). The height of 100
    // is a starting value that stays until the panel grows past 500 pixels.
    waterfall_frame_->setGeometry(50, waterfall_top, graph_width + 20, 100);
    waterfall_picture_ = named(
        new WaterfallPicture(waterfall_graph_, waterfall_frame_), QStringLiteral("picwaterfall"));
    waterfall_picture_->setGeometry(0, 0, graph_width, 100);
    connect(waterfall_picture_, &WaterfallPicture::mouse_moved, this,
        &BandScopeWindow::waterfall_mouse_move);
    waterfall_scroll_ =
        named(new QScrollBar(Qt::Vertical, waterfall_frame_), QStringLiteral("VScroll1"));
    waterfall_scroll_->setRange(0, 80);
    waterfall_scroll_->setGeometry(graph_width + 2, 0, 17, 99);
    // Multiplying before dividing keeps the rounding small: position 1 gives row 66, position 3
    // gives row 200 and the end position 80 gives row 5333. Dividing first would give 198 for
    // position 3.
    connect(waterfall_scroll_, &QScrollBar::valueChanged, this,
        [this](int value) { waterfall_picture_->set_first_row(value * 1000 / twips); });
    return page;
}

QWidget *BandScopeWindow::build_statistics_page()
{
    auto *page = new QWidget;
    hit_list_ = named(new QTreeWidget(page), QStringLiteral("ListView1"));
    hit_list_->setRootIsDecorated(false);
    hit_list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    hit_list_->setColumnCount(10);
    hit_list_->setHeaderLabels(hit_list_titles());
    hit_list_->setGeometry(4, 4, 850, 300);
    connect(
        hit_list_->header(), &QHeaderView::sectionClicked, this, &BandScopeWindow::sort_by_column);

    auto *frame =
        named(new QGroupBox(QStringLiteral("Logger Statistics:"), page), QStringLiteral("Frame2"));
    frame->setGeometry(4, 310, 600, 200);
    auto *grid = new QGridLayout(frame);
    // Index 8 is missing because that label sits on the settings page. The grid row is therefore
    // counted separately in r and not taken from the label index.
    const struct
    {
        int label;
        const char *caption;
    } rows[] = {{0, "Last Hit:"}, {1, "Last Level:"}, {2, "Total Sweepcount:"},
        {3, "# Frequencies:"}, {4, "Hour Sweepcount:"}, {5, "Day Sweepcount:"}, {6, "Total Hits:"},
        {7, "Trigger:"}, {9, "Active Frequency:"}};
    int r = 0;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(row.caption)), r, 0);
        statistics_labels_[row.label] = named(new QLabel, indexed("Label5", row.label));
        grid->addWidget(statistics_labels_[row.label], r, 1);
        ++r;
    }
    // After the loop r is one past the last row, so r - 1 puts this label on the "Active
    // Frequency:" line, to the right of its value.
    statistics_labels_[10] = named(new QLabel, indexed("Label5", 10));
    grid->addWidget(statistics_labels_[10], r - 1, 2);

    const struct
    {
        const char *name;
        const char *caption;
    } buttons[] = {{"Command3", "Save Report"}, {"Command6", "Clear List"},
        {"Command7", "Import Selected Frequencies"}, {"Command8(0)", "Select All"},
        {"Command8(1)", "UnSelect All"}, {"Command9", "Copy Selected To Clipboard"}};
    int y = 310;
    for (const auto &b : buttons) {
        auto *button = named(
            new QPushButton(QString::fromLatin1(b.caption), page), QString::fromLatin1(b.name));
        button->setGeometry(620, y, 220, 26);
        y += 30;
    }
    // The buttons are found again by the object names in the table above. If a name is changed
    // there but not here, findChild() returns null and the connection is not made.
    connect(page->findChild<QPushButton *>(QStringLiteral("Command3")), &QPushButton::clicked, this,
        &BandScopeWindow::save_report);
    connect(page->findChild<QPushButton *>(QStringLiteral("Command6")), &QPushButton::clicked, this,
        &BandScopeWindow::clear_list);
    connect(page->findChild<QPushButton *>(QStringLiteral("Command8(0)")), &QPushButton::clicked,
        this, [this] { select_all(true); });
    connect(page->findChild<QPushButton *>(QStringLiteral("Command8(1)")), &QPushButton::clicked,
        this, [this] { select_all(false); });
    connect(page->findChild<QPushButton *>(QStringLiteral("Command9")), &QPushButton::clicked, this,
        &BandScopeWindow::copy_selected);
    return page;
}

// ---- start-up, settings, close

void BandScopeWindow::start_up()
{
    spare_label_->setText(locale_number(4.5));
    palette_ = build_palette();

    // The lists must be filled before load_settings(), which accepts a stored index only if it is
    // below the list's count. The indexes chosen here remain when the settings hold no usable one.
    mode_list_->addItems(mode_texts());
    mode_list_->setCurrentIndex(0);
    step_list_->addItems(step_texts());
    step_list_->setCurrentIndex(7);
    // Each entry carries its slot as item data, apart from its position in the list. The settings
    // store the position, not the slot.
    for (int i = 0; i < custom_search_texts().size(); ++i)
        custom_search_list_->addItem(custom_search_texts()[i], custom_search_slot(i));
    custom_search_list_->setCurrentIndex(9);

    view_.scope_gain = 1;
    model_.statistics.resize(800);

    spectrum_graph_.background = Qt::black;
    spectrum_graph_.foreground = QColor(0, 255, 0);
    spectrum_graph_.border_color = QColor(255, 0, 0);
    spectrum_graph_.border_size = 1;
    spectrum_graph_.grid_color = QColor(255, 0, 0);
    spectrum_graph_.grid_visible = true;
    spectrum_graph_.item_count = 800;
    spectrum_graph_.init();
    spectrum_graph_.draw_peak = true;
    {
        // The block ends the painter before anything else uses the image. The start and end values
        // that draw() fills in are not needed for this first picture.
        QPainter p(&spectrum_picture_->image);
        int start = 0, end = 0;
        spectrum_graph_.draw(p, spectrum_picture_->size(), model_.statistics, view_, 1, start, end);
    }
    threshold_slider_->setValue(0);
    // Called directly because the slider already stands at 0: setting it to the value it has emits
    // no valueChanged, so the connected slot would not run.
    set_threshold(0);

    waterfall_graph_.steps = 800;
    waterfall_graph_.init(graph_width);
    draw_colour_key(colour_key_picture_->image, palette_);

    // The calls after this one come later on purpose, so that they work from the restored gain,
    // shift, range and step and not from the defaults.
    load_settings();
    show_level_scale();
    derive_steps();
    ui::show_tab_page(tabs_, 2, false);
    write_range_labels();
    // Loading the texts has set this flag through textChanged. It is cleared last, so that the
    // window opens with its range counted as unchanged.
    range_changed_ = false;
    starting_up_ = false;

    // The same tick that saves the waterfall on closing decides whether it is read back. If the
    // file is missing or unreadable, the waterfall stays as init() left it.
    if (save_waterfall_box_->isChecked()) {
        QImage saved;
        if (saved.load(core::app_data_folder() + QStringLiteral("/waterfall.bmp")))
            waterfall_graph_.load(saved);
    }
    // The window opens at a fixed 888 by 666 pixels; only its position is taken from the settings.
    resize(window_width_twips / twips, 10000 / twips);
    // A hidden widget gets its resize event only when it is shown, so the first layout is asked
    // for here.
    lay_out_panels();
}

void BandScopeWindow::load_settings()
{
    const BandScopeSettings s = read_scope_settings();
    frequency_boxes_[2]->setText(s.start_text);
    frequency_boxes_[3]->setText(s.stop_text);
    frequency_boxes_[4]->setText(s.center_text);
    frequency_boxes_[5]->setText(s.span_text);
    // An absent value leaves the button as it was built. The center/span value is handled second,
    // so if both are stored as true it wins, as apply_range_mode(1) clears the other button. If
    // both are false, both stay clear and the start and stop boxes remain in view.
    if (s.start_stop) {
        range_mode_options_[0]->setChecked(*s.start_stop);
        if (*s.start_stop)
            apply_range_mode(0);
    }
    if (s.center_span) {
        range_mode_options_[1]->setChecked(*s.center_span);
        if (*s.center_span)
            apply_range_mode(1);
    }
    // Takes only 0 or 1; an absent value or any other number leaves the box as it is.
    const auto tick = [](QCheckBox *box, std::optional<int> state) {
        if (state && (*state == 0 || *state == 1))
            box->setChecked(*state == 1);
    };
    tick(attenuator_box_, s.attenuator_on);
    tick(save_waterfall_box_, s.save_waterfall);
    tick(ignore_below_squelch_box_, s.ignore_below_squelch);
    tick(min_level_box_, s.min_level);
    // An index of -1, which a list without a selection stores, or one at or past the end of the
    // list is ignored and the default selection stays.
    const auto choose = [](QComboBox *list, std::optional<int> index) {
        if (index && *index >= 0 && *index < list->count())
            list->setCurrentIndex(*index);
    };
    choose(mode_list_, s.mode);
    choose(step_list_, s.step);
    choose(custom_search_list_, s.range);
    // The stored place is in twips, so the screen is scaled up for the test: 1920 pixels become
    // 28800, and a stored 3000 gives x 200. The two coordinates are checked separately; one that
    // is absent, zero, negative or off the screen keeps the window's present value.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->size() * twips;
        QPoint at = pos();
        if (s.left && *s.left > 0 && *s.left < area.width())
            at.setX(int(*s.left / twips));
        if (s.top && *s.top > 0 && *s.top < area.height())
            at.setY(int(*s.top / twips));
        move(at);
    }
    view_.scope_gain = s.gain;
    view_.scope_shift = s.shift;
}

BandScopeSettings BandScopeWindow::current_settings() const
{
    BandScopeSettings s;
    s.start_text = frequency_boxes_[2]->text();
    s.stop_text = frequency_boxes_[3]->text();
    s.center_text = frequency_boxes_[4]->text();
    s.span_text = frequency_boxes_[5]->text();
    s.start_stop = range_mode_options_[0]->isChecked();
    s.center_span = range_mode_options_[1]->isChecked();
    s.attenuator_on = attenuator_box_->isChecked() ? 1 : 0;
    s.save_waterfall = save_waterfall_box_->isChecked() ? 1 : 0;
    s.ignore_below_squelch = ignore_below_squelch_box_->isChecked() ? 1 : 0;
    s.min_level = min_level_box_->isChecked() ? 1 : 0;
    s.mode = mode_list_->currentIndex();
    s.step = step_list_->currentIndex();
    s.range = custom_search_list_->currentIndex();
    // pos() and move() both count the window frame, so a position written here and read by
    // load_settings() returns to the same pixel: 200 becomes 3000 and 200 again.
    s.left = double(pos().x() * twips);
    s.top = double(pos().y() * twips);
    s.height = double(height() * twips);
    s.gain = view_.scope_gain;
    s.shift = view_.scope_shift;
    return s;
}

void BandScopeWindow::closeEvent(QCloseEvent *event)
{
    // Stopped first, so that no tick arrives while the link is being given away or after link_ has
    // become null.
    reception_timer_->stop();
    if (link_) {
        // The stop's lines still go out after the window has gone; the link ends itself then.
        // Until it has, the program does not end: closed with the main window, the scanner
        // still gets both lines, as when this window closes first.
        ScopeLink *link = link_;
        // Clearing the member tells the destructor and set_pacer() that the link is gone, and a
        // second close skips this block.
        link_ = nullptr;
        // Without this the link would be deleted as a child of the window, before its stop is
        // through.
        link->setParent(nullptr);
        // Connected before stop() is called, so that the signal cannot be missed however soon it
        // comes.
        connect(link, &ScopeLink::stopped, link, &QObject::deleteLater);
        auto *program_held = new QEventLoopLocker;
        // The connection has no context object of the window's, so it outlives the window; the
        // hold on the program is released whenever the link is destroyed, by whatever route.
        connect(link, &QObject::destroyed, [program_held] { delete program_held; });
        // The guard belongs to the window that made this one; should that window go before the
        // stop is through, the link has no guard left to give back.
        if (QObject *guard_owner = parent())
            connect(guard_owner, &QObject::destroyed, link, [link] { link->set_guard(nullptr); });
        link->stop();
    }
    if (save_waterfall_box_->isChecked())
        save_waterfall();
    // The settings are read straight from the controls, so this has to happen while they still
    // exist.
    write_scope_settings(current_settings());
    event->accept();
}

// The index must be 0 or 1, since the other button is reached as 1 - index. All four boxes are
// hidden first, then the pair of the chosen mode is shown.
void BandScopeWindow::apply_range_mode(int index)
{
    for (int i = 2; i <= 5; ++i)
        frequency_boxes_[i]->hide();
    // With auto-exclusion off, a click on a button that is already checked would clear it; setting
    // it again undoes that. setChecked() does not emit clicked, so this method is not entered
    // again.
    range_mode_options_[index]->setChecked(true);
    range_mode_options_[1 - index]->setChecked(false);
    if (index == 0) {
        range_labels_[0]->setText(QStringLiteral("Start:"));
        range_labels_[1]->setText(QStringLiteral("Stop:"));
        frequency_boxes_[2]->show();
        frequency_boxes_[3]->show();
        max_button_->show();
    } else {
        range_labels_[0]->setText(QStringLiteral("Center:"));
        range_labels_[1]->setText(QStringLiteral("Span:"));
        frequency_boxes_[4]->show();
        frequency_boxes_[5]->show();
        max_button_->hide();
    }
}

// Returns true, which swallows the event, only for a rejected key in a frequency box. All other
// events are merely noticed and go on to their widget.
bool BandScopeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : frequency_boxes_)
            if (watched == box) {
                const QString text = static_cast<QKeyEvent *>(event)->text();
                if (!text.isEmpty()) {
                    const ushort code = text.at(0).unicode();
                    // Judged by the first character: "5" (53), "-" (45) and "." (46) pass, while
                    // "," (44), "/" (47) and "a" (97) are dropped. Codes below 26, such as
                    // Backspace (8) and Enter (13), also pass, as do keys that yield no text, such
                    // as the arrows.
                    if ((code >= 26 && code <= 44) || code == 47 || code > 57)
                        return true; // only digits, "-", "." and control keys go in
                }
            }
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == range_mode_options_[0] || watched == range_mode_options_[1])
            range_changed_ = true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel *label : level_scale_labels_)
            if (watched == label)
                reset_shift();
    } else if (event->type() == QEvent::MouseMove && watched == graph_panel_) {
        marker_label_->setText(QStringLiteral("Marker="));
    } else if (event->type() == QEvent::Resize && watched == graph_page_) {
        lay_out_graph_page();
    }
    return QWidget::eventFilter(watched, event);
}

void BandScopeWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    lay_out_panels();
}

void BandScopeWindow::lay_out_panels()
{
    // The width is fixed and only the height follows the user. The resize() causes one more resize
    // event, which finds the width right and so ends the cycle. A maximized or minimized window is
    // left alone.
    if (width() != window_width_twips / twips && !isMaximized() && !isMinimized())
        resize(window_width_twips / twips, height());
    // The tabs fill the window (the window's height here is that of its inside, without a
    // frame); their pages lay themselves out as they are resized.
    tabs_->setGeometry(rect());
    // Worked out in twips and turned back into pixels: at 888 pixels the list becomes (13320 -
    // 200) / 15 = 874 wide. Its height follows the tabs only above 5000 twips, about 333 pixels;
    // below that it keeps the height it has.
    const int tab = tabs_->height() * twips;
    hit_list_->resize((tabs_->width() * twips - 200) / twips,
        tab > 5000 ? (tab - 3690) / twips : hit_list_->height());
}

void BandScopeWindow::lay_out_graph_page()
{
    if (!waterfall_frame_)
        return; // still being built
    // The frame's present height is passed in, so when the panel shrinks to 500 pixels or less the
    // frame keeps its last size. The picture takes the frame's height and the scroll bar one pixel
    // less; their widths do not change.
    const ScopeLayout l = scope_layout(graph_page_->height(), waterfall_frame_->height());
    graph_panel_->resize(width() - 14, l.panel);
    waterfall_frame_->resize(waterfall_frame_->width(), l.frame);
    waterfall_picture_->resize(waterfall_picture_->width(), l.frame);
    waterfall_scroll_->resize(waterfall_scroll_->width(), l.scroll);
}

} // namespace scanner::scope
