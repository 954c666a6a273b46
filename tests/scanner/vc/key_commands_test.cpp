// The lines each key, PC key and jump entry sends, with the pauses of the sequences.
#include "scanner/vc/key_commands.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace scanner::vc;

namespace {

// Keeps the order of the steps but drops their waits, so a comparison built on this proves nothing
// about pauses; the tests that care read wait_ms themselves.
QStringList lines_of(const KeySequence &sequence)
{
    QStringList out;
    for (const KeyStep &step : sequence)
        out << step.line;
    return out;
}

// An empty sequence joins to an empty string, which is how "" in the tables below stands for a key
// that sends nothing. A single step with an empty line would look the same, so the hold tests call
// empty() instead.
QString joined(const KeySequence &sequence)
{
    return lines_of(sequence).join(QLatin1Char('|'));
}

} // namespace

TEST(PanelKeys, Table)
{
    // Several indexes share one line: 19 and 21 both send H, 18 and 22 S, 17 and 23 L. The
    // activity log tests expect index 6 for the resuming Quick Log and 23 for the lockout one, so
    // renumbering here changes what those press.
    const std::pair<int, const char *> keys[] = {{0, "KEY,M,P"}, {1, "KEY,F,P"}, {6, "KEY,>,P"},
        {7, "KEY,<,P"}, {17, "KEY,L,P"}, {18, "KEY,S,P"}, {19, "KEY,H,P"}, {21, "KEY,H,P"},
        {22, "KEY,S,P"}, {23, "KEY,L,P"}, {24, "KEY,P,P"}, {26, "KEY,W,P"}, {27, "KEY,G,P"},
        {28, "KEY,Q,P"}, {29, "KEY,V,P"}, {2, ""}, {25, ""}, {30, ""}};
    for (const auto &[index, line] : keys)
        EXPECT_EQ(joined(panel_key(index, false)), QLatin1String(line)) << index;
    // In a menu the rotary keys turn the other way.
    EXPECT_EQ(joined(panel_key(6, true)), QStringLiteral("KEY,<,P"));
    EXPECT_EQ(joined(panel_key(7, true)), QStringLiteral("KEY,>,P"));

    // The second argument turns the hold into a toggle: false sends the hold "H", true the release
    // "R". Indexes 0 and 21 send a line when pressed but have none for being held.
    EXPECT_EQ(joined(panel_key_hold(1, false)), QStringLiteral("KEY,F,H"));
    EXPECT_EQ(joined(panel_key_hold(1, true)), QStringLiteral("KEY,F,R"));
    EXPECT_TRUE(panel_key_hold(0, false).empty());
    EXPECT_TRUE(panel_key_hold(21, false).empty());
}

TEST(KeypadKeys, TableAndPauses)
{
    // For the digits the index is the digit itself; 10 and 11 follow with the point and E.
    for (int d = 0; d <= 9; ++d)
        EXPECT_EQ(joined(keypad_key(d)), QStringLiteral("KEY,%1,P").arg(d));
    EXPECT_EQ(joined(keypad_key(10)), QStringLiteral("KEY,.,P"));
    EXPECT_EQ(joined(keypad_key(11)), QStringLiteral("KEY,E,P"));
    // One index stands for three presses, the digit between two of F: 20 gives KEY,F,P, then
    // KEY,4,P, then KEY,F,P.
    const std::pair<int, char> sequences[] = {{19, '9'}, {20, '4'}, {21, '7'}, {22, '6'}};
    for (const auto &[index, digit] : sequences) {
        const KeySequence s = keypad_key(index);
        EXPECT_EQ(joined(s), QStringLiteral("KEY,F,P|KEY,%1,P|KEY,F,P").arg(QLatin1Char(digit)));
        // The last step carries the 100 ms wait too, not just the two before it.
        for (const KeyStep &step : s)
            EXPECT_EQ(step.wait_ms, 100);
    }
    // Holding E sends "L", unlike the "H" that panel key 1 sends for F.
    EXPECT_EQ(joined(keypad_key_hold(11)), QStringLiteral("KEY,E,L"));
    EXPECT_TRUE(keypad_key_hold(10).empty());
    EXPECT_TRUE(keypad_key(12).empty());
}

