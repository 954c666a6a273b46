#include "core/scanner_field_forms.h"

#include <QStringList>

#include <algorithm>

namespace core {

namespace {

using Form = std::pair<std::function<bool(const QString &)>, QString>;

ScannerFieldForm field(int number, const QString &what, const Form &form, bool required = false)
{
    const auto takes = form.first;
    return {number, what,
        [=](const QString &text, const QString &) {
            return text.isEmpty() ? !required : takes(text);
        },
        [said = form.second](const QString &) { return said; }};
}

// A field of a record, by the table: the scanner's form for the model and the system type.
ScannerFieldForm record_field_form(const RecordField &entry, const ScannerModelForm &model)
{
    const RecordField *field = &entry;
    return {entry.sent, QString::fromLatin1(entry.what),
        [=](const QString &text, const QString &type_code) {
            const ScannerForm *form = scanner_form(*field, model, type_code);
            // A field of another model or type: the scanner ignores it.
            return !form || scanner_takes(*field, *form, text, model);
        },
        [=](const QString &type_code) {
            const ScannerForm *form = scanner_form(*field, model, type_code);
            return form ? scanner_takes_text(*field, *form, model) : QString();
        }};
}

// The P25 pairs of "ABP": sixteen of base frequency (5 Hz units) and spacing (125 Hz units),
// hexadecimal without leading zeros, each 0 for a pair without data.
ScannerCommandForm p25_pairs_form()
{
    ScannerCommandForm form {{34}, {}};
    for (int i = 2; i < 34; ++i) {
        const bool base = i % 2 == 0;
        const qulonglong low = base ? 0x4C4B40 : 1;
        const qulonglong high = base ? 0xF7F4900 : 0x400;
        form.fields.push_back(field(i,
            QStringLiteral("%1 of pair %2")
                .arg(base ? QStringLiteral("base frequency") : QStringLiteral("spacing"))
                .arg((i - 2) / 2 + 1),
            {[=](const QString &t) {
                 return t == QLatin1String("0")
                     || (!t.startsWith(QLatin1Char('0'))
                         && is_scanner_hexadecimal(t, 7, low, high));
             },
                base ? QStringLiteral("4C4B40 to F7F4900 in hexadecimal, 25 to 1300 MHz")
                     : QStringLiteral("1 to 400 in hexadecimal, 0.125 to 128 kHz")}));
    }
    return form;
}

} // namespace

ScannerCommandForm scanner_command_form(const QString &command, const ScannerModelForm &model)
{
    // The counts of fields each record's command takes: the P2 models' site frequency and
    // talkgroup lines carry one field more.
    const std::pair<const char *, std::vector<int>> counts[] = {{"SIN", {23}}, {"TRN", {27}},
        {"SIF", {21}}, {"TFQ", {9, 10}}, {"GIN", {9}}, {"CIN", {19}}, {"TIN", {14, 15}},
        {"MCP", {26}}};
    for (const auto &[name, field_counts] : counts) {
        if (command != QLatin1String(name))
            continue;
        ScannerCommandForm form {field_counts, {}};
        for (const RecordField &entry : record_fields()) {
            if (entry.command && command == QLatin1String(entry.command) && !entry.forms.empty())
                form.fields.push_back(record_field_form(entry, model));
        }
        return form;
    }
    if (command == QLatin1String("ABP"))
        return p25_pairs_form();
    if (command == QLatin1String("QGL"))
        return {{3},
            {field(2, QStringLiteral("group quick keys"),
                {[](const QString &t) {
                     return t.size() == 10 && std::all_of(t.begin(), t.end(), [](QChar c) {
                         return c >= QLatin1Char('0') && c <= QLatin1Char('2');
                     });
                 },
                    QStringLiteral("ten digits 0 to 2")},
                true)}};
    return {};
}

} // namespace core
