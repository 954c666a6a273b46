#include "scanner/scope/band_scope_window.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/frequency.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/scope/scope_pictures.h"
#include "scanner/scope/scope_report.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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

constexpr int twips = 15;
constexpr int window_width_twips = 13320;
constexpr int graph_width = 800;
constexpr int graph_height = 380;
constexpr int waterfall_top = 7150 / twips;

using core::indexed;

template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

ScopeLayout scope_layout(int height, int frame_twips)
{
    ScopeLayout l;
    if (height < 1200)
        return {-1, -1, -1, -1, -1};
    l.tab = height - 750;
    l.panel = height - 1200;
    l.frame = l.panel > 7500 ? l.panel - 7150 : frame_twips;
    l.scroll = l.frame - 15;
    l.list = l.tab > 5000 ? l.tab - 3690 : -1;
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
    link_ = new ScopeLink(this);
    link_->set_guard(guard_);
    connect(link_, &ScopeLink::sweep_started, this, &BandScopeWindow::sweep_started);
    connect(link_, &ScopeLink::running_changed, this, [this](bool running) {
        start_button_->setEnabled(!running);
        graph_buttons_[1]->setEnabled(!running);
    });
    reception_timer_ = new QTimer(this);
    reception_timer_->setObjectName(QStringLiteral("Timer1"));
    reception_timer_->setInterval(500);
    connect(reception_timer_, &QTimer::timeout, this, &BandScopeWindow::sweep_reception);
    model_.sweep_ended = [this] {
        draw_waterfall_row();
        waterfall_graph_.shift_rows(1, clock_now().time);
    };
    build();
    start_up();
}

BandScopeWindow::~BandScopeWindow()
{
    if (link_)
        link_->shut();
}

void BandScopeWindow::set_pacer(std::function<int(int)> pacer)
{
    if (link_)
        link_->set_pacer(std::move(pacer));
}

void BandScopeWindow::set_interval_scale(std::function<int(int)> scale)
{
    interval_scale_ = std::move(scale);
}

bool BandScopeWindow::sweeping() const
{
    return reception_timer_->isActive();
}

// ---- controls

void BandScopeWindow::build()
{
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
        range_mode_options_[i]->installEventFilter(this);
        connect(range_mode_options_[i], &QRadioButton::clicked, this,
            [this, i] { apply_range_mode(i); });
        grid->addWidget(range_mode_options_[i], 0, 1 + i);
    }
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
    for (int row = 0; row < 2; ++row) {
        range_labels_[row] =
            named(new QLabel(row == 0 ? QStringLiteral("Start:") : QStringLiteral("Stop:")),
                indexed("Label1", row));
        grid->addWidget(range_labels_[row], 1 + row, 0);
        grid->addWidget(frequency_boxes_[2 + row], 1 + row, 1);
        grid->addWidget(frequency_boxes_[4 + row], 1 + row, 1); // the same place
        grid->addWidget(new QLabel(QStringLiteral("MHz")), 1 + row, 2);
    }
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
    data_skip_box_ =
        named(new QCheckBox(QStringLiteral("Data Skip On"), frame), QStringLiteral("Check2"));
    data_skip_box_->hide();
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
    statistics_labels_[8] = named(new QLabel, indexed("Label5", 8));
    hidden->addWidget(statistics_labels_[8]);
    squelch_flag_box_ =
        named(new QCheckBox(QStringLiteral("Use Squelch Flag")), QStringLiteral("Check6"));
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
    graph_panel_->setMouseTracking(true);
    graph_panel_->installEventFilter(this);
    graph_panel_->setAutoFillBackground(true);
    graph_panel_->move(4, 4);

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
    const int scale_y[] = {30 + graph_height - 16, 30, 30 + graph_height / 2 - 8};
    for (int i = 0; i < 3; ++i) {
        level_scale_labels_[i] =
            named(new QLabel(QString::fromLatin1(scale[i]), graph_panel_), indexed("Label4", i));
        level_scale_labels_[i]->setGeometry(0, scale_y[i], 46, 16);
        level_scale_labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        level_scale_labels_[i]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i)
        range_scale_labels_[i] = named(new QLabel(graph_panel_), indexed("Label6", i));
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

    mode_list_->addItems(mode_texts());
    mode_list_->setCurrentIndex(0);
    step_list_->addItems(step_texts());
    step_list_->setCurrentIndex(7);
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
        QPainter p(&spectrum_picture_->image);
        int start = 0, end = 0;
        spectrum_graph_.draw(p, spectrum_picture_->size(), model_.statistics, view_, 1, start, end);
    }
    threshold_slider_->setValue(0);
    set_threshold(0);

    waterfall_graph_.steps = 800;
    waterfall_graph_.init(graph_width);
    draw_colour_key(colour_key_picture_->image, palette_);

    load_settings();
    show_level_scale();
    derive_steps();
    tabs_->setTabVisible(2, false);
    write_range_labels();
    range_changed_ = false;
    starting_up_ = false;

    if (save_waterfall_box_->isChecked()) {
        QImage saved;
        if (saved.load(core::app_data_folder() + QStringLiteral("/waterfall.bmp")))
            waterfall_graph_.load(saved);
    }
    resize(window_width_twips / twips, 10000 / twips);
    lay_out_panels();
}

