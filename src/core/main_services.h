// The main window as the other windows see it: the data it owns and the steps of the editing flow
// that they ask it to run. Folders below the main window reach it only through this interface.
#pragma once

#include "core/port.h"

#include <QString>

namespace model {
class Workspace;
struct FileSession;
} // namespace model

namespace core {

// Which system the browser selection names, which records the editors hold and which editing grid
// is shown.
struct EditingState
{
    int current_system_index = 0; // the system selected in the browser; 0 = none
    int loaded_system_index = 0; // the system whose records the editors hold; -1 after Close All
    int loaded_site_index = 0; // the site whose records the site editor holds
    int freq_grid_index = 0; // the shown group's channel grid page, -1 when none is shown
    int tg_grid_index = -1; // the shown group's talkgroup grid page, -1 when none is shown
    int site_grid_index = -1; // 0 while the site editor's frequency grid is active
    int current_group_tab = 0; // the shown group page
};

class MainServices
{
public:
    virtual ~MainServices() = default;

    // The data tree and the tables beside it.
    virtual model::Workspace &workspace() = 0;
    virtual EditingState &editing() = 0;
    // The record grids and the state of the file work (the profile, its list of files).
    virtual model::FileSession &file_session() = 0;

    // The serial port every scanner window opens, and the guard of the windows that hold it open.
    virtual PortSettings &port_settings() = 0;
    virtual PortGuard &port_guard() = 0;

    // The status label `lbl_sys`.
    virtual QString status_text() const = 0;
    virtual void set_status_text(const QString &text) = 0;

    // Rebuilds the browser from the data tree; mode "" is the normal build, "qk" and "qku" the
    // quick-key sorts.
    virtual void create_browser_tree(const QString &mode) = 0;
    // Rebuilds the browser, clears the selection and hides the editors.
    virtual void goto_def() = 0;
    // The commit step: whatever the open editors show goes into the data tree, and the system
    // table is rebuilt.
    virtual void command12() = 0;
    // Hides the three editor windows.
    virtual void hide_forms() = 0;
    // Shows the editor of a browser selection: 1 the site editor, 3 the system editor, 7 the
    // group editor; any other code hides them all.
    virtual void laatzien(int which) = 0;
};

// The main window of the running program; nullptr before it exists and after it is gone.
MainServices *main_form();
void set_main_form(MainServices *main);

} // namespace core
