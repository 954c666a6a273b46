// The status and reception answers read into the display and the hand-over fields.
#include "scanner/vc/poll_answers.h"
#include "support/fake_scanner_vc.h"

#include <gtest/gtest.h>

using namespace scanner::vc;
using test::FakeScannerVc;

namespace {

// Codes above 127 become single raw bytes here, not UTF-8 pairs. The answers are later decoded
// with fromLatin1, which turns each byte into the QChar of the same value, so a code such as 141
// reaches the reader as exactly one character.
QByteArray g(std::initializer_list<int> codes)
{
    QByteArray out;
    for (int c : codes)
        out.append(char(c));
    return out;
}

// A six-line answer with the given lines (plain attributes) and the squelch field "0".
StatusDisplay six(const QList<QByteArray> &lines, bool busy = false,
    const QList<QByteArray> &attributes = {}, const QByteArray &form = "111111")
{
    QList<QByteArray> all = lines;
    // The default form "111111" announces six lines, so missing lines are sent as empty ones.
    // Without them the squelch field would not stand where the reader looks for it.
    while (all.size() < 6)
        all << QByteArray();
    const auto d = read_status(
        QString::fromLatin1(FakeScannerVc::status_line(form, all, attributes, "0,0,0,0")), busy);
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
    // failure the caller gets a default display instead of reading an empty optional.
    EXPECT_TRUE(d.has_value());
    return d.value_or(StatusDisplay {});
}

} // namespace

TEST(StatusAnswer, FormsChooseViewAndLines)
{
    const auto menu = read_status(QString::fromLatin1(FakeScannerVc::status_line(
                                      "1111", {"M1", "M2", "M3", "M4"}, {}, "1,0")),
        false);
    // Stops the test here on no answer, since the lines below dereference the optional.
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->text_view);
    EXPECT_EQ(menu->line_count, 4);
    // The four-line form moves the status fields: the squelch field follows line 4's pair.
    EXPECT_TRUE(menu->squelch_open);
    // The array still has entries 4 and 5 under a four-line form; they must stay hidden so that
    // nothing is drawn for them.
    EXPECT_FALSE(menu->lines[4].visible);
    EXPECT_FALSE(menu->lines[5].visible);

    const auto gaps = six({"a", "b", "c", "d", "e", "f"}, false, {}, "1 11 1");
    EXPECT_FALSE(gaps.text_view);
    const bool expected[] = {true, false, true, true, false, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gaps.lines[i].visible, expected[i]) << i;
    EXPECT_FALSE(gaps.squelch_open);

    // A form longer than six characters still gives six lines at most.
    const auto longer =
        read_status(QStringLiteral("STS,11111111111,a,,b,,c,,d,,e,,f,,g,,h,,0"), false);
    // The form has eleven characters and the answer carries eight text and attribute pairs, so the
    // count has to be held at six to stay within the display's lines.
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->line_count, 6);
    EXPECT_FALSE(read_status(QStringLiteral("GLG,1111"), false));
}

TEST(StatusAnswer, AttributesAndGlyphWords)
{
    // An attribute string covers the 16 columns, whatever the length of the text. Sixteen '_'
    // underline the line and sixteen '*' invert it; a string that mixes '_' and '*' does neither.
    const auto d = six({"under", "inverse", "mixed"}, false,
        {QByteArray(16, '_'), QByteArray(16, '*'), "__**__**__**__**"});
    EXPECT_TRUE(d.lines[0].underline);
    EXPECT_FALSE(d.lines[0].inverted);
    EXPECT_TRUE(d.lines[1].inverted);
    EXPECT_FALSE(d.lines[2].underline || d.lines[2].inverted);

    struct Case
    {
        QByteArray line;
        QString text; // graphic view
        QString filtered; // text view
    };
    // In these rows the graphic text has one character for each received byte, so columns stay
    // aligned: four codes give "HOLD", and 159, 160, 156, 154 give "WFM" and a blank. Code 200
    // becomes a blank too. The filtered text may be shorter: in the "{x}" row it loses both braces
    // and code 139, while the graphic text keeps all four characters.
    const Case cases[] = {
        {g({141, 142, 143, 144}) + " 1", "HOLD 1", "HOLD 1"},
        {"x" + g({159, 160, 156, 154}) + "y", "xWFM y", "xWFM y"},
        {"a" + g({200}) + "b", "a b", "a b"},
        {"a" + g({17}) + "b", "aDb", "aDb"},
        {"{x}" + g({139}), QString::fromLatin1("{x}\x8b"), "x"},
        {g({161, 162}) + g({163, 164, 165}) + g({137, 138}) + "!", "PRATT  !", "PRATT  !"},
    };
    for (const Case &c : cases) {
        const auto shown = six({c.line});
        // The failure message shows the line as hex, since the glyph codes would not print
        // readably.
        EXPECT_EQ(shown.lines[0].text, c.text) << c.line.toHex().constData();
        EXPECT_EQ(shown.lines[0].filtered, c.filtered) << c.line.toHex().constData();
        EXPECT_EQ(shown.graphic[0], c.text);
    }
    EXPECT_EQ(six({"line one ABCD"}).last_four, QStringLiteral("ABCD"));
}