void BandScopeWindow::load_settings()
{
    const BandScopeSettings s = read_scope_settings();
    frequency_boxes_[2]->setText(s.start_text);
    frequency_boxes_[3]->setText(s.stop_text);
    frequency_boxes_[4]->setText(s.center_text);
    frequency_boxes_[5]->setText(s.span_text);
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
    const auto tick = [](QCheckBox *box, std::optional<int> state) {
        if (state && (*state == 0 || *state == 1))
            box->setChecked(*state == 1);
    };
    tick(attenuator_box_, s.attenuator_on);
    tick(save_waterfall_box_, s.save_waterfall);
    tick(ignore_below_squelch_box_, s.ignore_below_squelch);
    tick(min_level_box_, s.min_level);
    const auto choose = [](QComboBox *list, std::optional<int> index) {
        if (index && *index >= 0 && *index < list->count())
            list->setCurrentIndex(*index);
    };
    choose(mode_list_, s.mode);
    choose(step_list_, s.step);
    choose(custom_search_list_, s.range);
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
    s.left = double(pos().x() * twips);
    s.top = double(pos().y() * twips);
    s.height = double(height() * twips);
    s.gain = view_.scope_gain;
    s.shift = view_.scope_shift;
    return s;
}

void BandScopeWindow::closeEvent(QCloseEvent *event)
{
    reception_timer_->stop();
    if (link_) {
        // The stop's lines still go out after the window has gone; the link ends itself then.
        ScopeLink *link = link_;
        link_ = nullptr;
        link->setParent(nullptr);
        connect(link, &ScopeLink::stopped, link, &QObject::deleteLater);
        link->stop();
    }
    if (save_waterfall_box_->isChecked())
        save_waterfall();
    write_scope_settings(current_settings());
    event->accept();
}

