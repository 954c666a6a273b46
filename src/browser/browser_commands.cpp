// The Add commands and the pop-up commands of the browser.
#include "browser/browser.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/tree_copy.h"

namespace browser {

namespace {

// Shared by both menus. add_command compares against it, so a separator does not reach add_system.
const QString separator = QStringLiteral("-");

} // namespace

// The numbers are indexes of their own, not positions: 8 is absent, so item 9 stands at position
// 8. add_button finds items by these numbers, while add_command and command_available compare
// caption texts, so a changed caption must be changed there as well.
const std::vector<std::pair<int, QString>> &Browser::add_menu_items()
{
    static const std::vector<std::pair<int, QString>> items = {
        {0, QStringLiteral("New Conventional System")},
        {1, QStringLiteral("New Trunk System")},
        {2, QStringLiteral("New Rebanded Trunk System")},
        {3, separator},
        {4, QStringLiteral("New Motorola Trunk System")},
        {5, QStringLiteral("New Edacs Trunk System")},
        {6, QStringLiteral("New LT Trunk System")},
        {7, QStringLiteral("New MotoTRBO System")},
        {9, QStringLiteral("New DMR One Frequency System")},
        {10, QStringLiteral("New NXDN System")},
        {11, QStringLiteral("New NXDN One Frequency System")},
        {12, QStringLiteral("New P25 Trunk System")},
        {13, separator},
        {14, QStringLiteral("New Channel")},
        {15, separator},
        {16, QStringLiteral("New Site")},
        {17, QStringLiteral("New Group")},
    };
    return items;
}

const QStringList &Browser::add_button_captions()
{
    static const QStringList captions = {
        QStringLiteral("System"), QStringLiteral("Site"), QStringLiteral("Group")};
    return captions;
}

// Translates a button into a menu item and runs that: "Site" becomes 16 and so "New Site". An
// unknown caption leaves -1, which no item has, and nothing happens.
void Browser::add_button(const QString &caption)
{
    int index = -1;
    // The "System" button stands for item 0, a new conventional system; the trunked kinds are
    // reached through the menu.
    if (caption == QLatin1String("System"))
        index = 0;
    else if (caption == QLatin1String("Site"))
        index = 16;
    else if (caption == QLatin1String("Group"))
        index = 17;
    for (const auto &[item, item_caption] : add_menu_items()) {
        if (item == index)
            add_command(item_caption);
    }
}

// Texts without a branch of their own go to add_system, which checks them against the menu before
// it acts.
void Browser::add_command(const QString &caption)
{
    if (caption == QLatin1String("New Channel"))
        add_channel_rows();
    else if (caption == QLatin1String("New Site"))
        add_site();
    else if (caption == QLatin1String("New Group"))
        add_group();
    else if (caption != separator)
        add_system(caption);
}

void Browser::add_system(const QString &caption)
{
    // Only captions from the menu get through to the model, so an arbitrary text cannot create a
    // system.
    bool offered = false;
    for (const auto &item : add_menu_items())
        offered = offered || item.second == caption;
    if (!offered)
        return;
    int system = 0;
    // The number is captured by reference because it is needed again after the edit, to select the
    // new node. A number below 1 means that nothing was added, and the edit is abandoned with
    // nullopt.
    const bool added = ws_.apply([this, &caption, &system]() -> std::optional<model::Edit> {
        system = model::add_new_system(ws_, caption);
        if (system < 1)
            return std::nullopt;
        return model::Edit {{system}};
    });
    if (added)
        show_new_item(model::system_key(system));
}

void Browser::add_site()
{
    // Read once, before the edit, so that the site is created and afterwards selected under the
    // same system even if the selection moves in between.
    const int system = session_.current_system_index();
    int site = 0;
    const bool added = ws_.apply([this, system, &site]() -> std::optional<model::Edit> {
        site = model::add_new_site(ws_, system);
        if (site < 1)
            return std::nullopt;
        return model::Edit {{system}};
    });
    if (added)
        show_new_item(model::site_key(system, site));
}

void Browser::add_group()
{
    const int system = session_.current_system_index();
    // Starts at -1, not 0 as in add_site, because group numbers begin at 0 and only a negative one
    // means failure.
    int group = -1;
    const bool added = ws_.apply([this, system, &group]() -> std::optional<model::Edit> {
        group = model::add_new_group(ws_, system);
        if (group < 0)
            return std::nullopt;
        // Group 3 is named "Group: 3". The naming belongs to the edit, so it happens before apply
        // returns; without a group editor this step is left out.
        if (editors_.group)
            editors_.group->set_group_name(
                group, QStringLiteral("Group: ") + QString::number(group));
        return model::Edit {{system}};
    });
    if (!added)
        return;
    // The panels are filled before the new group is selected, so its page has content when it is
    // shown.
    if (editors_.group)
        editors_.group->fill_panels(session_.selection().system);
    show_new_item(model::group_key(system, group));
}

// Works on the group pages on show: a row is added to the channel page and to the talkgroup page,
// whichever of them is open. A negative page number means that no page of that kind is shown.
void Browser::add_channel_rows()
{
    if (session_.selection().kind != SelectionKind::Group || !editors_.group)
        return;
    for (const PageKind kind : {PageKind::Channel, PageKind::Talkgroup}) {
        const int page = editors_.group->shown_page(kind);
        if (page >= 0)
            editors_.group->append_row(kind, page);
    }
}

// The single source for the order, the captions and the actions of the pop-up menu. popup_captions
// copies its texts and popup_command searches it, so a new item needs one row here.
const std::vector<Browser::PopupItem> &Browser::popup_items()
{
    static const std::vector<PopupItem> items = {
        {QStringLiteral("Copy Group"), &Browser::copy_group},
        {QStringLiteral("Paste Group"), &Browser::paste_group},
        {separator, nullptr},
        {QStringLiteral("Delete Group"), &Browser::delete_group_command},
        {QStringLiteral("Edit Groups"), &Browser::edit_groups},
        {separator, nullptr},
        {QStringLiteral("Copy Site"), &Browser::copy_site},
        {QStringLiteral("Paste Site"), &Browser::paste_site},
        {separator, nullptr},
        {QStringLiteral("Delete Site"), &Browser::delete_site_command},
        {separator, nullptr},
        {QStringLiteral("Copy System"), &Browser::copy_system},
        {QStringLiteral("Paste System"), &Browser::paste_system},
        {separator, nullptr},
        {QStringLiteral("Delete System"), &Browser::delete_system},
    };
    return items;
}

// Built from popup_items on the first call and kept, so the reference stays valid for callers.
const QStringList &Browser::popup_captions()
{
    static const QStringList captions = [] {
        QStringList list;
        for (const PopupItem &item : popup_items())
            list.append(item.caption);
        return list;
    }();
    return captions;
}

// The three listed items do their work through the group editor and do nothing without it. "Paste
// Group" is not among them, since it copies records in the workspace.
bool Browser::command_available(const QString &caption) const
{
    static const QStringList need_group_editor = {QStringLiteral("Delete Group"),
        QStringLiteral("Edit Groups"), QStringLiteral("New Channel")};
    return editors_.group || !need_group_editor.contains(caption);
}

void Browser::popup_command(const QString &caption)
{
    for (const PopupItem &item : popup_items()) {
        // The action test comes first because "-" is a caption in the table too; without it a
        // separator text would call through a null member pointer.
        if (item.action && item.caption == caption) {
            (this->*item.action)();
            return;
        }
    }
}

namespace {

void message(const char *text)
{
    core::dialogs().message(QString::fromLatin1(text));
}

} // namespace

// Remembers only where the group is. The data is read when it is pasted, so changes made to the
// source between copy and paste go along.
void Browser::copy_group()
{
    if (session_.current_system_index() <= 0)
        return;
    if (session_.selection().kind != SelectionKind::Group) {
        message("please select a group to copy");
        return;
    }
    commit_editors();
    // The assignment replaces the whole CopySource, which also sets gone back to false after an
    // earlier source was deleted.
    copied_group_ = {session_.current_system_index(), session_.selection().group};
}

void Browser::paste_group()
{
    // Needs a current system as the target and an earlier copy; a system number of 0 in
    // copied_group_ means that nothing has been copied yet.
    const int current = session_.current_system_index();
    if (current <= 0 || copied_group_.system <= 0)
        return;
    // A group holds channels in a conventional system and talkgroups in a trunked one; in
    // the other kind its rows would stay out of sight and the next save would drop them.
    if (!copied_group_.gone && ws_.tv_data.contains(model::system_key(copied_group_.system))
        && conventional_system(copied_group_.system) != conventional_system(current)) {
        // The text names the kind that the target is not: pasting a trunked group into a
        // conventional system reports "error, not a trunk system."
        message(conventional_system(current) ? "error, not a trunk system."
                                             : "error, not a conventional system.");
        return;
    }
    int group = -1;
    ws_.apply([this, current, &group]() -> std::optional<model::Edit> {
        // Starts without systems, and the target is entered only once the copy has succeeded. A
        // failed paste therefore still returns an edit, but one that names no system.
        model::Edit edit {{}, model::EditRefresh::Editors};
        // Must be tested before copying: a newer group may have taken the old numbers, and it
        // would be pasted in place of the one that was copied.
        if (copied_group_.gone)
            model::report_copied_source_gone(model::KeyKind::Group);
        else if (group =
                     model::copy_group(ws_, copied_group_.system, current, copied_group_.number);
                 group >= 0)
            edit.systems = {current};
        return edit;
    });
    if (group >= 0)
        show_new_item(model::group_key(current, group));
}

// Checks only the selection; the question to the user and the removal follow in delete_group.
void Browser::delete_group_command()
{
    if (session_.selection().kind != SelectionKind::Group)
        message("please select a group to delete.");
    else
        delete_group();
}

void Browser::edit_groups()
{
    if (session_.current_system_index() > 0 && editors_.group)
        editors_.group->edit_group_names();
}

// Like copy_group, keeps numbers and not data, and needs a node of the right kind to be selected.
void Browser::copy_site()
{
    if (session_.current_system_index() <= 0)
        return;
    if (session_.selection().kind != SelectionKind::Site) {
        message("please select a site to copy");
        return;
    }
    commit_editors();
    copied_site_ = {session_.current_system_index(), session_.selection().site};
}

void Browser::delete_site_command()
{
    if (session_.selection().kind != SelectionKind::Site)
        message("please select a site to delete.");
    else
        delete_site();
}

// Does not ask what kind of node is selected: a current system is enough. The second number has no
// meaning for a system and stays 0.
void Browser::copy_system()
{
    const int current = session_.current_system_index();
    if (current <= 0)
        return;
    commit_editors();
    copied_system_ = {current, 0};
}

// Needs no current system, because the copy becomes a system of its own. created stays 0 when the
// source is gone or the copy fails, and then nothing is selected.
void Browser::paste_system()
{
    int created = 0;
    ws_.apply([this, &created]() -> std::optional<model::Edit> {
        model::Edit edit;
        // With nothing copied the copy only beeps.
        if (copied_system_.gone)
            model::report_copied_source_gone(model::KeyKind::System);
        else if (created = model::copy_system(ws_, copied_system_.system); created > 0)
            edit.systems = {created};
        return edit;
    });
    if (created > 0)
        show_new_item(model::system_key(created));
}

// Reads the type from the system's record on each call, so it follows a type that has been changed
// since.
bool Browser::conventional_system(int system) const
{
    return model::is_conventional_type(core::field_of(
        model::get_node_text(model::system_key(system), ws_.tv_data), model::system_field::type));
}

void Browser::paste_site()
{
    const int target = session_.current_system_index();
    if (target <= 0 || copied_site_.system <= 0)
        return;
    // A conventional system has no sites: the copy would stay out of sight.
    if (conventional_system(target)) {
        core::dialogs().message(QStringLiteral("error, not a trunk system."));
        return;
    }
    // Site numbers start at 1, so 0 can stand for "nothing pasted" here.
    int site = 0;
    ws_.apply([this, target, &site]() -> std::optional<model::Edit> {
        model::Edit edit {{}, model::EditRefresh::Editors};
        // As with groups, a deleted source is reported and not looked up, since its numbers may
        // belong to a newer site.
        if (copied_site_.gone)
            model::report_copied_source_gone(model::KeyKind::Site);
        else if (site = model::copy_site(ws_, copied_site_.system, target, copied_site_.number);
                 site > 0)
            edit.systems = {target};
        return edit;
    });
    if (site > 0)
        show_new_item(model::site_key(target, site));
}

// Every removal of a system, site or group is followed by a rebuild before anything can take its
// numbers again, so a source missing at a rebuild was deleted since its copy.
void Browser::note_deleted_sources()
{
    // A system number of 0 means an empty slot and is skipped. The mark is only set here and never
    // cleared: if site 2 of system 3 is copied and deleted, a new site 2 does not revive the copy.
    // Only the next copy command resets it.
    const auto check = [this](CopySource &source, const QString &key) {
        if (source.system > 0 && !ws_.tv_data.contains(key))
            source.gone = true;
    };
    check(copied_system_, model::system_key(copied_system_.system));
    check(copied_group_, model::group_key(copied_group_.system, copied_group_.number));
    check(copied_site_, model::site_key(copied_site_.system, copied_site_.number));
}

namespace {

// Only Yes counts as consent; a dialog that ends with another answer leaves the data as it is.
bool confirmed(const QString &question)
{
    return core::dialogs().message(
               question, core::Buttons::YesNo, core::Icon::None, QString(), core::Answer::No)
        == core::Answer::Yes;
}

} // namespace

void Browser::delete_group()
{
    // Only the group editor knows the group on show; without it the command is not offered.
    if (!editors_.group)
        return;
    ws_.apply([this]() -> std::optional<model::Edit> {
        if (!confirmed(
                QStringLiteral("This will delete the current group, data will be lost! Continue?")))
            return std::nullopt;
        // The group of the page on show, one group at most.
        int page = -1;
        // The number of the page on show is used as the group number. The talkgroup page is asked
        // only when no channel page is open.
        if (editors_.group) {
            page = editors_.group->shown_page(PageKind::Channel);
            if (page < 0)
                page = editors_.group->shown_page(PageKind::Talkgroup);
        }
        const int system = session_.current_system_index();
        const QString key = model::group_key(system, page);
        model::Edit edit {{}, model::EditRefresh::Reset};
        // Page 0 is a valid group, hence the test for >= 0. The system is named in the edit only
        // if a record was really removed, but the view is reset in both cases.
        if (page >= 0 && ws_.tv_data.contains(key)) {
            model::remove_node(ws_.tv_data, key);
            edit.systems = {system};
        }
        return edit;
    });
}

void Browser::delete_site()
{
    // The question is asked inside the edit, so a refusal ends it with nullopt before any record
    // is touched.
    ws_.apply([this]() -> std::optional<model::Edit> {
        if (!confirmed(
                QStringLiteral("This will delete the current site, data will be lost! Continue?")))
            return std::nullopt;
        const int system = session_.current_system_index();
        const int site = session_.current_site_index();
        model::Edit edit {{}, model::EditRefresh::Reset};
        // remove_site tells whether something was removed; otherwise the edit names no system.
        if (model::remove_site(ws_.tv_data, system, site))
            edit.systems = {system};
        return edit;
    });
}

void Browser::delete_system()
{
    const int system = session_.current_system_index();
    if (system <= 0)
        return;
    ws_.apply([this, system]() -> std::optional<model::Edit> {
        // The warning appears only while the workspace reports changed data; otherwise the system
        // is removed without a question. No and Cancel both keep it.
        if (ws_.data_changed()) {
            const core::Answer answer = core::dialogs().message(
                QStringLiteral("This will remove the selected System from the browser.\n"
                               "If not saved, data is lost!\nContinue?"),
                core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"),
                core::Answer::Cancel);
            if (answer != core::Answer::Yes)
                return std::nullopt;
        }
        return drop_system(system);
    });
}

// The same removal as delete_system, but without a question and with EditCommit::None passed to
// apply. drop_system returns a plain Edit, so it is wrapped in the optional that the other edits
// return too.
void Browser::remove_system(int system)
{
    ws_.apply(
        [this, system] { return std::optional(drop_system(system)); }, model::EditCommit::None);
}

// Shared by delete_system and remove_system, which both call it inside apply; a new caller must do
// the same so that its Edit is acted on. The children are removed while their parent still exists
// to find them by.
model::Edit Browser::drop_system(int system)
{
    const QString key = model::system_key(system);
    model::remove_children(key, ws_.tv_data);
    model::remove_node(ws_.tv_data, key);
    // Nothing of it is left to save, and a later system under the same number must not be saved
    // over its file; other systems keep their marks.
    if (system >= 0 && system < model::Workspace::system_slots)
        ws_.system_file_paths[size_t(system)].clear();
    // This entry is kept by system number as well, so it has to go before the number is used
    // again.
    ws_.read_left_out.remove(system);
    ws_.clear_changed(system);
    // No system is named, because the one concerned no longer exists.
    return {{}, model::EditRefresh::Reset};
}

} // namespace browser
