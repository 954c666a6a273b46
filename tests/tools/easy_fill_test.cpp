// Easy Fill over a fixture page: each fill gives exactly the cells it names (every other cell
// stays), the boxes it normalises, the rows it adds, and marks the loaded system only when a cell
// changed.
#include "fill_fixture.h"
#include "tools/easy_fill.h"

#include <functional>
#include <vector>

namespace {

using filltest::FillTest;
using tools::EasyFill;
using tools::FrequencyPass;

// One cell a fill is expected to write. Rows and columns count as in the grid, where row 0 holds
// the titles and column 0 the row numbers, so data starts at 1, 1.
struct Cell
{
    int row, col;
    const char *text;
};

// One row of the table test: how the boxes are set, then what the page, the boxes, the result and
// the messages must be afterwards. The defaults describe a fill that adds no rows, refuses nothing
// and tells nothing, so a case spells out only what differs.
struct FillCase
{
    const char *name;
    std::function<void(EasyFill &)> choose;
    // An empty list also means that the loaded system must stay unmarked, provided the row count
    // is still 11.
    std::vector<Cell> cells; // what changes; every other cell stays
    // Ten filled rows of the fixture plus the title row. A fill that grows the grid to row 12
    // needs 13 here.
    int rows = 11; // the grid's rows afterwards, title row included
    // Null leaves a box unchecked; each of the two is compared on its own.
    const char *from = nullptr, *to = nullptr; // the range boxes afterwards, when checked
    FrequencyPass pass = FrequencyPass::Done;
    // The default is an empty list and is compared too, so a case that expects a message must list
    // it in full.
    QStringList told {}; // the messages of the fill
};

// The message of a road whose tags a name could not hold as given: why, then each tag.
QStringList tags_told(const char *why, const QString &tags)
{
    // The whole report is one message, however many tags it names, so the list has a single entry
    // with a line break after the reason.
    return {QStringLiteral("These texts were written otherwise than given: ") + QLatin1String(why)
        + QStringLiteral(".\n") + tags};
}

// Column numbers of the channel grid.
constexpr int freq = 1, tag = 2, lockout = 3, tone = 4, attenuator = 6, mode = 7;

// Ticks the frequency fill with its range, step in kHz and start in MHz. The stop is left alone; a
// case that needs one adds it through both().
std::function<void(EasyFill &)> frequencies(
    const char *from, const char *to, const char *step, const char *start = "406.0000")
{
    // The copy capture matters because the function runs long after this call has returned, when
    // the test instance starts. Only the pointers are copied, which works because the cases pass
    // string literals.
    return [=](EasyFill &f) {
        f.from = QLatin1String(from);
        f.to = QLatin1String(to);
        f.step = QLatin1String(step);
        f.start = QLatin1String(start);
        f.frequency = true;
    };
}

// Ticks the alpha tag fill alone. With series true the number at the end of the text counts on
// from row to row, otherwise each row gets the same text.
std::function<void(EasyFill &)> tags(
    const char *from, const char *to, const char *text, bool series)
{
    return [=](EasyFill &f) {
        f.from = QLatin1String(from);
        f.to = QLatin1String(to);
        f.alpha_tag = true;
        f.tag = QLatin1String(text);
        f.series = series;
    };
}

// Runs a and then b on the same boxes, so where both set a box the value of b stays.
std::function<void(EasyFill &)> both(
    std::function<void(EasyFill &)> a, std::function<void(EasyFill &)> b)
{
    return [=](EasyFill &f) {
        a(f);
        b(f);
    };
}

// Gives the texts to consecutive rows of one column: column(tag, 9, {"Engine", "Engine"}) names
// rows 9 and 10.
std::vector<Cell> column(int col, int first, std::vector<const char *> texts)
{
    std::vector<Cell> out;
    for (const char *t : texts)
        out.push_back({first++, col, t});
    return out;
}

// Joins the expected cells of two columns. The test applies them in list order, so b would win if
// both named the same cell.
std::vector<Cell> operator+(std::vector<Cell> a, const std::vector<Cell> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fixture is built anew for each case, so each fill starts from the same ten rows and an
// unmarked system.
class EasyFillCases : public filltest::FillTest, public ::testing::WithParamInterface<FillCase>
{
};

// Builds the expected grid from a copy of the page plus the listed cells, then compares whole
// grids. A stray write anywhere on page 0 therefore fails the case, not just a wrong value in a
// listed cell.
TEST_P(EasyFillCases, CellsBoxesAndMark)
{
    const FillCase &c = GetParam();
    core::TextGrid &grid = channels(0);
    // The copy has to be taken before the fill, since grid refers to the page's own grid, which
    // the fill changes.
    core::TextGrid expected = grid;
    expected.set_rows(c.rows);
    // Rows a fill adds must carry their number in column 0 as well, so growing to row 12 expects
    // "11" and "12" there, even in a row that got no other text.
    for (int r = 1; r < c.rows; ++r)
        expected.set_text(r, 0, QString::number(r));
    for (const Cell &cell : c.cells)
        expected.set_text(cell.row, cell.col, QLatin1String(cell.text));

    EasyFill f;
    // The fill looks tone_index up in this list, which the caller has to supply. It is set before
    // choose so that a case could still replace it.
    f.tones = tools::easy_fill_tones();
    c.choose(f);
    EXPECT_EQ(tools::easy_fill_page(f, pages, ws), c.pass);
    // A refused start is reported through the return value only: the refused cases expect no
    // message here, and the window is what tells the user.
    EXPECT_EQ(dialogs.messages(), c.told);
    EXPECT_EQ(filltest::cells(grid), filltest::cells(expected));
    // System 3 is the one the fixture's pages belong to. Either a changed cell or an added row
    // must mark it.
    EXPECT_EQ(ws.system_changed(3), !c.cells.empty() || c.rows != 11);
    if (c.from) {
        EXPECT_EQ(f.from, QLatin1String(c.from));
    }
    if (c.to) {
        EXPECT_EQ(f.to, QLatin1String(c.to));
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Fills, EasyFillCases,
    ::testing::Values(
        FillCase {"ReversedRangeIsExchanged",
            [](EasyFill &f) {
                // From 10 to 5 is turned into 5 to 10, both ends included, which makes six rows.
                // The exchanged values must also show in the boxes.
                f.from = "10";
                f.to = "5";
                f.mode = true;
                f.mode_value = "NFM";
            },
            column(mode, 5, {"NFM", "NFM", "NFM", "NFM", "NFM", "NFM"}), 11, "5", "10"},
        FillCase {"RangeHeldToItsLimitsNothingTicked",
            [](EasyFill &f) {
                // 0 is raised to 1 and 9999 lowered to 9000. With no fill ticked the grid keeps
                // its 11 rows, although the range reaches far beyond them.
                f.from = "0";
                f.to = "9999";
            },
            {}, 11, "1", "9000"},
        FillCase {"RangeBeyondTheLimitFillsNothing",
            [](EasyFill &f) {
                // Only To is lowered, to 9000, while From stays 9500. The range is then reversed
                // but is not exchanged a second time, so it covers no row.
                f.from = "9500";
                f.to = "9600";
                f.lockout = true;
                f.lockout_value = "Off";
            },
            {}, 11, "9500", "9000"},
        FillCase {"Step12_5", frequencies("1", "4", "12.5"),
            column(freq, 1, {"0406.00000", "0406.01250", "0406.02500", "0406.03750"})},
        FillCase {"Step5",
            frequencies("2", "3", "5.0", "851.0125"), column(freq, 2, {"0851.01250", "0851.01750"})},
        FillCase {"Step8_33", frequencies("1", "3", "8.33"),
            column(freq, 1, {"0406.00000", "0406.00833", "0406.01666"})},
        FillCase {"Step3_125DropsTheSixthDecimal", frequencies("1", "3", "3.125"),
            column(freq, 1, {"0406.00000", "0406.00312", "0406.00625"})},
        FillCase {"Step25", frequencies("9", "10", "25.0", "162.4"),
            column(freq, 9, {"0162.40000", "0162.42500"})},
        FillCase {"StopEndsTheFrequenciesOnly",
            both(frequencies("1", "4", "12.5"),
                [](EasyFill &f) {
                    // The stop itself is still written: 406.025 lands in row 3. Row 4 would be
                    // 406.0375, so it keeps its old frequency but still gets its lockout.
                    f.stop_on = true;
                    f.stop = "406.025";
                    f.lockout = true;
                    f.lockout_value = "Off";
                }),
            column(freq, 1, {"0406.00000", "0406.01250", "0406.02500"})
                + column(lockout, 1, {"Off", "Off", "Off", "Off"})},
        FillCase {"StopBelowStartWritesNoFrequency",
            both(frequencies("1", "2", "12.5"),
                [](EasyFill &f) {
                    // The first frequency, 406, is already above the stop of 400, so none is
                    // written. This counts as Done, not Refused, and the attenuator is filled as
                    // usual.
                    f.stop_on = true;
                    f.stop = "400";
                    f.attenuator = true;
                    f.attenuator_value = "On";
                }),
            column(attenuator, 1, {"On", "On"})},
        FillCase {"FrequenciesGrowTheGrid", frequencies("9", "12", "10.0"),
            column(freq, 9, {"0406.00000", "0406.01000", "0406.02000", "0406.03000"}), 13},
        FillCase {"RangePastTheEndGrowsTheGridToReachIt", frequencies("13", "14", "10.0"),
            column(freq, 13, {"0406.00000", "0406.01000"}), 15},
        FillCase {"TagsWriteOnlyExistingRows", tags("9", "15", "Engine", false),
            column(tag, 9, {"Engine", "Engine"})},
        FillCase {"FrequencyAsTag",
            both(frequencies("1", "2", "10.0"),
                [](EasyFill &f) {
                    // The tag is the frequency text plus " MHz", 14 characters and so within the
                    // 16 a name holds. It takes precedence over the typed tag.
                    f.frequency_as_tag = true;
                    f.alpha_tag = true;
                    f.tag = "Ignored";
                }),
            column(freq, 1, {"0406.00000", "0406.01000"})
                + column(tag, 1, {"0406.00000 MHz", "0406.01000 MHz"})},
        FillCase {"FrequencyAsTagWithoutFrequencies",
            [](EasyFill &f) {
                // Without the frequency fill there is nothing to take as a tag, and the typed text
                // is not used in its place, so the tags stay "Old".
                f.to = "2";
                f.frequency_as_tag = true;
                f.alpha_tag = true;
                f.tag = "Ignored";
            },
            {}},
        FillCase {"PlainTagCutToTheTagWidth", tags("1", "2", "ABCDEFGHIJKLMNOPQ", false),
            column(tag, 1, {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}), 11, nullptr, nullptr,
            FrequencyPass::Done,
            tags_told("a name holds at most 16 characters",
                "The alpha tag: \"ABCDEFGHIJKLMNOPQ\" is written as \"ABCDEFGHIJKLMNOP\".")},
        FillCase {"PlainTagKeepsItsDigitsAndBlanks", tags("1", "2", " CH 1 ", false),
            column(tag, 1, {" CH 1 ", " CH 1 "})},
        // A tag that reached the box with a comma or a line break loses them before the cut.
        FillCase {"PlainTagHeldToTheTagCharacters", tags("1", "1", "Fill,Comma\r\nABCDEFGH", false),
            column(tag, 1, {"FillCommaABCDEFG"}), 11, nullptr, nullptr, FrequencyPass::Done,
            tags_told("no cell or name holds a comma, which separates the fields of a record; no "
                      "cell or name holds a control character (a TAB, a line break, ...); a name "
                      "holds at most 16 characters",
                "The alpha tag: \"Fill,Comma\r\nABCDEFGH\" is written as \"FillCommaABCDEFG\".")},
        FillCase {"SeriesHeldToTheTagCharacters", tags("1", "2", "Fill,1", true),
            column(tag, 1, {"Fill1", "Fill2"}), 11, nullptr, nullptr, FrequencyPass::Done,
            tags_told("no cell or name holds a comma, which separates the fields of a record",
                "Row 1, Alpha Tag: \"Fill,1\" is written as \"Fill1\".\n"
                "Row 2, Alpha Tag: \"Fill,2\" is written as \"Fill2\".")},
        FillCase {"SeriesCountsOn", tags("5", "7", "CH 1", true),
            column(tag, 5, {"CH 1", "CH 2", "CH 3"})},
        FillCase {"SeriesDropsLeadingZeros", tags("5", "7", "CH009  ", true),
            column(tag, 5, {"CH9", "CH10", "CH11"})},
        FillCase {"SeriesWithoutNumberRepeatsTheText", tags("5", "6", "FIRE", true),
            column(tag, 5, {"FIRE", "FIRE"})},
        FillCase {"SeriesFromNothingCountsFromZero", tags("5", "7", "", true),
            column(tag, 5, {"0", "1", "2"})},
        FillCase {"SeriesOfDigitsCountsTheLastSix", tags("1", "2", "12999999", true),
            column(tag, 1, {"12999999", "121000000"})},
        FillCase {"SeriesCutToTheTagWidth", tags("1", "2", "ABCDEFGHIJKLMN99", true),
            column(tag, 1, {"ABCDEFGHIJKLMN99", "ABCDEFGHIJKLMN10"}), 11, nullptr, nullptr,
            FrequencyPass::Done,
            tags_told("a name holds at most 16 characters",
                "Row 2, Alpha Tag: \"ABCDEFGHIJKLMN100\" is written as \"ABCDEFGHIJKLMN10\".")},
        FillCase {"ToneOnEveryRow",
            [](EasyFill &f) {
                // Entry 3 of the tone list is "71.9", after "Search", "67.0" and "69.3". Without
                // auto increase it goes into both rows.
                f.to = "2";
                f.tone = true;
                f.tone_index = 3;
            },
            column(tone, 1, {"71.9", "71.9"})},
        FillCase {"ToneAutoIncreaseRunsPastTheListsEnd",
            [](EasyFill &f) {
                // Rows 2 to 9 take the eight empty entries 155 to 162 of the list. Row 10 would
                // need entry 163, one past the end, and must come out empty as well. The old
                // "100.0" is cleared in these rows.
                f.from = "1";
                f.to = "10";
                f.tone = true;
                f.tone_auto = true;
                f.tone_index = 154; // "754", the last DCS code
            },
            column(tone, 1, {"754", "", "", "", "", "", "", "", "", ""})},
        FillCase {"ToneAutoIncreaseFromCtcssIntoDcs",
            [](EasyFill &f) {
                // Entries 50, 51 and 52: the last CTCSS tone is followed directly by the first DCS
                // codes.
                f.to = "3";
                f.tone = true;
                f.tone_auto = true;
                f.tone_index = 50;
            },
            column(tone, 1, {"254.1", "023", "025"})},
        FillCase {"ModeAttenuatorLockout",
            [](EasyFill &f) {
                // Three fills in one pass over the same two rows, each replacing a different old
                // value: "FM", "Off" and "On".
                f.from = "3";
                f.to = "4";
                f.mode = true;
                f.mode_value = "AM";
                f.attenuator = true;
                f.attenuator_value = "On";
                f.lockout = true;
                f.lockout_value = "Off";
            },
            column(mode, 3, {"AM", "AM"}) + column(attenuator, 3, {"On", "On"})
                + column(lockout, 3, {"Off", "Off"})},
        FillCase {"ValuesAlreadyThereMarkNothing",
            [](EasyFill &f) {
                // The ten rows hold "FM" already. Writing the same text is no change, so the
                // system stays unmarked.
                f.to = "10";
                f.mode = true;
                f.mode_value = "FM";
            },
            {}},
        FillCase {"ZeroStartRefusesOnlyTheFrequencies",
            both(frequencies("1", "2", "10.0", "0"),
                [](EasyFill &f) {
                    // Shows that a refused start holds back the frequencies alone: the mode is
                    // still written, while the result is Refused.
                    f.mode = true;
                    f.mode_value = "WFM";
                }),
            column(mode, 1, {"WFM", "WFM"}), 11, nullptr, nullptr, FrequencyPass::Refused},
        FillCase {"EmptyStartIsRefused", frequencies("1", "2", "10.0", ""), {}, 11, nullptr,
            nullptr, FrequencyPass::Refused},
        FillCase {"StartAboveTheBandsIsRefused", frequencies("1", "2", "10.0", "1400"), {}, 11,
            nullptr, nullptr, FrequencyPass::Refused},
        FillCase {"StartInAGapIsRefused", frequencies("1", "2", "10.0", "88.5"), {}, 11, nullptr,
            nullptr, FrequencyPass::Refused}),
    [](const auto &info) { return std::string(info.param.name); });

// A valid frequency gets four decimals, one outside the bands stays as typed, and zero becomes
// empty. The upper end, 1300, still counts as valid.
TEST_F(FillTest, FrequencyBoxesAreNormalised)
{
    EXPECT_EQ(tools::easy_fill_start_text("1400"), QStringLiteral("1400"));
    EXPECT_EQ(tools::easy_fill_start_text("24.9"), QStringLiteral("24.9"));
    EXPECT_EQ(tools::easy_fill_start_text("0"), QString());
    EXPECT_EQ(tools::easy_fill_start_text("1300"), QStringLiteral("1300.0000"));

    EasyFill f;
    // Frequency is not ticked here, so the boxes are put in order even when no frequency is
    // filled. A stop of 0 means no stop and unticks its box.
    f.start = QStringLiteral("406");
    f.stop_on = true;
    f.stop = QStringLiteral("0");
    tools::easy_fill_page(f, pages, ws);
    EXPECT_EQ(f.start, QStringLiteral("406.0000"));
    EXPECT_FALSE(f.stop_on);

    f.stop_on = true;
    f.stop = QStringLiteral("407");
    tools::easy_fill_page(f, pages, ws);
    EXPECT_EQ(f.stop, QStringLiteral("407.0000"));
    EXPECT_TRUE(f.stop_on);
}

// Alpha Tag is unticked once frequencies have gone into the tags; a fill that wrote none must
// leave it ticked.
TEST_F(FillTest, FrequencyAsTagUnticksAlphaTagOnlyWhenItWrote)
{
    EasyFill f;
    f.to = QStringLiteral("1");
    f.frequency = true;
    f.frequency_as_tag = true;
    f.alpha_tag = true;
    tools::easy_fill_page(f, pages, ws);
    EXPECT_FALSE(f.alpha_tag);

    // The copy keeps frequency and frequency_as_tag ticked from the first fill. The stop of 300 is
    // below the start, so no tag is written this time.
    EasyFill stopped = f;
    stopped.alpha_tag = true;
    stopped.stop_on = true;
    stopped.stop = QStringLiteral("300");
    tools::easy_fill_page(stopped, pages, ws);
    EXPECT_TRUE(stopped.alpha_tag);
}

TEST_F(FillTest, OnlyTheGridOnShowChanges)
{
    const QStringList first_page = filltest::cells(channels(0));
    // Page 4 starts without the fixture's texts, so whatever its cells hold afterwards comes from
    // this fill.
    pages.shown = 4;
    EasyFill f;
    f.from = QStringLiteral("11");
    f.to = QStringLiteral("20");
    f.attenuator = true;
    f.attenuator_value = QStringLiteral("On");
    f.frequency = true;
    tools::easy_fill_page(f, pages, ws);
    EXPECT_EQ(filltest::cells(channels(0)), first_page);
    const core::TextGrid &shown = channels(4);
    EXPECT_EQ(shown.rows(), 21);
    EXPECT_EQ(shown.text(11, 6), QStringLiteral("On"));
    // The tenth row of the range with the default start and step: 406 + 9 x 0.010 = 406.09.
    EXPECT_EQ(shown.text(20, 1), QStringLiteral("0406.09000"));
    EXPECT_EQ(shown.text(10, 6), QString());
    EXPECT_TRUE(ws.system_changed(3));
}

// On talkgroup pages the range is still exchanged and the result is still Done, but neither kind
// of grid is written and nothing is marked, although two fills are ticked.
TEST_F(FillTest, TalkgroupPagesGetNothing)
{
    pages.talkgroups = true;
    const QStringList before = filltest::cells(*pages.talkgroup_grid(0));
    const QStringList channel_cells = filltest::cells(channels(0));
    EasyFill f;
    f.from = QStringLiteral("7");
    f.to = QStringLiteral("2");
    f.frequency = true;
    f.mode = true;
    f.mode_value = QStringLiteral("AM");
    EXPECT_EQ(tools::easy_fill_page(f, pages, ws), FrequencyPass::Done);
    EXPECT_EQ(f.from, QStringLiteral("2"));
    EXPECT_EQ(filltest::cells(*pages.talkgroup_grid(0)), before);
    EXPECT_EQ(filltest::cells(channels(0)), channel_cells);
    EXPECT_FALSE(ws.data_changed());
}

// The tone combo's index is used directly as a position in this list, so the order and the gaps
// matter: 1 "Search", 50 CTCSS tones, 104 DCS codes and 8 empty entries make 163.
TEST(EasyFillLists, StepsAndTones)
{
    EXPECT_EQ(tools::easy_fill_steps().at(tools::easy_fill_default_step), QStringLiteral("10.0"));
    const QStringList tones = tools::easy_fill_tones();
    ASSERT_EQ(tones.size(), 163);
    EXPECT_EQ(tones.first(), QStringLiteral("Search"));
    EXPECT_EQ(tones.at(1), QStringLiteral("67.0"));
    EXPECT_EQ(tones.at(50), QStringLiteral("254.1"));
    EXPECT_EQ(tones.at(51), QStringLiteral("023"));
    EXPECT_EQ(tones.at(154), QStringLiteral("754"));
    EXPECT_EQ(tones.mid(155), QStringList(8, QString()));
}

} // namespace
