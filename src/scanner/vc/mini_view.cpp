/*
 * Builds and runs a small window with two forms, a panel of four lines with a key row and a
 * one-line strip, and decides on a timer when it is on screen. The owner supplies callbacks for
 * its state and actions, and an unset callback is skipped or counts as "no". After load,
 * show_hide_tick polls the owner and shows or hides the window, while fold_keys shrinks the panel
 * until the pointer moves over its lines again. Mouse events of the child widgets pass through
 * eventFilter first, and those it does not consume can go on to the window's own handlers. Sizes
 * and stored positions are in twips, 15 to a pixel.
 */
#include "scanner/vc/mini_view.h"

#include "core/settings.h"
#include "ui/wait.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace scanner::vc {

namespace {

const QString minivc = QStringLiteral("minivc");

// Without a screen 1024 x 768 pixels are assumed, which gives 15360 x 11520 twips.
QSize screen_twips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->geometry().size() : QSize(1024, 768);
    return px * 15;
}

QLabel *line_label(QWidget *parent, int index, const QRect &px)
{
    auto *label = new QLabel(QStringLiteral("-"), parent);
    label->setObjectName(QStringLiteral("Label1(%1)").arg(index));
    QFont f(QStringLiteral("Lucida Console"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #00ffff; background: black;"));
    label->setGeometry(px);
    return label;
}

} // namespace

bool mini_view_shown(bool minimised, bool show_when_minimised, bool auto_hide, bool busy)
{
    return minimised && show_when_minimised && (!auto_hide || busy);
}

MiniView::MiniView(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , panel_(new QWidget(this))
    , strip_(new QWidget(this))
{
    setObjectName(QStringLiteral("frm_Form1"));
    // The window appears from a timer, so it must not take the keyboard focus from whatever the
    // user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("#frm_Form1 { background: black; }"));
    resize(151, 86);
    panel_->setObjectName(QStringLiteral("Picture1"));
    panel_->setGeometry(0, 0, 149, 85);
    panel_->setStyleSheet(QStringLiteral("background: black;"));
    for (int i = 0; i < 4; ++i)
        lines_[size_t(i)] = line_label(panel_, i, QRect(0, 12 * i, 137, 13));
    // These two belong to the window itself and lie outside both forms: x 232 is beyond the panel
    // form's 150 pixels, and y 20 is below the strip form's 13. They still hold their text for
    // line().
    lines_[4] = line_label(this, 4, QRect(232, 20, 100, 13));
    lines_[5] = line_label(this, 5, QRect(232, 36, 100, 13));
    busy_label_ = new QLabel(QStringLiteral("busy"), panel_);
    busy_label_->setObjectName(QStringLiteral("Label2"));
    busy_label_->setStyleSheet(QStringLiteral("color: #00ff00; background: black;"));
    busy_label_->setGeometry(16, 52, 29, 13);
    busy_label_->hide();
    call_dot_ = new QLabel(panel_);
    call_dot_->setObjectName(QStringLiteral("Shape1"));
    call_dot_->setGeometry(4, 56, 6, 6);
    call_dot_->setStyleSheet(QStringLiteral("background: #ff0000; border-radius: 3px;"));
    panel_close_glyph_ = new QLabel(QStringLiteral("\u00d7"), panel_);
    panel_close_glyph_->setObjectName(QStringLiteral("Label4"));
    panel_close_glyph_->setStyleSheet(QStringLiteral("color: grey; background: black;"));
    panel_close_glyph_->setGeometry(138, 0, 11, 13);
    hold_button_ = new QPushButton(QStringLiteral("Hold/Res"), panel_);
    hold_button_->setObjectName(QStringLiteral("Command1"));
    hold_button_->setGeometry(0, 68, 61, 17);
    scan_button_ = new QPushButton(QStringLiteral("Scan"), panel_);
    scan_button_->setObjectName(QStringLiteral("Command2"));
    scan_button_->setGeometry(60, 68, 37, 17);
    lockout_button_ = new QPushButton(QStringLiteral("LockOut"), panel_);
    lockout_button_->setObjectName(QStringLiteral("Command3"));
    lockout_button_->setGeometry(96, 68, 53, 17);
    for (QPushButton *b : {hold_button_, scan_button_, lockout_button_})
        b->setStyleSheet(QStringLiteral("QPushButton { font-size: 7pt; padding: 0px; color: black;"
                                        " background: #c8c8c8; border: 1px solid #808080; }"));
    connect(hold_button_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(19);
    });
    connect(scan_button_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(18);
    });
    connect(lockout_button_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(17);
    });

    strip_->setObjectName(QStringLiteral("Picture2"));
    strip_->setGeometry(0, 112, 301, 17);
    strip_->setStyleSheet(QStringLiteral("background: black;"));
    // Labels 7 and 6 are the strip's left and right halves; their text comes only from
    // copy_strip_lines.
    lines_[7] = line_label(strip_, 7, QRect(0, 0, 141, 13));
    lines_[6] = line_label(strip_, 6, QRect(144, 0, 141, 13));
    strip_close_glyph_ = new QLabel(QStringLiteral("\u00d7"), strip_);
    strip_close_glyph_->setObjectName(QStringLiteral("Label3"));
    strip_close_glyph_->setStyleSheet(QStringLiteral("color: grey; background: black;"));
    strip_close_glyph_->setGeometry(288, 0, 13, 13);
    strip_->hide();

    menu_ = new QMenu(QStringLiteral("Tab"), this);
    menu_->setObjectName(QStringLiteral("tabm"));
    auto_hide_action_ = menu_->addAction(QStringLiteral("AutoHide"));
    auto_hide_action_->setObjectName(QStringLiteral("ah"));
    auto_hide_action_->setCheckable(true);
    menu_->addSeparator();
    QAction *close = menu_->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("mnu_close"));
    connect(close, &QAction::triggered, this, &MiniView::menu_close);

    // The filters go in once the lines, glyphs and menu exist, because eventFilter compares with
    // those pointers and opens that menu. The three buttons get no filter and so keep their normal
    // clicks.
    for (QLabel *label : lines_)
        label->installEventFilter(this);
    for (QWidget *w :
        std::initializer_list<QWidget *> {panel_, strip_, panel_close_glyph_, strip_close_glyph_})
        w->installEventFilter(this);
    // Without tracking, moves arrive only while a button is held, and the key row would not unfold
    // when the pointer merely passes over a line.
    for (QWidget *w : std::initializer_list<QWidget *> {panel_, strip_})
        w->setMouseTracking(true);
    for (QLabel *label : lines_)
        label->setMouseTracking(true);

    fold_timer_.setObjectName(QStringLiteral("Timer1"));
    fold_timer_.setInterval(2000);
    connect(&fold_timer_, &QTimer::timeout, this, &MiniView::fold_keys);
    show_hide_timer_.setObjectName(QStringLiteral("Timer2"));
    show_hide_timer_.setInterval(2500);
    connect(&show_hide_timer_, &QTimer::timeout, this, &MiniView::show_hide_tick);
}

