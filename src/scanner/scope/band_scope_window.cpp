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

ScopeLayout scope_layout(int height, int picture3)
{
    ScopeLayout l;
    if (height < 1200)
        return {-1, -1, -1, -1, -1};
    l.tab = height - 750;
    l.panel = height - 1200;
    l.frame = l.panel > 7500 ? l.panel - 7150 : picture3;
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
        Command1->setEnabled(!running);
        chameleonButton[1]->setEnabled(!running);
    });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &BandScopeWindow::sweep_reception);
    model_.sweep_ended = [this] {
        draw_waterfall_row();
        waterfall_graph_.Shift(1, clock_now().time);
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
    return Timer1->isActive();
}

// ---- controls

void BandScopeWindow::build()
{
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(build_settings_page(), QStringLiteral("BandScope Settings"));
    SSTab1->addTab(build_graph_page(), QStringLiteral("BandScope"));
    SSTab1->addTab(build_statistics_page(), QStringLiteral("Statistics"));
}

QWidget *BandScopeWindow::build_settings_page()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *frame = named(new QGroupBox(QStringLiteral("Settings:")), QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = named(
            new QRadioButton(i == 0 ? QStringLiteral("Start/Stop") : QStringLiteral("Center/Span")),
            indexed("Option1", i));
        // Both may be clear (a stored state); the click keeps them exclusive.
        Option1[i]->setAutoExclusive(false);
        Option1[i]->installEventFilter(this);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { apply_range_mode(i); });
        grid->addWidget(Option1[i], 0, 1 + i);
    }
    for (int i = 0; i < 6; ++i) {
        Text1[i] = named(new QLineEdit(page), indexed("Text1", i));
        Text1[i]->installEventFilter(this);
        if (i >= 2)
            connect(Text1[i], &QLineEdit::textChanged, this, [this] { range_changed_ = true; });
    }
    Text1[0]->hide();
    Text1[1]->hide();
    for (int i : {2, 3})
        Text1[i]->setStyleSheet(QStringLiteral("background-color: rgb(224, 255, 255)"));
    for (int i : {4, 5})
        Text1[i]->setStyleSheet(QStringLiteral("background-color: rgb(224, 255, 224)"));
    for (int row = 0; row < 2; ++row) {
        Label1[row] =
            named(new QLabel(row == 0 ? QStringLiteral("Start:") : QStringLiteral("Stop:")),
                indexed("Label1", row));
        grid->addWidget(Label1[row], 1 + row, 0);
        grid->addWidget(Text1[2 + row], 1 + row, 1);
        grid->addWidget(Text1[4 + row], 1 + row, 1); // the same place
        grid->addWidget(new QLabel(QStringLiteral("MHz")), 1 + row, 2);
    }
    Text1[4]->hide();
    Text1[5]->hide();
    Command10 = named(new QPushButton(QStringLiteral("Max")), QStringLiteral("Command10"));
    connect(Command10, &QPushButton::clicked, this, &BandScopeWindow::max_range);
    grid->addWidget(Command10, 2, 3);

    Combo1 = named(new QComboBox, QStringLiteral("Combo1"));
    Combo2 = named(new QComboBox, QStringLiteral("Combo2"));
    Combo3 = named(new QComboBox, QStringLiteral("Combo3"));
    grid->addWidget(new QLabel(QStringLiteral("Mode:")), 3, 0);
    grid->addWidget(Combo1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Step:")), 4, 0);
    grid->addWidget(Combo2, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("kHz")), 4, 2);
    Check1 = named(new QCheckBox(QStringLiteral("Att On")), QStringLiteral("Check1"));
    grid->addWidget(Check1, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Use Custom Search:")), 6, 0);
    grid->addWidget(Combo3, 6, 1);
    Check3 = named(new QCheckBox(QStringLiteral("Save WaterFall")), QStringLiteral("Check3"));
    grid->addWidget(Check3, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("On Exit")), 7, 2);
    grid->addWidget(new QLabel(QStringLiteral("View:")), 8, 0);
    Check4 = named(new QCheckBox(QStringLiteral("Ignore Signal Below SQ threshold")),
        QStringLiteral("Check4"));
    Check5 = named(new QCheckBox(QStringLiteral("Minimum Signal Level")), QStringLiteral("Check5"));
    grid->addWidget(Check4, 8, 1, 1, 3);
    grid->addWidget(Check5, 9, 1, 1, 3);
    Check2 = named(new QCheckBox(QStringLiteral("Data Skip On"), frame), QStringLiteral("Check2"));
    Check2->hide();
    grid->setColumnStretch(4, 1);
    outer->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    Command1 = named(new QPushButton(QStringLiteral("Start/Update")), QStringLiteral("Command1"));
    Command4 = named(new QPushButton(QStringLiteral("Stop")), QStringLiteral("Command4"));
    connect(Command1, &QPushButton::clicked, this, &BandScopeWindow::start_sweep);
    connect(Command4, &QPushButton::clicked, this, &BandScopeWindow::stop_sweep);
    buttons->addWidget(Command1);
    buttons->addWidget(Command4);
    buttons->addStretch();
    outer->addLayout(buttons);

    // Kept out of sight: the log threshold and the squelch-flag choice.
    Picture5 = named(new QWidget(page), QStringLiteral("Picture5"));
    auto *hidden = new QHBoxLayout(Picture5);
    hidden->addWidget(new QLabel(QStringLiteral("Log Threshold:")));
    HScroll1 = named(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 1024);
    connect(HScroll1, &QScrollBar::valueChanged, this, &BandScopeWindow::set_threshold);
    hidden->addWidget(HScroll1);
    Label5[8] = named(new QLabel, indexed("Label5", 8));
    hidden->addWidget(Label5[8]);
    Check6 = named(new QCheckBox(QStringLiteral("Use Squelch Flag")), QStringLiteral("Check6"));
    Check6->setChecked(true);
    hidden->addWidget(Check6);
    outer->addWidget(Picture5);
    Picture5->hide();
    Label12 = named(new QLabel(page), QStringLiteral("Label12"));
    Label12->hide();
    outer->addStretch();
    return page;
}

