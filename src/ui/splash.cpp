/*
 * Builds a fixed-size start-up window whose texts come from the model constants and whose picture
 * is drawn in code. The constructor lays everything out in twips, starts the closing timer and
 * centres the window while it is still hidden. show_at_once() then shows it and reads painted_,
 * which paintEvent() sets, to tell whether a paint must be forced. The timeout and a left click
 * both end in close(), which also deletes the window, so it has to be created with new.
 */
#include "ui/splash.h"

#include "core/model_constants.h"
#include "ui/wait.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

namespace ui {
namespace {

// At 96 dots per inch a pixel is 15 twips (1440 to the inch). The division drops the remainder:
// 8520 gives 568 and 4605 gives 307.
constexpr int px(int twips)
{
    return twips / 15;
}

QLabel *add_label(QWidget *parent, const QString &name, const QString &text, const QString &family,
    double points, int left_twips, int top_twips)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->move(px(left_twips), px(top_twips));
    // Long texts wrap inside the window rather than run off its edge.
    label->setWordWrap(true);
    // The right margin equals the left: 180 twips leave 8160, so a label 544 pixels wide starts at
    // 12 and ends at 556 of 568. With the width fixed and the font already set, adjustSize() fits
    // the height to the wrapped text.
    label->setFixedWidth(px(8520 - 2 * left_twips));
    label->adjustSize();
    return label;
}

QFrame *add_rule(QWidget *parent, int top_twips)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The colour through the palette: a style sheet costs more to make and draws the same.
    QPalette palette = line->palette();
    // A Plain line is drawn in the WindowText colour, so that is the role to change.
    palette.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    line->setPalette(palette);
    line->setGeometry(0, px(top_twips), px(8520), 1);
    return line;
}

// The product picture: a hand-held scanner with its display, drawn on a blue box.
QPixmap product_picture(const QSize &size, const QString &product_name)
{
    QPixmap picture(size);
    picture.fill(QColor(24, 72, 156));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // The caller's 270 by 85 picture gives a body 148.5 wide and 69 high; the rest of the width is
    // left for the caption.
    const QRectF body(10, 8, size.width() * 0.55, size.height() - 16);
    p.setPen(QPen(QColor(15, 15, 15), 1));
    p.setBrush(QColor(48, 48, 52));
    p.drawRoundedRect(body, 8, 8);
    // Antenna.
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(body.right() - 18, 2, 8, 12), 3, 3);

    const QRectF display(body.left() + 8, body.top() + 8, body.width() * 0.55, body.height() - 16);
    p.setBrush(QColor(170, 205, 120));
    p.drawRect(display);
    p.setPen(QColor(25, 45, 20));
    // The display's text takes the notice's face: the picture opens no font file of its own,
    // which at start-up costs more than drawing it.
    QFont lcd(QStringLiteral("Arial"));
    lcd.setPixelSize(int(display.height() / 4));
    lcd.setBold(true);
    p.setFont(lcd);
    p.drawText(display.adjusted(4, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("154.4300\nFM  SCAN"));

    // Keypad: three by four keys beside the display.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 156));
    const double keys_left = display.right() + 8;
    // Three keys share what two gaps of 4 and a right margin of 8 leave; four rows share the
    // height less three gaps and 8 above and below. At 270 by 85 a key is about 11.6 by 10.25.
    const double key_w = (body.right() - 8 - keys_left - 2 * 4) / 3;
    const double key_h = (body.height() - 16 - 3 * 4) / 4;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRoundedRect(QRectF(keys_left + col * (key_w + 4),
                                  body.top() + 8 + row * (key_h + 4), key_w, key_h),
                2, 2);
    }

    p.setPen(Qt::white);
    QFont caption(QStringLiteral("Arial"));
    caption.setPixelSize(size.height() / 4);
    caption.setBold(true);
    p.setFont(caption);
    // The 10 taken off the width are the 6 between body and caption and 4 at the right edge.
    p.drawText(QRectF(body.right() + 6, 0, size.width() - body.right() - 10, size.height()),
        Qt::AlignCenter, product_name);
    return picture;
}

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // AppTest::restart_active() finds the splash among the top-level windows by this name.
    setObjectName(QStringLiteral("frm_Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(8520), px(4605));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);

    // The white frame over the whole window; its clicks reach the window.
    auto *frame = new QFrame(this);
    // Made before the labels, so it lies beneath them: later siblings stack on top.
    frame->setGeometry(px(60), px(60), px(8400), px(4470));

    const core::ModelConstants &constants = core::xt_constants();
    add_label(this, QStringLiteral("lblProductName"), QStringLiteral("> ") + constants.product_name,
        QStringLiteral("Tahoma"), 48, 180, 300);
    add_rule(this, 1500);
    add_label(this, QStringLiteral("lblCompanyProduct(0)"),
        QStringLiteral("> Programming Software"), QStringLiteral("Arial"), 18, 180, 1620);
    add_label(this, QStringLiteral("lblCompanyProduct(2)"),
        QStringLiteral("> for ") + constants.supported_models_text, QStringLiteral("Arial"), 9.75,
        180, 2100);
    add_label(this, QStringLiteral("lblVersion"),
        QStringLiteral("> Version: ") + constants.version_text, QStringLiteral("Arial"), 12, 180,
        2760);
    add_rule(this, 3060);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProduct"));
    // The geometry comes first because product_picture() draws to the label's size.
    picture->setGeometry(px(4260), px(3120), px(4050), px(1275));
    picture->setPixmap(product_picture(picture->size(), constants.product_name));

    auto *notice =
        new QLabel(QStringLiteral("Copyright (C) Korvo. All rights reserved.\n"
                                  "This program is protected by copyright law.\n"
                                  "Copying or passing it on without leave is not permitted."),
            this);
    notice->setObjectName(QStringLiteral("lblCopyright"));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(8.25);
    notice->setFont(small);
    // The notice runs from pixel 12 to 280, which keeps it 4 short of the picture at 284.
    notice->setGeometry(px(180), px(3300), px(4260 - 180 - 60), px(1200));
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setWordWrap(true);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setInterval(close_after_ms);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
    // The time counts from construction, not from show(), and the timeout is delivered only once
    // events are processed.
    timer_->start();

    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Done while the window is hidden, so set_topmost() has no need to show it again.
    set_topmost(this, true);
}

void SplashWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        close();
}

void SplashWindow::show_at_once()
{
    show();
    // If show() has already led to a paint, a second one would be wasted; otherwise repaint()
    // paints now, without waiting for the event loop.
    if (!painted_)
        repaint();
}

void SplashWindow::paintEvent(QPaintEvent *event)
{
    painted_ = true;
    QWidget::paintEvent(event);
    // The fixed single border.
    QPainter p(this);
    p.setPen(QColor(64, 64, 64));
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both are
    // cut by 1 to keep the right and bottom lines inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
