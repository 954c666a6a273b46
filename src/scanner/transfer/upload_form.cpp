#include "scanner/transfer/upload_form.h"

#include "model/field_text.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace scanner {

namespace {

bool whole_number(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // The scanner reads digits only: no blank, no "+", no leading zero beyond a lone "0".
    return ok && value >= low && value <= high && text == QString::number(value);
}

bool digits_only(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// A value of upper-case hexadecimal digits, at most `width` of them, within low..high.
bool hexadecimal(const QString &text, int width, qulonglong low, qulonglong high)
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

// One field's form: whether the scanner takes the text, and how a message names what it takes.
struct Form
{
    std::function<bool(const QString &)> takes;
    QString takes_text;
};

Form whole(int low, int high, bool empty_too = true)
{
    return {
        [=](const QString &t) { return (empty_too && t.isEmpty()) || whole_number(t, low, high); },
        QStringLiteral("%1 to %2").arg(low).arg(high)};
}

Form one_of(const QStringList &words)
{
    return {[=](const QString &t) { return words.contains(t); }, words.join(QStringLiteral(", "))};
}

Form key(int high)
{
    return {[=](const QString &t) {
                return t.isEmpty() || t == QLatin1String(".") || whole_number(t, 0, high);
            },
        QStringLiteral("none or 0 to %1").arg(high)};
}

Form number_tag(bool empty_too = true)
{
    return {[=](const QString &t) {
                return (empty_too && t.isEmpty()) || t == QLatin1String("NONE")
                    || whole_number(t, 0, 999);
            },
        QStringLiteral("none or 0 to 999")};
}

Form position(int digits, const char *hemispheres)
{
    const QString letters = QString::fromLatin1(hemispheres);
    return {[=](const QString &t) {
                return t.isEmpty()
                    || (t.size() == digits + 1 && digits_only(t.left(digits))
                        && letters.contains(t.back()));
            },
        QStringLiteral("%1 digits and %2 or %3").arg(digits).arg(letters.at(0), letters.at(1))};
}

Form range()
{
    return {[](const QString &t) { return t.isEmpty() || whole_number(t, 1, 250); },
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
                if (t.isEmpty() || t == QLatin1String("SRCH") || hexadecimal(t, 3, 0, 0xFFF))
                    return true;
                // The P2 models take a digital code there: colour code, RAN or IDAS area.
                return p2 && t.size() == 4
                    && (hexadecimal(t, 4, 0x1000, 0x100F) || hexadecimal(t, 4, 0x2000, 0x203F)
                        || hexadecimal(t, 4, 0x3000, 0x3001));
            },
        QStringLiteral("SRCH or a hexadecimal NAC 0 to FFF")};
}

Form colours(bool p2)
{
    return one_of(p2
            ? QStringList {QStringLiteral("OFF"), QStringLiteral("RED")}
            : QStringList {QStringLiteral("OFF"), QStringLiteral("BLUE"), QStringLiteral("RED"),
                QStringLiteral("MAGENTA"), QStringLiteral("GREEN"), QStringLiteral("CYAN"),
                QStringLiteral("YELLOW"), QStringLiteral("WHITE")});
}

// A field of a command: its number after the command's name (1 is the index) and its form.
struct Field
{
    int number;
    const char *what;
    Form form;
};

struct CommandForm
{
    std::vector<int> field_counts; // the counts of fields (the name included) the scanner takes
    std::vector<Field> fields;
};

CommandForm command_form(const QString &command, const UploadModelForm &model)
{
    const Form on_off = whole(0, 1);
    const Form pattern = whole(0, model.numbered_patterns ? 3 : 2, false);
    if (command == QLatin1String("SIN"))
        return {{23},
            {{3, "quick key", key(99)}, {4, "hold time", whole(0, 255)}, {5, "lockout", on_off},
                {6, "delay time",
                    {[](const QString &t) {
                         return t.isEmpty()
                             || QStringList {QStringLiteral("-10"), QStringLiteral("-5"),
                                 QStringLiteral("-2"), QStringLiteral("0"), QStringLiteral("1"),
                                 QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("10"),
                                 QStringLiteral("30")}
                                    .contains(t);
                     },
                        QStringLiteral("-10, -5, -2, 0, 1, 2, 5, 10 or 30")}},
                {7, "protect", on_off}, {12, "start-up key", key(9)},
                {13, "record output", whole(0, 2)}, {19, "number tag", number_tag()},
                {20, "analog AGC", on_off}, {21, "digital AGC", on_off},
                {22, "P25 wait time", whole(0, 1000)}}};
    if (command == QLatin1String("TRN"))
        return {{27},
            {{4, "end code", whole(0, model.p25 ? 2 : 1, false)},
                {8, "alert tone", whole(0, 9, false)}, {9, "alert level", whole(0, 15, false)},
                {10, "fleet map", whole(0, 16, false)}, {23, "alert colour", colours(false)},
                {24, "alert pattern", whole(0, 2, false)}, {25, "P25 NAC", nac(false)}}};
    if (command == QLatin1String("SIF"))
        return {{21},
            {{3, "quick key", key(99)}, {5, "lockout", on_off}, {11, "start-up key", key(9)},
                {12, "latitude", position(8, "NS")}, {13, "longitude", position(9, "EW")},
                {14, "range", range()}}};
    if (command == QLatin1String("TFQ"))
        return {{9, 10},
            {{2, "frequency", frequency()}, {4, "lockout", on_off},
                {6, "number tag", number_tag()}}};
    if (command == QLatin1String("GIN"))
        return {{9},
            {{3, "quick key", key(9)}, {4, "lockout", on_off}, {5, "latitude", position(8, "NS")},
                {6, "longitude", position(9, "EW")}, {7, "range", range()}}};
    if (command == QLatin1String("CIN"))
        return {{19},
            {{3, "frequency", frequency()}, {10, "alert tone", whole(0, 9, false)},
                {11, "alert level", whole(0, 15, false)}, {14, "NAC", nac(model.p2)},
                {15, "number tag", number_tag(false)}, {16, "alert colour", colours(model.p2)},
                {17, "alert pattern", pattern}}};
    if (command == QLatin1String("TIN"))
        return {{14, 15},
            {{3, "talkgroup ID",
                 {[](const QString &t) { return !t.isEmpty(); }, QStringLiteral("an ID")}},
                {6, "alert tone", whole(0, 9, false)}, {7, "alert level", whole(0, 15, false)},
                {10, "number tag", number_tag(false)}, {11, "alert colour", colours(model.p2)},
                {12, "alert pattern", pattern},
                {14, "time slot",
                    {[](const QString &t) {
                         return t.isEmpty() || t == QLatin1String("1") || t == QLatin1String("2")
                             || t == QLatin1String("ANY");
                     },
                        QStringLiteral("1, 2 or ANY")}}}};
    if (command == QLatin1String("QGL"))
        return {{3},
            {{2, "group quick keys",
                {[](const QString &t) { return t.size() == 10 && digits_only(t); },
                    QStringLiteral("ten digits")}}}};
    return {};
}

// The names of the commands whose field 2 is a name.
bool has_name(const QString &command)
{
    return command == QLatin1String("SIN") || command == QLatin1String("SIF")
        || command == QLatin1String("GIN") || command == QLatin1String("CIN")
        || command == QLatin1String("TIN");
}

QString out_of_form(const QString &what, const QString &value, const QString &takes)
{
    return QStringLiteral("the %1 %2, where the scanner takes %3")
        .arg(what, model::quoted_text(model::field_text(value)), takes);
}

// The Motorola rows of "MCP" and "MBP": six of lower and upper limit, step code and offset.
QStringList band_rows_refusals(const QStringList &f)
{
    QStringList out;
    if (f.size() != 26)
        return {
            QStringLiteral("the band plan has %1 fields; the scanner takes 24").arg(f.size() - 2)};
    for (int r = 0; r < 6; ++r) {
        const QString row = QStringLiteral(" of range %1").arg(r + 1);
        for (int i = 0; i < 2; ++i) {
            const QString &limit = f[4 * r + 2 + i];
            if (!limit.isEmpty() && !frequency().takes(limit))
                out << out_of_form(QLatin1String(i == 0 ? "lower limit" : "upper limit") + row,
                    limit, frequency().takes_text);
        }
        if (!whole_number(f[4 * r + 4], 1, 10000))
            out << out_of_form(
                QStringLiteral("step") + row, f[4 * r + 4], QStringLiteral("a step code"));
        if (!whole_number(f[4 * r + 5], -1023, 1023))
            out << out_of_form(
                QStringLiteral("offset") + row, f[4 * r + 5], QStringLiteral("-1023 to 1023"));
    }
    return out;
}

// The P25 pairs of "ABP": sixteen of base frequency (5 Hz units) and spacing (125 Hz units),
// hexadecimal, each 0 for a pair without data.
QStringList p25_pairs_refusals(const QStringList &f)
{
    if (f.size() != 34)
        return {QStringLiteral("the P25 band plan has %1 values; the scanner takes 32")
                    .arg(f.size() - 2)};
    QStringList out;
    for (int i = 2; i < 34; ++i) {
        const bool base = i % 2 == 0;
        const QString &value = f[i];
        if (value.isEmpty() || value == QLatin1String("0"))
            continue;
        if (value.startsWith(QLatin1Char('0'))
            || !hexadecimal(value, 7, base ? 0x4C4B40 : 1, base ? 0xF7F4900 : 0x400))
            out << out_of_form(
                QStringLiteral("%1 of pair %2")
                    .arg(base ? QStringLiteral("base frequency") : QStringLiteral("spacing"))
                    .arg((i - 2) / 2 + 1),
                value,
                base ? QStringLiteral("4C4B40 to F7F4900 in hexadecimal, 25 to 1300 MHz")
                     : QStringLiteral("1 to 400 in hexadecimal, 0.125 to 128 kHz"));
    }
    return out;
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
        const bool control = bad->unicode() < 32 || bad->unicode() == 127;
        return QStringLiteral("the name %1 holds %2 (code %3)")
            .arg(model::quoted_text(model::field_text(name)),
                control ? QStringLiteral("a control character")
                        : QStringLiteral("a character past ASCII"))
            .arg(int(bad->unicode()));
    }
    if (name.size() > scanner_name_length)
        return QStringLiteral("the name %1 has %2 characters, where the scanner takes %3 at most")
            .arg(model::quoted_text(name))
            .arg(name.size())
            .arg(scanner_name_length);
    return QString();
}