QWidget *BandScopeWindow::build_graph_page()
{
    auto *page = new QWidget;
    Picture4 = named(new QWidget(page), QStringLiteral("Picture4"));
    Picture4->setMouseTracking(true);
    Picture4->installEventFilter(this);
    Picture4->setAutoFillBackground(true);
    Picture4->move(4, 4);

    const struct
    {
        const char *caption;
        int x, w;
    } buttons[] = {{"", 0, 0}, {"Start", 50, 60}, {"Stop", 114, 60}, {"+", 252, 28}, {"0", 282, 28},
        {"-", 312, 28}, {"\u25bc", 378, 28}, {"\u25b2", 346, 28}, {"Resume", 178, 68}};
    for (int i = 1; i <= 8; ++i) {
        auto *button = named(new QPushButton(QString::fromUtf8(buttons[i].caption), Picture4),
            QStringLiteral("chameleonButton") + QString::number(i));
        button->setGeometry(buttons[i].x, 2, buttons[i].w, 24);
        chameleonButton[i] = button;
    }
    connect(chameleonButton[1], &QPushButton::clicked, this, [this] {
        start_sweep();
        chameleonButton[8]->setEnabled(false);
        Label10[4]->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
    });
    connect(chameleonButton[2], &QPushButton::clicked, this, [this] {
        stop_sweep();
        chameleonButton[8]->setEnabled(false);
    });
    connect(chameleonButton[3], &QPushButton::clicked, this, &BandScopeWindow::gain_up_click);
    connect(chameleonButton[4], &QPushButton::clicked, this, &BandScopeWindow::gain_reset_click);
    connect(chameleonButton[5], &QPushButton::clicked, this, &BandScopeWindow::gain_down_click);
    connect(chameleonButton[6], &QPushButton::clicked, this, &BandScopeWindow::shift_down_click);
    connect(chameleonButton[7], &QPushButton::clicked, this, &BandScopeWindow::shift_up_click);
    connect(chameleonButton[8], &QPushButton::clicked, this, &BandScopeWindow::resume_click);
    chameleonButton[8]->setEnabled(false);

    for (int i = 0; i < 5; ++i)
        Label10[i] = named(new QLabel(Picture4), indexed("Label10", i));
    Label10[2]->setGeometry(410, 2, 60, 24);
    Label10[3]->setText(QStringLiteral("FREQUENCY:"));
    Label10[3]->setGeometry(476, 2, 80, 24);
    Label10[4]->setGeometry(556, 2, 90, 24);
    Label10[0]->hide();
    Label10[1]->hide();
    Label7 = named(new QLabel(QStringLiteral("Marker:"), Picture4), QStringLiteral("Label7"));
    Label7->setGeometry(650, 2, 300, 24);

    Picture1 = named(new GraphPicture(Picture4), QStringLiteral("Picture1"));
    Picture1->setGeometry(50, 30, graph_width, graph_height);
    Picture1->fit_image();
    connect(Picture1, &GraphPicture::mouse_moved, this, &BandScopeWindow::spectrum_mouse_move);
    connect(Picture1, &GraphPicture::double_clicked, this, &BandScopeWindow::tune_to_marker);
    Picture2 = named(new GraphPicture(Picture4), QStringLiteral("Picture2"));
    Picture2->setGeometry(50 + graph_width + 6, 30, 14, graph_height);
    Picture2->fit_image();

    const char *scale[] = {"0", "1024", "512"};
    const int scale_y[] = {30 + graph_height - 16, 30, 30 + graph_height / 2 - 8};
    for (int i = 0; i < 3; ++i) {
        Label4[i] =
            named(new QLabel(QString::fromLatin1(scale[i]), Picture4), indexed("Label4", i));
        Label4[i]->setGeometry(0, scale_y[i], 46, 16);
        Label4[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label4[i]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i)
        Label6[i] = named(new QLabel(Picture4), indexed("Label6", i));
    Label6[0]->setGeometry(50, 32 + graph_height, 120, 16);
    Label6[2]->setGeometry(50 + graph_width / 2 - 60, 32 + graph_height, 120, 16);
    Label6[2]->setAlignment(Qt::AlignCenter);
    Label6[1]->setGeometry(50 + graph_width - 120, 32 + graph_height, 120, 16);
    Label6[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label9 = named(new QLabel(Picture4), QStringLiteral("Label9"));
    Label9->setGeometry(50, 52 + graph_height, 600, 16);
    Label8 = named(new QLabel(Picture4), QStringLiteral("Label8"));
    Label8->setGeometry(700, 52 + graph_height, 150, 16);

    Picture3 = named(new QWidget(Picture4), QStringLiteral("Picture3"));
    Picture3->setGeometry(50, waterfall_top, graph_width + 20, 100);
    picwaterfall =
        named(new WaterfallPicture(waterfall_graph_, Picture3), QStringLiteral("picwaterfall"));
    picwaterfall->setGeometry(0, 0, graph_width, 100);
    connect(
        picwaterfall, &WaterfallPicture::mouse_moved, this, &BandScopeWindow::waterfall_mouse_move);
    VScroll1 = named(new QScrollBar(Qt::Vertical, Picture3), QStringLiteral("VScroll1"));
    VScroll1->setRange(0, 80);
    VScroll1->setGeometry(graph_width + 2, 0, 17, 99);
    connect(VScroll1, &QScrollBar::valueChanged, this,
        [this](int value) { picwaterfall->set_first_row(value * 1000 / twips); });
    return page;
}

QWidget *BandScopeWindow::build_statistics_page()
{
    auto *page = new QWidget;
    ListView1 = named(new QTreeWidget(page), QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setColumnCount(10);
    ListView1->setHeaderLabels(hit_list_titles());
    ListView1->setGeometry(4, 4, 850, 300);
    connect(
        ListView1->header(), &QHeaderView::sectionClicked, this, &BandScopeWindow::sort_by_column);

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
        Label5[row.label] = named(new QLabel, indexed("Label5", row.label));
        grid->addWidget(Label5[row.label], r, 1);
        ++r;
    }
    Label5[10] = named(new QLabel, indexed("Label5", 10));
    grid->addWidget(Label5[10], r - 1, 2);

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
    Label12->setText(locale_number(4.5));
    palette_ = build_palette();

    Combo1->addItems(mode_texts());
    Combo1->setCurrentIndex(0);
    Combo2->addItems(step_texts());
    Combo2->setCurrentIndex(7);
    for (int i = 0; i < custom_search_texts().size(); ++i)
        Combo3->addItem(custom_search_texts()[i], custom_search_slot(i));
    Combo3->setCurrentIndex(9);

    view_.scope_gain = 1;
    model_.statistics.resize(800);

    spectrum_graph_.PicBackground = Qt::black;
    spectrum_graph_.PicForeground = QColor(0, 255, 0);
    spectrum_graph_.BorderColor = QColor(255, 0, 0);
    spectrum_graph_.BorderSize = 1;
    spectrum_graph_.GridColor = QColor(255, 0, 0);
    spectrum_graph_.GridVisible = true;
    spectrum_graph_.itemcount = 800;
    spectrum_graph_.init();
    spectrum_graph_.draw_peak = true;
    {
        QPainter p(&Picture1->image);
        int start = 0, end = 0;
        spectrum_graph_.draw(p, Picture1->size(), model_.statistics, view_, 1, start, end);
    }
    HScroll1->setValue(0);
    set_threshold(0);

    waterfall_graph_.steps = 800;
    waterfall_graph_.init(graph_width);
    draw_colour_key(Picture2->image, palette_);

    load_settings();
    show_level_scale();
    derive_steps();
    SSTab1->setTabVisible(2, false);
    write_range_labels();
    range_changed_ = false;
    starting_up_ = false;

    if (Check3->isChecked()) {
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
    Text1[2]->setText(s.fr1);
    Text1[3]->setText(s.fr2);
    Text1[4]->setText(s.fr3);
    Text1[5]->setText(s.fr4);
    if (s.start_stop) {
        Option1[0]->setChecked(*s.start_stop);
        if (*s.start_stop)
            apply_range_mode(0);
    }
    if (s.center_span) {
        Option1[1]->setChecked(*s.center_span);
        if (*s.center_span)
            apply_range_mode(1);
    }
    const auto tick = [](QCheckBox *box, std::optional<int> state) {
        if (state && (*state == 0 || *state == 1))
            box->setChecked(*state == 1);
    };
    tick(Check1, s.att);
    tick(Check3, s.save_waterfall);
    tick(Check4, s.view1);
    tick(Check5, s.view2);
    const auto choose = [](QComboBox *list, std::optional<int> index) {
        if (index && *index >= 0 && *index < list->count())
            list->setCurrentIndex(*index);
    };
    choose(Combo1, s.mode);
    choose(Combo2, s.step);
    choose(Combo3, s.range);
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
    s.fr1 = Text1[2]->text();
    s.fr2 = Text1[3]->text();
    s.fr3 = Text1[4]->text();
    s.fr4 = Text1[5]->text();
    s.start_stop = Option1[0]->isChecked();
    s.center_span = Option1[1]->isChecked();
    s.att = Check1->isChecked() ? 1 : 0;
    s.save_waterfall = Check3->isChecked() ? 1 : 0;
    s.view1 = Check4->isChecked() ? 1 : 0;
    s.view2 = Check5->isChecked() ? 1 : 0;
    s.mode = Combo1->currentIndex();
    s.step = Combo2->currentIndex();
    s.range = Combo3->currentIndex();
    s.left = double(pos().x() * twips);
    s.top = double(pos().y() * twips);
    s.height = double(height() * twips);
    s.gain = view_.scope_gain;
    s.shift = view_.scope_shift;
    return s;
}

void BandScopeWindow::closeEvent(QCloseEvent *event)
{
    Timer1->stop();
    if (link_) {
        // The stop's lines still go out after the window has gone; the link ends itself then.
        ScopeLink *link = link_;
        link_ = nullptr;
        link->setParent(nullptr);
        connect(link, &ScopeLink::stopped, link, &QObject::deleteLater);
        link->stop();
    }
    if (Check3->isChecked())
        save_waterfall();
    write_scope_settings(current_settings());
    event->accept();
}

void BandScopeWindow::apply_range_mode(int index)
{
    for (int i = 2; i <= 5; ++i)
        Text1[i]->hide();
    Option1[index]->setChecked(true);
    Option1[1 - index]->setChecked(false);
    if (index == 0) {
        Label1[0]->setText(QStringLiteral("Start:"));
        Label1[1]->setText(QStringLiteral("Stop:"));
        Text1[2]->show();
        Text1[3]->show();
        Command10->show();
    } else {
        Label1[0]->setText(QStringLiteral("Center:"));
        Label1[1]->setText(QStringLiteral("Span:"));
        Text1[4]->show();
        Text1[5]->show();
        Command10->hide();
    }
}

bool BandScopeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit *box : Text1)
            if (watched == box) {
                const QString text = static_cast<QKeyEvent *>(event)->text();
                if (!text.isEmpty()) {
                    const ushort code = text.at(0).unicode();
                    if ((code >= 26 && code <= 44) || code == 47 || code > 57)
                        return true; // only digits, "-", "." and control keys go in
                }
            }
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Option1[0] || watched == Option1[1])
            range_changed_ = true;
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (QLabel *label : Label4)
            if (watched == label)
                reset_shift();
    } else if (event->type() == QEvent::MouseMove && watched == Picture4) {
        Label7->setText(QStringLiteral("Marker="));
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
    const ScopeLayout l = scope_layout(height() * twips, Picture3->height() * twips);
    if (l.tab < 0)
        return;
    SSTab1->setGeometry(0, 0, width(), l.tab / twips);
    Picture4->resize(width() - 14, l.panel / twips);
    Picture3->resize(Picture3->width(), l.frame / twips);
    picwaterfall->resize(picwaterfall->width(), l.frame / twips);
    VScroll1->resize(VScroll1->width(), l.scroll / twips);
    ListView1->resize((SSTab1->width() * twips - 200) / twips,
        l.list >= 0 ? l.list / twips : ListView1->height());
}

