// The configuration editor's settings as plain values, one entry per control ("Combo24(3)",
// "holt(7)", "Check5"): a list with its entries and a chosen position, a check state or a text
// with its length limit. The window shows them, the .cgf file and the scanner transfer read and
// set them; every setter says whether the control took the value.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

namespace scanner::config {

enum class ValueKind { List, Check, Text };

struct ConfigValue
{
    ValueKind kind = ValueKind::Text;
    QStringList entries; // a list's entries
    int position = -1; // a list's chosen entry, -1 none
    int state = 0; // a check box: 0 clear, 1 ticked, 2 greyed
    QString text;
    int max_length = 0; // a text's limit, 0 none
    // The text as the program last filled it (the start value, a read from the scanner, a file):
    // what the user's edits since are measured against.
    QString filled_text;
};

// "Text1" and 3 give "Text1(3)", the name of an item of a control array.
QString indexed(const QString &stem, int index);

class ConfigValues : public QObject
{
    Q_OBJECT
public:
    ConfigValues() = default;

    void add_list(const QString &name, const QStringList &entries, int position = -1);
    void add_check(const QString &name);
    void add_text(const QString &name, const QString &initial = {}, int max_length = 0);

    // The controls become those of `other`, with its values (a fresh window's controls, made
    // once, give them back cheaply); no change is signalled.
    void copy_controls(const ConfigValues &other);
    // The values (list choice, check state, text) of the controls at these places become those
    // of `other`, a copy of the same controls; the rest stays, and no change is signalled. Work
    // that sets only those controls (a file's keys) undoes itself at the cost of its own size.
    void copy_values_at(const ConfigValues &other, const std::vector<int> &slots);

    bool contains(const QString &name) const { return index_.contains(name); }
    // The place of a control among them, -1 for none. Copies of the controls keep the places, so
    // a caller that goes through many controls again and again looks each name up once.
    int slot(const QString &name) const { return index_.value(name, -1); }
    // The control at a place; null for a place they do not have.
    const ConfigValue *at(int slot) const
    {
        const auto &values = values_;
        return size_t(slot) < values.size() ? &values[size_t(slot)].second : nullptr; // -1 too
    }
    // Null for a name the editor has no control of.
    const ConfigValue *find(const QString &name) const;
    // The names in the order they were added.
    QStringList names() const;

    int position(const QString &name) const;
    QString list_text(const QString &name) const;
    QStringList entries(const QString &name) const;
    int check_state(const QString &name) const;
    QString text(const QString &name) const;
    int max_length(const QString &name) const;
    QString filled_text(const QString &name) const;
    // Every text becomes the text the program filled: a read, a file opened or a send ends so.
    void keep_texts_as_filled();

    // Chooses the entry at the position; -1 clears the choice. False for a position the list
    // does not have or a control that is no list. Choosing "Default" of Combo14 puts "8" into
    // Text14 (the search APCO level follows its mode).
    bool set_position(const QString &name, int position);
    // Chooses the entry with that text; false when no entry has it.
    bool set_list_text(const QString &name, const QString &text);
    // 0, 1 or 2; false for another state.
    bool set_check_state(const QString &name, int state);
    // The text, cut to the control's limit.
    bool set_text(const QString &name, const QString &text);
    // The same setters for the control at a place.
    bool set_position_at(int slot, int position);
    bool set_check_state_at(int slot, int state);
    bool set_text_at(int slot, const QString &text);

Q_SIGNALS:
    // A control's value changed (not sent when a setter leaves it as it was).
    void value_changed(const QString &name);

private:
    ConfigValue *find_kind(const QString &name, ValueKind kind);
    ConfigValue *kind_at(int slot, ValueKind kind);
    void add(const QString &name, ConfigValue value);

    std::vector<std::pair<QString, ConfigValue>> values_;
    QHash<QString, int> index_;
};

} // namespace scanner::config
