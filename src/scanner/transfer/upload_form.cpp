#include "scanner/transfer/upload_form.h"

#include "core/fields.h"
#include "core/scanner_field_forms.h"
#include "model/field_text.h"
#include "scanner/transfer/upload_fields.h"

#include <algorithm>

namespace scanner {

namespace {

// The names of the commands whose field 2 is a name.
bool has_name(const QString &command)
{
    return command == QLatin1String("SIN") || command == QLatin1String("SIF")
        || command == QLatin1String("GIN") || command == QLatin1String("CIN")
        || command == QLatin1String("TIN");
}

// The value the record holds in the field that goes out at `place` of the command, when the line
// was built from a record; else the value as sent.
QString record_value(
    const QString &command, int place, const QString &sent, const QString &record_line)
{
    if (record_line.isEmpty())
        return sent;
    for (const core::RecordField &entry : core::record_fields()) {
        if (entry.command && command == QLatin1String(entry.command) && entry.sent == place) {
            QString value = core::field_of(record_line, entry.field);
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"'))
                && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return sent;
}

QString out_of_form(const QString &what, const QString &value, const QString &takes)
{
    return QStringLiteral("the %1 %2, where the scanner takes %3")
        .arg(what, model::quoted_text(model::field_text(value)), takes);
}

} // namespace

QString name_refusal(const QString &name)
{
    // The characters a name holds are those of every field of a record (model::is_field_text).
    if (!model::is_field_text(name)) {
        const auto bad = std::find_if(name.begin(), name.end(),
            [](const QChar &c) { return !model::is_field_text(QStringView(&c, 1)); });
        if (*bad == QLatin1Char(','))
            return QStringLiteral("the name %1 holds a comma").arg(model::quoted_text(name));
        return QStringLiteral("the name %1 holds %2")
            .arg(model::quoted_text(model::field_text(name)), model::refused_character_text(*bad));
    }
    if (name.size() > scanner_name_length)
        return QStringLiteral("the name %1 has %2 characters, where the scanner takes %3 at most")
            .arg(model::quoted_text(name))
            .arg(name.size())
            .arg(scanner_name_length);
    return QString();
}

QStringList form_refusals(const QString &command, const QString &fields,
    const UploadModelForm &model, const QString &system_type, const QString &record_line)
{
    // The line as the scanner splits it: the name, the index, then the fields.
    const QStringList f = QString(command + QStringLiteral(",0,") + fields).split(QLatin1Char(','));
    QStringList out;
    const core::ScannerCommandForm form = core::scanner_command_form(command, model);
    const bool named = has_name(command);
    // A name with a comma splits into more fields: it is named for itself, not by the count.
    if (named && !model::is_field_text(fields.section(QLatin1Char(','), 0, 0)))
        out << name_refusal(fields.section(QLatin1Char(','), 0, 0));
    if (!form.field_counts.empty()
        && std::find(form.field_counts.begin(), form.field_counts.end(), int(f.size()))
            == form.field_counts.end()) {
        if (!out.isEmpty())
            return out;
        const int expected = form.field_counts.front() - 2;
        if (command == QLatin1String("MCP"))
            return {QStringLiteral("the band plan has %1 fields; the scanner takes %2")
                        .arg(f.size() - 2)
                        .arg(expected)};
        if (command == QLatin1String("ABP"))
            return {QStringLiteral("the P25 band plan has %1 values; the scanner takes %2")
                        .arg(f.size() - 2)
                        .arg(expected)};
        return {QStringLiteral("the line has %1 fields after its index; the scanner takes %2")
                    .arg(f.size() - 2)
                    .arg(expected)};
    }
    if (named && out.isEmpty()) {
        if (const QString refusal = name_refusal(f.at(2)); !refusal.isEmpty())
            out << refusal;
    }
    const QString type_code = protocol_type_code(system_type);
    for (const core::ScannerFieldForm &field : form.fields) {
        if (field.number >= f.size())
            continue;
        const QString &value = f.at(field.number);
        if (!field.accepts(value, type_code))
            out << out_of_form(field.what, record_value(command, field.number, value, record_line),
                field.takes_text(type_code));
    }
    return out;
}

} // namespace scanner