// ---- the sweep

RangeBoxes BandScopeWindow::range_boxes() const
{
    RangeBoxes boxes;
    boxes.mode = Option1[0]->isChecked() ? RangeMode::StartStop
        : Option1[1]->isChecked()        ? RangeMode::CenterSpan
                                         : RangeMode::None;
    boxes.start = Text1[2]->text();
    boxes.stop = Text1[3]->text();
    boxes.center = Text1[4]->text();
    boxes.span = Text1[5]->text();
    return boxes;
}

void BandScopeWindow::derive_steps()
{
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    const QString step = Combo2->currentText();
    model_.step_size = step_size_of(step);
    model_.step_code = step_code_of(step);
    model_.step_count = step_count_of(model_.sweep_low, model_.sweep_high, model_.step_code);
}

void BandScopeWindow::write_range_labels()
{
    Label6[0]->setText(display(model_.sweep_low));
    Label6[1]->setText(display(model_.sweep_high));
    Label6[2]->setText(
        display(round_even(double(model_.sweep_high - model_.sweep_low) / 2 + model_.sweep_low)));
}

void BandScopeWindow::start_sweep()
{
    Timer1->stop();
    for (int i = 2; i <= 4; ++i) {
        QString value = Text1[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != Text1[i]->text())
            Text1[i]->setText(normal);
    }
    spectrum_graph_.show_background = !Check4->isChecked();
    spectrum_graph_.show_min_level = Check5->isChecked();
    compute_sweep_range(range_boxes(), model_.sweep_low, model_.sweep_high);
    Text1[0]->setText(QString::number(model_.sweep_low));
    Text1[1]->setText(QString::number(model_.sweep_high));

    HistoryEntry entry;
    entry.low_text = Text1[0]->text();
    entry.high_text = Text1[1]->text();
    entry.start = Text1[2]->text();
    entry.stop = Text1[3]->text();
    entry.center = Text1[4]->text();
    entry.span = Text1[5]->text();
    entry.sweep_low = model_.sweep_low;
    entry.sweep_high = model_.sweep_high;
    entry.step_text = Combo2->currentText();
    entry.start_stop = Option1[0]->isChecked();
    entry.center_span = Option1[1]->isChecked();
    core::make_folder_path(core::data_folder());
    append_history(core::data_folder() + QStringLiteral("/bandscope.txt"), entry);

    const SweepPlan plan = plan_sweep(model_.sweep_low, model_.sweep_high, Combo2->currentText());
    if (!plan.error.isEmpty()) {
        core::dialogs().message(plan.error);
        return;
    }
    write_range_labels();
    model_.reset(plan, Combo2->currentText());
    Label9->setText(model_.status_line(false));
    Label8->setText(Check1->isChecked() ? QStringLiteral("ATT ON") : QString());
    Timer1->setInterval(interval_scale_ ? interval_scale_(plan.interval_ms) : plan.interval_ms);

    spectrum_graph_.itemcount = model_.step_count;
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
    picwaterfall->update();
    SSTab1->setCurrentIndex(1);

    if (!link_)
        return;
    SearchSettings search;
    search.sweep_low = model_.sweep_low;
    search.sweep_high = model_.sweep_high;
    search.step_index = Combo2->currentIndex();
    search.mode_index = Combo1->currentIndex();
    search.custom_search_index = Combo3->currentIndex();
    search.attenuator = Check1->isChecked();
    link_->start(
        port_, custom_search_line(search), custom_search_group_line(Combo3->currentIndex()));
}