void BandScopeWindow::apply_range_mode(int index)
{
    for (int i = 2; i <= 5; ++i)
        frequency_boxes_[i]->hide();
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

bool BandScopeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : frequency_boxes_)
            if (watched == box) {
                const QString text = static_cast<QKeyEvent *>(event)->text();
                if (!text.isEmpty()) {
                    const ushort code = text.at(0).unicode();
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
    if (width() != window_width_twips / twips && !isMaximized() && !isMinimized())
        resize(window_width_twips / twips, height());
    const ScopeLayout l = scope_layout(height() * twips, waterfall_frame_->height() * twips);
    if (l.tab < 0)
        return;
    tabs_->setGeometry(0, 0, width(), l.tab / twips);
    graph_panel_->resize(width() - 14, l.panel / twips);
    waterfall_frame_->resize(waterfall_frame_->width(), l.frame / twips);
    waterfall_picture_->resize(waterfall_picture_->width(), l.frame / twips);
    waterfall_scroll_->resize(waterfall_scroll_->width(), l.scroll / twips);
    hit_list_->resize(
        (tabs_->width() * twips - 200) / twips, l.list >= 0 ? l.list / twips : hit_list_->height());
}

// ---- the sweep

RangeBoxes BandScopeWindow::range_boxes() const
{
    RangeBoxes boxes;
    boxes.mode = range_mode_options_[0]->isChecked() ? RangeMode::StartStop
        : range_mode_options_[1]->isChecked()        ? RangeMode::CenterSpan
                                                     : RangeMode::None;
    boxes.start = frequency_boxes_[2]->text();
    boxes.stop = frequency_boxes_[3]->text();
    boxes.center = frequency_boxes_[4]->text();
    boxes.span = frequency_boxes_[5]->text();
    return boxes;
}

void BandScopeWindow::derive_steps()
{
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    const QString step = step_list_->currentText();
    model_.step_size = step_size_of(step);
    model_.step_code = step_code_of(step);
    model_.step_count = step_count_of(model_.sweep_low, model_.sweep_high, model_.step_code);
}

void BandScopeWindow::write_range_labels()
{
    range_scale_labels_[0]->setText(mhz_text(model_.sweep_low));
    range_scale_labels_[1]->setText(mhz_text(model_.sweep_high));
    range_scale_labels_[2]->setText(
        mhz_text(round_even(double(model_.sweep_high - model_.sweep_low) / 2 + model_.sweep_low)));
}

void BandScopeWindow::start_sweep()
{
    reception_timer_->stop();
    for (int i = 2; i <= 4; ++i) {
        QString value = frequency_boxes_[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != frequency_boxes_[i]->text())
            frequency_boxes_[i]->setText(normal);
    }
    spectrum_graph_.show_background = !ignore_below_squelch_box_->isChecked();
    spectrum_graph_.show_min_level = min_level_box_->isChecked();
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));

    HistoryEntry entry;
    entry.low_text = frequency_boxes_[0]->text();
    entry.high_text = frequency_boxes_[1]->text();
    entry.start = frequency_boxes_[2]->text();
    entry.stop = frequency_boxes_[3]->text();
    entry.center = frequency_boxes_[4]->text();
    entry.span = frequency_boxes_[5]->text();
    entry.sweep_low = model_.sweep_low;
    entry.sweep_high = model_.sweep_high;
    entry.step_text = step_list_->currentText();
    entry.start_stop = range_mode_options_[0]->isChecked();
    entry.center_span = range_mode_options_[1]->isChecked();
    core::make_folder_path(core::data_folder());
    append_history(core::data_folder() + QStringLiteral("/bandscope.txt"), entry);

    const SweepPlan plan =
        plan_sweep(model_.sweep_low, model_.sweep_high, step_list_->currentText());
    if (!plan.error.isEmpty()) {
        core::dialogs().message(plan.error);
        return;
    }
    write_range_labels();
    model_.reset(plan, step_list_->currentText());
    status_label_->setText(model_.status_line(false));
    attenuator_label_->setText(attenuator_box_->isChecked() ? QStringLiteral("ATT ON") : QString());
    reception_timer_->setInterval(
        interval_scale_ ? interval_scale_(plan.interval_ms) : plan.interval_ms);

    spectrum_graph_.item_count = model_.step_count;
    redraw_spectrum();
    spectrum_graph_.clear_all(model_.statistics);
    waterfall_graph_.steps = model_.step_count;
    draw_waterfall_row();
    if (range_changed_) {
        waterfall_graph_.clear();
        model_.clear_list();
        show_rows();
        range_changed_ = false;
    }
    waterfall_picture_->update();
    tabs_->setCurrentIndex(1);

    if (!link_)
        return;
    SearchSettings search;
    search.sweep_low = model_.sweep_low;
    search.sweep_high = model_.sweep_high;
    search.step_index = step_list_->currentIndex();
    search.mode_index = mode_list_->currentIndex();
    search.custom_search_index = custom_search_list_->currentIndex();
    search.attenuator = attenuator_box_->isChecked();
    link_->start(port_, custom_search_line(search),
        custom_search_group_line(custom_search_list_->currentIndex()));
}

