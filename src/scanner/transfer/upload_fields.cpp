#include "scanner/transfer/upload_fields.h"

#include "core/code_tables.h"
#include "core/fields.h"
#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/talkgroup_ids.h"
#include "core/text_filters.h"
#include "model/records.h"
#include "scanner/transfer/channel_codes.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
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

private:
    RecordKind kind_;
    const QString &line_;
    core::ScannerModelForm model_;
    QString type_;
    SentNotes *notes_;
};

// The scanner's code of the digital code after a prefix ("CC 5" -> 4101), or none when what
// follows is no such code.
std::optional<int> code_after(QString text, const QString &prefix, core::DigitalCode kind)
{
    text.remove(prefix);
    const core::NumberReading<int> number = core::read_digital_code(text, kind);
    return number ? std::optional<int>(core::scanner_tone_code(kind, *number)) : std::nullopt;
}

// A stored position with its digits zero-padded in front; "" (the scanner keeps its own) for a
// text that is no position: more digits than the field, a character that is no digit, a
// hemisphere letter of the other axis.
QString position_field(const QString &text, int digits, const char *hemispheres)
{
    QString position = core::trim_blanks(text);
    QChar hemisphere = QLatin1Char(hemispheres[0]);
    if (!position.isEmpty() && position.back().isLetter()) {
        hemisphere = position.back().toUpper();
        position.chop(1);
    }
    if (hemisphere != QLatin1Char(hemispheres[0]) && hemisphere != QLatin1Char(hemispheres[1]))
        return {};
    if (position.size() > digits)
        return {};
    for (QChar c : position) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    }
    return position.rightJustified(digits, QLatin1Char('0')) + hemisphere;
}

bool no_position(const QString &latitude, const QString &longitude)
{
    return core::leading_number(latitude) == 0 && core::leading_number(longitude) == 0;
}

// Band-plan offsets are channel numbers of either sign below this.
constexpr int band_plan_channels = 1024;

} // namespace

bool UploadTarget::has_p25() const
{
    return model != QLatin1String("BC346XT") && model != QLatin1String("BCT15X")
        && model != QLatin1String("BCT15XT");
}

bool UploadTarget::numbered_alert_patterns() const
{
    return model == QLatin1String("BC346XT") || model == QLatin1String("BCT15X");
}

bool UploadTarget::two_alert_colours() const
{
    return model == QLatin1String("BCD996P2") || model == QLatin1String("BCD325P2");
}

core::ScannerModelForm UploadTarget::form() const
{
    return core::scanner_model_form(model, p2_model);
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

QString range_field(const QString &field)
{
    return core::scanner_range_field(field);
}

QString latitude_field(const QString &field)
{
    return position_field(field, 8, "NS");
}

QString longitude_field(const QString &field)
{
    return position_field(field, 9, "WE");
}

QString alert_pattern(const QString &word, const UploadTarget &target)
{
    return Converter(RecordKind::Channel, QString(), target, QString(), nullptr).value(10, word);
}

QString channel_upload_fields(const QString &line, const UploadTarget &target, SentNotes *notes)
{
    const QString frequency = frequency_digits(field(line, 1));
    if (frequency.isEmpty())
        return QString();

    // Tone, digital code and audio type are decided together, each into its own field.
    const ChannelCodes::Fields codes =
        ChannelCodes::from_cells(field(line, 4), field(line, 13), field(line, 14), target.p2_model)
            .fields(target.p2_model);

    const Converter to_scanner(RecordKind::Channel, line, target, QString(), notes);
    return QStringList {
        field(line, 2),
        frequency,
        to_scanner(7),
        codes.tone,
        to_scanner(5),
        to_scanner(3),
        to_scanner(8),
        to_scanner(6),
        to_scanner(11),
        to_scanner(12),
        to_scanner(17),
        codes.audio,
        codes.nac,
        to_scanner(15),
        to_scanner(9),
        to_scanner(10),
        to_scanner(16),
    }
        .join(QLatin1Char(','));
}

QString talkgroup_upload_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const QString id = core::talkgroup_id_field(field(line, 1));
    // An ID of blanks only is no ID: the scanner would get an empty one.
    if (id.isEmpty())
        return QString();

    const Converter to_scanner(RecordKind::Talkgroup, line, target, system_type, notes);
    QStringList out {
        field(line, 2),
        id,
        to_scanner(3),
        to_scanner(4),
        to_scanner(7),
        to_scanner(8),
        to_scanner(12),
        to_scanner(9),
        to_scanner(10),
        to_scanner(5),
        to_scanner(6),
        to_scanner(11),
    };
    // The P2 models carry a time slot field for every type; it is blank where the type has none.
    if (target.p2_model)
        out << to_scanner(13);
    return out.join(QLatin1Char(','));
}