void BandScopeWindow::sweep_started()
{
    Timer1->start();
}

void BandScopeWindow::stop_sweep()
{
    Timer1->stop();
    if (link_)
        link_->stop();
    if (Check3->isChecked())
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
    model_.use_squelch_flag = Check6->isChecked();
    model_.log_threshold = HScroll1->value();
    const std::int64_t sweeps_before = model_.sweep_count;
    model_.receive(link_->take_stream(), clock);
    if (model_.marker_step >= 0)
        spectrum_graph_.place_marker(model_.marker_step, Picture1->size());
    redraw_spectrum();
    draw_waterfall_row();
    picwaterfall->update();
    if (model_.sweep_count != sweeps_before)
        Label9->setText(model_.status_line(true));
    update_read_outs(clock);
    show_rows();
}

void BandScopeWindow::update_read_outs(const ScopeClock &clock)
{
    // Frequencies in MHz, as the other windows show them.
    Label5[0]->setText(frequency_read_out(model_.last_hit));
    Label5[1]->setText(model_.last_level);
    Label5[2]->setText(QString::number(model_.sweep_count));
    Label5[3]->setText(QString::number(model_.hit_frequency_count));
    Label5[4]->setText(QString::number(model_.hour_sweeps(clock.hour, clock.weekday)));
    Label5[5]->setText(QString::number(model_.day_sweep_counts[size_t(clock.weekday)]));
    Label5[6]->setText(QString::number(model_.total_hits));
    Label5[9]->setText(frequency_read_out(model_.active_frequency));
    Label5[10]->setText(model_.sweep_speed);
    Label10[4]->setText(frequency_read_out(model_.active_frequency));
}

