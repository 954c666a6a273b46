// The table logic without a window or a port: the keypad order and the "QSL" fields, the lockout
// list file and the "GLF" answers, the band plan's "DBC" lines and built-in plans, the search
// events, the DV1 lines and the number bases.
#include "core/search_presets.h"
#include "scanner/tables/band_plan.h"
#include "scanner/tables/dv1_priority.h"
#include "scanner/tables/lockout_list.h"
#include "scanner/tables/number_base.h"
#include "scanner/tables/quick_key_table.h"
#include "scanner/tables/search_events.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace scanner::tables;

TEST(QuickKeyTable, BoxesFollowTheKeypadOrderBothWays)
{
    // Within each ten the boxes run 1 to 9 and then 0, as on a keypad. Box 9 is therefore key 0,
    // box 19 is key 10 and box 99 is key 90.
    const std::pair<int, int> cases[] = {{0, 1}, {8, 9}, {9, 0}, {10, 11}, {19, 10}, {99, 90}};
    for (const auto &[box, key] : cases) {
        EXPECT_EQ(key_of_box(box), key) << box;
        EXPECT_EQ(box_of_key(key), box) << key;
    }
    // Going there and back for every box also proves that no two boxes share a key; a shared one
    // could lead back to only one of them.
    for (int k = 0; k < quick_key_count; ++k)
        EXPECT_EQ(box_of_key(key_of_box(k)), k);
}

TEST(QuickKeyTable, QslAnswerIsReadOnlyWhenWhole)
{
    // Three different groups and seven equal ones make ten groups of ten digits, one digit for
    // each quick key. The differing groups at the front would reveal a swapped order.
    const QString tens = QStringLiteral("1111111111,2222222222,0000000000")
        + QStringLiteral(",1212121212").repeated(7);
    const std::optional<QString> flags = parse_qsl_answer(QStringLiteral("QSL,") + tens);
    ASSERT_TRUE(flags);
    // The commas are gone from the parsed flags, which form one run of digits; qsl_command puts
    // them back between the tens.
    EXPECT_EQ(flags->left(30), QStringLiteral("111111111122222222220000000000"));
    EXPECT_EQ(qsl_command(*flags), QStringLiteral("QSL,") + tens);
    // Four characters of "QSL,", 100 digits and nine commas between the ten groups.
    EXPECT_EQ(qsl_command(*flags).size(), 113);
    // Each text breaks one demand: an error word in place of the flags, too few groups, groups
    // that are not ten digits long, another command's name, or a digit other than 0, 1 and 2. A
    // partial answer is refused whole, so flags never come back with gaps.
    for (const char *bad : {"", "QSL,ERR", "ERR", "QSL,NG", "QSL,1111111111",
             "QSL,111111111,2222222222,0000000000,1,1,1,1,1,1,1",
             "GLF,1111111111,2222222222,0000000000,1212121212,1212121212,1212121212,1212121212,"
             "1212121212,1212121212,1212121212",
             "QSL,1111111113,2222222222,0000000000,1212121212,1212121212,1212121212,1212121212,"
             "1212121212,1212121212,1212121212"})
        EXPECT_FALSE(parse_qsl_answer(QLatin1String(bad))) << bad;
}

TEST(QuickKeyTable, TicksBecomeOnesAndTwos)
{
    std::array<bool, quick_key_count> ticks {};
    // The first and the last key are ticked, so a shift by one place at either end would show.
    // Ticked becomes 1, unticked 2.
    ticks[0] = ticks[99] = true;
    const QString flags = flags_from_ticks(ticks);
    EXPECT_EQ(flags, QLatin1Char('1') + QString(98, QLatin1Char('2')) + QLatin1Char('1'));
}

