/*
 * Gives a window its frame, font and colour, enlarges its fixed size to fit its child controls and
 * centres it; the centring reads the size the window has at that moment, so it belongs after both
 * sizing steps.
 */
#include "tools/find_window_look.h"

#include "core/grid_look.h"
#include "ui/wait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tools {

void set_find_window_look(QWidget *window, int width_twips, int height_twips)
{
    window->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    window->setFont(font);
    window->setFixedSize(core::twips_to_pixels(width_twips), core::twips_to_pixels(height_twips));
    window->setAutoFillBackground(true);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
}

void hold_all_controls(QWidget *window, int margin_twips)
{
    const int margin = core::twips_to_pixels(margin_twips);
    const QRect controls = window->childrenRect();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1: controls ending at 209
    // with a margin of 8 need 218 pixels. std::max keeps a window that is already larger at its
    // size.
    window->setFixedSize(std::max(window->width(), controls.right() + 1 + margin),
        std::max(window->height(), controls.bottom() + 1 + margin));
}

void place_find_window(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window->move(area.x() + (area.width() - window->width()) / 2,
            area.y() + (area.height() - window->height()) / 2);
    }
    ui::set_topmost(window, true);
}

} // namespace tools