void BandScopeWindow::redraw_spectrum()
{
    Picture1->fit_image();
    QPainter p(&Picture1->image);
    int start = 1, end = 3200;
    spectrum_graph_.draw(p, Picture1->size(), model_.statistics, view_, 1, start, end);
    Picture1->marker_x = spectrum_graph_.marker_x;
    Picture1->threshold_y = spectrum_graph_.threshold_y;
    Picture1->update();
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
        item = new QTreeWidgetItem(ListView1);
        items_.insert(r.key, item);
    }
    return item;
}

void BandScopeWindow::show_rows()
{
    if (model_.rows_reset) {
        ListView1->clear();
        items_.clear();
        model_.rows_reset = false;
    }
    if (model_.changed_rows.empty())
        return;
    ListView1->setUpdatesEnabled(false);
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
    ListView1->setUpdatesEnabled(true);
}

// ---- view controls

void BandScopeWindow::show_level_scale()
{
    const ScaleCaptions captions = scope::show_level_scale(view_.scope_gain, view_.scope_shift);
    Label4[1]->setText(captions.top);
    Label4[2]->setText(captions.middle);
    Label4[0]->setText(captions.bottom);
    Label10[2]->setText(captions.gain);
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
    Label5[7]->setText(QString::number(value));
    Label5[8]->setText(QString::number(value));
    spectrum_graph_.place_threshold(value, Picture1->size());
    Picture1->threshold_y = spectrum_graph_.threshold_y;
    Picture1->update();
    clear_list();
}

