// The narrow interfaces through which the editing cycle drives the three editor windows and the
// main window. The windows implement them; the browser never reaches their controls.
#pragma once

#include "browser/panel_values.h"
#include "core/main_services.h"

#include <QString>

namespace browser {

// The record kind a group page's grid shows.
enum class PageKind { Channel, Talkgroup };

class SystemEditor
{
public:
    virtual ~SystemEditor() = default;
    // Writes the panel into the system, trunk-settings and quick-group records of `system`.
    virtual void commit(int system) = 0;
    // Resets every control to its default ("Load Defaults").
    virtual void clear() = 0;
    // Shows the values; selecting the type adapts the editors' pages to it.
    virtual void fill(const SystemPanel &panel) = 0;
    // Arms the one-shot refresh of the quick-key status display.
    virtual void refresh_later() = 0;
};

class SiteEditor
{
public:
    virtual ~SiteEditor() = default;
    // Writes the panel, band plan and site frequencies into the records of the site.
    virtual void commit(int system, int site) = 0;
    // Resets the panel and presets the band plan boxes; the frequency grid stays.
    virtual void clear() = 0;
    // Fills the site-frequency grid from the site's records.
    virtual void fill_frequencies(int system, int site) = 0;
    virtual void fill(const SitePanel &panel) = 0;
    virtual void refresh_later() = 0;
};

class GroupEditor
{
public:
    virtual ~GroupEditor() = default;
    // Rewrites the group records of the system from the panels of the visible pages.
    virtual void commit_groups(int system) = 0;
    // Writes the rows of every page's grid as the channel or talkgroup records of the system.
    virtual void commit_rows(int system) = 0;
    // Fills every page's grid of the kind from the records, hides every tab, then fills every
    // panel so that exactly the existing groups show as tabs.
    virtual void fill(int system, PageKind kind) = 0;
    // Refills the panels of every page from the records; the grids stay.
    virtual void fill_panels(int system) = 0;
    // Turns the tab strip to the page of the group.
    virtual void show_page(int group) = 0;
    // Writes the name box of a page, with the editor's own handling of a new name.
    virtual void set_group_name(int group, const QString &name) = 0;
    // The page whose grid of the kind is on show, -1 when none.
    virtual int shown_page(PageKind kind) const = 0;
    // One empty row at the end of the grid of the kind on the page.
    virtual void append_row(PageKind kind, int page) = 0;
    // The group-names dialog of the system on show.
    virtual void edit_group_names() = 0;
    // The data tree was emptied: every page's grids hold no rows of its records any more, and
    // give their room back; nothing is committed from them.
    virtual void empty_pages() = 0;
};

struct Editors
{
    SystemEditor *system = nullptr;
    SiteEditor *site = nullptr;
    GroupEditor *group = nullptr;
};

// What the browser needs of the main window.
class BrowserHost
{
public:
    virtual ~BrowserHost() = default;
    // Hides the three editor windows.
    virtual void hide_editors() = 0;
    // laatzien: shows one editor alone.
    virtual void show_editor(core::EditorWindow which) = 0;
    // Empties the status labels of the system, group and site.
    virtual void clear_status_labels() = 0;
    // Empties the system status label only.
    virtual void clear_system_status() = 0;
    // The Edit and Options grid commands act on no grid until one gets the focus.
    virtual void clear_current_grid() = 0;
};

} // namespace browser