TEST(PcKeys, WithAndWithoutShift)
{
    struct Case
    {
        int key;
        int shift;
        bool function_shown;
        const char *lines;
        // Expected apart from the lines, because the release of F is a flag on the action and not
        // a further step in its sequence.
        bool release_later;
    };
    // With Shift, F is held before the key's own line, as in 53 giving KEY,F,H then KEY,5,P. Key
    // 59 sends a plain E without that hold, and 65 sends nothing, yet both still ask for the later
    // release. Ctrl and Alt give neither lines nor a release.
    const Case cases[] = {
        {13, NoShift, false, "KEY,E,P", false},
        {65, NoShift, false, "KEY,E,P", false},
        {59, NoShift, false, "KEY,E,P", false},
        {27, NoShift, false, "KEY,M,P", false},
        {32, NoShift, false, "KEY,S,P", false},
        {38, NoShift, false, "KEY,<,P", false},
        {40, NoShift, false, "KEY,>,P", false},
        {46, NoShift, false, "KEY,.,P|KEY,.,P", false},
        {53, NoShift, false, "KEY,5,P", false},
        {101, NoShift, false, "KEY,5,P", false},
        {190, NoShift, false, "KEY,.,P", false},
        {70, NoShift, false, "KEY,F,H", false},
        {70, NoShift, true, "KEY,F,R", false},
        {72, NoShift, false, "KEY,H,P", false},
        {76, NoShift, false, "KEY,L,P", false},
        {80, NoShift, false, "KEY,^,P", false},
        {66, NoShift, false, "", false},
        {53, Shift, false, "KEY,F,H|KEY,5,P", true},
        {58, Shift, false, "KEY,F,H|KEY,.,P", true},
        {59, Shift, false, "KEY,E,P", true},
        {65, Shift, false, "", true},
        {53, Ctrl, false, "", false},
        {53, Alt, false, "", false},
    };
    for (const Case &c : cases) {
        const KeyboardAction a = keyboard_key(c.key, c.shift, c.function_shown);
        EXPECT_EQ(joined(a.lines), QLatin1String(c.lines)) << c.key << " shift " << c.shift;
        EXPECT_EQ(a.release_function_later, c.release_later) << c.key;
    }
    // The joined lines can't show this: the F hold that comes first carries a wait of 100 ms.
    EXPECT_EQ(keyboard_key(53, Shift, false).lines.front().wait_ms, 100);
}

TEST(JumpList, EveryEntry)
{
    struct Case
    {
        const char *text;
        const char *line; // "" sends nothing
        // How many boxes the entry needs filled in. Entries with one or two have no line of their
        // own here; go_command builds it from the boxes.
        int boxes;
    };
    // Rows are matched to jump_entries() by position, so a new or moved entry has to change in the
    // same place here.
    const Case cases[] = {{"", "", 0}, {"Scan Mode", "JPM,SCN_MODE,", 0},
        {"Jump to Channel numbertag:", "", 1}, {"Jump to System numbertag:", "", 1},
        {"Jump to System+Channel tag:", "", 2}, {"Frequency:", "", 1},
        {"Public Safety Service Search", "JPM,SVC_MODE,PublicSafety", 0},
        {"News Service Search", "JPM,SVC_MODE,News", 0},
        {"HAM Service Search", "JPM,SVC_MODE,HAM", 0},
        {"Marine Service Search", "JPM,SVC_MODE,Marine", 0},
        {"Railroad Service Search", "JPM,SVC_MODE,Railroad", 0},
        {"Air Service Search", "JPM,SVC_MODE,Air", 0}, {"CB Service Search", "JPM,SVC_MODE,CB", 0},
        {"FRS/GMRS/MURS Service Search", "JPM,SVC_MODE,FRS/GMRS/MURS", 0},
        {"Racing Service Search", "JPM,SVC_MODE,Racing", 0},
        {"FM Service Search", "JPM,SVC_MODE,FM", 0},
        {"Special Service Search", "JPM,SVC_MODE,Special", 0},
        {"Military Service Search", "", 0}, // not on a BCD396XT
        {"Custom Search", "JPM,CTM_MODE,", 0}, {"CloseCall Mode", "JPM,CC_MODE,", 0},
        {"WX Mode", "JPM,WX_MODE,NORMAL", 0}, {"WX Alert Mode", "JPM,WX_MODE,A_ONLY", 0},
        {"WX Mode Same 1", "JPM,WX_MODE,SAME_1", 0}, {"WX Mode Same 2", "JPM,WX_MODE,SAME_2", 0},
        {"WX Mode Same 3", "JPM,WX_MODE,SAME_3", 0}, {"WX Mode Same 4", "JPM,WX_MODE,SAME_4", 0},
        {"WX Mode Same 5", "JPM,WX_MODE,SAME_5", 0},
        {"WX Mode ALL Fips", "JPM,WX_MODE,ALL_FIPS", 0}, {"Fire Tone Out", "JPM,FTO_MODE,", 0},
        {"Service Search Menu", "MNU,SVC_MENU", 0}, {"WX select Menu", "MNU,WX_MENU", 0},
        {"Close Call Bandfilter Menu", "MNU,CCBAND_MENU", 0},
        {"Broadcastscreen Menu", "MNU,SCR_OPT_MENU", 0},
        {"Search Global LO list Menu", "MNU,GL_LIST_MENU", 0},
        {"Setting Menu", "MNU,SETTING_MENU", 0}};
    const auto &entries = jump_entries();
    // Must stop the test on a mismatch, since the loop indexes cases by the size of entries.
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].text, QLatin1String(cases[i].text));
        // value_or makes "no command" compare equal to "".
        EXPECT_EQ(jump_command(entries[i].code, QStringLiteral("BCD396XT")).value_or(QString()),
            QLatin1String(cases[i].line))
            << cases[i].text;
        EXPECT_EQ(jump_boxes(entries[i].code), cases[i].boxes) << cases[i].text;
    }
    // A code is not a position in the list: 12 gives the Military line, whose text sits at index
    // 17 counting from 0.
    for (const char *model : {"BCD996P2", "BCD325P2"})
        EXPECT_EQ(jump_command(12, QLatin1String(model)).value_or(QString()),
            QStringLiteral("JPM,SVC_MODE,Military"));
    EXPECT_FALSE(jump_command(15, QString()));
}