QStringList form_refusals(
    const QString &command, const QString &fields, const UploadModelForm &model)
{
    // The line as the scanner splits it: the name, the index, then the fields.
    const QStringList f = QString(command + QStringLiteral(",0,") + fields).split(QLatin1Char(','));
    if (command == QLatin1String("MCP") || command == QLatin1String("MBP"))
        return band_rows_refusals(f);
    if (command == QLatin1String("ABP"))
        return p25_pairs_refusals(f);
    QStringList out;
    const CommandForm form = command_form(command, model);
    const bool named = has_name(command);
    // A name with a comma splits into more fields: it is named for itself, not by the count.
    if (named && !model::is_field_text(fields.section(QLatin1Char(','), 0, 0)))
        out << name_refusal(fields.section(QLatin1Char(','), 0, 0));
    if (!form.field_counts.empty()
        && std::find(form.field_counts.begin(), form.field_counts.end(), int(f.size()))
            == form.field_counts.end()) {
        if (out.isEmpty())
            out << QStringLiteral("the line has %1 fields after its index; the scanner takes %2")
                       .arg(f.size() - 2)
                       .arg(form.field_counts.front() - 2);
        return out;
    }
    if (named && out.isEmpty()) {
        if (const QString refusal = name_refusal(f.at(2)); !refusal.isEmpty())
            out << refusal;
    }
    for (const Field &field : form.fields) {
        if (field.number >= f.size())
            continue;
        const QString &value = f.at(field.number);
        if (!field.form.takes(value))
            out << out_of_form(QLatin1String(field.what), value, field.form.takes_text);
    }
    return out;
}

} // namespace scanner
