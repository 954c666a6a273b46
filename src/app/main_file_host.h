// The main window's side of the file work: status texts, the busy pointer, the caption and the
// browser order that reading and writing system files and profiles ask for.
#pragma once

#include "model/file_session.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>

namespace app {

class MainWindow;

class MainFileHost : public model::FileHost
{
public:
    explicit MainFileHost(MainWindow &window);
    ~MainFileHost() override;

    void show_status(const QString &text) override;
    void show_status_bar(const QString &text) override;
    void process_events() override;
    void set_busy(bool busy) override;
    const model::DataTree *browser_tree() const override;
    void set_caption(const QString &caption) override;
    void clear_loaded_system() override;

private:
    MainWindow &window_;
    bool busy_ = false;
    QPointer<QLabel> status_panel_;
    QElapsedTimer events_run_;
};

} // namespace app
