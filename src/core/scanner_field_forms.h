// The scanner's own form of every field of the write commands the program sends it: digits,
// ranges and lists, which system types a field belongs to, and which fields must not be blank.
// One table, asked by the upload before anything goes out; the scanner leaves a value as it is
// for a blank field, and ignores a field that belongs to other system types (it answers such a
// field blank).
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace core {

// What the connected model takes beyond the common forms.
struct ScannerModelForm
{
    bool p25 = true; // false: the models without P25, whose end code is 0 or 1
    bool p2 = false; // the P2 models: two alert colours, digital codes in a channel's NAC field
    bool numbered_patterns = false; // alert patterns numbered 1 to 3, 0 being off
};

// One field of a write command.
struct ScannerFieldForm
{
    int number = 0; // its place in the line: 0 is the command's name, 1 the index
    QString what;
    std::function<bool(const QString &)> takes; // for a text that is not blank
    QString takes_text; // how a message names what the scanner takes
    QStringList types; // the system type codes ("MOT") it belongs to; empty: every type
    bool required = false; // a blank is refused rather than leaving the value as it is

    // Whether the scanner takes the text in this field of a system of the type ("" for any).
    bool accepts(const QString &text, const QString &type_code) const;
    bool belongs_to(const QString &type_code) const;
};

struct ScannerCommandForm
{
    std::vector<int> field_counts; // the counts of fields (the name included) the scanner takes
    std::vector<ScannerFieldForm> fields;
};

// The form of a write command by its name ("SIN", "TRN", "SIF", "TFQ", "GIN", "CIN", "TIN",
// "QGL", the Motorola band plans "MCP" and "MBP", the P25 band plan "ABP"); no fields for another
// name. The name field (2 of the named commands) is judged by the name rule.
ScannerCommandForm scanner_command_form(const QString &command, const ScannerModelForm &model);

// A whole number low..high written as the scanner writes it: digits only, an optional minus, no
// leading zero beyond a lone "0".
bool is_scanner_whole_number(QStringView text, int low, int high);
// Upper-case hexadecimal digits, at most `width` of them, within low..high.
bool is_scanner_hexadecimal(const QString &text, int width, qulonglong low, qulonglong high);

} // namespace core
