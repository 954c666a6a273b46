/*
 * Keeps the controls in a vector in the order they were added, with a hash from name to place.
 * Setters called by name look up the place and hand over to the version that takes a place, where
 * kind and range are checked, the value stored and value_changed sent if it differs. The copy
 * functions write the values directly and so signal nothing. Places stay valid as long as both
 * lists hold the same controls in the same order, which copy_controls ensures by taking over the
 * index as well.
 */
#include "scanner/config/config_values.h"

#include <algorithm>

namespace scanner::config {

QString indexed(const QString &stem, int index)
{
    return stem + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Adding a name a second time replaces the control where it stands, so its place and the order of
// names stay the same.
void ConfigValues::add(const QString &name, ConfigValue value)
{
    if (index_.contains(name)) {
        values_[size_t(index_.value(name))].second = std::move(value);
        return;
    }
    // The size before the append is the new control's place, so the index must be written first.
    index_.insert(name, int(values_.size()));
    values_.emplace_back(name, std::move(value));
}

void ConfigValues::add_list(const QString &name, const QStringList &entries, int position)
{
    ConfigValue value;
    value.kind = ValueKind::List;
    value.entries = entries;
    // A position outside the list becomes -1, no choice: with 3 entries, 0 to 2 are kept and 3 is
    // not.
    value.position = position >= 0 && position < entries.size() ? position : -1;
    add(name, std::move(value));
}

void ConfigValues::add_check(const QString &name)
{
    ConfigValue value;
    value.kind = ValueKind::Check;
    add(name, std::move(value));
}

void ConfigValues::add_text(const QString &name, const QString &initial, int max_length)
{
    ConfigValue value;
    value.kind = ValueKind::Text;
    value.max_length = max_length;
    value.text = max_length > 0 ? initial.left(max_length) : initial;
    // The start text, already cut, counts as filled by the program, so a new control does not look
    // edited.
    value.filled_text = value.text;
    add(name, std::move(value));
}

void ConfigValues::copy_controls(const ConfigValues &other)
{
    index_ = other.index_;
    // With different sizes there is no pairing by place, so the whole list is taken over.
    if (values_.size() != other.values_.size()) {
        values_ = other.values_;
        return;
    }
    // Controls copied from the same ones before share their names, entries and most texts with
    // them still: only what differs is copied again, so that taking a fresh window's controls
    // back after a file or a send costs little more than the values they changed.
    const auto copy = [](auto &to, const auto &from) {
        // Qt's strings and lists share their data until one is changed, so the same pointer and
        // size mean the same content. Different pointers cost an assignment even when the contents
        // are equal, which does no harm.
        if (to.constData() != from.constData() || to.size() != from.size())
            to = from;
    };
    for (size_t i = 0; i < values_.size(); ++i) {
        auto &[name, value] = values_[i];
        const auto &[other_name, other_value] = other.values_[i];
        copy(name, other_name);
        copy(value.entries, other_value.entries);
        copy(value.text, other_value.text);
        copy(value.filled_text, other_value.filled_text);
        value.kind = other_value.kind;
        value.position = other_value.position;
        value.state = other_value.state;
        value.max_length = other_value.max_length;
    }
}

// Entries, kind, length limit and filled text are left alone, so both objects must hold the same
// controls at the given places.
void ConfigValues::copy_values_at(const ConfigValues &other, const std::vector<int> &slots)
{
    // Both lists are reached once, not at each step through their objects, whose every use
    // a checking build checks.
    auto &values = values_;
    const auto &other_values = other.values_;
    const size_t count = std::min(values.size(), other_values.size());
    for (const int slot : slots) {
        if (size_t(slot) >= count) // -1 included
            continue;
        ConfigValue &value = values[size_t(slot)].second;
        const ConfigValue &from = other_values[size_t(slot)].second;
        value.position = from.position;
        value.state = from.state;
        if (value.text.constData() != from.text.constData()
            || value.text.size() != from.text.size())
            value.text = from.text;
    }
}

// The pointer leads into values_, so it must not be kept across an add or a copy_controls, which
// can move or replace the storage.
const ConfigValue *ConfigValues::find(const QString &name) const
{
    const auto it = index_.constFind(name);
    return it == index_.constEnd() ? nullptr : &values_[size_t(*it)].second;
}

ConfigValue *ConfigValues::find_kind(const QString &name, ValueKind kind)
{
    return kind_at(slot(name), kind);
}

// Gives null for a bad place and for a control of another kind alike, so a setter needs one test.
// Cast to size_t, -1 becomes the largest value and fails the range test.
ConfigValue *ConfigValues::kind_at(int slot, ValueKind kind)
{
    auto &values = values_;
    if (size_t(slot) >= values.size()) // -1 included
        return nullptr;
    ConfigValue &value = values[size_t(slot)].second;
    return value.kind == kind ? &value : nullptr;
}

QStringList ConfigValues::names() const
{
    QStringList names;
    names.reserve(int(values_.size()));
    for (const auto &entry : values_)
        names.append(entry.first);
    return names;
}

// The getters do not check the kind: a control of another kind gives the default of the field,
// here -1, the same as an unknown name.
int ConfigValues::position(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->position : -1;
}

QString ConfigValues::list_text(const QString &name) const
{
    const ConfigValue *value = find(name);
    // at needs a position within the entries; add_list and set_position_at keep it so.
    return value && value->position >= 0 ? value->entries.at(value->position) : QString();
}

QStringList ConfigValues::entries(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->entries : QStringList();
}

int ConfigValues::check_state(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->state : 0;
}

QString ConfigValues::text(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->text : QString();
}

int ConfigValues::max_length(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->max_length : 0;
}

QString ConfigValues::filled_text(const QString &name) const
{
    const ConfigValue *value = find(name);
    return value ? value->filled_text : QString();
}

void ConfigValues::keep_texts_as_filled()
{
    for (auto &entry : values_)
        entry.second.filled_text = entry.second.text;
}

bool ConfigValues::set_position(const QString &name, int position)
{
    return set_position_at(slot(name), position);
}

bool ConfigValues::set_position_at(int slot, int position)
{
    ConfigValue *value = kind_at(slot, ValueKind::List);
    if (!value || position < -1 || position >= value->entries.size())
        return false;
    if (value->position != position) {
        value->position = position;
        // The name goes out as a copy, so it stays valid even if a connected slot changes the list
        // it came from.
        Q_EMIT value_changed(QString(values_[size_t(slot)].first));
    }
    // Stands outside the test for a change: choosing position 2 again while it is already chosen
    // still puts "8" back into Text14.
    if (position == 2 && values_[size_t(slot)].first == QLatin1String("Combo14"))
        set_text(QStringLiteral("Text14"), QStringLiteral("8"));
    return true;
}

bool ConfigValues::set_list_text(const QString &name, const QString &text)
{
    const ConfigValue *value = find(name);
    if (!value || value->kind != ValueKind::List)
        return false;
    const int position = value->entries.indexOf(text);
    // The test for a found entry is needed because set_position takes -1 as a wish to clear: an
    // unknown text would otherwise drop the choice and report success. Of equal entries the first
    // is chosen.
    return position >= 0 && set_position(name, position);
}

bool ConfigValues::set_check_state(const QString &name, int state)
{
    return set_check_state_at(slot(name), state);
}

bool ConfigValues::set_check_state_at(int slot, int state)
{
    ConfigValue *value = kind_at(slot, ValueKind::Check);
    if (!value || state < 0 || state > 2)
        return false;
    if (value->state != state) {
        value->state = state;
        Q_EMIT value_changed(QString(values_[size_t(slot)].first));
    }
    return true;
}

bool ConfigValues::set_text(const QString &name, const QString &text)
{
    return set_text_at(slot(name), text);
}

// A text over the limit is cut, not refused: with a limit of 3, "12345" is stored as "123" and the
// result is true. False means that the place holds no text control.
bool ConfigValues::set_text_at(int slot, const QString &text)
{
    ConfigValue *value = kind_at(slot, ValueKind::Text);
    if (!value)
        return false;
    // Compared as a view: a text that fits, as most do, is kept without a copy made first.
    const QStringView cut =
        value->max_length > 0 ? QStringView(text).left(value->max_length) : QStringView(text);
    if (QStringView(value->text) != cut) {
        // A text that was not cut is assigned whole and shares its data; a new string is made just
        // for a cut one.
        value->text = cut.size() == text.size() ? text : cut.toString();
        Q_EMIT value_changed(QString(values_[size_t(slot)].first));
    }
    return true;
}

} // namespace scanner::config
