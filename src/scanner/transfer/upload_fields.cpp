#include "scanner/transfer/upload_fields.h"

#include "core/code_tables.h"
#include "core/fields.h"
#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/positions.h"
#include "core/scanner_field_forms.h"
#include "core/talkgroup_ids.h"
#include "core/text_filters.h"
#include "model/records.h"
#include "scanner/transfer/channel_codes.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace scanner {

namespace {

QString field(const QString &line, int n)
{
    QString f = core::field_of(line, n);
    if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
        f = f.mid(1, f.size() - 2);
    return f;
}

using core::RecordKind;

// A code the scanner gives for a field, kept as the read stored it: a whole number low..high.
bool is_code(const QString &text, int low, int high)
{
    const core::NumberReading<qint64> value = core::read_whole_number(text, low, high);
    return value && text == QString::number(*value);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void note(SentNotes *notes, const QString &text)
{
    if (notes)
        *notes << text;
}

// The note of a value left out: the scanner keeps its own for a blank.
QString left_out(const QString &what, const QString &value, const QString &takes)
{
    return QStringLiteral("the %1 %2 is left out (the scanner takes %3)")
        .arg(what, quoted(value), takes);
}

// The fields of one record turned by the table, for the model and the system type, with the notes
// of what could not go out as it stands.
class Converter
{
public:
    Converter(RecordKind kind, const QString &line, const UploadTarget &target,
        const QString &system_type, SentNotes *notes)
        : kind_(kind)
        , line_(line)
        , model_(target.form())
        , type_(protocol_type_code(system_type))
        , notes_(notes)
    { }
    // The record's field n as the scanner takes it.
    QString operator()(int n) const { return value(n, field(line_, n)); }
    // A value of field n as the scanner takes it.
    QString value(int n, const QString &text) const
    {
        const core::SentValue sent = core::scanner_value(kind_, n, text, model_, type_);
        if (notes_ && !sent.note.isEmpty())
            *notes_ << sent.note;
        return sent.text;
    }
    const core::ScannerModelForm &model() const { return model_; }
    const QString &type_code() const { return type_; }
    SentNotes *notes() const { return notes_; }

private:
    RecordKind kind_;
    const QString &line_;
    core::ScannerModelForm model_;
    QString type_;
    SentNotes *notes_;
};

// The counts of fields (the name and the index included) of a write command: the P2 models' site
// frequency and talkgroup lines carry one more.
int sent_field_count(const char *command, const core::ScannerModelForm &model)
{
    static const QHash<QString, std::vector<int>> counts = [] {
        QHash<QString, std::vector<int>> out;
        for (const char *name : {"SIN", "TRN", "SIF", "TFQ", "GIN", "CIN", "TIN", "MCP"})
            out.insert(QLatin1String(name),
                core::scanner_command_form(QLatin1String(name), {}).field_counts);
        return out;
    }();
    const std::vector<int> &field_counts = counts[QLatin1String(command)];
    return model.p2 ? field_counts.back() : field_counts.front();
}

// A write command's fields after its index, built from the record: each field the table of
// record fields holds goes to the place (`sent`) the table gives it, as `convert` makes it; a
// place no field of the table takes gets `unheld` of it (a reserved field).
QString sent_line(RecordKind kind, const char *command, const core::ScannerModelForm &model,
    const std::function<QString(const core::RecordField &)> &convert,
    const std::function<QString(int place)> &unheld = {})
{
    QStringList out;
    const int count = sent_field_count(command, model);
    for (int place = 2; place < count; ++place)
        out << (unheld ? unheld(place) : QString());
    for (int n = 1; n < 32; ++n) {
        const core::RecordField *entry = core::record_field(kind, n);
        if (!entry || !entry->command || qstrcmp(entry->command, command) != 0)
            continue;
        if (entry->sent >= 2 && entry->sent < count)
            out[entry->sent - 2] = convert(*entry);
    }
    return out.join(QLatin1Char(','));
}

// The fields of the table by the table's conversion; those of a conversion of their own by `own`.
std::function<QString(const core::RecordField &)> by_table(const Converter &to, const QString &line,
    bool unquote, const std::function<std::optional<QString>(int)> &own)
{
    return [&to, &line, unquote, own](const core::RecordField &entry) -> QString {
        if (own) {
            if (std::optional<QString> value = own(entry.field))
                return *value;
        }
        return to.value(
            entry.field, unquote ? field(line, entry.field) : core::field_of(line, entry.field));
    };
}

// A frequency as the scanner's eight digits; "" for none it takes. Digits past the fourth
// decimal the scanner has no room for: the frequency goes out without them, and that is named.
QString sent_frequency(const QString &mhz, const QString &what, SentNotes *notes)
{
    const QString digits = frequency_digits(mhz);
    if (digits.isEmpty())
        return digits;
    const QString text = core::trim_blanks(mhz);
    const qsizetype point =
        std::max(text.indexOf(QLatin1Char('.')), text.indexOf(QLatin1Char(',')));
    if (point >= 0) {
        const QStringView dropped = QStringView(text).mid(point + 5);
        if (std::any_of(
                dropped.begin(), dropped.end(), [](QChar c) { return c != QLatin1Char('0'); }))
            note(notes,
                QStringLiteral("the %1 %2 goes out as %3 MHz (the scanner takes four decimals)")
                    .arg(what, quoted(mhz),
                        core::frequency_text(core::read_frequency(mhz).value.value_or(0))));
    }
    return digits;
}

// A position of the record in the scanner's form; "" with `why` set for a text that is no
// position the scanner takes.
QString scanner_position(const QString &text, core::Axis axis, QString *why)
{
    const bool latitude = axis == core::Axis::Latitude;
    const int degree_digits = latitude ? 2 : 3;
    const int limit = latitude ? 90 : 180;
    const QLatin1String letters(latitude ? "NS" : "EW");
    *why = QStringLiteral("%1 to %2 degrees, minutes and seconds 0 to 59, then %3 or %4")
               .arg(0)
               .arg(limit)
               .arg(letters[0])
               .arg(letters[1]);
    QString position = core::trim_blanks(text);
    // Without a letter a latitude is north, a longitude west.
    QChar hemisphere = latitude ? QLatin1Char('N') : QLatin1Char('W');
    if (position.isEmpty()) {
        why->clear();
        return QString(degree_digits + 6, QLatin1Char('0')) + hemisphere;
    }
    if (position.back().isLetter()) {
        hemisphere = position.back().toUpper();
        position.chop(1);
    }
    if (!letters.contains(hemisphere))
        return {};
    // The record form packs degrees, minutes, seconds and hundredths into digits; the display
    // form has the hundredths after a point ("401234.50").
    QString whole = position;
    QString hundredths;
    const qsizetype point = position.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        whole = position.left(point);
        hundredths = position.mid(point + 1);
        if (hundredths.size() != 2 || whole.size() < 5 || whole.size() > degree_digits + 4)
            return {};
    } else {
        if (whole.size() > degree_digits + 6)
            return {};
        whole = whole.rightJustified(degree_digits + 6, QLatin1Char('0'));
        hundredths = whole.right(2);
        whole.chop(2);
    }
    const auto digits = [](const QString &t) {
        return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (whole.isEmpty() || !digits(whole) || !digits(hundredths))
        return {};
    whole = whole.rightJustified(degree_digits + 4, QLatin1Char('0'));
    const int seconds = whole.right(2).toInt();
    const int minutes = whole.mid(whole.size() - 4, 2).toInt();
    const int degrees = whole.left(whole.size() - 4).toInt();
    if (minutes > 59 || seconds > 59 || degrees > limit
        || (degrees == limit && (minutes || seconds || hundredths.toInt())))
        return {};
    why->clear();
    return QString::number(degrees).rightJustified(degree_digits, QLatin1Char('0')) + whole.right(4)
        + hundredths + hemisphere;
}

QString sent_position(const QString &text, core::Axis axis, SentNotes *notes)
{
    QString why;
    const QString sent = scanner_position(text, axis, &why);
    if (!why.isEmpty())
        note(notes,
            left_out(axis == core::Axis::Latitude ? QStringLiteral("latitude")
                                                  : QStringLiteral("longitude"),
                text, why));
    return sent;
}

bool zero_position(const QString &sent)
{
    return std::all_of(sent.begin(), sent.end(), [](QChar c) { return !c.isDigit() || c == u'0'; });
}

// The location fields of a site or group: latitude, longitude, range and GPS enable. Without a
// position, or with a coordinate the scanner cannot take, GPS goes out off.
struct SentLocation
{
    QString latitude, longitude, range, gps;
};
SentLocation sent_location(const QString &latitude, const QString &longitude, const QString &range,
    const QString &gps, SentNotes *notes)
{
    SentLocation out;
    out.latitude = sent_position(latitude, core::Axis::Latitude, notes);
    out.longitude = sent_position(longitude, core::Axis::Longitude, notes);
    out.range = range_field(range, notes);
    out.gps = gps;
    const bool left = out.latitude.isEmpty() || out.longitude.isEmpty();
    if (left || (zero_position(out.latitude) && zero_position(out.longitude))) {
        if (left && !gps.isEmpty() && gps != QLatin1String("0"))
            note(notes,
                QStringLiteral("the GPS enable %1 goes out as \"0\" (the position is left out)")
                    .arg(quoted(gps)));
        out.gps = QStringLiteral("0");
    }
    return out;
}

} // namespace

core::ScannerModelForm UploadTarget::form() const
{
    return core::scanner_model_form(model, p2_model);
}

QString system_type_refusal(const QString &type_text, const UploadTarget &target)
{
    // A model the scanner did not name is not judged.
    if (target.model.isEmpty())
        return {};
    const QString code = protocol_type_code(type_text);
    const core::ScannerModelForm model = target.form();
    const bool p25 = code == QLatin1String("P25S") || code == QLatin1String("P25F");
    // The DMR and NXDN types are the P2 models' (the models with two alert colours).
    const bool p2_types = code == QLatin1String("TRBO") || code == QLatin1String("DMR")
        || code == QLatin1String("NXDN") || code == QLatin1String("NOFT");
    if ((p25 && !model.p25) || (p2_types && !model.two_colours))
        return QStringLiteral("the %1 takes no %2 system").arg(target.model, type_text);
    return {};
}

QString protocol_type_code(const QString &type_text)
{
    // The system type's words and codes are those of the table of record fields.
    const core::RecordField *type = core::record_field(RecordKind::System, 1);
    for (const core::FieldWord &word : type->rule.words) {
        if (type_text == QLatin1String(word.word.data(), qsizetype(word.word.size())))
            return QString::fromLatin1(word.code.data(), qsizetype(word.code.size()));
    }
    return QString();
}

QString frequency_digits(const QString &mhz)
{
    const core::NumberReading<qint64> units = core::read_frequency(mhz);
    return units ? core::frequency_field(*units) : QString();
}

QString key_field(const QString &field)
{
    const QString key = core::trim_blanks(field);
    return key.isEmpty() || key == QLatin1String("None") || key == QLatin1String("NONE")
        ? QStringLiteral(".")
        : key;
}

QString range_field(const QString &field, SentNotes *notes)
{
    if (core::trim_blanks(field).isEmpty())
        return {};
    // The scanner counts half miles, 1 to 250; a fraction of a unit is cut.
    const core::NumberReading<double> miles = core::read_decimal(field);
    const double units = miles ? std::floor(2 * *miles) : 0;
    if (!miles || units < 1 || units > 250) {
        note(notes, left_out(QStringLiteral("range"), field, QStringLiteral("0.5 to 125 miles")));
        return {};
    }
    return QString::number(int(units));
}

QString latitude_field(const QString &field, SentNotes *notes)
{
    return sent_position(field, core::Axis::Latitude, notes);
}

QString longitude_field(const QString &field, SentNotes *notes)
{
    return sent_position(field, core::Axis::Longitude, notes);
}

QString alert_pattern(const QString &word, const UploadTarget &target)
{
    return Converter(RecordKind::Channel, QString(), target, QString(), nullptr).value(10, word);
}

QString channel_upload_fields(const QString &line, const UploadTarget &target, SentNotes *notes)
{
    const QString frequency = sent_frequency(field(line, 1), QStringLiteral("Frequency"), notes);
    if (frequency.isEmpty())
        return QString();

    const Converter to_scanner(RecordKind::Channel, line, target, QString(), notes);
    // Tone, digital code and audio type are decided together, each into its own field.
    const ChannelCodes::Fields codes =
        ChannelCodes::from_cells(field(line, 4), field(line, 13), field(line, 14), target.p2_model)
            .fields(to_scanner.model());
    if (notes)
        *notes << codes.notes;
    return sent_line(RecordKind::Channel, "CIN", to_scanner.model(),
        by_table(to_scanner, line, true, [&](int n) -> std::optional<QString> {
            switch (n) {
            case 1:
                return frequency;
            case 4:
                return codes.tone;
            case 13:
                return codes.audio;
            case 14:
                return codes.nac;
            default:
                return std::nullopt;
            }
        }));
}

QString talkgroup_upload_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const QString id = core::talkgroup_id_field(field(line, 1));
    // An ID of blanks only is no ID: the scanner would get an empty one.
    if (id.isEmpty())
        return QString();
    // The P2 models carry a time slot field for every type; it is blank where the type has none.
    const Converter to_scanner(RecordKind::Talkgroup, line, target, system_type, notes);
    return sent_line(RecordKind::Talkgroup, "TIN", to_scanner.model(),
        by_table(to_scanner, line, true,
            [&](int n) { return n == 1 ? std::optional<QString>(id) : std::nullopt; }));
}