MiniView::~MiniView() = default;

// The first tick interval is set on the timer now; tick_ms only takes over when show_hide_tick
// next runs.
void MiniView::set_intervals(int fold_ms, int first_tick_ms, int tick_ms)
{
    fold_timer_.setInterval(fold_ms);
    show_hide_timer_.setInterval(first_tick_ms);
    tick_ms_ = tick_ms;
}

QSize MiniView::size_twips() const
{
    return size() * 15;
}

void MiniView::resize_twips(int width, int height)
{
    resize(width / 15, height / 15);
}

// Restores the stored state but does not show the window; that is left to the first tick of the
// show/hide timer.
void MiniView::load()
{
    const QSize screen = screen_twips();
    const QString left = core::get_setting(QStringLiteral("vc396minileft"),
        QString::number(screen.width() - 2265) + QLatin1Char('x'), minivc);
    const QString top = core::get_setting(QStringLiteral("vc396minitop"),
        QString::number(screen.height() - 1290 - 600) + QLatin1Char('x'), minivc);
    const double l = left.toDouble();
    const double t = top.toDouble();
    // A position at or below 0, or within 250 twips of the far edge, is replaced by 100 twips, so
    // the window cannot open out of reach. On a screen 15360 twips wide the left edge must be
    // below 15110; the fallback of 100 becomes pixel 6.
    const int x = l > 0 && l < screen.width() - 250 ? int(l) : 100;
    const int y = t > 0 && t < screen.height() - 250 ? int(t) : 100;
    move(x / 15, y / 15);
    mode_ = core::get_setting(QStringLiteral("vc396minimode"), QStringLiteral("1x"), minivc);
    if (mode_.isEmpty())
        mode_ = QStringLiteral("1");
    // Only the exact text "True", as unload writes it, ticks the entry.
    auto_hide_action_->setChecked(
        core::get_setting(QStringLiteral("vc396ah"), QStringLiteral("0x"), minivc) == "True");
    // The strip was built at y 112, below the window's height in either form, so it has to move to
    // the panel's corner to be seen when its form is chosen.
    strip_->move(panel_->pos());
    set_view_mode(mode_);
    fold_timer_.start();
    show_hide_timer_.start();
}