void BandScopeWindow::sweep_started()
{
    reception_timer_->start();
}

void BandScopeWindow::stop_sweep()
{
    reception_timer_->stop();
    if (link_)
        link_->stop();
    if (save_waterfall_box_->isChecked())
        save_waterfall();
}

void BandScopeWindow::save_waterfall()
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    if (!buffer.open(QIODevice::WriteOnly) || !waterfall_graph_.image().save(&buffer, "BMP"))
        return;
    for (const QString &folder : {core::app_data_folder(), core::data_folder()}) {
        core::make_folder_path(folder);
        core::write_text_file(folder + QStringLiteral("/waterfall.bmp"), bitmap);
    }
}

ScopeClock BandScopeWindow::clock_now() const
{
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    ScopeClock clock;
    clock.hour = now.time().hour();
    clock.weekday = now.date().dayOfWeek() % 7 + 1;
    clock.date = now.date().toString(QStringLiteral("MM-dd-yyyy"));
    clock.time = now.time().toString(QStringLiteral("HH:mm:ss"));
    return clock;
}

void BandScopeWindow::sweep_reception()
{
    if (!link_)
        return;
    const ScopeClock clock = clock_now();
    model_.use_squelch_flag = squelch_flag_box_->isChecked();
    model_.log_threshold = threshold_slider_->value();
    const std::int64_t sweeps_before = model_.sweep_count;
    model_.receive(link_->take_stream(), clock);
    if (model_.marker_step >= 0)
        spectrum_graph_.place_marker(model_.marker_step, spectrum_picture_->size());
    redraw_spectrum();
    draw_waterfall_row();
    waterfall_picture_->update();
    if (model_.sweep_count != sweeps_before)
        status_label_->setText(model_.status_line(true));
    update_read_outs(clock);
    show_rows();
}

void BandScopeWindow::update_read_outs(const ScopeClock &clock)
{
    // Frequencies in MHz, as the other windows show them.
    statistics_labels_[0]->setText(frequency_read_out(model_.last_hit));
    statistics_labels_[1]->setText(model_.last_level);
    statistics_labels_[2]->setText(QString::number(model_.sweep_count));
    statistics_labels_[3]->setText(QString::number(model_.hit_frequency_count));
    statistics_labels_[4]->setText(QString::number(model_.hour_sweeps(clock.hour, clock.weekday)));
    statistics_labels_[5]->setText(QString::number(model_.day_sweep_counts[size_t(clock.weekday)]));
    statistics_labels_[6]->setText(QString::number(model_.total_hits));
    statistics_labels_[9]->setText(frequency_read_out(model_.active_frequency));
    statistics_labels_[10]->setText(model_.sweep_speed);
    graph_labels_[4]->setText(frequency_read_out(model_.active_frequency));
}

void BandScopeWindow::redraw_spectrum()
{
    spectrum_picture_->fit_image();
    QPainter p(&spectrum_picture_->image);
    int start = 1, end = 3200;
    spectrum_graph_.draw(p, spectrum_picture_->size(), model_.statistics, view_, 1, start, end);
    spectrum_picture_->marker_x = spectrum_graph_.marker_x;
    spectrum_picture_->threshold_y = spectrum_graph_.threshold_y;
    spectrum_picture_->update();
}

void BandScopeWindow::draw_waterfall_row()
{
    const QString complaint = waterfall_graph_.draw(model_.statistics, view_, palette_);
    if (!complaint.isEmpty())
        core::dialogs().message(complaint);
}

QTreeWidgetItem *BandScopeWindow::item_for_row(int row)
{
    const HitRow &r = model_.hit_rows[size_t(row)];
    QTreeWidgetItem *item = items_.value(r.key);
    if (!item) {
        item = new QTreeWidgetItem(hit_list_);
        items_.insert(r.key, item);
    }
    return item;
}

