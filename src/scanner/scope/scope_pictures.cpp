/*
 * Shows the scope's pictures and reports the mouse's x position to the window. GraphPicture paints
 * a stored image that others draw into, with the marker and threshold lines laid over it at paint
 * time, so moving a line needs no new image. WaterfallPicture keeps no image and fetches the rows
 * it needs at each paint.
 */
#include "scanner/scope/scope_pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace scanner::scope {

GraphPicture::GraphPicture(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphPicture::fit_image()
{
    // A new size discards the old drawing, so the graph must be drawn again afterwards.
    if (image.size() != size()) {
        image = QImage(size(), QImage::Format_RGB32);
        image.fill(Qt::black);
    }
}

void GraphPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(QPoint(0, 0), image);
    if (marker_x >= 0) {
        p.setPen(QPen(Qt::yellow, 1));
        p.drawLine(QPointF(marker_x, 0), QPointF(marker_x, height()));
    }
    if (threshold_y >= 0) {
        p.setPen(QPen(Qt::white, 1, Qt::DashLine));
        p.drawLine(QPointF(0, threshold_y), QPointF(width(), threshold_y));
    }
}

void GraphPicture::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouse_moved(int(event->position().x()));
}

void GraphPicture::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT double_clicked();
}

// Only a reference is kept, so the waterfall must outlive the widget.
WaterfallPicture::WaterfallPicture(const Waterfall &waterfall, QWidget *parent)
    : QWidget(parent)
    , waterfall_(waterfall)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WaterfallPicture::set_first_row(int row)
{
    first_row_ = std::max(row, 0);
    update();
}

void WaterfallPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), waterfall_.rows_image(first_row_, height()));
}

void WaterfallPicture::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouse_moved(int(event->position().x()));
}

void draw_colour_key(QImage &image, const Palette &palette)
{
    image.fill(Qt::black);
    const int h = image.height();
    // Pixel rows per palette entry: a height of 510 gives 2, so i 100 takes entry 50 and is drawn
    // at row 410.
    const float per_entry = float(h) / 255.0f;
    QPainter p(&image);
    for (int i = 1; i <= h; ++i) {
        const std::int64_t entry = round_even(double(float(i) / per_entry));
        if (entry > 255)
            continue;
        p.setPen(QColor::fromRgb(palette[size_t(entry)]));
        p.drawLine(0, h - i, 100, h - i);
    }
}

} // namespace scanner::scope
