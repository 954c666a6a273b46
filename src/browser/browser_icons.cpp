/*
 * Paints small tree icons from code and keeps each finished one for later requests. A request
 * names two image numbers, and each is turned into a transparent pixmap on which a helper chosen
 * by number paints a folder, badge, bars or mast. The two pixmaps become the normal and selected
 * modes of one icon, stored under a key made of both numbers.
 */
#include "browser/browser_icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace browser {

namespace {

constexpr int icon_size = 16;

void draw_folder(QPainter &p, bool open)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 3, 6, 3);
    p.drawRect(1, 5, 13, 9);
    if (open) {
        p.setBrush(QColor(255, 225, 130));
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    }
}

// A rounded badge with a letter: the trunked system families.
void draw_badge(QPainter &p, const QColor &color, QChar letter, bool selected)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(selected ? color.lighter(130) : color);
    // The half-pixel inset centres the one-pixel outline on whole pixels, so antialiasing does not
    // blur its straight sides: the rectangle runs from 0.5 to 15.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, icon_size - 1, icon_size - 1), 3, 3);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, icon_size, icon_size), Qt::AlignCenter, QString(letter));
}

void draw_site(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(8, 4), QPointF(4, 15));
    p.drawLine(QPointF(8, 4), QPointF(12, 15));
    p.drawLine(QPointF(6, 10), QPointF(10, 10));
    p.setPen(QPen(QColor(200, 30, 30), 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock: this
    // starts at 30 degrees and spans 120, an arch centred on the mast's tip at (8, 4).
    p.drawArc(QRectF(3, 0, 10, 8), 30 * 16, 120 * 16);
}

void draw_group(QPainter &p, bool selected)
{
    p.setPen(QColor(40, 90, 40));
    p.setBrush(selected ? QColor(130, 210, 130) : QColor(90, 170, 90));
    p.drawRect(2, 2, 11, 4);
    p.drawRect(2, 9, 11, 4);
}

QPixmap draw(int image)
{
    QPixmap pixmap(icon_size, icon_size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (image) {
    case 1:
    case 2:
        draw_folder(p, image == 2);
        break;
    case 5:
    case 6:
        draw_badge(p, QColor(160, 90, 20), QLatin1Char('L'), image == 6);
        break;
    case 7:
    case 8:
        draw_badge(p, QColor(30, 80, 170), QLatin1Char('M'), image == 8);
        break;
    case 9:
    case 10:
        draw_badge(p, QColor(120, 40, 140), QLatin1Char('E'), image == 10);
        break;
    case 11:
    case 12:
        draw_group(p, image == 12);
        break;
    case 16:
        draw_site(p);
        break;
    case 32:
    case 33:
        draw_badge(p, QColor(20, 130, 120), QLatin1Char('P'), image == 33);
        break;
    case 34:
    case 35:
        draw_badge(p, QColor(180, 40, 40), QLatin1Char('N'), image == 35);
        break;
    default:
        break;
    }
    return pixmap;
}

} // namespace

QIcon BrowserIcons::icon(int image, int selected_image)
{
    // The key is unique only while the selected number stays within 0 to 999: images 1 and 2 give
    // 1002.
    const int slot = image * 1000 + selected_image;
    const auto found = drawn_.constFind(slot);
    if (found != drawn_.constEnd())
        return *found;
    QIcon icon;
    icon.addPixmap(draw(image), QIcon::Normal);
    icon.addPixmap(draw(selected_image), QIcon::Selected);
    drawn_.insert(slot, icon);
    return icon;
}

} // namespace browser
