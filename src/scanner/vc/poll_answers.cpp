/*
 * Parses answer lines by text position and keeps nothing between calls; the glyph table, built on
 * first use, is the one piece of shared data. A status answer takes the longest path: it is split
 * into fields, the raw line texts are searched for indicator codes, glyph runs then become words,
 * and the filtered text is made from that result. This order must hold, because the replacement
 * turns codes the indicators look for into letters or blanks. The UID, group, tone and level
 * readings then work on the finished lines.
 */
#include "scanner/vc/poll_answers.h"

#include "core/fields.h"
#include "core/number_text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace scanner::vc {

namespace {

QString codes(std::initializer_list<int> list)
{
    QString out;
    for (int c : list)
        out.append(QChar(c));
    return out;
}

struct Replacement
{
    QString from;
    QString to;
};

const std::vector<Replacement> &replacements()
{
    // Each word is as long as the glyph run it replaces (141 to 144 gives the four letters of
    // HOLD, 155 156 154 gives FM and a blank), so the characters after it keep their columns.
    // Later code cuts the lines by column and relies on that.
    static const std::vector<Replacement> table {
        {codes({141, 142, 143, 144}), QStringLiteral("HOLD")},
        {codes({145, 146, 147, 148}), QStringLiteral("DSKP")},
        {codes({157, 158, 156, 154}), QStringLiteral("NFM ")},
        {codes({159, 160, 156, 154}), QStringLiteral("WFM ")},
        {codes({149, 150, 151}), QStringLiteral("L/O")},
        {codes({155, 156, 154}), QStringLiteral("FM ")},
        {codes({152, 153, 154}), QStringLiteral("AM ")},
        {codes({163, 164, 165}), QStringLiteral("ATT")},
        {codes({161, 162}), QStringLiteral("PR")},
        {codes({137, 138}), QStringLiteral("  ")},
    };
    return table;
}

QStringList split_fields(const QString &line)
{
    return core::first_fields(line, max_status_fields);
}

QString field(const QStringList &fields, int i)
{
    return i >= 0 && i < fields.size() ? fields.at(i) : QString();
}

bool all_digits(const QString &text)
{
    // A plain range test, since QChar::isDigit() would also accept digits of other scripts.
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// The indicator pass on the raw lines; rewrites lines 3, 4 and 6 as the display needs them.
void read_indicators(std::array<QString, max_display_lines> &text, bool busy, Indicators &ind)
{
    const QString &first_line = text[0];
    if (busy) {
        // The rows in order, so the highest level found stays.
        const std::pair<QString, int> meter[] = {{codes({166}), 1}, {codes({167}), 2},
            {codes({168, 169}), 3}, {codes({170, 171}), 4}, {codes({172, 173}), 5}};
        // A later row overwrites an earlier one: a line with both 167 and 170 171 ends at 4.
        for (const auto &[glyphs, segments] : meter) {
            if (first_line.contains(glyphs))
                ind.smeter_segments = segments;
        }
    }
    ind.function = first_line.contains(QChar(139));
    QString &fourth_line = text[3];
    for (const QString &pair : {codes({135, 136}), codes({181, 182})}) {
        if (fourth_line.contains(pair)) {
            ind.image = true;
            fourth_line.replace(pair, QStringLiteral("  "));
        }
    }
    QString &third_line = text[2];
    // The flag has to be read before the code is blanked. 129 and 130 lie below the range that
    // replace_glyph_words() blanks, so without this step they would stay in the shown text.
    ind.scroll_up = third_line.contains(QChar(129));
    third_line.replace(QChar(129), QLatin1Char(' '));
    ind.scroll_down = third_line.contains(QChar(130));
    third_line.replace(QChar(130), QLatin1Char(' '));
    ind.hold = first_line.contains(codes({141, 142, 143, 144}));
    ind.data_skip = first_line.contains(codes({145, 146, 147, 148}));
    ind.lockout = first_line.contains(codes({149, 150, 151}));
    ind.attenuator = fourth_line.contains(codes({163, 164, 165}));
    ind.priority = first_line.contains(codes({161, 162}));
    const std::pair<QString, const char *> modes[] = {{codes({157, 158, 156, 154}), "NFM"},
        {codes({159, 160, 156, 154}), "WFM"}, {codes({155, 156, 154}), "FM"},
        {codes({152, 153, 154}), "AM"}, {codes({155, 156, 185, 186}), "FMB"}};
    for (const auto &[glyphs, name] : modes) {
        if (fourth_line.contains(glyphs)) {
            ind.modulation = QLatin1String(name);
            break;
        }
    }
    // The blank on either side is part of the match; one made from an image pair above counts too.
    ind.p25 = fourth_line.contains(QLatin1String(" P25 "));
    ind.link = fourth_line.contains(QLatin1String(" LNK "));
    ind.encrypted = fourth_line.contains(QLatin1String(" ENC "));
    ind.data = fourth_line.contains(QLatin1String(" DAT "));
    QString &sixth_line = text[5];
    // In a line of 16 characters both tests see the last two, columns 14 and 15, and the cut
    // leaves the first 14.
    ind.weather = sixth_line.mid(14, 2) == QLatin1String("WX");
    if (sixth_line.endsWith(QLatin1String("WX")))
        sixth_line.truncate(14);
}

// The three characters from column 13 serve both labels when the label starts the line: the digits
// of "VOLUME LEVEL 12" are in columns 13 and 14, those of "SQUELCH LEVEL 12" in 14 and 15. With
// the label present there is a result in every case: 20 becomes 15, and a negative or non-finite
// number becomes 0.
std::optional<int> level_at(const QString &line, const QString &label)
{
    if (!line.contains(label))
        return std::nullopt;
    // Clamped before it becomes an int: a level of billions is no int.
    const double value = core::leading_number(line.mid(13, 3));
    return std::isfinite(value) ? int(std::clamp(value, 0.0, double(max_level))) : 0;
}

} // namespace

QString without_high_characters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // 122 is "z", so the braces, the bar and the tilde of ASCII go as well as the glyphs.
        if (c.unicode() <= 122)
            out.append(c);
    }
    return out;
}

