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
    , picture1_(new QWidget(this))
    , picture2_(new QWidget(this))
{
    setObjectName(QStringLiteral("frm_Form1"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("#frm_Form1 { background: black; }"));
    resize(151, 86);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(0, 0, 149, 85);
    picture1_->setStyleSheet(QStringLiteral("background: black;"));
    for (int i = 0; i < 4; ++i)
        lines_[size_t(i)] = line_label(picture1_, i, QRect(0, 12 * i, 137, 13));
    lines_[4] = line_label(this, 4, QRect(232, 20, 100, 13));
    lines_[5] = line_label(this, 5, QRect(232, 36, 100, 13));
    label2_ = new QLabel(QStringLiteral("busy"), picture1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setStyleSheet(QStringLiteral("color: #00ff00; background: black;"));
    label2_->setGeometry(16, 52, 29, 13);
    label2_->hide();
    shape1_ = new QLabel(picture1_);
    shape1_->setObjectName(QStringLiteral("Shape1"));
    shape1_->setGeometry(4, 56, 6, 6);
    shape1_->setStyleSheet(QStringLiteral("background: #ff0000; border-radius: 3px;"));
    label4_ = new QLabel(QStringLiteral("\u00d7"), picture1_);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setStyleSheet(QStringLiteral("color: grey; background: black;"));
    label4_->setGeometry(138, 0, 11, 13);
    command1_ = new QPushButton(QStringLiteral("Hold/Res"), picture1_);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(0, 68, 61, 17);
    command2_ = new QPushButton(QStringLiteral("Scan"), picture1_);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setGeometry(60, 68, 37, 17);
    command3_ = new QPushButton(QStringLiteral("LockOut"), picture1_);
    command3_->setObjectName(QStringLiteral("Command3"));
    command3_->setGeometry(96, 68, 53, 17);
    for (QPushButton *b : {command1_, command2_, command3_})
        b->setStyleSheet(QStringLiteral("QPushButton { font-size: 7pt; padding: 0px; color: black;"
                                        " background: #c8c8c8; border: 1px solid #808080; }"));
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(19);
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(18);
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        if (press_panel_key)
            press_panel_key(17);
    });

    picture2_->setObjectName(QStringLiteral("Picture2"));
    picture2_->setGeometry(0, 112, 301, 17);
    picture2_->setStyleSheet(QStringLiteral("background: black;"));
    lines_[7] = line_label(picture2_, 7, QRect(0, 0, 141, 13));
    lines_[6] = line_label(picture2_, 6, QRect(144, 0, 141, 13));
    label3_ = new QLabel(QStringLiteral("\u00d7"), picture2_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setStyleSheet(QStringLiteral("color: grey; background: black;"));
    label3_->setGeometry(288, 0, 13, 13);
    picture2_->hide();

    tabm_ = new QMenu(QStringLiteral("Tab"), this);
    tabm_->setObjectName(QStringLiteral("tabm"));
    ah_ = tabm_->addAction(QStringLiteral("AutoHide"));
    ah_->setObjectName(QStringLiteral("ah"));
    ah_->setCheckable(true);
    tabm_->addSeparator();
    QAction *close = tabm_->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("mnu_close"));
    connect(close, &QAction::triggered, this, &MiniView::menu_close);

    for (QLabel *label : lines_)
        label->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> {picture1_, picture2_, label4_, label3_})
        w->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> {picture1_, picture2_})
        w->setMouseTracking(true);
    for (QLabel *label : lines_)
        label->setMouseTracking(true);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(2000);
    connect(&timer1_, &QTimer::timeout, this, &MiniView::fold_keys);
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer2_.setInterval(2500);
    connect(&timer2_, &QTimer::timeout, this, &MiniView::show_hide_tick);
}

MiniView::~MiniView() = default;

