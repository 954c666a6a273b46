// The scanner's own form of every field of the write commands the program sends it, as the upload
// checks a line before it goes out. The fields of the records come from the table of record fields
// (core/record_fields.h), with each field's form on each model and system type, the Motorola band
// plan's rows ("MCP") among them; the VHF/UHF and P25 band plans and the group quick keys, which
// are sent as the scanner answered them, are judged here. The scanner leaves a value as it is for a
// blank field, and ignores a field that belongs to other models or system types (it answers such a
// field blank).
#pragma once

#include "core/record_fields.h"

#include <QString>
#include <functional>
#include <vector>

namespace core {

// One field of a write command.
struct ScannerFieldForm
{
    int number = 0; // its place in the line: 0 is the command's name, 1 the index
    QString what;
    // Whether the scanner takes the text in this field of a system of the type ("" for any), and
    // how a message names what it takes there.
    std::function<bool(const QString &text, const QString &type_code)> accepts;
    std::function<QString(const QString &type_code)> takes_text;
};

struct ScannerCommandForm
{
    std::vector<int> field_counts; // the counts of fields (the name included) the scanner takes
    std::vector<ScannerFieldForm> fields;
};

// The form of a write command by its name ("SIN", "TRN", "SIF", "TFQ", "GIN", "CIN", "TIN",
// "QGL", the Motorola band plan "MCP", the P25 band plan "ABP"); no fields for another
// name. The name field (2 of the named commands) is judged by the name rule.
ScannerCommandForm scanner_command_form(const QString &command, const ScannerModelForm &model);

} // namespace core
