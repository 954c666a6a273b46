/*
 * Draws the toolbar's pictures with painter calls instead of loading image files. The work is
 * split by thread: toolbar_picture_format and toolbar_icon use QPixmap and belong on the GUI
 * thread, while draw_toolbar_picture touches only a QImage and can run on a worker. The format is
 * therefore asked for first, the pictures are drawn in it, and each finished picture becomes an
 * icon at the end.
 */
#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

namespace app {
namespace {

// The shapes below use fixed coordinates on a 24 by 24 field, so a larger number here would add an
// empty margin and not larger pictures. Many coordinates end in .5 because a line one unit wide
// then fills exactly one row of pixels and stays sharp under antialiasing.
constexpr int icon_size = 24;

const QColor outline(60, 60, 60);
const QColor paper(250, 250, 250);
const QColor blue(40, 100, 190);
const QColor green(40, 150, 60);
const QColor red(200, 40, 40);

// A sheet with its top right corner cut off and lines of text. For the rectangle at 2.5, 2.5 of 12
// by 15, the cut takes 3.6 off each side of the corner, and the lines lie at 7.5, 10.5 and 13.5,
// the next one being too near the lower edge. The painter's pen and brush stay changed afterwards.
void page(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    const double fold = r.width() * 0.3;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(paper);
    p.drawPath(path);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (double y = r.top() + 5; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

void scissors(QPainter &p, double scale)
{
    // Saving and restoring the painter keeps the scale inside this glyph; otherwise a row mark
    // drawn after it would shrink as well.
    p.save();
    p.scale(scale, scale);
    p.setPen(QPen(outline, 1.6));
    p.drawLine(QPointF(7, 2), QPointF(16, 15));
    p.drawLine(QPointF(17, 2), QPointF(8, 15));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(red, 2));
    p.drawEllipse(QPointF(6.5, 18.5), 3.5, 3.5);
    p.drawEllipse(QPointF(17.5, 18.5), 3.5, 3.5);
    p.restore();
}

void copy_pages(QPainter &p, double scale)
{
    p.save();
    p.scale(scale, scale);
    page(p, QRectF(2.5, 2.5, 12, 15));
    // The second sheet is drawn later and so covers part of the first.
    page(p, QRectF(9.5, 6.5, 12, 15));
    p.restore();
}

void clipboard(QPainter &p, double scale)
{
    p.save();
    p.scale(scale, scale);
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(180, 130, 70));
    p.drawRoundedRect(QRectF(3.5, 3.5, 15, 18), 2, 2);
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(QRectF(7.5, 1.5, 7, 4), 1, 1);
    page(p, QRectF(9.5, 8.5, 12, 14));
    p.restore();
}

// The row mark of the line commands: a highlighted grid row under the smaller glyph.
void row_mark(QPainter &p)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(120, 170, 230));
    p.drawRect(QRectF(1.5, 17.5, 21, 5));
}

void arrow(QPainter &p, bool down, const QColor &color)
{
    QPainterPath path;
    path.moveTo(9, 3);
    path.lineTo(15, 3);
    path.lineTo(15, 12);
    path.lineTo(20, 12);
    path.lineTo(12, 21);
    path.lineTo(4, 12);
    path.lineTo(9, 12);
    path.closeSubpath();
    // The up arrow is the same path mirrored top to bottom: y becomes 24 - y, so the tip moves
    // from 21 to 3. Mirroring the path and not the painter leaves the painter's state alone.
    if (!down)
        path = QTransform(1, 0, 0, -1, 0, icon_size).map(path);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawPath(path);
}

// A hand-held scanner: body, display and keys.
void scanner(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(outline, 1));
    p.setBrush(QColor(70, 70, 76));
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(170, 205, 120));
    p.drawRect(QRectF(r.left() + 2, r.top() + 2, r.width() - 4, r.height() * 0.35));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 176));
    const double top = r.top() + r.height() * 0.5;
    // Three by three keys spread over the lower half. For a body 10 wide, each key is 1 wide with
    // a step of 2, which leaves 2.5 free on either side; for a height of 21, the rows start at
    // 10.5, 13.65 and 16.8 below the top.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(r.left() + 2.5 + col * (r.width() - 4) / 3.0,
                top + row * (r.height() * 0.45) / 3.0, (r.width() - 7) / 3.0, 1.8));
    }
}