TEST(StatusAnswer, Indicators)
{
    // The same bytes are read twice, busy and not busy. They amount to 4 segments when busy and to
    // 0 otherwise, so the meter cannot stay up after reception ends.
    const QByteArray meter = "S" + g({166}) + g({170, 171});
    EXPECT_EQ(six({meter}, true).indicators.smeter_segments, 4);
    EXPECT_EQ(six({meter}, false).indicators.smeter_segments, 0);

    struct ModeCase
    {
        QByteArray fourth_line;
        const char *mode;
    };
    const ModeCase modes[] = {{g({159, 160, 156, 154}), "WFM"},
        {g({157, 158, 156, 154}) + g({152, 153, 154}), "NFM"}, {g({155, 156, 185, 186}), "FMB"},
        {"none", ""}};
    for (const ModeCase &m : modes)
        EXPECT_EQ(six({"", "", "", m.fourth_line}).indicators.modulation, QLatin1String(m.mode));

    const auto digital = six({"", "", "", "x P25  ENC x"});
    EXPECT_TRUE(digital.indicators.p25);
    EXPECT_TRUE(digital.indicators.encrypted);
    EXPECT_FALSE(digital.indicators.link || digital.indicators.data);
    // The letters run into other text here, so they do not count as the P25 mark; above, blanks
    // set it off.
    EXPECT_FALSE(six({"", "", "", "xP25x"}).indicators.p25);

    const auto weather = six({"", "", "", "", "", "Weather Chan 1WX"});
    EXPECT_TRUE(weather.indicators.weather);
    EXPECT_EQ(weather.lines[5].text, QStringLiteral("Weather Chan 1"));
    const auto not_weather = six({"", "", "", "", "", "WX somewhere"});
    EXPECT_FALSE(not_weather.indicators.weather);
    EXPECT_EQ(not_weather.lines[5].text, QStringLiteral("WX somewhere"));

    // The arrow and image codes set their flags and leave one blank each in the text: "up", a
    // code, "dn", a code becomes "up dn " with six characters, as received.
    const auto arrows = six({g({141, 142, 143, 144}) + g({139}), "",
        "up" + g({129}) + "dn" + g({130}), "img" + g({135, 136})});
    EXPECT_TRUE(arrows.indicators.scroll_up);
    EXPECT_TRUE(arrows.indicators.scroll_down);
    EXPECT_EQ(arrows.lines[2].text, QStringLiteral("up dn "));
    EXPECT_TRUE(arrows.indicators.image);
    EXPECT_EQ(arrows.lines[3].text, QStringLiteral("img  "));
    EXPECT_TRUE(arrows.indicators.hold);
    EXPECT_TRUE(arrows.indicators.function);
    EXPECT_FALSE(six({"plain"}).indicators.hold);
}

TEST(StatusAnswer, HandOverFieldsAndLevels)
{
    // Fourteen digits follow "UID:" and the first eleven are kept.
    const auto uid = six({"", "", "UID:12345678901234"});
    ASSERT_TRUE(uid.unit_id);
    EXPECT_EQ(*uid.unit_id, QStringLiteral("12345678901"));

    // A group line: lines 5 and 6 cut, the tone-out fields left alone.
    const auto group = six({"", "Tone-Out Hold", "", "", "Line five is long", "GRP1234567890123"});
    EXPECT_TRUE(group.group_line);
    EXPECT_EQ(group.graphic[4], QStringLiteral("Line five is "));
    EXPECT_EQ(group.graphic[5], QStringLiteral("1234567890"));
    EXPECT_FALSE(group.tone_a || group.tone_b);

    // Tone-out lines are taken while line 2 reads "Tone-Out Hold", emptied otherwise.
    const auto tone = six({"", "Tone-Out Hold", "", "", "A : 1234.5", "B : 567.8"});
    EXPECT_EQ(tone.tone_a.value_or("?"), QStringLiteral("A : 1234.5"));
    EXPECT_EQ(tone.tone_b.value_or("?"), QStringLiteral("B : 567.8"));
    const auto no_tone = six({"", "Scanning", "", "", "A : 1234.5", "B : 567.8"});
    // The fallback "?" would show up if the field were unset, so this proves that it is set and
    // empty.
    EXPECT_EQ(no_tone.tone_a.value_or("?"), QString());
    EXPECT_EQ(no_tone.tone_b.value_or("?"), QString());

    EXPECT_TRUE(six({"", "CC Found!"}).cc_found);
    EXPECT_EQ(six({"", "", "", "", "VOLUME LEVEL 15"}).volume.value_or(-1), 15);
    EXPECT_EQ(six({"", "", "", "", "SQUELCH LEVEL 3"}).squelch.value_or(-1), 3);
    // Without "LEVEL" and a number no value is handed over, so a stored volume is not overwritten.
    EXPECT_FALSE(six({"", "", "", "", "VOLUME"}).volume);
    const auto screen = six({"", "", "", "", "x SCR  REP "});
    EXPECT_TRUE(screen.broadcast_screen && screen.repeater_find);
}

