/*
 * Draws the key faces, level bars, badges and display lines, and turns mouse presses on a key into
 * signals. The setters store a state and ask for a repaint where it matters, and the paint methods
 * read that state only. A key face never changes its own look on a press: it emits pressed() or
 * released(), and the receiver calls set_pressed_look(). DisplayText goes further and keeps a
 * finished picture, which it redraws only when something that shaped it has changed.
 */
#include "scanner/vc/vc_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <algorithm>
#include <iterator>
#include <vector>

namespace scanner::vc {

KeyFace::KeyFace(Kind kind, int index, const QString &caption, QWidget *parent)
    : QWidget(parent)
    , kind_(kind)
    , index_(index)
    , caption_(new QLabel(caption, this))
{
    const bool keypad = kind == Kind::Keypad;
    setObjectName(QStringLiteral("%1(%2)").arg(keypad ? "keyb" : "kbutton").arg(index));
    caption_->setObjectName(QStringLiteral("%1(%2)").arg(keypad ? "numlab" : "klabel").arg(index));
    caption_->setAlignment(Qt::AlignCenter);
    QFont f = caption_->font();
    f.setPointSizeF(keypad ? 8 : 7);
    caption_->setFont(f);
    // The caption lies on top of the face and gets the mouse events there first; the filter turns
    // them into presses of this key.
    caption_->installEventFilter(this);
    resize(keypad ? QSize(40, 24) : QSize(56, 25));
    set_caption_color(keypad ? QColor(0, 0, 128) : QColor(0, 0, 0));
    // Comes after the font and the face size are set, as both decide where the caption goes.
    fit_caption();
}

void KeyFace::set_pressed_look(bool on)
{
    if (pressed_ != on) {
        pressed_ = on;
        update();
    }
}

// Must be called again after the caption's text or font or the face's size changes. adjustSize()
// comes first because the centring uses the new size: a 30 pixel caption on a 56 pixel face goes
// to x = 13.
void KeyFace::fit_caption()
{
    caption_->adjustSize();
    caption_->move((width() - caption_->width()) / 2, (height() - caption_->height()) / 2);
}

void KeyFace::set_caption_color(const QColor &color)
{
    caption_color_ = color;
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, color);
    caption_->setPalette(palette);
}

void KeyFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel is left free on each side so the outline is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    const QColor top = kind_ == Kind::Keypad ? QColor(236, 236, 240) : QColor(214, 222, 236);
    const QColor bottom = kind_ == Kind::Keypad ? QColor(176, 178, 188) : QColor(150, 162, 186);
    // Swapping the two ends of the gradient makes the pressed face look sunk in.
    face.setColorAt(0, pressed_ ? bottom : top);
    face.setColorAt(1, pressed_ ? top : bottom);
    p.setBrush(face);
    p.setPen(QPen(pressed_ ? QColor(40, 40, 60) : QColor(110, 110, 125), 1));
    p.drawRoundedRect(r, 5, 5);
}

void KeyFace::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button(), false);
}

void KeyFace::mouseReleaseEvent(QMouseEvent *)
{
    Q_EMIT released();
}