void BandScopeWindow::show_rows()
{
    if (model_.rows_reset) {
        hit_list_->clear();
        items_.clear();
        model_.rows_reset = false;
    }
    if (model_.changed_rows.empty())
        return;
    hit_list_->setUpdatesEnabled(false);
    for (int row : model_.changed_rows) {
        if (row < 0 || row >= int(model_.hit_rows.size()))
            continue;
        QTreeWidgetItem *item = item_for_row(row);
        const HitRow &r = model_.hit_rows[size_t(row)];
        for (int c = 0; c < 9; ++c)
            if (item->text(c) != r.columns[size_t(c)])
                item->setText(c, r.columns[size_t(c)]);
    }
    model_.changed_rows.clear();
    hit_list_->setUpdatesEnabled(true);
}

// ---- view controls

void BandScopeWindow::show_level_scale()
{
    const ScaleCaptions captions = scope::show_level_scale(view_.scope_gain, view_.scope_shift);
    level_scale_labels_[1]->setText(captions.top);
    level_scale_labels_[2]->setText(captions.middle);
    level_scale_labels_[0]->setText(captions.bottom);
    graph_labels_[2]->setText(captions.gain);
}

void BandScopeWindow::gain_up_click()
{
    view_.scope_gain = gain_up(view_.scope_gain);
    show_level_scale();
}

void BandScopeWindow::gain_reset_click()
{
    view_.scope_gain = 1;
    show_level_scale();
}

void BandScopeWindow::gain_down_click()
{
    view_.scope_gain = gain_down(view_.scope_gain);
    show_level_scale();
}

void BandScopeWindow::shift_up_click()
{
    view_.scope_shift = shift_up(view_.scope_shift);
    show_level_scale();
}

void BandScopeWindow::shift_down_click()
{
    view_.scope_shift = shift_down(view_.scope_shift);
    show_level_scale();
}

void BandScopeWindow::reset_shift()
{
    view_.scope_shift = 0;
    show_level_scale();
}

void BandScopeWindow::set_threshold(int value)
{
    statistics_labels_[7]->setText(QString::number(value));
    statistics_labels_[8]->setText(QString::number(value));
    spectrum_graph_.place_threshold(value, spectrum_picture_->size());
    spectrum_picture_->threshold_y = spectrum_graph_.threshold_y;
    spectrum_picture_->update();
    clear_list();
}

void BandScopeWindow::spectrum_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    const float d = float(spectrum_picture_->width()) / float(model_.step_count);
    if (d <= 0)
        return;
    const int n = 1 + int(float(x) / d);
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    marker_frequency_ = core::leading_number(fine_mhz_text(f));
    QString caption = QStringLiteral("Marker=") + locale_number(marker_frequency_);
    const auto level = [this, n](int column) {
        return model_.tables_made && model_.statistics.has(n)
            ? QString::number(model_.statistics.at(column, n))
            : QString();
    };
    caption += QStringLiteral(" sig:") + level(0) + QStringLiteral(" max:") + level(1)
        + QStringLiteral(" min:") + level(3);
    marker_label_->setText(caption);
}

void BandScopeWindow::waterfall_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    float d = float(spectrum_picture_->width()) / float(model_.step_count);
    if (d <= 0)
        d = 1;
    const int n = 1 + int(float(x) / d);
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    marker_label_->setText(QStringLiteral("Marker=") + fine_mhz_text(f));
}

void BandScopeWindow::tune_to_marker()
{
    if (link_ && link_->is_open())
        link_->tune(tune_line(marker_frequency_));
    graph_labels_[4]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    graph_labels_[4]->setText(locale_number(marker_frequency_));
    graph_buttons_[8]->setEnabled(true);
}

void BandScopeWindow::resume_click()
{
    if (link_)
        link_->resume();
    graph_buttons_[8]->setEnabled(false);
    graph_labels_[4]->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
}

// ---- hit list and report