// Each case sets the pen and brush it needs, since nothing is reset here. An icon without a case
// would stay fully transparent.
void draw(QPainter &p, ToolbarIcon icon)
{
    switch (icon) {
    // The braces are needed: the path declared inside would otherwise be in scope at the later
    // case labels, and jumping past its construction does not compile.
    case ToolbarIcon::Open: {
        p.setPen(QPen(QColor(150, 110, 20), 1));
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(QRectF(2.5, 5.5, 8, 3));
        p.drawRect(QRectF(2.5, 7.5, 19, 13));
        p.setBrush(QColor(250, 220, 120));
        QPainterPath flap;
        flap.moveTo(2.5, 20.5);
        flap.lineTo(6.5, 11.5);
        flap.lineTo(23.5, 11.5);
        flap.lineTo(21.5, 20.5);
        flap.closeSubpath();
        p.drawPath(flap);
        break;
    }
    case ToolbarIcon::Save:
        p.setPen(QPen(outline, 1));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 2.5, 11, 7));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(6.5, 13.5, 11, 8));
        break;
    case ToolbarIcon::Cut:
        scissors(p, 1.0);
        break;
    case ToolbarIcon::Copy:
        copy_pages(p, 1.0);
        break;
    case ToolbarIcon::Paste:
        clipboard(p, 1.0);
        break;
    case ToolbarIcon::CutLine:
        // At 0.7 the glyph stays clear of the row mark, whose outline starts at 17: the lower edge
        // of the scissors' rings, 23 with the pen, comes to 16.1. The copy and paste glyphs end no
        // lower.
        scissors(p, 0.7);
        row_mark(p);
        break;
    case ToolbarIcon::CopyLine:
        copy_pages(p, 0.7);
        row_mark(p);
        break;
    case ToolbarIcon::PasteLine:
        clipboard(p, 0.7);
        row_mark(p);
        break;
    case ToolbarIcon::Delete:
        p.setPen(QPen(red, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
        break;
    case ToolbarIcon::Fill:
        p.setPen(QPen(outline, 1));
        for (int i = 0; i < 4; ++i) {
            p.setBrush(i == 0 ? QColor(120, 170, 230) : paper);
            p.drawRect(QRectF(2.5, 2.5 + i * 5, 11, 4));
        }
        // Drawn after the rows so that the arrow lies over them.
        arrow(p, true, green);
        break;
    case ToolbarIcon::Check:
        p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
        break;
    case ToolbarIcon::Down:
        arrow(p, true, blue);
        break;
    case ToolbarIcon::Up:
        arrow(p, false, blue);
        break;
    case ToolbarIcon::Web:
        p.setPen(QPen(blue, 1.3));
        p.setBrush(QColor(210, 230, 250));
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4.5, 9.5);
        p.drawLine(QPointF(2.5, 12), QPointF(21.5, 12));
        p.drawLine(QPointF(12, 2.5), QPointF(12, 21.5));
        // The two parallels end on the circle: 5 above or below the centre, a radius of 9.5 leaves
        // about 8 to each side, so they run from 4 to 20.
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        break;
    case ToolbarIcon::Read:
        // Reading has the scanner on the left with the arrow leaving it; sending has it on the
        // right with the arrow pointing at it.
        scanner(p, QRectF(1.5, 1.5, 10, 21));
        p.setPen(QPen(green.darker(130), 1));
        p.setBrush(green);
        p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(18, 9), QPointF(18, 5), QPointF(23, 12),
            QPointF(18, 19), QPointF(18, 15), QPointF(13, 15)}));
        break;
    case ToolbarIcon::Send:
        scanner(p, QRectF(12.5, 1.5, 10, 21));
        p.setPen(QPen(red.darker(130), 1));
        p.setBrush(QColor(230, 120, 40));
        p.drawPolygon(QPolygonF({QPointF(1, 9), QPointF(6, 9), QPointF(6, 5), QPointF(11, 12),
            QPointF(6, 19), QPointF(6, 15), QPointF(1, 15)}));
        break;
    case ToolbarIcon::VirtualControl:
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(90, 90, 96));
        p.drawRoundedRect(QRectF(1.5, 5.5, 21, 14), 2, 2);
        p.setBrush(QColor(170, 205, 120));
        p.drawRect(QRectF(3.5, 7.5, 11, 6));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(QPointF(18.5, 10.5), 2.5, 2.5);
        p.drawLine(QPointF(19, 5.5), QPointF(21, 1.5));
        break;
    }
}

} // namespace

// Finds the image format that the platform's pixmaps use when they have transparency, by making a
// tiny one and converting it. Pictures drawn in that format should need no conversion when they
// become pixmaps.
QImage::Format toolbar_picture_format()
{
    QPixmap pixmap(1, 1);
    // The transparent fill gives the pixmap an alpha channel; without it the format found could be
    // one that has none.
    pixmap.fill(Qt::transparent);
    return pixmap.toImage().format();
}

QImage draw_toolbar_picture(QImage::Format format, ToolbarIcon icon)
{
    QImage picture(icon_size, icon_size, format);
    // A new QImage holds undefined pixels, so it must be cleared before a shape that leaves parts
    // of it uncovered is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, icon);
    // The painter has to let go of the picture before it is handed back.
    painter.end();
    return picture;
}

QIcon toolbar_icon(const QImage &picture)
{
    return QIcon(QPixmap::fromImage(picture));
}

} // namespace app