QString system_fields(const QString &line, const UploadTarget &target, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::System, line, target, core::field_of(line, 1), notes);
    // An empty field keeps the slot's own value. The systems the program makes itself hold a
    // placeholder ("r") in the protect, record and reserved fields: they go out as the editors
    // write them, to fields the scanner keeps to itself.
    return sent_line(RecordKind::System, "SIN", to_scanner.model(),
        by_table(to_scanner, line, false,
            [&](int n) -> std::optional<QString> {
                const QString value = core::field_of(line, n);
                if (n == 2)
                    return value;
                if (value.isEmpty() || (n != 7 && n != 13))
                    return std::nullopt;
                if (n == 7)
                    return value == QLatin1String("1") ? value : QStringLiteral("0");
                if (value == QLatin1String("Marked"))
                    return QStringLiteral("1");
                if (value == QLatin1String("All On"))
                    return QStringLiteral("2");
                return is_code(value, 0, 2) ? value : QStringLiteral("0");
            }),
        [&](int place) {
            return core::field_of(line, place).isEmpty() ? QString() : QStringLiteral("rsv");
        });
}

QString trunk_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::Trunk, line, target, system_type, notes);
    return sent_line(RecordKind::Trunk, "TRN", to_scanner.model(),
        by_table(to_scanner, line, false,
            [&](int n) -> std::optional<QString> {
                if (n != 25)
                    return std::nullopt;
                // The NAC goes out in the scanner's hexadecimal form, upper case, SRCH as it is.
                QString value = core::trim_blanks(core::field_of(line, n));
                bool ok = false;
                const int nac = value.toInt(&ok, 16);
                if (ok && nac >= 0 && nac <= 0xFFF)
                    value = QString::number(nac, 16).toUpper();
                else if (value != QLatin1String("SRCH")) {
                    if (!value.isEmpty())
                        note(notes,
                            left_out(QStringLiteral("P25 NAC"), value,
                                QStringLiteral("SRCH or a hexadecimal NAC 0 to FFF")));
                    value.clear();
                }
                // A model without P25 has no NAC.
                return to_scanner.value(n, value);
            }),
        [&](int place) { return core::field_of(line, place); });
}