void BandScopeWindow::clear_list()
{
    model_.clear_list();
    show_rows();
}

void BandScopeWindow::select_all(bool selected)
{
    for (int i = 0; i < hit_list_->topLevelItemCount(); ++i)
        hit_list_->topLevelItem(i)->setSelected(selected);
}

void BandScopeWindow::copy_selected()
{
    QString text;
    for (int i = 0; i < hit_list_->topLevelItemCount(); ++i) {
        const QString frequency = hit_list_->topLevelItem(i)->text(0);
        text += mhz_text(std::int64_t(core::leading_number(frequency))) + QLatin1Char('\r');
    }
    QGuiApplication::clipboard()->setText(text);
}

void BandScopeWindow::sort_by_column(int column)
{
    const QString title = hit_list_titles().value(column);
    int key = column;
    if (title == QLatin1String("Hits:") || title == QLatin1String("Low:")
        || title == QLatin1String("High:") || title == QLatin1String("Occupancy (%):")) {
        for (int i = 0; i < hit_list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = hit_list_->topLevelItem(i);
            const QString value = item->text(column);
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            item->setText(9,
                ok ? QStringLiteral("%1").arg(round_even(number), 8, 10, QLatin1Char('0')) : value);
        }
        key = 9;
    }
    sort_ascending_ = !sort_ascending_;
    hit_list_->sortItems(key, sort_ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void BandScopeWindow::save_report()
{
    if (!model_.tables_made || model_.step_count == 0)
        return; // no statistics exist before the first Start/Update
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    QString time_format = QLocale().timeFormat(QLocale::LongFormat);
    time_format.remove(QLatin1Char('t'));
    const QByteArray report = band_scope_report(model_, model_.hit_rows,
        QLocale().toString(now.time(), time_format.trimmed()),
        QLocale().toString(now.date(), QLocale::ShortFormat));
    hit_list_->sortItems(0, Qt::AscendingOrder);
    sort_ascending_ = true;
    core::make_folder_path(core::data_folder());
    const QString path = core::data_folder() + QLatin1Char('/')
        + report_file_name(now.time().msecsSinceStartOfDay() / 1000);
    const core::TextFileWrite written = core::write_text_file(path, report);
    if (written.ok)
        core::dialogs().message(
            QStringLiteral("The statistical results of this search are saved in ")
            + QDir::toNativeSeparators(path));
    else
        core::dialogs().message(QStringLiteral("The report could not be saved in ")
            + QDir::toNativeSeparators(path) + QStringLiteral(": ") + written.error);
}

void BandScopeWindow::max_range()
{
    const QString step = step_list_->currentText();
    model_.step_size = step_size_of(step);
    for (int i = 2; i <= 4; ++i) {
        QString value = frequency_boxes_[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != frequency_boxes_[i]->text())
            frequency_boxes_[i]->setText(normal);
    }
    if (const auto start = box_number(frequency_boxes_[2]->text()))
        model_.sweep_low = std::int32_t(round_even(*start * 10000));
    frequency_boxes_[3]->setText(max_stop_text(model_.sweep_low, step));
    if (const auto stop = box_number(frequency_boxes_[3]->text()))
        model_.sweep_high = std::int32_t(round_even(*stop * 10000));
}

void BandScopeWindow::half_range()
{
    const auto low = box_number(frequency_boxes_[0]->text());
    const auto high = box_number(frequency_boxes_[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - (*high - *low) / 4));
    model_.sweep_high = std::int32_t(round_even(middle + (*high - *low) / 4));
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));
}

void BandScopeWindow::widen_range()
{
    const auto low = box_number(frequency_boxes_[0]->text());
    const auto high = box_number(frequency_boxes_[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - 2 * (*high - *low)));
    model_.sweep_high = std::int32_t(round_even(middle + 2 * (*high - *low)));
    frequency_boxes_[0]->setText(QString::number(model_.sweep_low));
    frequency_boxes_[1]->setText(QString::number(model_.sweep_high));
}

} // namespace scanner::scope
