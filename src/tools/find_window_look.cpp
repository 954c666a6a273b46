#include "tools/find_window_look.h"

#include "core/grid_look.h"
#include "ui/wait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
