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

const QString separator = QStringLiteral("-");

} // namespace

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

void Browser::add_button(const QString &caption)
{
    int index = -1;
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
    bool offered = false;
    for (const auto &item : add_menu_items())
        offered = offered || item.second == caption;
    if (!offered || model::add_new_system(ws_, caption) < 1)
        return;
    create_browser_tree();
}

void Browser::add_site()
{
    const int system = session_.current_system_index();
    const int site = model::add_new_site(ws_, system);
    if (site < 1)
        return;
    create_browser_tree();
    // Marked only: the editors keep what they show.
    select(model::site_key(system, site));
}

void Browser::add_group()
{
    const int group = model::add_new_group(ws_, session_.current_system_index());
    if (group < 0)
        return;
    if (editors_.group)
        editors_.group->set_group_name(group, QStringLiteral("Group: ") + QString::number(group));
    create_browser_tree();
    if (editors_.group)
        editors_.group->fill_panels(session_.selection().system);
}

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

const QStringList &Browser::popup_captions()
{
    static const QStringList captions = {QStringLiteral("Copy Group"),
        QStringLiteral("Paste Group"), separator, QStringLiteral("Delete Group"),
        QStringLiteral("Edit Groups"), separator, QStringLiteral("Copy Site"),
        QStringLiteral("Paste Site"), separator, QStringLiteral("Delete Site"), separator,
        QStringLiteral("Copy System"), QStringLiteral("Paste System"), separator,
        QStringLiteral("Delete System")};
    return captions;
}

void Browser::popup_command(const QString &caption)
{
    const int current = session_.current_system_index();
    const SelectionKind kind = session_.selection().kind;
    const auto message = [](const char *text) {
        core::dialogs().message(QString::fromLatin1(text));
    };

    if (caption == QLatin1String("Copy Group")) {
        if (current <= 0)
            return;
        if (kind != SelectionKind::Group)
            message("please select a group to copy");
        else
            copied_group_ = {current, session_.selection().group};
    } else if (caption == QLatin1String("Paste Group")) {
        if (current <= 0 || copied_group_.system <= 0)
            return;
        commit_editors();
        if (copied_group_.gone)
            model::report_copied_source_gone(model::KeyKind::Group);
        else
            model::copy_group(ws_, copied_group_.system, current, copied_group_.number);
        create_browser_tree();
        fill_editors();
    } else if (caption == QLatin1String("Delete Group")) {
        if (kind != SelectionKind::Group)
            message("please select a group to delete.");
        else
            delete_group();
    } else if (caption == QLatin1String("Edit Groups")) {
        if (current > 0 && editors_.group)
            editors_.group->edit_group_names();
    } else if (caption == QLatin1String("Copy Site")) {
        if (current <= 0)
            return;
        if (kind != SelectionKind::Site)
            message("please select a site to copy");
        else
            copied_site_ = {current, session_.selection().site};
    } else if (caption == QLatin1String("Paste Site")) {
        if (current <= 0 || copied_site_.system <= 0)
            return;
        paste_site();
    } else if (caption == QLatin1String("Delete Site")) {
        if (kind != SelectionKind::Site)
            message("please select a site to delete.");
        else
            delete_site();
    } else if (caption == QLatin1String("Copy System")) {
        if (current <= 0)
            return;
        commit_editors();
        copied_system_ = {current, 0};
    } else if (caption == QLatin1String("Paste System")) {
        commit_editors();
        // With nothing copied the copy only beeps.
        if (copied_system_.gone)
            model::report_copied_source_gone(model::KeyKind::System);
        else
            model::copy_system(ws_, copied_system_.system);
        create_browser_tree();
    } else if (caption == QLatin1String("Delete System")) {
        if (current > 0)
            delete_system();
    }
}

void Browser::paste_site()
{
    const int target = session_.current_system_index();
    // A conventional system has no sites: the copy would stay out of sight.
    const QString type = core::field_of(
        model::get_node_text(model::system_key(target), ws_.tv_data), model::system_field::type);
    if (model::is_conventional_type(type)) {
        core::dialogs().message(QStringLiteral("error, not a trunk system."));
        return;
    }
    commit_editors();
    if (copied_site_.gone)
        model::report_copied_source_gone(model::KeyKind::Site);
    else
        model::copy_site(ws_, copied_site_.system, target, copied_site_.number);
    create_browser_tree();
    fill_editors();
}

// Every removal of a system, site or group is followed by a rebuild before anything can take its
// numbers again, so a source missing at a rebuild was deleted since its copy.
void Browser::note_deleted_sources()
{
    const auto check = [this](CopySource &source, const QString &key) {
        if (source.system > 0 && !ws_.tv_data.contains(key))
            source.gone = true;
    };
    check(copied_system_, model::system_key(copied_system_.system));
    check(copied_group_, model::group_key(copied_group_.system, copied_group_.number));
    check(copied_site_, model::site_key(copied_site_.system, copied_site_.number));
}

void Browser::delete_group()
{
    commit_editors();
    if (core::dialogs().message(
            QStringLiteral("This will delete the current group, data will be lost! Continue?"),
            core::Buttons::YesNo)
        != core::Answer::Yes)
        return;
    // The group of the page on show, one group at most.
    int page = -1;
    if (editors_.group) {
        page = editors_.group->shown_page(PageKind::Channel);
        if (page < 0)
            page = editors_.group->shown_page(PageKind::Talkgroup);
    }
    const int system = session_.current_system_index();
    const QString key = model::group_key(system, page);
    if (page >= 0 && ws_.tv_data.contains(key)) {
        model::remove_node(ws_.tv_data, key);
        ws_.mark_changed(system);
    }
    goto_def(0);
}

void Browser::delete_site()
{
    commit_editors();
    if (core::dialogs().message(
            QStringLiteral("This will delete the current site, data will be lost! Continue?"),
            core::Buttons::YesNo)
        != core::Answer::Yes)
        return;
    const int system = session_.current_system_index();
    const int site = session_.current_site_index();
    const QString key = model::site_key(system, site);
    const QString plan = model::make_key(model::KeyKind::BandPlan, system, site);
    if (ws_.tv_data.contains(key) || ws_.tv_data.contains(plan)) {
        model::remove_node(ws_.tv_data, key);
        model::remove_node(ws_.tv_data, plan);
        ws_.mark_changed(system);
    }
    goto_def(0);
}

void Browser::delete_system()
{
    commit_editors();
    if (ws_.data_changed()) {
        const core::Answer answer = core::dialogs().message(
            QStringLiteral("This will remove the selected System from the browser.\n"
                           "If not saved, data is lost!\nContinue?"),
            core::Buttons::YesNoCancel, core::Icon::Critical, QStringLiteral("Warning"));
        if (answer != core::Answer::Yes)
            return;
    }
    remove_system(session_.current_system_index());
}

void Browser::remove_system(int invoer)
{
    const QString key = model::system_key(invoer);
    model::remove_children(key, ws_.tv_data);
    model::remove_node(ws_.tv_data, key);
    // Nothing of it is left to save, and a later system under the same number must not be saved
    // over its file; other systems keep their marks.
    if (invoer >= 0 && invoer < model::Workspace::system_slots)
        ws_.system_file_paths[size_t(invoer)].clear();
    ws_.clear_changed(invoer);
    goto_def(0);
}

} // namespace browser
