/*
 * Runs edits on a workspace and keeps track of what is unsaved. Unsaved work is held as one flag
 * for each system slot plus one flag for changes outside the systems. In apply the order matters:
 * editors commit first so that the change works on what they show, and systems are marked before
 * the listeners refresh, so a refresh already sees the new marks.
 */
#include "model/workspace.h"

#include <algorithm>

namespace model {

namespace {

// Banks 0..20 named "Bank n", the rest without a name. Made once: each workspace starts with a
// copy that shares it until a name changes.
const QStringList &default_bank_names()
{
    static const QStringList names = [] {
        QStringList list;
        list.reserve(101);
        for (int bank = 0; bank <= 100; ++bank)
            list.append(bank <= 20 ? QStringLiteral("Bank ") + QString::number(bank) : QString());
        return list;
    }();
    return names;
}

} // namespace

Workspace::Workspace(const core::ModelConstants &constants)
    : quick_key_flags(100, QLatin1Char('1'))
    , bank_names(default_bank_names())
    , gps_settings_text(QStringLiteral("00000000N,000000000W,1,0"))
    , constants_(constants)
{ }

bool Workspace::apply(const std::function<std::optional<Edit>()> &change, EditCommit commit)
{
    if (commit == EditCommit::Editors)
        commit_editors();
    const std::optional<Edit> edit = change();
    // A refused change marks nothing, but the commit made above is not undone.
    if (!edit)
        return false;
    for (int system : edit->systems)
        mark_edited(system);
    // A listener may remove itself while it refreshes.
    const auto listeners = listeners_;
    // Because of the copy, a listener removed during the loop is still called, and one added waits
    // for the next edit.
    for (const auto &[id, listener] : listeners) {
        if (listener.refresh)
            listener.refresh(*edit);
    }
    return true;
}

void Workspace::commit_editors()
{
    // This loop runs over the live list, so a commit callback must not add or remove listeners.
    for (const auto &[id, listener] : listeners_) {
        if (listener.commit)
            listener.commit();
    }
}

int Workspace::record_room() const
{
    return DataTree::node_limit - tv_data.count() - (held_records ? held_records() : 0);
}

int Workspace::add_edit_listener(EditListener listener)
{
    // Numbers start at 1 and are not reused, so removing an old number twice does no harm to a
    // later listener.
    listeners_.emplace_back(++next_listener_, std::move(listener));
    return next_listener_;
}

void Workspace::remove_edit_listener(int id)
{
    std::erase_if(listeners_, [id](const auto &entry) { return entry.first == id; });
}

// Unlike mark_changed, this sends number 0 to the flag for changes outside the systems, not to
// slot 0.
void Workspace::mark_edited(int system)
{
    if (system >= 1 && system < system_slots)
        changed_systems_[size_t(system)] = true;
    else
        other_changes_ = true;
}

bool Workspace::data_changed() const
{
    return other_changes_
        || std::any_of(changed_systems_.begin(), changed_systems_.end(), [](bool b) { return b; });
}

bool Workspace::system_changed(int system) const
{
    return system >= 0 && system < system_slots && changed_systems_[size_t(system)];
}

void Workspace::mark_changed(int system)
{
    if (system >= 0 && system < system_slots)
        changed_systems_[size_t(system)] = true;
    else
        other_changes_ = true;
}

void Workspace::mark_changed()
{
    other_changes_ = true;
}

// Leaves the flag for changes outside the systems alone; a number out of range is ignored.
void Workspace::clear_changed(int system)
{
    if (system >= 0 && system < system_slots)
        changed_systems_[size_t(system)] = false;
}

void Workspace::clear_all_changes()
{
    changed_systems_.fill(false);
    other_changes_ = false;
}

} // namespace model
