#include "app/main_file_host.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace app {

MainFileHost::MainFileHost(MainFileHostWindow window)
    : window_(std::move(window))
{ }

MainFileHost::~MainFileHost()
{
    set_busy(false);
}

void MainFileHost::show_status(const QString &text)
{
    window_.set_status_text(text);
}

// A reader shows a text for every bank: the panel is looked up once.
void MainFileHost::show_status_bar(const QString &text)
{
    if (!status_panel_)
        status_panel_ = window_.window->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    if (status_panel_)
        status_panel_->setText(text);
}

// The status texts are painted often enough to follow a long load or save, not once for every
// file, which would cost more than reading a small one. Only they are painted: no waiting event
// runs, so no click, key, timer or reply that came meanwhile runs inside the work; they run when
// it has ended.
void MainFileHost::repaint_status()
{
    constexpr qint64 interval_ms = 100;
    if (painted_.isValid() && !painted_.hasExpired(interval_ms))
        return;
    if (!status_label_)
        status_label_ = window_.window->findChild<QLabel *>(QStringLiteral("lbl_sys"));
    if (!status_panel_)
        status_panel_ = window_.window->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"));
    for (QLabel *label : {status_label_.data(), status_panel_.data()}) {
        if (label && label->isVisible())
            label->repaint();
    }
    painted_.start();
}

// Calls may come unpaired (a reader that gives up clears the pointer it never set); the pointer
// changes only when the state does.
void MainFileHost::set_busy(bool busy)
{
    if (busy == busy_)
        return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

const model::DataTree *MainFileHost::browser_tree() const
{
    return window_.browser_tree();
}

void MainFileHost::set_caption(const QString &caption)
{
    window_.window->setWindowTitle(caption);
}

void MainFileHost::clear_loaded_system()
{
    window_.clear_loaded_system();
}

void MainFileHost::system_file_chosen(int system, const QString &path)
{
    window_.system_file_chosen(system, path);
}

} // namespace app
