#include "core/scanner_field_forms.h"

#include <algorithm>

namespace core {

namespace {

bool digits_only(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

using Form = std::pair<std::function<bool(const QString &)>, QString>;

Form whole(int low, int high)
{
    return {[=](const QString &t) { return is_scanner_whole_number(t, low, high); },
        QStringLiteral("%1 to %2").arg(low).arg(high)};
}

Form on_off()
{
    return whole(0, 1);
}

Form one_of(const QStringList &words, const QString &text = {})
{
    QString said = text;
    if (said.isEmpty()) {
        said = words.mid(0, words.size() - 1).join(QStringLiteral(", "));
        said += (words.size() > 1 ? QStringLiteral(" or ") : QString()) + words.back();
    }
    return {[=](const QString &t) { return words.contains(t); }, said};
}

Form key(int high)
{
    return {[=](const QString &t) {
                return t == QLatin1String(".") || is_scanner_whole_number(t, 0, high);
            },
        QStringLiteral("none or 0 to %1").arg(high)};
}

Form number_tag()
{
    return {[](const QString &t) {
                return t == QLatin1String("NONE") || is_scanner_whole_number(t, 0, 999);
            },
        QStringLiteral("none or 0 to 999")};
}

Form position(int digits, const char *hemispheres)
{
    const QString letters = QString::fromLatin1(hemispheres);
    return {[=](const QString &t) {
                return t.size() == digits + 1 && digits_only(t.left(digits))
                    && letters.contains(t.back());
            },
        QStringLiteral("%1 digits and %2 or %3").arg(digits).arg(letters.at(0), letters.at(1))};
}

Form range()
{
    return {[](const QString &t) { return is_scanner_whole_number(t, 1, 250); },
        QStringLiteral("1 to 250, doubled")};
}

Form frequency()
{
    return {[](const QString &t) { return t.size() == 8 && digits_only(t); },
        QStringLiteral("eight digits of 100 Hz")};
}

Form nac(bool p2)
{
    return {[=](const QString &t) {
                if (t == QLatin1String("SRCH") || is_scanner_hexadecimal(t, 3, 0, 0xFFF))
                    return true;
                // The P2 models take a digital code there: colour code, RAN or IDAS area.
                return p2 && t.size() == 4
                    && (is_scanner_hexadecimal(t, 4, 0x1000, 0x100F)
                        || is_scanner_hexadecimal(t, 4, 0x2000, 0x203F)
                        || is_scanner_hexadecimal(t, 4, 0x3000, 0x3001));
            },
        QStringLiteral("SRCH or a hexadecimal NAC 0 to FFF")};
}

Form colours(bool p2)
{
    return one_of(p2 ? QStringList {QStringLiteral("OFF"), QStringLiteral("RED")}
                     : QStringList {QStringLiteral("OFF"), QStringLiteral("BLUE"),
                         QStringLiteral("RED"), QStringLiteral("MAGENTA"), QStringLiteral("GREEN"),
                         QStringLiteral("CYAN"), QStringLiteral("YELLOW"), QStringLiteral("WHITE")},
        p2 ? QStringLiteral("OFF, RED")
           : QStringLiteral("OFF, BLUE, RED, MAGENTA, GREEN, CYAN, YELLOW, WHITE"));
}

// A CTCSS or DCS code: 0 none, 64 to 113 CTCSS, 127 search, 128 up to 231 DCS (239 on the P2
// models).
Form tone_code(bool p2)
{
    const int last = p2 ? 239 : 231;
    return {[=](const QString &t) {
                return is_scanner_whole_number(t, 0, 0) || is_scanner_whole_number(t, 64, 113)
                    || is_scanner_whole_number(t, 127, last);
            },
        QStringLiteral("0, 64 to 113 or 127 to %1").arg(last)};
}

Form volume_offset()
{
    return whole(-3, 3);
}

Form modes(bool site)
{
    return site ? one_of({QStringLiteral("AUTO"), QStringLiteral("FM"), QStringLiteral("NFM")})
                : one_of({QStringLiteral("AUTO"), QStringLiteral("AM"), QStringLiteral("FM"),
                    QStringLiteral("NFM"), QStringLiteral("WFM"), QStringLiteral("FMB")});
}

Form delay_times()
{
    return one_of({QStringLiteral("-10"), QStringLiteral("-5"), QStringLiteral("-2"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
        QStringLiteral("10"), QStringLiteral("30")});
}

// The custom fleet map: one size code 0 to E per block, eight blocks.
Form fleet_blocks()
{
    return {[](const QString &t) {
                return t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) {
                    return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                        || (c >= QLatin1Char('A') && c <= QLatin1Char('E'));
                });
            },
        QStringLiteral("eight size codes 0 to E")};
}

// The code field of a P2 model's site frequency: search, or the code as a decimal number.
Form site_frequency_code()
{
    return {[](const QString &t) {
                return t == QLatin1String("SRCH") || is_scanner_whole_number(t, 0, 65535);
            },
        QStringLiteral("SRCH or a code")};
}

ScannerFieldForm field(int number, const QString &what, const Form &form, QStringList types = {},
    bool required = false)
{
    return {number, what, form.first, form.second, std::move(types), required};
}

ScannerFieldForm field(
    int number, const char *what, const Form &form, QStringList types = {}, bool required = false)
{
    return field(number, QLatin1String(what), form, std::move(types), required);
}

// The Motorola rows of "MCP" and "MBP": six of lower and upper limit (empty in an unused row),
// step code and offset.
ScannerCommandForm band_rows_form()
{
    ScannerCommandForm form {{26}, {}};
    for (int r = 0; r < 6; ++r) {
        const QString row = QStringLiteral(" of range %1").arg(r + 1);
        form.fields.push_back(field(4 * r + 2, QStringLiteral("lower limit") + row, frequency()));
        form.fields.push_back(field(4 * r + 3, QStringLiteral("upper limit") + row, frequency()));
        form.fields.push_back(field(4 * r + 4, QStringLiteral("step") + row,
            {[](const QString &t) { return is_scanner_whole_number(t, 1, 10000); },
                QStringLiteral("a step code")},
            {}, true));
        form.fields.push_back(
            field(4 * r + 5, QStringLiteral("offset") + row, whole(-1023, 1023), {}, true));
    }
    return form;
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

// The fields of one system type alone: the scanner answers them blank for the others.
const QStringList motorola = {QStringLiteral("MOT")};

} // namespace

bool is_scanner_whole_number(QStringView text, int low, int high)
{
    // The scanner reads digits only: an optional minus, no blank, no "+", no leading zero beyond
    // a lone "0", and no "-0". Read in place: every field of every record a load reads may ask.
    qsizetype at = !text.isEmpty() && text.front() == QLatin1Char('-') ? 1 : 0;
    const bool minus = at == 1;
    const qsizetype digits = text.size() - at;
    if (digits < 1 || digits > 10 || (digits > 1 && text[at] == QLatin1Char('0')))
        return false;
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    if (minus && value == 0)
        return false;
    if (minus)
        value = -value;
    return value >= low && value <= high;
}

bool is_scanner_hexadecimal(const QString &text, int width, qulonglong low, qulonglong high)
{
    if (text.isEmpty() || text.size() > width
        || !std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                   || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
           }))
        return false;
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    return ok && value >= low && value <= high;
}