// The timers stop first, so no later tick can bring the window back after the hide.
void MiniView::unload()
{
    fold_timer_.stop();
    show_hide_timer_.stop();
    core::save_setting(QStringLiteral("vc396minimode"), mode_, minivc);
    save_position();
    core::save_setting(
        QStringLiteral("vc396ah"), auto_hide_action_->isChecked() ? "True" : "False", minivc);
    hide();
}

// Whole pixels times 15 divide back exactly in load, so saving and loading again does not make the
// window drift.
void MiniView::save_position()
{
    core::save_setting(QStringLiteral("vc396minileft"), QString::number(x() * 15), minivc);
    core::save_setting(QStringLiteral("vc396minitop"), QString::number(y() * 15), minivc);
}

void MiniView::show_if_wanted()
{
    if (!show_when_minimised || !show_when_minimised())
        return;
    if (isHidden())
        show();
    ui::set_topmost(this, true);
    // For the strip's labels this only clears their own hidden state; they stay out of sight while
    // the strip is hidden.
    for (QLabel *label : lines_)
        label->setVisible(true);
}

// Only lays out the form and leaves mode_ alone, so a caller that wants the choice kept and stored
// must set mode_ itself, as swap_mode does.
void MiniView::set_view_mode(const QString &mode)
{
    if (mode == QLatin1String("1")) {
        resize_twips(2250, 1305);
        panel_->show();
        strip_->hide();
    } else if (mode == QLatin1String("2")) {
        resize_twips(4500, 195);
        panel_->hide();
        strip_->show();
    }
    if (isVisible())
        ui::set_topmost(this, true);
}

// The first tick comes after the longer start interval, and from then on the timer runs at
// tick_ms_. busy_shown asks whether the label itself is hidden, not whether it can be seen;
// otherwise AutoHide could never bring back a window that is hidden, since its children are then
// not visible either.
void MiniView::show_hide_tick()
{
    show_hide_timer_.setInterval(tick_ms_);
    const bool minimised = owner_minimised && owner_minimised();
    if (!minimised || (auto_hide() && !busy_shown()))
        hide();
    else
        show_if_wanted();
}

// 1035 twips are 69 pixels. The keys start at y 68, so all but their top pixel row is cut off.
void MiniView::fold_keys()
{
    if (mode_ == QLatin1String("1"))
        resize_twips(2250, 1035);
}