TEST(LockoutList, FileWrittenAndReadBackIsTheSameList)
{
    LockoutList list;
    // The higher frequency goes in first, and the bytes below keep that order: the list is not
    // sorted.
    list.add(QStringLiteral("04061250"), true);
    list.add(QStringLiteral("01545000"), false);
    const QByteArray bytes = lockout_file_bytes(list.rows());
    EXPECT_EQ(bytes, QByteArray("True,04061250\r\nFalse,01545000\r\n"));
    const LockoutFileRead read = parse_lockout_file(bytes);
    EXPECT_TRUE(read.skipped.isEmpty());
    ASSERT_EQ(read.rows.size(), 2u);
    // Writing the rows again and comparing bytes covers ticks, codes and order in one check.
    EXPECT_EQ(lockout_file_bytes(read.rows), bytes);
}

TEST(LockoutList, MalformedLinesAreCountedNotRead)
{
    const LockoutFileRead read = parse_lockout_file(
        "False,04061250\nno comma here\nTrue,1234567\nTrue,0406125a\nmaybe,01545000\r\n"
        "True,04061250,9\n");
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_FALSE(read.rows[0].ticked);
    EXPECT_FALSE(read.rows[1].ticked); // any field 0 other than "True" reads unticked
    EXPECT_EQ(read.rows[1].code, QStringLiteral("01545000"));
    ASSERT_EQ(read.skipped.size(), 4);
    // The reason opens with the line's number in the file, counted from 1.
    EXPECT_TRUE(read.skipped[0].startsWith(QLatin1String("line 2:")));
}

TEST(LockoutList, LinesEndWithCrLfLfOrCrAndAFileWithoutARowHoldsNoList)
{
    const QByteArray two_rows("True,04061250\r\nFalse,01545000\r\n");
    QByteArray utf16;
    // Puts a zero byte after each character, which for plain ASCII is UTF-16 with the low byte
    // first; the case below adds the byte order mark. The zero is added as a char because a string
    // literal would end at it and add nothing.
    for (const char c : two_rows)
        utf16 += QByteArray(1, c) + '\0';
    // Files with content but no readable row must be told apart from a file of no bytes, which is
    // how an empty list is saved. The binary case passes its length of 16 because the zero bytes
    // inside would otherwise end the text early.
    const struct
    {
        const char *what;
        QByteArray bytes;
        int rows;
        bool no_list;
    } cases[] = {
        {"CR LF", two_rows, 2, false},
        {"LF", QByteArray(two_rows).replace("\r\n", "\n"), 2, false},
        {"CR", QByteArray(two_rows).replace("\r\n", "\r"), 2, false},
        {"UTF-16", "\xff\xfe" + utf16, 0, true},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, true},
        {"all NUL", QByteArray(64, '\0'), 0, true},
        {"blank lines", "\r\n\r\n", 0, true},
        {"empty: a saved empty list", QByteArray(), 0, false},
    };
    for (const auto &c : cases) {
        const LockoutFileRead read = parse_lockout_file(c.bytes);
        EXPECT_EQ(int(read.rows.size()), c.rows) << c.what;
        EXPECT_EQ(read.holds_no_list(), c.no_list) << c.what;
    }
}

TEST(LockoutList, OnlyTrueTicksAndOtherTickTextsAreCounted)
{
    // The tick text is compared exactly, so another case or a leading space makes it unknown. Such
    // a row is still read, unticked, and counted in unknown_ticks, so the caller can tell it from
    // a plain "False".
    const struct
    {
        const char *tick;
        bool ticked;
        bool unknown;
    } cases[] = {{"True", true, false}, {"False", false, false}, {"TRUE", false, true},
        {"true", false, true}, {"1", false, true}, {"Yes", false, true}, {" True", false, true},
        {"", false, true}};
    QByteArray bytes;
    for (const auto &c : cases)
        bytes += QByteArray(c.tick) + ",04061250\r\n";
    const LockoutFileRead read = parse_lockout_file(bytes);
    // Must stop the test on a mismatch, because the loop below indexes the rows by the position of
    // the case.
    ASSERT_EQ(read.rows.size(), std::size(cases));
    int unknown = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(read.rows[i].ticked, cases[i].ticked) << cases[i].tick;
        unknown += cases[i].unknown ? 1 : 0;
    }
    EXPECT_EQ(read.unknown_ticks, unknown);
}