bool ScannerFieldForm::belongs_to(const QString &type_code) const
{
    return types.isEmpty() || type_code.isEmpty() || types.contains(type_code);
}

bool ScannerFieldForm::accepts(const QString &text, const QString &type_code) const
{
    if (!belongs_to(type_code))
        return true;
    if (text.isEmpty())
        return !required;
    return takes(text);
}

ScannerCommandForm scanner_command_form(const QString &command, const ScannerModelForm &model)
{
    const Form pattern = whole(0, model.numbered_patterns ? 3 : 2);
    if (command == QLatin1String("SIN"))
        return {{23},
            {field(3, "quick key", key(99)), field(4, "hold time", whole(0, 255)),
                field(5, "lockout", on_off()), field(6, "delay time", delay_times()),
                field(7, "protect", on_off()), field(12, "start-up key", key(9)),
                field(13, "record output", whole(0, 2)), field(19, "number tag", number_tag()),
                field(20, "analog AGC", on_off()), field(21, "digital AGC", on_off()),
                field(22, "P25 wait time", whole(0, 1000))}};
    if (command == QLatin1String("TRN"))
        return {{27},
            {field(2, "ID search", on_off()), field(3, "status bit", on_off()),
                field(4, "end code", whole(0, model.p25 ? 2 : 1), motorola),
                field(5, "AFS format", on_off()), field(8, "alert tone", whole(0, 9)),
                field(9, "alert level", whole(0, 15)),
                field(10, "fleet map", whole(0, 16), motorola),
                field(11, "custom fleet map", fleet_blocks(), motorola),
                field(22, "ID format", on_off()), field(23, "alert colour", colours(false)),
                field(24, "alert pattern", whole(0, 2)), field(25, "P25 NAC", nac(false)),
                field(26, "priority ID scan", on_off())}};
    if (command == QLatin1String("SIF"))
        return {{21},
            {field(3, "quick key", key(99)), field(4, "hold time", whole(0, 255)),
                field(5, "lockout", on_off()), field(6, "modulation", modes(true)),
                field(7, "attenuator", on_off()), field(8, "control channel only", on_off()),
                field(11, "start-up key", key(9)), field(12, "latitude", position(8, "NS")),
                field(13, "longitude", position(9, "EW")), field(14, "range", range()),
                field(15, "GPS enable", on_off()),
                field(18, "EDACS site type",
                    one_of({QStringLiteral("WIDE"), QStringLiteral("NARROW")})),
                field(19, "P25 wait time", whole(0, 1000))}};
    if (command == QLatin1String("TFQ"))
        return {{9, 10},
            {field(2, "frequency", frequency(), {}, true), field(3, "LCN", whole(0, 4094)),
                field(4, "lockout", on_off()), field(6, "number tag", number_tag()),
                field(7, "volume offset", volume_offset()),
                field(9, "code", site_frequency_code())}};
    if (command == QLatin1String("GIN"))
        return {{9},
            {field(3, "quick key", key(9)), field(4, "lockout", on_off()),
                field(5, "latitude", position(8, "NS")), field(6, "longitude", position(9, "EW")),
                field(7, "range", range()), field(8, "GPS enable", on_off())}};
    if (command == QLatin1String("CIN"))
        return {{19},
            {field(3, "frequency", frequency(), {}, true), field(4, "modulation", modes(false)),
                field(5, "tone code", tone_code(model.p2)), field(6, "tone lockout", on_off()),
                field(7, "lockout", on_off()), field(8, "priority", on_off()),
                field(9, "attenuator", on_off()), field(10, "alert tone", whole(0, 9)),
                field(11, "alert level", whole(0, 15)), field(12, "record", on_off()),
                field(13, "audio type", whole(0, 2)), field(14, "NAC", nac(model.p2)),
                field(15, "number tag", number_tag()), field(16, "alert colour", colours(model.p2)),
                field(17, "alert pattern", pattern), field(18, "volume offset", volume_offset())}};
    if (command == QLatin1String("TIN"))
        return {{14, 15},
            {field(3, "talkgroup ID",
                 {[](const QString &t) { return !t.trimmed().isEmpty(); }, QStringLiteral("an ID")},
                 {}, true),
                field(4, "lockout", on_off()), field(5, "priority", on_off()),
                field(6, "alert tone", whole(0, 9)), field(7, "alert level", whole(0, 15)),
                field(8, "record", on_off()), field(9, "audio type", whole(0, 2)),
                field(10, "number tag", number_tag()), field(11, "alert colour", colours(model.p2)),
                field(12, "alert pattern", pattern), field(13, "volume offset", volume_offset()),
                field(14, "time slot",
                    one_of({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("ANY")}))}};
    if (command == QLatin1String("MCP") || command == QLatin1String("MBP"))
        return band_rows_form();
    if (command == QLatin1String("ABP"))
        return p25_pairs_form();
    if (command == QLatin1String("QGL"))
        return {{3},
            {field(2, "group quick keys",
                {[](const QString &t) {
                     return t.size() == 10 && std::all_of(t.begin(), t.end(), [](QChar c) {
                         return c >= QLatin1Char('0') && c <= QLatin1Char('2');
                     });
                 },
                    QStringLiteral("ten digits 0 to 2")},
                {}, true)}};
    return {};
}

} // namespace core
