// The entry rule of each field of each record: what the field keeps. Every field keeps field text
// (field_text.h); a name keeps at most name_length() characters of it; a number tag keeps "",
// "NONE" or a number from 0 to its largest; a field the editors fill from a list keeps the list's
// words and the scanner's codes a read keeps for them; a number the scanner counts keeps its
// range. The roads by which records come in from outside (the file read, the scanner read, the
// imports, a paste into a grid) all ask here, so a value no record keeps never reaches the
// records unnamed.
#pragma once

#include "core/record_fields.h"
#include "model/field_text.h"
#include "model/node_keys.h"

#include <QString>
#include <QStringView>

namespace model {

class DataTree;

// The largest number tag.
inline constexpr int number_tag_largest = 999;

// The record kind of the table of a key kind (None for the kinds it holds no fields of).
core::RecordKind record_kind(KeyKind kind);

// What a record keeps in a field (core/record_fields.h): the table of every field's words,
// codes, ranges and scanner forms is the one place these rules come from.
using core::FieldKind;
using core::FieldRule;

// The rule of field `field` of a record of the kind.
FieldRule field_rule(KeyKind kind, int field);
// The rule of a column of the channel, talkgroup and site-frequency grids, by its title.
FieldRule column_rule(const QString &title);

// Whether the rule keeps the text as it stands.
bool keeps(const FieldRule &rule, QStringView text);
// The text as the rule keeps it: without the characters no field holds; a name cut to its
// length; a number tag's number held to 0..largest ("1500" is "999"), and "" for a text that
// holds no number or one below 0; a whole number's cut to a whole and held to least..largest
// ("1.5" is "1", "256" is "255" of 0 to 255, "045" is "45", "150" is "100" in steps of 100), ""
// where there is no number; a Choice's word in the case the list writes it ("fm" is "FM"), the
// word another text stands for ("CTCSS" is "FM" of a Mode), and "" for a text that is none of
// its words and numbers; "" for a text a Form does not take.
QString kept_text(const FieldRule &rule, const QString &text);
// What a message says the rule takes ("0 to 255", "Off, On or 0 to 1"); "" for Text and Name.
QString rule_takes_text(const FieldRule &rule);

// A record line (the kind told by its node's `key`) with every field held to its rule: a line
// whose fields all keep their values stays as it is; in any other each field that does not is
// rewritten, and what it was and is now is added to `changed` with its place ("System 1, group
// 0, row 3, NumberTag"). A tag (field 0) that holds a character no field holds becomes the tag
// of the key's kind ("SIN", "FRQ:3"). True when the line changed.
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