QString site_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::Site, line, target, system_type, notes);
    const SentLocation location = sent_location(core::field_of(line, 12), core::field_of(line, 13),
        core::field_of(line, 14), core::field_of(line, 15), notes);
    const QString plan = core::field_of(line, 17);
    return sent_line(RecordKind::Site, "SIF", to_scanner.model(),
        by_table(to_scanner, line, false,
            [&](int n) -> std::optional<QString> {
                switch (n) {
                case 2:
                    return core::field_of(line, n);
                case 12:
                    return location.latitude;
                case 13:
                    return location.longitude;
                case 14:
                    return location.range;
                case 15:
                    return location.gps;
                case 17:
                    // The scanner takes a custom plan by one word; its VHF/UHF plans by none.
                    if (is_custom_band_plan(plan))
                        return to_scanner.value(n, QStringLiteral("Custom"));
                    if (is_unsent_band_plan(plan)) {
                        if (core::scanner_form(*core::record_field(RecordKind::Site, n),
                                to_scanner.model(), to_scanner.type_code()))
                            note(notes,
                                QStringLiteral("the band plan %1 is left out (no command the "
                                               "scanner documents sends it: the site keeps the "
                                               "scanner's own plan)")
                                    .arg(quoted(plan)));
                        return QString();
                    }
                    return std::nullopt;
                default:
                    return std::nullopt;
                }
            }),
        [&](int place) { return core::field_of(line, place); });
}