TEST(JumpList, GoNormalisesBoxes)
{
    struct Case
    {
        int code;
        const char *box0;
        const char *box1;
        const char *line;
        // What the boxes hold after the call, which rewrites them in place.
        const char *after0;
        const char *after1;
    };
    // Code 100 puts its box in the last field, 101 in the first, and 102 fills both. Numbers are
    // held to 0 to 999, so 1234 becomes 999 and -4 becomes 0, and an empty second box turns into
    // "0" even where the line doesn't use it. Code 103 multiplies by 10000, 154.43 giving 1544300,
    // and leaves both boxes as typed; without a digit it sends nothing.
    const Case cases[] = {
        {102, "012", "", "JNT,12,0", "12", "0"},
        {100, "1234", "", "JNT,,999", "999", "0"},
        {101, "7", "", "JNT,7,", "7", "0"},
        {101, "-4", "", "JNT,0,", "0", "0"},
        // Pasted past the key filter: a fraction is cut, a number beyond a double is the limit.
        {102, "12.5", "1e400", "JNT,12,999", "12", "999"},
        {100, "abc", "", "JNT,,0", "0", "0"},
        {103, "154.43", "", "QSH,1544300,,,,,,,,,,,,", "154.43", ""},
        {103, "851.0125", "x", "QSH,8510125,,,,,,,,,,,,", "851.0125", "x"},
        {103, "-", "", "", "-", ""},
        {103, ".", "", "", ".", ""},
        {103, "", "", "", "", ""},
        {0, "5", "", "", "5", ""},
    };
    for (const Case &c : cases) {
        // Fresh strings for each case, because go_command changes its arguments.
        QString b0 = QLatin1String(c.box0), b1 = QLatin1String(c.box1);
        EXPECT_EQ(go_command(c.code, b0, b1).value_or(QString()), QLatin1String(c.line))
            << c.code << " " << c.box0;
        EXPECT_EQ(b0, QLatin1String(c.after0));
        EXPECT_EQ(b1, QLatin1String(c.after1));
    }
}

TEST(JumpList, BoxKeys)
{
    // Backspace has to pass the filter along with the digits, or a typed box could not be
    // corrected.
    for (QChar c : QStringLiteral("0123456789\b"))
        EXPECT_TRUE(jump_box_accepts(100, c) && jump_box_accepts(103, c));
    // Only the frequency box, code 103, takes a sign or a point.
    for (QChar c : QStringLiteral("-."))
        EXPECT_TRUE(jump_box_accepts(103, c) && !jump_box_accepts(100, c));
    for (QChar c : QStringLiteral("a/\r"))
        EXPECT_FALSE(jump_box_accepts(103, c) || jump_box_accepts(101, c));
}