bool KeyFace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == caption_) {
        if (event->type() == QEvent::MouseButtonPress) {
            Q_EMIT pressed(static_cast<QMouseEvent *>(event)->button(), true);
            // The event ends here. Passed on, the label would leave it to its parent, and the face
            // would report the same press a second time with on_caption false.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            Q_EMIT released();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

SegmentBar::SegmentBar(int segments, QWidget *parent)
    : QWidget(parent)
    , segments_(segments)
{ }

void SegmentBar::set_lit(int lit)
{
    // Clamping before the comparison means that repeated values beyond the end cause no repaint.
    lit = std::clamp(lit, 0, segments_);
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

void SegmentBar::set_colors(const QColor &lit, const QColor &unlit)
{
    lit_color_ = lit;
    unlit_color_ = unlit;
    update();
}

QColor SegmentBar::segment_color(int i) const
{
    if (i >= lit_)
        return unlit_color_;
    // Indices count from 0, so a red_from_ of 21 turns the 22nd segment red first. A negative
    // red_from_ switches red off.
    return red_from_ >= 0 && i >= red_from_ ? QColor(255, 0, 0) : lit_color_;
}

void SegmentBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const double step = double(width()) / segments_;
    for (int i = 0; i < segments_; ++i) {
        // With 6 rising segments the first has 0.35 + 0.65 / 6, about 46 % of the height, and the
        // last the full height. Each segment fills 60 % of its step, the rest is the gap.
        const double h = rising_ ? height() * (0.35 + 0.65 * (i + 1) / segments_) : height();
        p.fillRect(QRectF(i * step, height() - h, std::max(1.0, step * 0.6), h), segment_color(i));
    }
}

Badge::Badge(const QString &text, QWidget *parent)
    : QWidget(parent)
    , text_(text)
{
    QFont f = font();
    f.setPointSizeF(7);
    f.setBold(true);
    setFont(f);
    // The size is fixed here once; the text has no setter, so it stays right.
    resize(QFontMetrics(f).horizontalAdvance(text) + 8, QFontMetrics(f).height() + 2);
}

void Badge::set_color(const QColor &color)
{
    color_ = color;
    update();
}

void Badge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(color_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect(), Qt::AlignCenter, text_);
}

// An inverted line may have its own background, so the search starts at the label itself.
QColor DisplayText::background() const
{
    // The nearest widget below that fills its background gives the colour the text stands on.
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        if (w->autoFillBackground())
            return w->palette().color(w->backgroundRole());
    }
    return palette().color(backgroundRole());
}

void DisplayText::paintEvent(QPaintEvent *event)
{
    const bool plain_text = textFormat() == Qt::PlainText
        || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    // The cached path handles simple labels only; frames, margins, wrapping, selections and rich
    // text are left to QLabel. An indent of -1 is the label's default and passes.
    if (!plain_text || frameShape() != QFrame::NoFrame || margin() != 0 || indent() > 0
        || wordWrap() || hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QStyleOption option;
    option.initFrom(this);
    const QColor text_colour = option.palette.color(foregroundRole());
    const QColor back = background();
    // Compares the inputs of the kept picture. Anything new that the drawing depends on must be
    // added here and stored below, or an old picture stays on the screen.
    if (drawn_.size() != size() * ratio || drawn_.devicePixelRatio() != ratio
        || drawn_text_ != text() || drawn_font_ != font()
        || drawn_text_colour_ != text_colour.rgba() || drawn_background_ != back.rgba()
        || drawn_alignment_ != int(alignment())) {
        // The pixmap is sized in device pixels, 300 x 30 for a 200 x 20 label at ratio 1.5. With
        // the ratio set on it, the painter still works in label coordinates.
        drawn_ = QPixmap(size() * ratio);
        drawn_.setDevicePixelRatio(ratio);
        drawn_.fill(back);
        QPainter p(&drawn_);
        p.setFont(font());
        // As the label draws its text.
        const int flags =
            int(QStyle::visualAlignment(
                text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment()))
            | (text().isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        style()->drawItemText(
            &p, contentsRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
        drawn_text_ = text();
        drawn_font_ = font();
        drawn_text_colour_ = text_colour.rgba();
        drawn_background_ = back.rgba();
        drawn_alignment_ = int(alignment());
    }
    QPainter p(this);
    p.drawPixmap(0, 0, drawn_);
}

int volume_segments(int level)
{
    return std::clamp(level, 0, 15) * 2;
}

int squelch_segments(int level)
{
    level = std::clamp(level, 0, 15);
    // Adding 2 before the whole-number division rounds up: level 1 gives 6 / 3 = 2, level 2 gives
    // 10 / 3 = 3, level 15 gives 62 / 3 = 20, and level 0 stays 0.
    return std::min(20, (level * 4 + 2) / 3);
}

} // namespace scanner::vc
