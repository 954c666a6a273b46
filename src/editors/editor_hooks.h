// What the system and site editors ask of the windows around them, as callbacks the main window
// joins: the browser's labels, the group editor's pages and the dialogs built elsewhere. A hook
// left empty is a command the editors disable.
#pragma once

#include "core/main_services.h"
#include "editors/system_panel.h"
#include "grid/grid_context.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace editors {

struct EditorHooks
{
    // Rewrites the label of a browser node (`TreeView2`).
    std::function<void(const QString &key, const QString &text)> set_browser_label;
    // Whether the browser sorts by system type ("Sort By SystemType").
    std::function<bool()> sort_by_type;
    // The browser's site nodes of a system, in browser order.
    std::function<QStringList(int system)> browser_site_keys;
    // The user chose the type for the system: the group editor readies its pages for the kind the
    // type shows, after asking where the groups hold records it cannot show; false keeps the type.
    std::function<bool(int system, const QString &system_name, const TypeLayout &)> type_chosen;
    // The type switch reshapes the group editor (page kind, shown grid, "DMR Tslot").
    std::function<void(const TypeLayout &)> type_switched;
    // The status label of the site name (`lbl_site`).
    std::function<void(const QString &)> set_site_status;
    // Windows of their own: the system quick keys, the GPS editor, the band-plan dialog and the
    // Super Site Editor. Each returns when its window closes, but the GPS editor, which opens
    // window-modal and writes its Ok into the site editor (core::PositionTarget).
    std::function<void()> show_quick_key_status;
    std::function<void()> edit_gps;
    std::function<void()> edit_band_plan;
    std::function<void()> edit_multiple_sites;
    // The main window: the browser tree, the default view and the status text (none in tests).
    core::MainServices *main = nullptr;
    // The grid context the main window's Edit menu acts on; without one the site editor keeps
    // its own.
    grid::GridContext *grid_context = nullptr;
    // A panel of the main window's status bar shows the text (1 the character count, 5 help).
    std::function<void(int panel, const QString &text)> status;
    // The main window's Edit item "Delete" is enabled or not.
    std::function<void(bool)> set_delete_enabled;
};

} // namespace editors
