// The scanner's own form of each field of the upload's write commands: what the scanner takes in
// a name, a key, a code, a position, a frequency, a band-plan value. The upload asks here before
// it sends anything of a system, so that no line goes out that the scanner would refuse; every
// field out of form is named, not only the first.
#pragma once

#include "core/scanner_field_forms.h"

#include <QString>
#include <QStringList>

namespace scanner {

// The most characters a name (alpha tag) of a system, site, group, channel or talkgroup holds.
inline constexpr int scanner_name_length = 16;

// Why the scanner would refuse the name: "" when it takes it. A name holds the printable ASCII
// characters, space to "~", but the comma, and at most scanner_name_length of them.
QString name_refusal(const QString &name);

// Every field of a write command that is out of the scanner's form, one line each ("the number
// tag "abc", where the scanner takes none or 0 to 999"); empty when the scanner takes the line.
// `command` is the command's name ("SIN", "TRN", "SIF", "TFQ", "GIN", "CIN", "TIN", "QGL", "MCP",
// "ABP"), `fields` what follows the index, as the upload sends it; `system_type` the type
// text of the system the line belongs to ("Motorola"), whose fields alone are judged ("" judges
// every field). The forms are the scanner's own (core/scanner_field_forms.h); a blank field
// leaves the scanner's value as it is and passes, but where the scanner needs a value.
// `record_line`, when given, is the record the line was built from: a field of the record is named
// with the value the record holds, not the code it went out as.
using UploadModelForm = core::ScannerModelForm;
QStringList form_refusals(const QString &command, const QString &fields,
    const UploadModelForm &model = {}, const QString &system_type = {},
    const QString &record_line = {});

} // namespace scanner
