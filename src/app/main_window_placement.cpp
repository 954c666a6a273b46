// The main window's place on the screens and the layout of its work area: the placement
// restored from the settings and fitted to the screens once the frame is known, the browser pane
// and its splitter, and the group editor fitted to the window.
#include "app/main_window.h"

#include "app/browser_pane.h"
#include "app/window_layout.h"
#include "app/window_placement.h"
#include "core/grid_look.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWindow>

namespace app {
namespace {

// The available geometry of every screen, the primary first.
QList<QRect> available_screens()
{
    QList<QRect> screens {QGuiApplication::primaryScreen()->availableGeometry()};
    for (const QScreen *other : QGuiApplication::screens()) {
        if (other != QGuiApplication::primaryScreen())
            screens.append(other->availableGeometry());
    }
    return screens;
}

} // namespace

void MainWindow::setup_windows()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const WindowPlacement placement =
        read_window_placement(twips(screen.width()), twips(screen.height()));
    const QList<QRect> screens = available_screens();
    // Before the window is first shown its frame is not known yet; fit_to_screens completes the
    // fit once it is.
    const AppliedGeometry applied =
        applied_geometry(placement, pos(), size(), frame_margins(), screens);
    move(applied.frame_position);
    resize(applied.client_size);
    first_start_ = !placement.size_stored;
    fit_pending_ = !placement.maximized;
    applied_size_ = applied.client_size;
    applied_position_ = applied.frame_position;
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

QMargins MainWindow::frame_margins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
        outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

int MainWindow::window_width_twips() const
{
    return twips(frameGeometry().width());
}

int MainWindow::toolbar_height_twips() const
{
    return twips(toolbar_panel_->height());
}

void MainWindow::sizer_mouse_move(Qt::MouseButtons buttons, int x_twips)
{
    if (buttons != Qt::LeftButton)
        return;
    const int position = pane_.splitter_left + x_twips;
    if (!splitter_can_move_to(position, window_width_twips()))
        return;
    pane_.splitter_left = position;
    place_work_area();
}

void MainWindow::sizer_mouse_up(Qt::MouseButton button, int x_twips)
{
    Q_UNUSED(x_twips)
    if (button == Qt::LeftButton)
        lay_out_pane();
}

void MainWindow::lay_out_pane()
{
    pane_ = app::lay_out_pane(pane_);
    place_work_area();
}

void MainWindow::place_work_area()
{
    const int height = work_area_->height();
    browser_pane_->setVisible(pane_.pane_visible);
    const int pane_px = pane_.pane_visible ? core::twips_to_pixels(pane_.pane_width) : 0;
    browser_pane_->setGeometry(0, 0, pane_px, height);
    sizer_->setVisible(pane_.pane_visible && pane_.splitter_visible);
    sizer_->setGeometry(px(pane_.splitter_left), 0, core::twips_to_pixels(splitter_width), height);
    sizer_->raise();
    mdi_area_->setGeometry(pane_px, 0, std::max(0, work_area_->width() - pane_px), height);
}

void MainWindow::fit_group_editor()
{
    if (!group_editor_ || group_editor_->isMaximized())
        return;
    const EditorSize size = group_editor_size(window_width_twips(), twips(frameGeometry().height()),
        pane_.pane_visible ? pane_.pane_width : 0, toolbar_height_twips());
    group_editor_->resize(std::max(1, px(size.width)), std::max(1, px(size.height)));
}

void MainWindow::fit_to_screens()
{
    if (!fit_pending_ || !isVisible())
        return;
    // A size the user (or a program) gave the window since is theirs to keep.
    if (size() != applied_size_ || isMaximized()) {
        fit_pending_ = false;
        return;
    }
    const QMargins frame = frame_margins();
    if (frame.isNull())
        return;
    fit_pending_ = false;
    const QList<QRect> screens = available_screens();
    // A window manager may have taken the position for the client's; the frame goes where it
    // was meant to be.
    WindowPlacement as_it_stands;
    as_it_stands.size_stored = !first_start_;
    const AppliedGeometry fitted =
        applied_geometry(as_it_stands, applied_position_, size(), frame, screens);
    if (fitted.frame_position != pos())
        move(fitted.frame_position);
    if (fitted.client_size != size())
        resize(fitted.client_size);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fit_group_editor();
    fit_to_screens();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    fit_to_screens();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A window manager frames the window by the time it first activates it.
    if (event->type() == QEvent::ActivationChange)
        fit_to_screens();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == work_area_ && event->type() == QEvent::Resize)
        place_work_area();
    if (watched == windowHandle() && event->type() == QEvent::Expose)
        fit_to_screens();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace app
