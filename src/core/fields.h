// Comma-separated record lines: read and replace one field. A field is the text between two
// commas; fields are counted from 0, never trimmed, and quotes do not protect commas.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace core {

// Field n of the line, "" when the line has no field n. Every CR and LF is removed from the
// caller's line first.
QString get_field(QString &line, int n);
// The same on a line the caller keeps (CR and LF are removed from a copy).
QString field_of(const QString &line, int n);

// Field n with one leading and one trailing double quote removed; "" for an empty or missing
// field (and for an empty line). When expected_last_index is above 0 and the line's last field
// index differs, every non-empty field reads as "0". CR and LF are removed from the caller's line.
QString get_field_unquoted(QString &line, int n, int expected_last_index);

// The line with field n replaced by the value; no line when n is not a field of the line or the
// line is empty. A value holding commas adds fields.
std::optional<QString> set_field(const QString &line, const QString &value, int n);

// Field n without one leading and one trailing double quote; "" for an empty or missing field.
// The caller's line is left as it is, and only the text up to the end of field n is read.
QString unquoted_field_of(const QString &line, int n);

// The first `limit` comma-separated fields of a line, as split would give them; the fields past
// the limit are neither made nor kept, so a line of millions of commas costs one pass. A caller
// that wants exactly N fields asks for N + 1 and checks the count.
QStringList first_fields(QStringView line, qsizetype limit);

// Removes every CR and LF.
QString strip_line_ends(const QString &text);

} // namespace core
