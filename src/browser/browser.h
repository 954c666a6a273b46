// The browser: the tree of systems, sites and groups that mirrors the data tree, with the
// commands of its pop-up menu, its sort menu, its Add commands and the editing cycle behind a
// click. It holds the nodes a view shows (a DataTree of its own) and nothing else of the data;
// every command that changes which systems, sites or groups exist rebuilds it whole.
#pragma once

#include "browser/browser_build.h"
#include "browser/editing_session.h"
#include "browser/editors.h"
#include "model/data_tree.h"
#include "model/workspace.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace browser {

class Browser
{
public:
    // `state` holds the current and loaded numbers (see EditingSession).
    Browser(model::Workspace &ws, Editors editors, BrowserHost &host,
        core::EditingState *state = nullptr);
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    // The nodes of the browser (key, text, images, order, expanded, colours, selection).
    model::DataTree &nodes() { return nodes_; }
    const model::DataTree &nodes() const { return nodes_; }
    EditingSession &session() { return session_; }
    const EditingSession &session() const { return session_; }
    model::Workspace &workspace() { return ws_; }

    // What a view of the nodes is told: that they are about to be removed and built again,
    // and that the selection changed without a click.
    struct ViewHooks
    {
        std::function<void()> about_to_change;
        std::function<void()> selection_changed;
    };
    void set_view_hooks(ViewHooks hooks) { view_hooks_ = std::move(hooks); }

    // Rebuilds every node from the data tree; "qk" lists the systems by quick key, anything
    // else in data-tree order. The selected and the expanded nodes are kept where their keys
    // still exist.
    void create_browser_tree(const QString &mode_text = QString());

    // A click on the node with the key (also how other windows select a node).
    void node_click(const QString &key);
    // The commit step (command12), the show step (Command11) and the view reset.
    void commit_editors() { session_.commit_editors(); }
    void fill_editors() { session_.fill_editors(); }
    void reset_browser();
    // The system and group tables rebuilt from the data tree (maak_arrays).
    void rebuild_tables();
    // The "E" (0) and "C" (1) buttons: every node expanded or collapsed.
    void expand_or_collapse_all(int index);

    // The sort menu: four check items and "Sort Sites By Name".
    static const QStringList &sort_captions();
    bool sort_checked(int index) const;
    void sort_click(int index);
    void sort_sites_by_name();
    // The systems stand in alphabetical order of their texts.
    bool root_sorted() const { return root_sorted_; }
    // The check marks as the main window restores them at start-up; "Sort By Name" or "Sort By
    // SystemType" switches the alphabetical order on.
    void set_sort_checks(const std::array<bool, 4> &checks);

    // The File > Add items (index, caption; "-" a separator) and the Add buttons' captions.
    static const std::vector<std::pair<int, QString>> &add_menu_items();
    static const QStringList &add_button_captions();
    void add_command(const QString &caption);
    void add_button(const QString &caption);

    // The pop-up items in order ("-" a separator).
    static const QStringList &popup_captions();
    // Runs the pop-up item of the caption; nothing for any other text.
    void popup_command(const QString &caption);
    // False for a pop-up or Add item whose work needs an editor window that is not built: such an
    // item is shown disabled rather than ask and then do nothing.
    bool command_available(const QString &caption) const;
    // Removes the system with all its records, forgets its file and unsaved mark, and resets the
    // view.
    void remove_system(int system);

    // The view items ("Collapse", "Expand"; "-" separators) and the highlight items.
    static const QStringList &view_captions();
    static const QStringList &highlight_captions();
    void view_option(const QString &caption);
    void highlight(const QString &caption);

private:
    struct CopySource
    {
        int system = 0;
        int number = 0; // the group or site
        // The source was deleted after the copy; a later node under its numbers is another one.
        bool gone = false;
    };

    // The pop-up menu: each caption and its action; a separator has none.
    struct PopupItem
    {
        QString caption;
        void (Browser::*action)();
    };
    static const std::vector<PopupItem> &popup_items();
    void copy_group();
    void paste_group();
    void delete_group_command();
    void edit_groups();
    void copy_site();
    void delete_site_command();
    void copy_system();
    void paste_system();
    model::Edit drop_system(int system);
    // How the nodes and the editors follow an edit of the workspace.
    void refresh_after(const model::Edit &edit);

    // Marks the node selected and opens the branches above it.
    void select(const QString &key);
    // A node just added or pasted: selected and shown in its editor, as a click would.
    void show_new_item(const QString &key);
    void notify_selection();
    void add_system(const QString &caption);
    void add_site();
    void add_group();
    void add_channel_rows();
    void delete_group();
    void delete_site();
    void delete_system();
    void paste_site();
    bool conventional_system(int system) const;
    void note_deleted_sources();

    model::Workspace &ws_;
    Editors editors_;
    BrowserHost &host_;
    model::DataTree nodes_;
    EditingSession session_;
    std::array<bool, 4> sort_checks_ {};
    bool root_sorted_ = false;
    CopySource copied_system_;
    CopySource copied_group_;
    CopySource copied_site_;
    ViewHooks view_hooks_;
    int edit_listener_ = 0;
};

} // namespace browser
