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

// On/off fields: the editors' "On", or the "1" a read keeps where it has no word for the code.
QString on_off(const QString &word)
{
    return word == QLatin1String("On") || word == QLatin1String("1") ? QStringLiteral("1")
                                                                     : QStringLiteral("0");
}

QString priority(const QString &word)
{
    return word == QLatin1String("Pri") || word == QLatin1String("PRI") ? QStringLiteral("1")
                                                                        : on_off(word);
}

// A code the scanner gives for a field, kept as the read stored it: a whole number low..high.
bool is_code(const QString &text, int low, int high)
{
    const core::NumberReading<qint64> value = core::read_whole_number(text, low, high);
    return value && text == QString::number(*value);
}

QString true_false(const QString &word)
{
    if (word == QLatin1String("True"))
        return QStringLiteral("1");
    if (word == QLatin1String("False"))
        return QStringLiteral("0");
    return word;
}

// Alert tone and level of channels and talkgroups: no tone and automatic level are 0.
QString alert_tone(const QString &word)
{
    return word.isEmpty() || word == QLatin1String("Off") ? QStringLiteral("0") : word;
}

QString alert_level(const QString &word)
{
    return word.isEmpty() || word == QLatin1String("Auto") || word == QLatin1String("AUTO")
        ? QStringLiteral("0")
        : word;
}

// A number tag: the whole number 0..999 the cell holds (a fraction cut, as the cells keep it);
// none for an empty cell and for one without such a number.
QString number_tag(const QString &word)
{
    const core::NumberReading<double> tag = core::read_leading_number(word);
    if (!tag || *tag < 0 || *tag >= 1000)
        return QStringLiteral("NONE");
    return QString::number(qint64(*tag));
}

QString audio_type(const QString &word)
{
    if (word == QLatin1String("Analog"))
        return QStringLiteral("1");
    if (word == QLatin1String("Digital"))
        return QStringLiteral("2");
    return QStringLiteral("0");
}

QString volume_offset(const QString &word)
{
    return word.isEmpty() ? QStringLiteral("0") : word;
}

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

