// The band scope's picture widgets: the spectrum (an image with the marker and threshold lines
// over it), the colour key and the waterfall view that shows the history from a scroll offset.
#pragma once

#include "scanner/scope/waterfall.h"

#include <QImage>
#include <QWidget>

namespace scanner::scope {

class GraphPicture : public QWidget
{
    Q_OBJECT
public:
    explicit GraphPicture(QWidget *parent = nullptr);
    QImage image;
    double marker_x = -1; // the vertical marker line, -1 none
    double threshold_y = -1; // the horizontal threshold line, -1 none
    // Makes the image the widget's size (black) when it differs.
    void fit_image();

Q_SIGNALS:
    void mouse_moved(int x);
    void double_clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class WaterfallPicture : public QWidget
{
    Q_OBJECT
public:
    WaterfallPicture(const Waterfall &waterfall, QWidget *parent = nullptr);
    // The first row shown (the scroll bar's offset).
    void set_first_row(int row);
    int first_row() const { return first_row_; }

Q_SIGNALS:
    void mouse_moved(int x);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    const Waterfall &waterfall_;
    int first_row_ = 0;
};

// The colour key: palette entry 0 at the bottom, 255 at the top.
void draw_colour_key(QImage &image, const Palette &palette);

} // namespace scanner::scope