QString site_frequency_fields(
    const QString &line, const QString &system_type, const UploadTarget &target, SentNotes *notes)
{
    const QString frequency =
        sent_frequency(core::field_of(line, 2), QStringLiteral("Frequency"), notes);
    if (frequency.isEmpty())
        return QString();
    const Converter to_scanner(RecordKind::SiteFrequency, line, target, system_type, notes);
    // The code field of the P2 models: a DMR site's colour code itself, an NXDN site's RAN or
    // area as its code; search where the record holds none.
    const auto code = [&]() -> QString {
        QString code = QStringLiteral("SRCH");
        if (system_type == QLatin1String("Mototrbo") || system_type == QLatin1String("DMR")
            || system_type == QLatin1String("DMR One Freq Trunk")) {
            const QString colour = core::trim_blanks(core::field_of(line, 8));
            const core::NumberReading<int> number =
                core::read_digital_code(colour, core::DigitalCode::ColourCode);
            if (number)
                code = QString::number(*number);
            else if (!colour.isEmpty() && !core::is_word(colour, "Search", true)
                && !core::is_word(colour, "SRCH", true)) {
                note(notes,
                    left_out(
                        QStringLiteral("ColorCode"), colour, QStringLiteral("SRCH or 0 to 15")));
                code.clear();
            }
        } else if (system_type == QLatin1String("NXDN")
            || system_type == QLatin1String("NXDN One Freq Trunk")) {
            const QString ran = core::field_of(line, 9);
            if (ran.contains(QLatin1String("RAN="))) {
                const core::NumberReading<int> number = core::read_digital_code(
                    QString(ran).remove(QLatin1String("RAN=")), core::DigitalCode::Ran);
                if (number)
                    code =
                        QString::number(core::scanner_tone_code(core::DigitalCode::Ran, *number));
                else {
                    note(notes,
                        left_out(QStringLiteral("RAN"), ran, QStringLiteral("RAN=0 to RAN=63")));
                    code.clear();
                }
            } else if (ran == QLatin1String("Area=1"))
                code = QStringLiteral("12289");
            else if (ran == QLatin1String("Area=0"))
                code = QStringLiteral("12288");
        }
        return code;
    };
    return sent_line(RecordKind::SiteFrequency, "TFQ", to_scanner.model(),
        by_table(to_scanner, line, true, [&](int n) -> std::optional<QString> {
            if (n == 2)
                return frequency;
            if (n == 8)
                return to_scanner.model().p2 ? code() : QString();
            return std::nullopt;
        }));
}