TEST(ReceptionAnswer, Fields)
{
    const auto conventional =
        read_reception(QStringLiteral("GLG,465.5625,NFM,0,67,Sys,Grp,Chan,1,0,,,NONE"));
    ASSERT_TRUE(conventional);
    EXPECT_EQ(conventional->frequency, QStringLiteral("465.5625"));
    EXPECT_TRUE(conventional->talkgroup.isEmpty());
    EXPECT_EQ(conventional->mode, QStringLiteral("NFM"));
    EXPECT_EQ(conventional->subtone, QStringLiteral("67"));
    EXPECT_EQ(conventional->system_name, QStringLiteral("Sys"));
    EXPECT_EQ(conventional->group_name, QStringLiteral("Grp"));
    EXPECT_EQ(conventional->channel_name, QStringLiteral("Chan"));
    EXPECT_EQ(conventional->nac, QStringLiteral("NONE"));
    EXPECT_TRUE(conventional->busy);

    // Eight digits without a dot are a frequency in units of 100 Hz: the leading zero goes and the
    // dot is set before the last four digits. The shorter "4112" below is taken as a talkgroup,
    // and the frequency then stays empty. Busy follows the field after the channel name, "0" here
    // and "1" there.
    const auto digits = read_reception(QStringLiteral("GLG,04655625,FM,,,,,,0,,,,"));
    EXPECT_EQ(digits->frequency, QStringLiteral("465.5625"));
    EXPECT_FALSE(digits->busy);
    const auto talkgroup = read_reception(QStringLiteral("GLG,4112,FM,,,S,G,C,1,,,,"));
    EXPECT_EQ(talkgroup->talkgroup, QStringLiteral("4112"));
    EXPECT_TRUE(talkgroup->frequency.isEmpty());
    // An answer with all fields empty is still valid and sets a flag of its own; an answer to
    // another command gives no value at all.
    EXPECT_TRUE(read_reception(QStringLiteral("GLG,,,,,,,,,,,,"))->nothing);
    EXPECT_FALSE(read_reception(QStringLiteral("KEY,OK")));
}

TEST(ShortAnswers, LevelsModelSignalFrequency)
{
    EXPECT_EQ(read_level(QStringLiteral("VOL,7"), QStringLiteral("VOL")).value_or(-1), 7);
    // Too high a level is held at 15, while a negative one is refused.
    EXPECT_EQ(read_level(QStringLiteral("VOL,29"), QStringLiteral("VOL")).value_or(-1), 15);
    EXPECT_FALSE(read_level(QStringLiteral("VOL,-1"), QStringLiteral("VOL")));
    EXPECT_FALSE(read_level(QStringLiteral("KEY,OK"), QStringLiteral("SQL")));
    EXPECT_EQ(read_model(QStringLiteral("MDL,BCT15X")).value_or(""), QStringLiteral("BCT15X"));
    EXPECT_EQ(read_signal(QStringLiteral("PWR,412,08551250")).value_or(-1), 412);
    // Exactly eight digits are accepted. "12400000" has no leading zero to drop and gives
    // "1240.0000"; seven digits or letters give nothing, which value_or turns into the empty
    // string expected here.
    const std::pair<const char *, const char *> frequencies[] = {{"WIN,0,08551250", "855.1250"},
        {"WIN,0,12400000", "1240.0000"}, {"WIN,0,0855125", ""}, {"WIN,0,ABCDEFGH", ""}};
    for (const auto &[line, shown] : frequencies)
        EXPECT_EQ(
            read_window_frequency(QLatin1String(line)).value_or(QString()), QLatin1String(shown))
            << line;
}