TEST(LockoutList, KeysStayUniqueAndStartAgainAfterClear)
{
    LockoutList list;
    list.add(QStringLiteral("04061250"), true);
    // The same code may be added twice. The number after the "#" counts the rows added, so the two
    // keys differ although the codes do not.
    list.add(QStringLiteral("04061250"), true);
    EXPECT_EQ(list.rows()[1].key, QStringLiteral("04061250#1"));
    list.clear();
    list.add(QStringLiteral("01545000"), false);
    // Clearing restarts the count, so the first row is number 0 again.
    EXPECT_EQ(list.rows()[0].key, QStringLiteral("01545000#0"));
    EXPECT_TRUE(list.ticked_codes().isEmpty());
}

TEST(LockoutList, TypedFrequencyAndGlfAnswers)
{
    // A code has eight digits in units of 100 Hz: 406.125 MHz is 4061250 and gets a leading zero,
    // while 1300 MHz fills all eight places.
    EXPECT_EQ(code_of_frequency(QStringLiteral("406.125")), QStringLiteral("04061250"));
    EXPECT_EQ(code_of_frequency(QStringLiteral("1300")), QStringLiteral("13000000"));
    // An empty text and a zero give no code at all, so neither can get into the list as a
    // frequency.
    EXPECT_FALSE(code_of_frequency(QString()));
    EXPECT_FALSE(code_of_frequency(QStringLiteral("0")));
    // The way back for display sets the point before the last four digits and keeps the leading
    // zero.
    EXPECT_EQ(frequency_column_text(QStringLiteral("04061250")), QStringLiteral("0406.1250"));

    EXPECT_EQ(parse_glf_answer(QStringLiteral("GLF,04061250"))->code, QStringLiteral("04061250"));
    // The -1 is a valid answer that marks the end of the list, unlike the texts below, which give
    // no value.
    EXPECT_TRUE(parse_glf_answer(QStringLiteral("GLF,-1"))->end);
    for (const char *bad :
        {"GLF,ERR", "GLF,NG", "ERR", "GLF,0406125", "GLF,", "DBC,04061250", "GLF,04061250,1"})
        EXPECT_FALSE(parse_glf_answer(QLatin1String(bad))) << bad;
}

TEST(BandPlan, DbcLinesAndAnswers)
{
    EXPECT_EQ(dbc_query(7), QStringLiteral("DBC,7"));
    // The numbers are places in the step and mode lists: step 3 is sent as 833 and mode 0 as AM. A
    // default Band sends both fields empty.
    EXPECT_EQ(dbc_command(11, {3, 0}), QStringLiteral("DBC,11,833,AM"));
    EXPECT_EQ(dbc_command(28, {}), QStringLiteral("DBC,28,,"));
    // The answer does not say which band it belongs to, so the caller has to remember the band it
    // asked for.
    EXPECT_EQ(parse_dbc_answer(QStringLiteral("DBC,833,AM")), (Band {3, 0}));
    EXPECT_EQ(parse_dbc_answer(QStringLiteral("DBC,10000,FMB")), (Band {10, 4}));
    // A code or mode outside the lists leaves that list blank.
    EXPECT_EQ(parse_dbc_answer(QStringLiteral("DBC,999,XX")), (Band {-1, -1}));
    // An unlisted code such as 999 still makes an answer, but "ERR" in the step field refuses the
    // whole line, even with the right number of fields.
    for (const char *bad :
        {"DBC,ERR", "DBC,NG", "ERR", "DBC,833", "DBC,833,AM,1", "QSL,833,AM", "DBC,ERR,AM"})
        EXPECT_FALSE(parse_dbc_answer(QLatin1String(bad))) << bad;
}