QString band_plan_step_code(const QString &step)
{
    if (core::trim_blanks(step).isEmpty())
        return QStringLiteral("2500");
    const core::NumberReading<int> hundredths = core::read_band_plan_step(step);
    return hundredths ? QString::number(*hundredths) : QString();
}

BandPlanFields band_plan_fields(const QString &line)
{
    // Every value the scanner would not take is named.
    QStringList refusals;
    const auto refuse = [&refusals](const QString &reason) { refusals << reason; };
    // A limit of an unused row is empty or zero and goes out empty.
    const auto limit = [&](const QString &mhz, const QString &what) -> QString {
        const core::NumberReading<double> value =
            core::read_decimal(mhz, {.comma_point = false, .exponent = false});
        if (value.fault == core::NumberFault::Empty || (value && *value == 0))
            return {};
        const QString digits = frequency_digits(mhz);
        if (digits.isEmpty())
            refuse(frequency_refusal(what, mhz));
        return digits;
    };
    // Each row's fields go to the places the table of record fields gives them.
    const QString fields =
        sent_line(RecordKind::BandPlan, "MCP", {}, [&](const core::RecordField &entry) -> QString {
            const QString value = core::field_of(line, entry.field);
            const int row = (entry.field - model::band_plan_field::first_row) / 4 + 1;
            const QString range = QStringLiteral(" of range %1").arg(row);
            switch ((entry.field - model::band_plan_field::first_row) % 4) {
            case 0:
                return limit(value, QStringLiteral("the lower frequency") + range);
            case 1:
                return limit(value, QStringLiteral("the upper frequency") + range);
            case 2: {
                const QString code = band_plan_step_code(value);
                if (code.isEmpty())
                    refuse(QStringLiteral(
                        "range %1 has a step of %2 kHz, which the scanner does not take")
                               .arg(row)
                               .arg(value));
                return code;
            }
            default:
                break;
            }
            // The offset is a channel number, which the scanner takes from -1023 to 1023 as it
            // stands.
            if (core::trim_blanks(value).isEmpty())
                return QStringLiteral("0");
            const core::NumberReading<qint64> channel = core::read_band_plan_offset(value);
            if (!channel) {
                refuse(core::number_fault_message(QStringLiteral("the offset") + range, value,
                    channel.fault, core::band_plan_offset_limits()));
                return QStringLiteral("0");
            }
            return QString::number(*channel);
        });
    BandPlanFields result;
    result.refused = refusals.join(QLatin1Char(' '));
    result.fields = refusals.isEmpty() ? fields : QString();
    return result;
}