void BandScopeWindow::spectrum_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    const float d = float(Picture1->width()) / float(model_.step_count);
    if (d <= 0)
        return;
    const int n = 1 + int(float(x) / d);
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    marker_frequency_ = core::leading_number(display2(f));
    QString caption = QStringLiteral("Marker=") + locale_number(marker_frequency_);
    const auto level = [this, n](int column) {
        return model_.tables_made && model_.statistics.has(n)
            ? QString::number(model_.statistics.at(column, n))
            : QString();
    };
    caption += QStringLiteral(" sig:") + level(0) + QStringLiteral(" max:") + level(1)
        + QStringLiteral(" min:") + level(3);
    Label7->setText(caption);
}

void BandScopeWindow::waterfall_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    float d = float(Picture1->width()) / float(model_.step_count);
    if (d <= 0)
        d = 1;
    const int n = 1 + int(float(x) / d);
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    Label7->setText(QStringLiteral("Marker=") + display2(f));
}

void BandScopeWindow::tune_to_marker()
{
    if (link_ && link_->is_open())
        link_->tune(tune_line(marker_frequency_));
    Label10[4]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    Label10[4]->setText(locale_number(marker_frequency_));
    chameleonButton[8]->setEnabled(true);
}

void BandScopeWindow::resume_click()
{
    if (link_)
        link_->resume();
    chameleonButton[8]->setEnabled(false);
    Label10[4]->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
}

