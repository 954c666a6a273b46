// The band plan dialog's Ok through the site editor: the editor shows a site, "Edit Mot Bandplan"
// opens the dialog, which takes Ok at once, and the editor commits the site.
#pragma once

#include "browser/panel_values.h"
#include "bulk/motorola_band_plan_dialog.h"
#include "editors/site_editor.h"

#include <QPushButton>
#include <functional>

namespace test {

// `shown` runs once the editor shows the site, before the dialog opens.
inline void commit_band_plan_ok(
    model::Workspace &ws, int system, int site, const std::function<void()> &shown = {})
{
    core::EditingState editing;
    editing.current_system_index = system;
    editors::EditorHooks hooks;
    editors::SiteEditorWindow *editor = nullptr;
    hooks.edit_band_plan = [&editor] {
        bulk::MotorolaBandPlanDialog dialog(*editor);
        dialog.ok();
    };
    editors::SiteEditorWindow window(ws, editing, hooks);
    editor = &window;
    window.fill_frequencies(system, site);
    window.fill(browser::read_site_panel(ws, system, site));
    window.show();
    if (shown)
        shown();
    window.findChild<QPushButton *>(QStringLiteral("Command4_1"))->click();
    window.commit(system, site);
}

} // namespace test