QString protocol_type_code(const QString &type_text)
{
    static const std::pair<const char *, const char *> codes[] = {
        {"Conventional", "CNV"},
        {"Motorola", "MOT"},
        {"Edacs Narrow/Wide", "EDC"},
        {"Edacs Scat", "EDS"},
        {"LTR", "LTR"},
        {"P25 Standard", "P25S"},
        {"P25 One Freq Trunk", "P25F"},
        {"NXDN One Freq Trunk", "NOFT"},
        {"Mototrbo", "TRBO"},
        {"DMR", "DMR"},
        {"DMR One Freq Trunk", "DMR"},
        {"NXDN", "NXDN"},
    };
    for (const auto &[text, code] : codes) {
        if (type_text == QLatin1String(text))
            return QString::fromLatin1(code);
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

QString alert_colour(const QString &word, const UploadTarget &target)
{
    const QString colour = word.isEmpty() ? QStringLiteral("OFF") : word.toUpper();
    if (target.two_alert_colours() && colour != QLatin1String("RED"))
        return QStringLiteral("OFF");
    return colour;
}

QString alert_pattern(const QString &word, const UploadTarget &target)
{
    static const char *const words[] = {"On", "Slow", "Fast"};
    const bool numbered = target.numbered_alert_patterns();
    for (int i = 0; i < 3; ++i) {
        if (word == QLatin1String(words[i]))
            return QString::number(numbered ? i + 1 : i);
    }
    // The code itself, as a read keeps it where it has no word (the trunk settings' pattern).
    if (is_code(word, 0, numbered ? 3 : 2))
        return word;
    if (numbered)
        return word == QLatin1String("Off") ? QStringLiteral("0") : QStringLiteral("1");
    return QStringLiteral("0");
}

QString channel_upload_fields(const QString &line, const UploadTarget &target)
{
    const QString frequency = frequency_digits(field(line, 1));
    if (frequency.isEmpty())
        return QString();

    // Tone, digital code and audio type are decided together, each into its own field.
    const ChannelCodes::Fields codes =
        ChannelCodes::from_cells(field(line, 4), field(line, 13), field(line, 14), target.p2_model)
            .fields(target.p2_model);

    const QString mode = field(line, 7);
    return QStringList {
        field(line, 2),
        frequency,
        // The scanner takes its modes in upper case; the cells take them in any case.
        mode.isEmpty() ? QStringLiteral("AUTO") : core::trim_blanks(mode).toUpper(),
        codes.tone,
        on_off(field(line, 5)),
        on_off(field(line, 3)),
        priority(field(line, 8)),
        on_off(field(line, 6)),
        alert_tone(field(line, 11)),
        alert_level(field(line, 12)),
        on_off(field(line, 17)),
        codes.audio,
        codes.nac,
        number_tag(field(line, 15)),
        alert_colour(field(line, 9), target),
        alert_pattern(field(line, 10), target),
        volume_offset(field(line, 16)),
    }
        .join(QLatin1Char(','));
}

QString talkgroup_upload_fields(const QString &line, const UploadTarget &target)
{
    const QString id = core::talkgroup_id_field(field(line, 1));
    // An ID of blanks only is no ID: the scanner would get an empty one.
    if (id.isEmpty())
        return QString();

    QStringList out {
        field(line, 2),
        id,
        on_off(field(line, 3)),
        priority(field(line, 4)),
        alert_tone(field(line, 7)),
        alert_level(field(line, 8)),
        on_off(field(line, 12)),
        audio_type(field(line, 9)),
        number_tag(field(line, 10)),
        alert_colour(field(line, 5), target),
        alert_pattern(field(line, 6), target),
        volume_offset(field(line, 11)),
    };
    if (target.p2_model) {
        const QString slot = field(line, 13);
        out << (slot == QLatin1String("1") || slot == QLatin1String("2") ? slot
                                                                         : QStringLiteral("ANY"));
    }
    return out.join(QLatin1Char(','));
}

QString system_fields(const QString &line)
{
    QStringList out;
    for (int i = 2; i <= 22; ++i) {
        QString value = core::field_of(line, i);
        // An empty field keeps the slot's own value. The systems the program makes itself hold
        // a placeholder ("r") in the protect, record and reserved fields: they go out as the
        // editors write them.
        const bool filled = !value.isEmpty();
        if (i == 3 || i == 12)
            value = key_field(value);
        else if (i == 7 && filled)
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
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString trunk_fields(const QString &line, const UploadTarget &target)
{
    QStringList out;
    for (int i = 2; i <= 26; ++i) {
        QString value = core::field_of(line, i);
        switch (i) {
        case 2:
        case 3:
        case 5:
        case 22:
        case 26:
            value = true_false(value);
            break;
        case 4:
            if (value == QLatin1String("Ignore"))
                value = QStringLiteral("0");
            else if (value == QLatin1String("Analog"))
                value = QStringLiteral("1");
            else if (value == QLatin1String("Analog and Digital") || value == QLatin1String("2"))
                value = target.has_p25() ? QStringLiteral("2") : QStringLiteral("1");
            break;
        case 8:
            if (value == QLatin1String("Off"))
                value = QStringLiteral("0");
            break;
        case 9:
            value = alert_level(value);
            break;
        case 10:
            if (value == QLatin1String("Custom"))
                value = QStringLiteral("16");
            else if (value.startsWith(QLatin1String("E1P"))) {
                bool ok = false;
                const int n = value.mid(3).toInt(&ok);
                if (ok && n >= 1 && n <= 16)
                    value = QString::number(n - 1);
            }
            break;
        case 23:
            value = alert_colour(value == QLatin1String("Off") ? QString() : value, target);
            break;
        case 24:
            value = alert_pattern(value, UploadTarget {});
            break;
        case 25: {
            bool ok = false;
            const int nac = core::trim_blanks(value).toInt(&ok, 16);
            value = ok && nac >= 0 && nac <= 0xFFF ? QString::number(nac, 16).toUpper() : QString();
            break;
        }
        default:
            break;
        }
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString site_fields(const QString &line)
{
    const QString latitude = core::field_of(line, 12);
    const QString longitude = core::field_of(line, 13);
    QStringList out;
    for (int i = 2; i <= 20; ++i) {
        QString value = core::field_of(line, i);
        switch (i) {
        case 3:
        case 11:
            value = key_field(value);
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
        case 17:
            if (value == QLatin1String("800/900 Standard"))
                value = QStringLiteral("STD");
            else if (value == QLatin1String("800 Splinter"))
                value = QStringLiteral("SPL");
            else if (value == QLatin1String("Custom"))
                value = QStringLiteral("CUSTOM");
            break;
        case 18:
            if (value == QLatin1String("Wide(standard)"))
                value = QStringLiteral("WIDE");
            else if (value == QLatin1String("Narrow"))
                value = QStringLiteral("NARROW");
            break;
        default:
            break;
        }
        out << value;
    }
    return out.join(QLatin1Char(','));
}

QString site_frequency_fields(
    const QString &line, const QString &system_type, const UploadTarget &target)
{
    const QString frequency = frequency_digits(core::field_of(line, 2));
    if (frequency.isEmpty())
        return QString();
    QString out = frequency + QLatin1Char(',') + core::field_of(line, 3) + QLatin1Char(',')
        + on_off(core::field_of(line, 4)) + QStringLiteral(",,") + core::field_of(line, 6)
        + QLatin1Char(',') + core::field_of(line, 7) + QLatin1Char(',');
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

QString group_fields(const QString &line)
{
    const QString latitude = core::field_of(line, 5);
    const QString longitude = core::field_of(line, 6);
    return QStringList {core::field_of(line, 2), key_field(core::field_of(line, 3)),
        core::field_of(line, 4), latitude_field(latitude), longitude_field(longitude),
        range_field(core::field_of(line, 7)),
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