TEST(BandPlan, BuiltInPlansGiveTheTable)
{
    // Turns one cell into text. Bands are numbered from 1 and the table from 0, hence the minus
    // one.
    const auto text = [](const BandTable &t, int band) {
        const Band &b = t[size_t(band - 1)];
        if (b.step < 0 && b.mode < 0)
            return QStringLiteral("blank");
        // The lists are read with value(), which gives an empty text for a place outside the list.
        // The explicit QString gives both returns the same type, which a lambda without a stated
        // return type needs.
        return QString(
            band_step_texts().value(b.step) + QLatin1Char(' ') + band_mode_texts().value(b.mode));
    };
    struct Case
    {
        BandPreset preset;
        int band;
        const char *shown;
    };
    // Chosen to show where the plans part: band 19 differs between the first two, bands 28 and 31
    // are blank in the second, and band 24 differs between Euro1 and Euro2.
    const Case cases[] = {{BandPreset::Default396, 1, "5.0 AM"},
        {BandPreset::Default396, 10, "100.0 FMB"}, {BandPreset::Default396, 19, "25.0 AM"},
        {BandPreset::Default396, 26, "6.25 NFM"}, {BandPreset::Default396, 31, "25.0 NFM"},
        {BandPreset::Default346, 19, "12.5 NFM"}, {BandPreset::Default346, 27, "25.0 NFM"},
        {BandPreset::Default346, 28, "blank"}, {BandPreset::Default346, 31, "blank"},
        {BandPreset::Euro1, 9, "10.0 FM"}, {BandPreset::Euro1, 24, "5.0 FM"},
        {BandPreset::Euro2, 24, "10.0 FM"}, {BandPreset::Euro2, 5, "5.0 FM"},
        {BandPreset::Euro3, 5, "6.25 FM"}, {BandPreset::Euro3, 21, "12.5 FM"},
        {BandPreset::Euro3, 11, "8.33 AM"}};
    for (const Case &c : cases)
        EXPECT_EQ(text(band_preset(c.preset), c.band), QLatin1String(c.shown)) << c.band;
    // Every cell of every plan is a known step and mode, or blank on both sides.
    for (BandPreset p : {BandPreset::Default396, BandPreset::Default346, BandPreset::Euro1,
             BandPreset::Euro2, BandPreset::Euro3}) {
        for (const Band &b : band_preset(p))
            EXPECT_EQ(b.step < 0, b.mode < 0);
    }
}

TEST(SearchEvents, NormaliseAndStore)
{
    core::SearchRangeTable table {};
    SearchEventRows rows;
    // A row without a start loses its stop as well: both are stored as "0000.000", though 155
    // alone would be a frequency.
    rows[0] = {QString(), QStringLiteral("155"), QStringLiteral("Empty start")};
    // The reversed pair is neither swapped nor refused here; each end is just brought to four
    // decimals.
    rows[1] = {QStringLiteral("160"), QStringLiteral("150.5"), QStringLiteral("Reversed")};
    rows[2] = {QStringLiteral("1240.0125"), QStringLiteral("1300"),
        QStringLiteral("A tag of more than sixteen")};
    // The 16 is the longest tag allowed, and anything after the sixteenth character is cut.
    store_search_events(rows, table, 16);
    EXPECT_EQ(table[0][0], QStringLiteral("0000.000"));
    EXPECT_EQ(table[0][1], QStringLiteral("0000.000"));
    EXPECT_EQ(table[1][0], QStringLiteral("160.0000"));
    EXPECT_EQ(table[1][1], QStringLiteral("150.5000"));
    // The four decimals reach the check whole; nothing is cut before it.
    EXPECT_EQ(table[2][0], QStringLiteral("1240.0125"));
    EXPECT_EQ(table[2][2], QStringLiteral("A tag of more th"));
    // A row left entirely empty is stored like one without a start, so old contents of the table
    // do not remain.
    EXPECT_EQ(table[3][0], QStringLiteral("0000.000"));
}

