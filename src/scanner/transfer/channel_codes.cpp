#include "scanner/transfer/channel_codes.h"

#include "core/code_tables.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/record_fields.h"

#include "core/text_filters.h"

#include <QStringList>

namespace scanner {

namespace {

// The digital code a text names after its word ("CC 5", "RAN 12", "IDAS 1"). `named` tells
// whether the text names one at all, also when its number is none the scanner has.
std::optional<int> named_digital_code(const QString &text, bool *named)
{
    static const std::pair<const char *, core::DigitalCode> words[] = {
        {"CC ", core::DigitalCode::ColourCode}, {"RAN ", core::DigitalCode::Ran},
        {"IDAS ", core::DigitalCode::IdasArea}};
    std::optional<int> code;
    for (const auto &[word, kind] : words) {
        if (!text.contains(QLatin1String(word)))
            continue;
        *named = true;
        const core::NumberReading<int> number =
            core::read_digital_code(QString(text).remove(QLatin1String(word)), kind);
        if (number)
            code = core::scanner_tone_code(kind, *number);
    }
    return code;
}

// The digital code of a NAC field's hexadecimal value; none for a P25 NAC.
std::optional<int> digital_code_of_nac(const QString &nac)
{
    // An older upload sent the code as "100" and its four hexadecimal digits.
    const QString hex = nac.size() == 7 && nac.startsWith(QLatin1String("100")) ? nac.mid(3) : nac;
    const core::HexNumber number = core::hex_to_number(hex);
    if (number.status != core::HexNumber::Number)
        return std::nullopt;
    const double v = number.value;
    if ((v >= 4096 && v < 6000) || (v >= 8192 && v < 8500) || (v >= 12288 && v < 12299))
        return int(v);
    return std::nullopt;
}

QString digital_text(int code)
{
    const auto text = [code](const char *word, int base) -> QString {
        return QString::fromLatin1(word) + QString::number(code - base);
    };
    if (code >= 12288)
        return text("IDAS ", 12288);
    if (code >= 8192)
        return text("RAN ", 8192);
    return text("CC ", 4096);
}

QString tone_text(int code)
{
    if (code == 127)
        return QStringLiteral("Search");
    // The P2 models' DCS codes past those the table names show as their numbers.
    const QString name = core::tone_name(code);
    return name.isEmpty() ? QString::number(code) : name;
}

} // namespace

ChannelCodes ChannelCodes::from_cells(
    const QString &tone_cell, const QString &audio_cell, const QString &nac_cell, bool p2_model)
{
    ChannelCodes codes;
    codes.tone_cell = tone_cell;
    codes.audio_cell = audio_cell;
    codes.nac_cell = nac_cell;
    const QString t = core::trim_blanks(tone_cell);
    const QStringList &names = core::tone_names();
    for (int c = 64; c <= 231 && c < names.size(); ++c) {
        if ((c <= 113 || c >= 128) && !t.isEmpty() && names.at(c) == t)
            codes.tone = c;
    }
    const bool named = t.contains(QLatin1String("RAN")) || t.contains(QLatin1String("IDAS"))
        || t.contains(QLatin1String("CC"));
    if (p2_model && !named) {
        // These models take a colour code typed as its plain number, and have DCS codes past
        // those the table names, kept by the read as numbers.
        for (int n = 0; n <= 15; ++n) {
            if (t == QString::number(n))
                codes.digital = core::scanner_tone_code(core::DigitalCode::ColourCode, n);
        }
        for (int c = 232; c <= 239; ++c) {
            if (t == QString::number(c))
                codes.tone = c;
        }
    }
    bool named_digital = false;
    if (const auto digital = named_digital_code(t, &named_digital))
        codes.digital = digital;
    codes.unreadable_digital = named_digital && !codes.digital;
    if (core::is_word(t, "Search", true))
        codes.tone = 127;
    // None, Off and an empty cell are no tone; any other text names none the scanner has.
    const bool none =
        t.isEmpty() || core::is_word(t, "None", true) || core::is_word(t, "Off", true);
    codes.unknown_tone = !none && !named_digital && !codes.tone && !codes.digital;

    // P25NAC holds a NAC, or the digital code of a channel whose PL/DPL holds a tone.
    const QString n = core::trim_blanks(nac_cell);
    bool nac_named = false;
    const auto nac_digital = named_digital_code(n, &nac_named);
    if (core::is_word(n, "Search", true) || core::is_word(n, "SRCH", true)) {
        codes.nac = QStringLiteral("SRCH");
    } else if (nac_named) {
        if (!codes.digital) {
            codes.digital = nac_digital;
            codes.digital_from_nac = bool(nac_digital);
            codes.unreadable_digital = !nac_digital;
        }
    } else if (!n.isEmpty()) {
        // A P25 NAC in hexadecimal, in either case and with leading zeros or without; 1000 to
        // 100F is a DMR colour code in the NAC's form.
        const core::HexNumber number = core::hex_to_number(n);
        const bool hex = number.status == core::HexNumber::Number && n.size() <= 4;
        if (hex && number.value <= 0xFFF)
            codes.nac = QString::number(qint64(number.value), 16).toUpper();
        else if (hex && number.value >= 0x1000 && number.value <= 0x100F && !codes.digital) {
            codes.digital = int(number.value);
            codes.digital_from_nac = true;
        } else
            codes.unknown_nac = true;
    }

    // The audio type's words and codes (a read keeps its code where it has no word) are the
    // table's.
    codes.audio =
        core::scanner_value(core::RecordKind::Channel, 13, audio_cell, {}, {}).text.toInt();
    return codes;
}

ChannelCodes ChannelCodes::from_answer(
    QStringView tone_field, QStringView audio_field, const QString &nac_field, bool p2_model)
{
    ChannelCodes codes;
    const double code = core::leading_number(tone_field);
    const int last_dcs = p2_model ? 239 : 231;
    if ((code >= 64 && code <= 113) || (code >= 128 && code <= last_dcs) || code == 127)
        codes.tone = int(code);
    // Any audio type but analog and digital counts as all.
    codes.audio = audio_field == u"1" ? 1 : audio_field == u"2" ? 2 : 0;
    const auto digital = digital_code_of_nac(nac_field);
    if (codes.audio == 2) {
        // Only the P2 models know digital codes; on the others such a field is no NAC either.
        if (digital && p2_model)
            codes.digital = digital;
        else if (!digital)
            codes.nac = nac_field;
    } else if (codes.tone && !digital && nac_field != QLatin1String("SRCH")) {
        // The scanner keeps a NAC under every audio type. Beside a tone it goes back with the
        // audio type as it was; without one the upload takes a NAC for digital audio.
        codes.nac = nac_field;
    }
    return codes;
}

ChannelCodes::Cells ChannelCodes::cells() const
{
    Cells cells;
    cells.audio = audio == 1 ? QStringLiteral("Analog")
        : audio == 2         ? QStringLiteral("Digital")
                             : QStringLiteral("All");
    cells.tone = tone ? tone_text(*tone) : QString();
    cells.nac = nac;
    if (digital) {
        if (cells.tone.isEmpty())
            cells.tone = digital_text(*digital);
        else
            cells.nac = digital_text(*digital);
    }
    return cells;
}

ChannelCodes::Fields ChannelCodes::fields(const core::ScannerModelForm &model) const
{
    Fields fields;
    const auto left_out = [&fields](const char *column, const QString &text, const QString &why) {
        fields.notes << QStringLiteral("the %1 \"%2\" is left out (%3)")
                            .arg(QLatin1String(column), text, why);
    };
    // The P2 models keep a DMR colour code in the NAC field, as the hexadecimal number the read
    // gets back ("1005" for colour code 5); no model takes a RAN or an IDAS area.
    const QString digital_takes = model.p2
        ? QStringLiteral("the scanner takes a DMR colour code CC 0 to CC 15 alone")
        : QStringLiteral("the scanner takes no digital code on this model");
    bool digital_sent = false;
    if (digital) {
        if (model.p2 && *digital >= 0x1000 && *digital <= 0x100F) {
            fields.nac = QString::number(*digital, 16).toUpper();
            digital_sent = true;
        } else {
            left_out(digital_from_nac ? "P25NAC" : "PL/DPL",
                digital_from_nac ? nac_cell : tone_cell, digital_takes);
        }
    } else if (unreadable_digital) {
        const bool in_tone = tone_cell.contains(QLatin1String("CC "))
            || tone_cell.contains(QLatin1String("RAN "))
            || tone_cell.contains(QLatin1String("IDAS "));
        left_out(in_tone ? "PL/DPL" : "P25NAC", in_tone ? tone_cell : nac_cell, digital_takes);
    }
    const int last_dcs = model.p2 ? 239 : 231;
    if (tone && *tone <= last_dcs)
        fields.tone = QString::number(*tone);
    else if (tone || unknown_tone)
        left_out("PL/DPL", tone_cell,
            QStringLiteral("the scanner takes a CTCSS tone, a DCS code, Search or none"));

    // The audio type the channel holds; a NAC without a tone, or a digital code, asks for
    // digital audio. The models without P25 keep neither audio type nor NAC: the scanner answers
    // them blank.
    if (!model.p25)
        return fields;
    if (!digital_sent)
        fields.nac = nac;
    if (unknown_nac)
        left_out("P25NAC", nac_cell,
            QStringLiteral("the scanner takes SRCH or a hexadecimal NAC 0 to FFF")
                + (model.p2 ? QStringLiteral(", or a DMR colour code 1000 to 100F") : QString()));
    const core::SentValue sent_audio =
        core::scanner_value(core::RecordKind::Channel, 13, audio_cell, model, {});
    if (!sent_audio.note.isEmpty())
        fields.notes << sent_audio.note;
    fields.audio = sent_audio.text;
    if (digital_sent || (!tone && !fields.nac.isEmpty()))
        fields.audio = QStringLiteral("2");
    return fields;
}

QString digital_code_text(const QString &nac)
{
    const auto code = digital_code_of_nac(nac);
    return code ? digital_text(*code) : QString();
}

} // namespace scanner