QString replace_glyph_words(const QString &text)
{
    // Most lines hold no glyph at all: they stay as they are.
    const bool plain = std::none_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 128 || c.unicode() == 17; });
    if (plain)
        return text;
    QString out = text;
    for (const Replacement &r : replacements())
        out.replace(r.from, r.to);
    out.replace(QChar(17), QLatin1Char('D'));
    // A blank instead of a removal keeps the columns. Codes 128 to 165 outside a run of the table,
    // such as 139, pass through here and are dropped later by without_high_characters().
    for (QChar &c : out) {
        if (c.unicode() >= 166 && c.unicode() <= 255)
            c = QLatin1Char(' ');
    }
    return out;
}

std::optional<StatusDisplay> read_status(const QString &line, bool busy)
{
    const QStringList fields = split_fields(line);
    if (fields.constFirst() != QLatin1String("STS"))
        return std::nullopt;
    StatusDisplay d;
    d.field_count = int(fields.size());
    d.form = field(fields, 1);
    d.line_count = std::min(int(d.form.size()), max_display_lines);
    d.text_view = d.form == QLatin1String("1111");

    std::array<QString, max_display_lines> text;
    // Field 1 is the form, then each line has a text at 2 + 2i and an attribute at 3 + 2i. The
    // squelch field therefore is number 10 for a four-line form and 14 for six lines. Lines beyond
    // the form stay empty, so the fixed indexes used below remain valid.
    for (int i = 0; i < d.line_count; ++i)
        text[i] = field(fields, 2 + 2 * i);
    // The status fields follow the last line pair, so a four-line form moves them.
    d.squelch_open = field(fields, 2 + 2 * d.line_count) == QLatin1String("1");
    d.cc_found = text[1].contains(QLatin1String("CC Found!"));

    read_indicators(text, busy, d.indicators);

    for (int i = 0; i < d.line_count; ++i) {
        DisplayLine &out = d.lines[i];
        const QString attribute = field(fields, 3 + 2 * i);
        out.visible = d.form.at(i) != QLatin1Char(' ');
        out.underline = attribute == QString(16, QLatin1Char('_'));
        out.inverted = attribute == QString(16, QLatin1Char('*'));
        out.text = replace_glyph_words(text[i]);
        out.filtered = without_high_characters(out.text);
    }
    d.last_four = d.lines[0].text.right(4);
    for (int i = 0; i < 4; ++i)
        d.graphic[i] = d.lines[i].text;

    const QString &third_line = d.lines[2].text;
    if (third_line.startsWith(QLatin1String("UID:")))
        d.unit_id = third_line.mid(4, 11).trimmed();
    const QString &fourth_line = d.lines[3].text;
    if (fourth_line.startsWith(QLatin1String("UID:")))
        d.unit_id = fourth_line.mid(4).trimmed();

    const QString &fifth_line = d.lines[4].text;
    const QString &sixth_line = d.lines[5].text;
    if (sixth_line.startsWith(QLatin1String("GRP"))) {
        d.group_line = true;
        d.graphic[4] = fifth_line.left(13);
        d.graphic[5] = sixth_line.mid(3, 10);
    } else {
        d.graphic[4] = fifth_line;
        d.graphic[5] = sixth_line;
        if (d.graphic[1].startsWith(QLatin1String("Tone-Out Hold"))) {
            if (fifth_line.contains(QLatin1String("A :")))
                d.tone_a = fifth_line;
            if (sixth_line.contains(QLatin1String("B :")))
                d.tone_b = sixth_line;
        } else {
            // An empty string is still a value, unlike the group-line case, where both tones stay
            // unset. Under "Tone-Out Hold" a line without its "A :" or "B :" mark leaves its tone
            // unset too.
            d.tone_a = QString();
            d.tone_b = QString();
        }
    }

    const QString &fifth_line_shown = d.lines[4].filtered;
    d.broadcast_screen = fifth_line_shown.contains(QLatin1String(" SCR "));
    d.repeater_find = fifth_line_shown.contains(QLatin1String(" REP "));
    d.volume = level_at(fifth_line_shown, QStringLiteral("VOLUME LEVEL"));
    d.squelch = level_at(fifth_line_shown, QStringLiteral("SQUELCH LEVEL"));
    return d;
}