void MiniView::set_intervals(int fold_ms, int first_tick_ms, int tick_ms)
{
    timer1_.setInterval(fold_ms);
    timer2_.setInterval(first_tick_ms);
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

void MiniView::load()
{
    const QSize screen = screen_twips();
    const QString left = core::get_setting(QStringLiteral("vc396minileft"),
        QString::number(screen.width() - 2265) + QLatin1Char('x'), minivc);
    const QString top = core::get_setting(QStringLiteral("vc396minitop"),
        QString::number(screen.height() - 1290 - 600) + QLatin1Char('x'), minivc);
    const double l = left.toDouble();
    const double t = top.toDouble();
    const int x = l > 0 && l < screen.width() - 250 ? int(l) : 100;
    const int y = t > 0 && t < screen.height() - 250 ? int(t) : 100;
    move(x / 15, y / 15);
    mode_ = core::get_setting(QStringLiteral("vc396minimode"), QStringLiteral("1x"), minivc);
    if (mode_.isEmpty())
        mode_ = QStringLiteral("1");
    ah_->setChecked(
        core::get_setting(QStringLiteral("vc396ah"), QStringLiteral("0x"), minivc) == "True");
    picture2_->move(picture1_->pos());
    set_view_mode(mode_);
    timer1_.start();
    timer2_.start();
}

void MiniView::unload()
{
    timer1_.stop();
    timer2_.stop();
    core::save_setting(QStringLiteral("vc396minimode"), mode_, minivc);
    save_position();
    core::save_setting(QStringLiteral("vc396ah"), ah_->isChecked() ? "True" : "False", minivc);
    hide();
}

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
    for (QLabel *label : lines_)
        label->setVisible(true);
}

void MiniView::set_view_mode(const QString &mode)
{
    if (mode == QLatin1String("1")) {
        resize_twips(2250, 1305);
        picture1_->show();
        picture2_->hide();
    } else if (mode == QLatin1String("2")) {
        resize_twips(4500, 195);
        picture1_->hide();
        picture2_->show();
    }
    if (isVisible())
        ui::set_topmost(this, true);
}

void MiniView::show_hide_tick()
{
    timer2_.setInterval(tick_ms_);
    const bool minimised = owner_minimised && owner_minimised();
    if (!minimised || (auto_hide() && !busy_shown()))
        hide();
    else
        show_if_wanted();
}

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
    label2_->setVisible(on);
}

void MiniView::set_call_shown(bool on)
{
    shape1_->setVisible(on);
}

bool MiniView::auto_hide() const
{
    return ah_->isChecked();
}

void MiniView::set_auto_hide(bool on)
{
    ah_->setChecked(on);
}

void MiniView::close_glyph()
{
    hide();
    if (restore_owner)
        restore_owner();
}

void MiniView::menu_close()
{
    ah_->setChecked(false);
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
        if (watched == label4_ && me->button() == Qt::LeftButton) {
            close_glyph();
            return true;
        }
        if (me->button() == Qt::RightButton) {
            tabm_->popup(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton && (is_line || watched == picture1_)) {
            drag_ = true;
            drag_offset_ = me->globalPosition().toPoint() - pos();
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (watched == label3_) {
            close_glyph();
            return true;
        }
        if (is_line || watched == picture1_) {
            swap_mode();
            return true;
        }
        break;
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (is_line && mode_ == QLatin1String("1")
            && !picture2_->isAncestorOf(static_cast<QWidget *>(watched))) {
            // The key row shows while the pointer moves over the lines.
            timer1_.stop();
            resize_twips(2250, 1335);
            timer1_.start();
        }
        if (drag_ && (me->buttons() & Qt::LeftButton))
            move(me->globalPosition().toPoint() - drag_offset_);
        break;
    }
    case QEvent::MouseButtonRelease:
        drag_ = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MiniView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        tabm_->popup(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        drag_ = true;
        drag_offset_ = event->globalPosition().toPoint() - pos();
    }
}

void MiniView::mouseMoveEvent(QMouseEvent *event)
{
    if (!drag_)
        return;
    move(event->globalPosition().toPoint() - drag_offset_);
    // Dragged by the form itself, the place is kept at every step.
    save_position();
}

void MiniView::mouseReleaseEvent(QMouseEvent *)
{
    drag_ = false;
}

void MiniView::mouseDoubleClickEvent(QMouseEvent *)
{
    swap_mode();
}

} // namespace scanner::vc