BandPlanFields p25_plan_fields(const QStringList &p25_plan)
{
    const model::P25PlanForm form = model::p25_plan_form(p25_plan);
    return {form.values, form.refusals.join(QLatin1Char(' '))};
}

QString group_fields(const QString &line, const UploadTarget &target, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::Group, line, target, QString(), notes);
    const SentLocation location = sent_location(core::field_of(line, 5), core::field_of(line, 6),
        core::field_of(line, 7), core::field_of(line, 8), notes);
    return sent_line(RecordKind::Group, "GIN", to_scanner.model(),
        by_table(to_scanner, line, false, [&](int n) -> std::optional<QString> {
            switch (n) {
            case 2:
                return core::field_of(line, n);
            case 5:
                return location.latitude;
            case 6:
                return location.longitude;
            case 7:
                return location.range;
            case 8:
                return location.gps;
            default:
                return std::nullopt;
            }
        }));
}

bool is_custom_band_plan(const QString &plan)
{
    const QString word = core::trim_blanks(plan);
    return core::is_word(word, "Custom", true) || core::is_word(word, "M82C", true);
}

bool is_unsent_band_plan(const QString &plan)
{
    const QString word = core::trim_blanks(plan);
    return core::is_word(word, "MV2", true) || core::is_word(word, "MU2", true);
}

QString quick_group_fields(const QString &line)
{
    return core::field_of(line, 2);
}

QString system_keys_command(const QString &flags)
{
    QString command = QStringLiteral("QSL");
    for (int i = 0; i < 10; ++i)
        command += QLatin1Char(',') + flags.mid(10 * i, 10);
    return command;
}

} // namespace scanner