// ---- hit list and report

void BandScopeWindow::clear_list()
{
    model_.clear_list();
    show_rows();
}

void BandScopeWindow::select_all(bool selected)
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setSelected(selected);
}

void BandScopeWindow::copy_selected()
{
    QString text;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QString frequency = ListView1->topLevelItem(i)->text(0);
        text += display(std::int64_t(core::leading_number(frequency))) + QLatin1Char('\r');
    }
    QGuiApplication::clipboard()->setText(text);
}

void BandScopeWindow::sort_by_column(int column)
{
    const QString title = hit_list_titles().value(column);
    int key = column;
    if (title == QLatin1String("Hits:") || title == QLatin1String("Low:")
        || title == QLatin1String("High:") || title == QLatin1String("Occupancy (%):")) {
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = ListView1->topLevelItem(i);
            const QString value = item->text(column);
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            item->setText(9,
                ok ? QStringLiteral("%1").arg(round_even(number), 8, 10, QLatin1Char('0')) : value);
        }
        key = 9;
    }
    sort_ascending_ = !sort_ascending_;
    ListView1->sortItems(key, sort_ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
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
    ListView1->sortItems(0, Qt::AscendingOrder);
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
    const QString step = Combo2->currentText();
    model_.step_size = step_size_of(step);
    for (int i = 2; i <= 4; ++i) {
        QString value = Text1[i]->text();
        const QString normal = core::check_frequency(value);
        if (normal != Text1[i]->text())
            Text1[i]->setText(normal);
    }
    if (const auto start = box_number(Text1[2]->text()))
        model_.sweep_low = std::int32_t(round_even(*start * 10000));
    Text1[3]->setText(max_stop_text(model_.sweep_low, step));
    if (const auto stop = box_number(Text1[3]->text()))
        model_.sweep_high = std::int32_t(round_even(*stop * 10000));
}

void BandScopeWindow::half_range()
{
    const auto low = box_number(Text1[0]->text());
    const auto high = box_number(Text1[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - (*high - *low) / 4));
    model_.sweep_high = std::int32_t(round_even(middle + (*high - *low) / 4));
    Text1[0]->setText(QString::number(model_.sweep_low));
    Text1[1]->setText(QString::number(model_.sweep_high));
}

void BandScopeWindow::widen_range()
{
    const auto low = box_number(Text1[0]->text());
    const auto high = box_number(Text1[1]->text());
    if (!low || !high)
        return;
    const double middle = *low + (*high - *low) / 2;
    model_.sweep_low = std::int32_t(round_even(middle - 2 * (*high - *low)));
    model_.sweep_high = std::int32_t(round_even(middle + 2 * (*high - *low)));
    Text1[0]->setText(QString::number(model_.sweep_low));
    Text1[1]->setText(QString::number(model_.sweep_high));
}

} // namespace scanner::scope
