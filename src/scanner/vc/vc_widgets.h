// The small drawn parts of the virtual control: key faces (one class for the panel keys and the
// keypad, with their caption label), segment bars (S-meter, volume and squelch) and indicator
// badges. Each paints from the state it is given.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace scanner::vc {

// A key face with its caption label (`klabel(i)` or `numlab(i)`) centred on it. A press on the
// face or on the caption is one press of the key; the face shows the pressed look until release.
class KeyFace : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Function, Keypad };
    KeyFace(Kind kind, int index, const QString &caption, QWidget *parent = nullptr);

    int index() const { return index_; }
    QLabel *caption() const { return caption_; }
    bool pressed_look() const { return pressed_; }
    void set_pressed_look(bool on);
    // init_button: the face's size, the caption centred on it.
    void fit_caption();
    // The caption's colour (MUTE and MONI show their state by it).
    void set_caption_color(const QColor &color);
    QColor caption_color() const { return caption_color_; }

Q_SIGNALS:
    // `on_caption`: the press came on the caption label.
    void pressed(Qt::MouseButton button, bool on_caption);
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Kind kind_;
    int index_;
    QLabel *caption_;
    bool pressed_ = false;
    QColor caption_color_;
};

// A row of segments of which the first `lit` are lit; a lit segment past `red_from` is red.
class SegmentBar : public QWidget
{
    Q_OBJECT
public:
    SegmentBar(int segments, QWidget *parent = nullptr);
    void set_lit(int lit);
    int lit() const { return lit_; }
    int segments() const { return segments_; }
    void set_red_from(int index) { red_from_ = index; }
    // Colours of a lit and an unlit segment.
    void set_colors(const QColor &lit, const QColor &unlit);
    // Segments grow in height from left to right (the S-meter) or stand equal (level bars).
    void set_rising(bool on) { rising_ = on; }
    QColor segment_color(int i) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int segments_;
    int lit_ = 0;
    int red_from_ = -1;
    bool rising_ = false;
    QColor lit_color_ {206, 228, 255};
    QColor unlit_color_ {64, 64, 64};
};

// An indicator on the display: a short word in a frame ("HOLD", "P25", "F").
class Badge : public QWidget
{
    Q_OBJECT
public:
    Badge(const QString &text, QWidget *parent = nullptr);
    const QString &text() const { return text_; }
    void set_color(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
    QColor color_ {206, 228, 255};
};

// A line of the display: a plain-text label on the display's plain background that keeps its
// drawn picture while its text, size, font and colours stay the same. Every poll sets the line
// again, and most polls change nothing.
class DisplayText : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor background() const;

    QPixmap drawn_;
    QString drawn_text_;
    QFont drawn_font_;
    QRgb drawn_text_colour_ = 0;
    QRgb drawn_background_ = 0;
    int drawn_alignment_ = 0;
};

// Lit segments of the bars: volume n lights 2n of 30 (red past the 21st), squelch n lights
// ceil(4n/3) of 20 (n from 1), so both full scales of 0..15 fill their bar.
int volume_segments(int level);
int squelch_segments(int level);

} // namespace scanner::vc