TEST(SearchEvents, PresetChoiceCarriesThePresetItShows)
{
    core::SearchPresetTable presets {};
    presets[1] = {QStringLiteral("0144.0000"), QStringLiteral("0148.0000"), QStringLiteral("2m")};
    // Zero frequencies mark a preset as unused, and its tag does not save it from being left out.
    presets[2] = {QStringLiteral("0000.0000"), QStringLiteral("0000.0000"), QStringLiteral("off")};
    presets[3] = {QStringLiteral("0430.0000"), QStringLiteral("0440.0000"),
        QStringLiteral("70cm amateur band, all of it")};
    const std::vector<PresetChoice> choices = preset_choices(presets);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(
        choices[1].text, QStringLiteral("0430.0000 - 0440.0000 - 70cm amateur band, all of it"));
    // The second choice is preset 3, because the unused ones leave no line. A caller must
    // therefore use the stored number and not the position in the list.
    EXPECT_EQ(choices[1].preset, 3);
    SearchEventRow row;
    // The tag is cut to 16 characters only when it goes into the row; the choice above shows it in
    // full.
    apply_preset(row, presets[size_t(choices[1].preset)], 16);
    EXPECT_EQ(row.start, QStringLiteral("0430.0000"));
    EXPECT_EQ(row.tag, QStringLiteral("70cm amateur ban"));
}

TEST(Dv1Priority, LinesAndAnswers)
{
    // The two banks are written together with two digits each, 3 and 7 giving "0307", while the
    // time after "TI" is not padded.
    EXPECT_EQ(dv1_write_lines({true, 3, 7, 5}), (QStringList {"PO1", "PP0307", "TI5", "EX"}));
    EXPECT_EQ(dv1_write_lines({false, 39, 49, 99}), (QStringList {"PO0", "PP3949", "TI99", "EX"}));
    EXPECT_EQ(parse_dv1_answers(QStringLiteral("PO1\r\nPP0512\r\nTI10\r\n")),
        (Dv1Priority {true, 5, 12, 10}));
    // Priority switched off is a full answer holding false, not the same as no answer.
    EXPECT_EQ(parse_dv1_answers(QStringLiteral("PO0\r\nPP0000\r\nTI1\r\n")),
        (Dv1Priority {false, 0, 0, 1}));
    // An echo of the bare queries, a bank outside the list, or silence is no answer.
    for (const char *bad :
        {"", "PO\r\nPP\r\nTI\r\n", "PO1\r\nPP4012\r\nTI10\r\n", "PO1\r\nPP0512\r\n", "garbage"})
        EXPECT_FALSE(parse_dv1_answers(QLatin1String(bad))) << bad;
}

TEST(NumberBase, LimitsAndRefusals)
{
    // An empty text converts to an empty text. That is a result and not a refusal, since a missing
    // value would not equal it.
    const std::pair<const char *, const char *> to_hex[] = {
        {"255", "FF"}, {"9999999", "98967F"}, {"0", "0"}, {"", ""}};
    for (const auto &[in, out] : to_hex)
        EXPECT_EQ(decimal_to_hex(QLatin1String(in)), QLatin1String(out)) << in;
    const std::pair<const char *, const char *> to_dec[] = {
        {"ff", "255"}, {"FF", "255"}, {"FFFF", "65535"}, {"0", "0"}, {"", ""}};
    for (const auto &[in, out] : to_dec)
        EXPECT_EQ(hex_to_decimal(QLatin1String(in)), QLatin1String(out)) << in;
    // One wrong character refuses the whole text: "12a" is not read as 12, nor is the space in "F
    // F" skipped.
    EXPECT_FALSE(hex_to_decimal(QStringLiteral("F F")));
    EXPECT_FALSE(hex_to_decimal(QStringLiteral("G1")));
    EXPECT_FALSE(decimal_to_hex(QStringLiteral("12a")));
}
