// The main window's side of the file work: status texts, the busy pointer, the caption and the
// browser order that reading and writing system files and profiles ask for.
#pragma once

#include "model/file_session.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <functional>

class QWidget;

namespace app {

// What the file work reaches of the main window.
struct MainFileHostWindow
{
    QWidget *window = nullptr; // its caption and its status bar's first panel
    std::function<void(const QString &)> set_status_text;
    std::function<const model::DataTree *()> browser_tree;
    // The system loaded into the editors is let go.
    std::function<void()> clear_loaded_system;
    // A system was saved to the path: the system editor shows it.
    std::function<void(int system, const QString &path)> system_file_chosen;
};

class MainFileHost : public model::FileHost
{
public:
    explicit MainFileHost(MainFileHostWindow window);
    ~MainFileHost() override;

    void show_status(const QString &text) override;
    void show_status_bar(const QString &text) override;
    void repaint_status() override;
    void set_busy(bool busy) override;
    const model::DataTree *browser_tree() const override;
    void set_caption(const QString &caption) override;
    void clear_loaded_system() override;
    void system_file_chosen(int system, const QString &path) override;

private:
    MainFileHostWindow window_;
    bool busy_ = false;
    QPointer<QLabel> status_label_;
    QPointer<QLabel> status_panel_;
    QElapsedTimer painted_;
};

} // namespace app