std::optional<QString> eight_digit_frequency(const QString &digits)
{
    if (digits.size() != 8 || !all_digits(digits))
        return std::nullopt;
    QString whole = digits.left(4);
    // Below 1000 MHz the leading zero goes; from 1000 MHz all four digits show.
    if (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    return whole + QLatin1Char('.') + digits.mid(4);
}

std::optional<Reception> read_reception(const QString &line)
{
    const QStringList fields = split_fields(line);
    if (fields.constFirst() != QLatin1String("GLG"))
        return std::nullopt;
    Reception r;
    const QString first = field(fields, 1);
    if (first.contains(QLatin1Char('.'))) {
        r.frequency = first;
    } else if (const auto mhz = eight_digit_frequency(first)) {
        QString text = *mhz;
        // eight_digit_frequency() takes off just one zero. 00251250 comes back as 025.1250 and
        // becomes 25.1250 here, while 000.1250 stops at 0.1250, because one digit has to stay
        // before the point.
        while (text.startsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) > 1)
            text.remove(0, 1);
        r.frequency = text;
    } else {
        r.talkgroup = first;
    }
    r.mode = field(fields, 2);
    r.subtone = field(fields, 4);
    r.system_name = field(fields, 5);
    r.group_name = field(fields, 6);
    r.channel_name = field(fields, 7);
    r.busy = field(fields, 8) == QLatin1String("1");
    r.nac = field(fields, 12);
    // Nine commas mean that fields 1 to 8 are empty; the test says nothing about later fields such
    // as the nac.
    r.nothing = line.left(12) == QLatin1String("GLG,,,,,,,,,");
    return r;
}

std::optional<int> read_level(const QString &line, const QString &command)
{
    if (!line.startsWith(command + QLatin1Char(',')))
        return std::nullopt;
    const auto value = core::leading_number_if_any(line.section(QLatin1Char(','), 1, 1));
    // A missing or negative number is refused here, whereas level_at() turns a negative one into
    // 0.
    if (!value || *value < 0)
        return std::nullopt;
    return std::min(int(*value), max_level);
}

std::optional<QString> read_model(const QString &line)
{
    if (!line.startsWith(QLatin1String("MDL,")))
        return std::nullopt;
    return line.mid(4, 8);
}

std::optional<int> read_signal(const QString &line)
{
    if (!line.startsWith(QLatin1String("PWR,")))
        return std::nullopt;
    return core::leading_int(line.section(QLatin1Char(','), 1, 1));
}

std::optional<QString> read_window_frequency(const QString &line)
{
    if (!line.startsWith(QLatin1String("WIN,")))
        return std::nullopt;
    return eight_digit_frequency(line.section(QLatin1Char(','), 2, 2));
}

} // namespace scanner::vc

namespace scanner::vc {

QString custom_caption(const std::array<bool, 6> &ticked, const QString &tagline1,
    const QString &tagline2, const QString &frequency, const QString &talkgroup,
    const QString &subtone)
{
    const int count = int(std::count(ticked.begin(), ticked.end(), true));
    const QString separator = count > 1 ? QStringLiteral(" / ") : QString();
    // The order must match the indexes of ticked. The null entry is "Channel", which is counted
    // above but skipped in the loop.
    const QString *texts[] = {&tagline1, &tagline2, nullptr, &frequency, &talkgroup, &subtone};
    QString caption;
    for (int i = 0; i < 6; ++i) {
        if (ticked[size_t(i)] && texts[i])
            caption += separator + texts[i]->trimmed();
    }
    // The separator goes in front of each text, so A and B give " / A / B" and the first three
    // characters are cut. A single text is trimmed and cannot begin with a blank, so the cut does
    // not touch it.
    if (caption.startsWith(QLatin1String(" / ")))
        caption.remove(0, 3);
    return caption;
}

} // namespace scanner::vc