void MiniView::set_line(int index, const QString &text)
{
    if (index < 0 || index > 5)
        return;
    lines_[size_t(index)]->setText(text);
    copy_strip_lines();
}

void MiniView::copy_strip_lines()
{
    lines_[7]->setText(lines_[1]->text());
    lines_[6]->setText(lines_[3]->text());
}

void MiniView::set_busy_shown(bool on)
{
    busy_label_->setVisible(on);
}

void MiniView::set_call_shown(bool on)
{
    call_dot_->setVisible(on);
}

bool MiniView::auto_hide() const
{
    return auto_hide_action_->isChecked();
}

void MiniView::set_auto_hide(bool on)
{
    auto_hide_action_->setChecked(on);
}

// Hiding alone would not last: while the owner stays minimised, the next tick may show the window
// again. Restoring the owner ends that.
void MiniView::close_glyph()
{
    hide();
    if (restore_owner)
        restore_owner();
}

// Clearing the tick here also means that unload stores AutoHide as "False".
void MiniView::menu_close()
{
    auto_hide_action_->setChecked(false);
    close_glyph();
}

void MiniView::swap_mode()
{
    if (mode_ == QLatin1String("1"))
        mode_ = QStringLiteral("2");
    else if (mode_ == QLatin1String("2"))
        mode_ = QStringLiteral("1");
    else
        return;
    set_view_mode(mode_);
}

bool MiniView::eventFilter(QObject *watched, QEvent *event)
{
    const bool is_line = std::find(lines_.begin(), lines_.end(), watched) != lines_.end();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The panel's glyph acts on a single left press, while the strip's glyph needs a double
        // click.
        if (watched == panel_close_glyph_ && me->button() == Qt::LeftButton) {
            close_glyph();
            return true;
        }
        if (me->button() == Qt::RightButton) {
            menu_->popup(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton && (is_line || watched == panel_)) {
            dragging_ = true;
            // The distance from the window's corner to the pointer is kept, so the window follows
            // without jumping. With the corner at (100, 100) and a press at (130, 110) the offset
            // is (30, 10), and a pointer at (150, 120) puts the corner at (120, 110).
            drag_offset_ = me->globalPosition().toPoint() - pos();
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == strip_close_glyph_) {
            close_glyph();
            return true;
        }
        // Returning true ends the event here. If it went on to mouseDoubleClickEvent, a second
        // swap would undo the first. A double click on the strip's bare ground is not taken here
        // and is swapped there.
        if (is_line || watched == panel_) {
            swap_mode();
            return true;
        }
        break;
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        // The strip's own labels are left out, and is_line is tested first because it makes the
        // cast to QWidget valid.
        if (is_line && mode_ == QLatin1String("1")
            && !strip_->isAncestorOf(static_cast<QWidget *>(watched))) {
            // The key row shows while the pointer moves over the lines.
            fold_timer_.stop();
            // 1335 twips are 89 pixels, enough for the keys, which end at y 85. Restarting the
            // timer gives the row a full interval after the last move.
            resize_twips(2250, 1335);
            fold_timer_.start();
        }
        if (dragging_ && (me->buttons() & Qt::LeftButton))
            move(me->globalPosition().toPoint() - drag_offset_);
        break;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MiniView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        drag_offset_ = event->globalPosition().toPoint() - pos();
    }
}

// dragging_ may have been set by eventFilter or by mousePressEvent; both measure drag_offset_ the
// same way, so either start works here.
void MiniView::mouseMoveEvent(QMouseEvent *event)
{
    if (!dragging_)
        return;
    move(event->globalPosition().toPoint() - drag_offset_);
    // Dragged by the form itself, the place is kept at every step.
    save_position();
}

void MiniView::mouseReleaseEvent(QMouseEvent *)
{
    dragging_ = false;
}

void MiniView::mouseDoubleClickEvent(QMouseEvent *)
{
    swap_mode();
}

} // namespace scanner::vc
