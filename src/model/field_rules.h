// The entry rule of each field of each record: what the field keeps. Every field keeps field text
// (field_text.h); a name keeps at most name_length() characters of it; a number field keeps "",
// "NONE" or a number from 0 to its largest. The roads by which records come in from outside (the
// file read, the scanner read, the imports, a paste into a grid) all ask here, so a value no
// record keeps never reaches the records unnamed.
#pragma once

#include "model/field_text.h"
#include "model/node_keys.h"

#include <QString>
#include <QStringView>

namespace model {

class DataTree;

// The largest number tag.
inline constexpr int number_tag_largest = 999;

enum class FieldKind { Text, Name, Number };

struct FieldRule
{
    FieldKind kind = FieldKind::Text;
    int largest = 0; // of a number field
};

// The rule of field `field` of a record of the kind.
FieldRule field_rule(KeyKind kind, int field);
// The rule of a column of the channel, talkgroup and site-frequency grids, by its title.
FieldRule column_rule(const QString &title);

// Whether the rule keeps the text as it stands.
bool keeps(const FieldRule &rule, QStringView text);
// The text as the rule keeps it: without the characters no field holds; a name cut to its
// length; a number field's number held to 0..largest ("1500" is "999"), and "" for a text that
// holds no number or one below 0.
QString kept_text(const FieldRule &rule, const QString &text);

// A record line (the kind told by its node's `key`) with every field held to its rule: a line
// whose fields all keep their values stays as it is; in any other each field that does not is
// rewritten, and what it was and is now is added to `changed` with its place ("System 1, group
// 0, row 3, NumberTag"). True when the line changed.
// `characters` Printable when the line is known to hold printable ASCII only (a file whose
// bytes were looked at whole), so only the fields whose rules ask more are looked at.
enum class Characters { Unknown, Printable };
bool fit_record_fields(const QString &key, QString &line, ChangedTexts &changed,
    Characters characters = Characters::Unknown);
// The same for every record of system `system` of the tree; true when any changed.
bool fit_system_records(DataTree &tree, int system, ChangedTexts &changed);
// The message of a road that took records whose values it held to the rules: "<source> holds
// names that no record keeps as they stand." ("values" when not all were names) and the changed
// texts.
QString fitted_values_message(const QString &source, const ChangedTexts &changed);

} // namespace model
