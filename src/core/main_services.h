// The main window as the other windows see it: the state it owns and the steps of the editing flow
// that they ask it to run. Folders below the main window reach it only through this interface;
// a window receives it, and the workspace it edits, when it is built.
#pragma once

#include "core/frequency_search.h"
#include "core/model_table.h"
#include "core/port.h"
#include "core/position_target.h"
#include "core/shared_settings.h"

#include <QString>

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
    bool frequency_ok = false; // the last frequency typed passed its check
};

// The editor windows the main window shows one at a time.
enum class EditorWindow {
    None,
    Site, // 1
    System, // 3
    Group, // 7
};

class MainServices
{
public:
    virtual ~MainServices() = default;

    virtual EditingState &editing() = 0;

    // The serial port every scanner window opens, and the guard of the windows that hold it open
    // (`virtual_control_open` while the virtual control holds it).
    virtual PortSettings &port_settings() = 0;
    virtual PortGuard &port_guard() = 0;
    // The location new sites and groups take.
    virtual GpsDefaults &gps_defaults() = 0;
    // The GPS clipboard of this run.
    virtual GpsClipboard &gps_clipboard() = 0;
    // The table the table editor and the import of other families share.
    virtual ModelTable &model_table() = 0;

    // The status label `lbl_sys`.
    virtual QString status_text() const = 0;
    virtual void set_status_text(const QString &text) = 0;

    // Rebuilds the browser from the data tree; mode "" is the normal build, "qk" and "qku" the
    // quick-key sorts.
    virtual void create_browser_tree(const QString &mode) = 0;
    // Rebuilds the browser, clears the selection and hides the editors.
    virtual void reset_browser() = 0;
    // The commit step (command12): whatever the open editors show goes into the data tree, and the
    // system table is rebuilt.
    virtual void commit_editors() = 0;
    // Hides the three editor windows.
    virtual void hide_editors() = 0;
    // laatzien: shows the editor of a browser selection alone; None hides them all.
    virtual void show_editor(EditorWindow which) = 0;

    // The web-service frequency search window, opened with a frequency; none where the program
    // has no such window (tests).
    virtual FrequencySearch *frequency_search() { return nullptr; }
};

} // namespace core