QString system_fields(const QString &line, const UploadTarget &target, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::System, line, target, core::field_of(line, 1), notes);
    QStringList out;
    for (int i = 2; i <= 22; ++i) {
        QString value = core::field_of(line, i);
        // An empty field keeps the slot's own value. The systems the program makes itself hold
        // a placeholder ("r") in the protect, record and reserved fields: they go out as the
        // editors write them, to fields the scanner keeps to itself.
        const bool filled = !value.isEmpty();
        if (i == 7 && filled)
            value = value == QLatin1String("1") ? value : QStringLiteral("0");
        else if (i == 13 && filled) {
            if (value == QLatin1String("Marked"))
                value = QStringLiteral("1");
            else if (value == QLatin1String("All On"))
                value = QStringLiteral("2");
            else if (!is_code(value, 0, 2))
                value = QStringLiteral("0");
        } else if (((i >= 8 && i <= 11) || (i >= 14 && i <= 18)) && filled)
            value = QStringLiteral("rsv");
        else if (i != 2)
            value = to_scanner.value(i, value);
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString trunk_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::Trunk, line, target, system_type, notes);
    QStringList out;
    for (int i = 2; i <= 26; ++i) {
        QString value = core::field_of(line, i);
        if (i == 25) {
            // The NAC goes out in the scanner's hexadecimal form, upper case, SRCH as it is.
            value = core::trim_blanks(value);
            bool ok = false;
            const int nac = value.toInt(&ok, 16);
            if (ok && nac >= 0 && nac <= 0xFFF)
                value = QString::number(nac, 16).toUpper();
            else if (value != QLatin1String("SRCH")) {
                if (notes && !value.isEmpty())
                    *notes << QStringLiteral("the P25 NAC \"%1\" is left out (the scanner takes "
                                             "SRCH or a hexadecimal NAC 0 to FFF)")
                                  .arg(value);
                value.clear();
            }
            // A model without P25 has no NAC.
            value = to_scanner.value(i, value);
        } else {
            value = to_scanner.value(i, value);
        }
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString site_fields(
    const QString &line, const UploadTarget &target, const QString &system_type, SentNotes *notes)
{
    const Converter to_scanner(RecordKind::Site, line, target, system_type, notes);
    const QString latitude = core::field_of(line, 12);
    const QString longitude = core::field_of(line, 13);
    QStringList out;
    for (int i = 2; i <= 20; ++i) {
        QString value = core::field_of(line, i);
        switch (i) {
        case 2:
        case 16:
        case 20:
            break;
        case 12:
            value = latitude_field(value);
            break;
        case 13:
            value = longitude_field(value);
            break;
        case 14:
            value = range_field(value);
            break;
        case 15:
            if (no_position(latitude, longitude))
                value = QStringLiteral("0");
            break;
        default:
            value = to_scanner.value(i, value);
            break;
        }
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString site_frequency_fields(
    const QString &line, const QString &system_type, const UploadTarget &target, SentNotes *notes)
{
    const QString frequency = frequency_digits(core::field_of(line, 2));
    if (frequency.isEmpty())
        return QString();
    const Converter to_scanner(RecordKind::SiteFrequency, line, target, system_type, notes);
    const QString out = QStringList {frequency, to_scanner(3), to_scanner(4), QString(),
        to_scanner(6), to_scanner(7), QString()}
                            .join(QLatin1Char(','));
    if (!target.p2_model)
        return out;
    QString code = QStringLiteral("SRCH");
    if (system_type == QLatin1String("Mototrbo") || system_type == QLatin1String("DMR")
        || system_type == QLatin1String("DMR One Freq Trunk")) {
        // The P2 models take the colour code itself.
        const core::NumberReading<int> colour =
            core::read_digital_code(core::field_of(line, 8), core::DigitalCode::ColourCode);
        if (colour)
            code = QString::number(*colour);
    } else if (system_type == QLatin1String("NXDN")
        || system_type == QLatin1String("NXDN One Freq Trunk")) {
        const QString ran = core::field_of(line, 9);
        if (ran.contains(QLatin1String("RAN="))) {
            if (const auto ran_code =
                    code_after(ran, QStringLiteral("RAN="), core::DigitalCode::Ran))
                code = QString::number(*ran_code);
        } else if (ran == QLatin1String("Area=1"))
            code = QStringLiteral("12289");
        else if (ran == QLatin1String("Area=0"))
            code = QStringLiteral("12288");
    }
    return out + QLatin1Char(',') + code;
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
    BandPlanFields result;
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
    QStringList out;
    for (int r = 0; r < 6; ++r) {
        const QString range = QStringLiteral(" of range %1").arg(r + 1);
        const QString lower =
            limit(core::field_of(line, 4 * r + 2), QStringLiteral("the lower frequency") + range);
        const QString upper =
            limit(core::field_of(line, 4 * r + 3), QStringLiteral("the upper frequency") + range);
        const QString step = core::field_of(line, 4 * r + 4);
        const QString code = band_plan_step_code(step);
        if (code.isEmpty())
            refuse(QStringLiteral("range %1 has a step of %2 kHz, which the scanner does not take")
                       .arg(r + 1)
                       .arg(step));
        // The offset is a channel number; from 760 on the scanner takes it as 0.
        const QString offset_text = core::field_of(line, 4 * r + 5);
        QString offset = QStringLiteral("0");
        if (!core::trim_blanks(offset_text).isEmpty()) {
            const core::NumberReading<qint64> channel =
                core::read_whole_number(offset_text, -band_plan_channels, band_plan_channels);
            if (!channel)
                refuse(core::number_fault_message(QStringLiteral("the offset") + range, offset_text,
                    channel.fault,
                    core::whole_number_limits(-band_plan_channels, band_plan_channels)));
            else if (*channel < 760)
                offset = QString::number(*channel);
        }
        out << lower << upper << code << offset;
    }
    result.refused = refusals.join(QLatin1Char(' '));
    result.fields = refusals.isEmpty() ? out.join(QLatin1Char(',')) : QString();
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
    const QString latitude = core::field_of(line, 5);
    const QString longitude = core::field_of(line, 6);
    return QStringList {core::field_of(line, 2), to_scanner(3), to_scanner(4),
        latitude_field(latitude), longitude_field(longitude), range_field(core::field_of(line, 7)),
        no_position(latitude, longitude) ? QStringLiteral("0") : core::field_of(line, 8)}
        .join(QLatin1Char(','));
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
