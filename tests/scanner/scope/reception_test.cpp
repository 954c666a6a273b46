// The reception: "CSC" lines to levels, sweep ends, hit tables and hit-list rows, whatever way
// the stream is cut into reads.
#include "scanner/scope/sweep_model.h"
#include "support/fake_scanner_scope.h"
#include "support/qt_print.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace scanner::scope;

namespace {

// Each receive() below gets this fixed clock instead of the time of day, so a hit row's date can
// be compared as text: columns[7] is expected to repeat the third member.
const ScopeClock noon {12, 3, QStringLiteral("05-12-2026"), QStringLiteral("12:00:00")};

// The step goes in as text twice: plan_sweep works out the steps from it, and reset gets the same
// text, which the status line shows unchanged as "12.50 kHz". Frequencies are in units of 100 Hz,
// so 12.50 kHz is 125 units.
SweepModel model_for(int low, int high, const char *step)
{
    SweepModel m;
    m.reset(plan_sweep(low, high, QString::fromLatin1(step)), QString::fromLatin1(step));
    return m;
}

// Everything a user or the report sees of the statistics.
QString summary(const SweepModel &m)
{
    // Building one string lets two models be compared with a single EXPECT_EQ. It leaves out
    // active_frequency, which is taken from the first line of a read and so depends on where the
    // stream is cut.
    QString out = QStringLiteral("sweeps %1 hits %2 freqs %3 top %4\n")
                      .arg(m.sweep_count)
                      .arg(m.total_hits)
                      .arg(m.hit_frequency_count)
                      .arg(m.sweep_top_text);
    // Runs up to and including step_count, because both ends of the range are steps: 320 steps
    // have 321 entries.
    for (int i = 0; i <= m.step_count; ++i)
        out += QStringLiteral("%1:%2,%3,%4,%5 h%6 m%7 %8\n")
                   .arg(i)
                   .arg(m.statistics.at(0, i))
                   .arg(m.statistics.at(1, i))
                   .arg(m.statistics.at(2, i))
                   .arg(m.statistics.at(3, i))
                   .arg(m.step_hits[size_t(i)])
                   .arg(m.step_max_level[size_t(i)])
                   .arg(m.step_frequency_text[size_t(i)]);
    for (const HitRow &row : m.hit_rows)
        out += row.key + QLatin1Char('=')
            + QStringList(row.columns.begin(), row.columns.end()).join(QLatin1Char('|'))
            + QLatin1Char('\n');
    return out;
}

} // namespace

TEST(Reception, SecondLineOfAPassEndsTheSweep)
{
    // Pins the default locale, so that text formatted through it does not vary with the machine.
    QLocale::setDefault(QLocale::c());
    SweepModel m = model_for(1440000, 1480000, "12.50");
    // Puts the top at the upper limit of the range before the first line arrives at the lower one.
    m.sweep_top_text = QStringLiteral("01480000");
    int ends = 0;
    m.sweep_ended = [&] { ++ends; };
    // Both lines come in one read. The second lies 125 units above the lower limit, which is step
    // 1.
    m.receive("CSC,0300,01440000,1\rCSC,0410,01440125,1\r", noon);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(m.sweep_count, 1);
    EXPECT_EQ(m.statistics.at(0, 0), 0); // cleared by the sweep end
    // Row 1 keeps the level of step 0 through the sweep end that clears row 0. Step 1 is still in
    // row 0 below, because its level is stored after that clearing.
    EXPECT_EQ(m.statistics.at(1, 0), 300);
    EXPECT_EQ(m.statistics.at(0, 1), 410);
    EXPECT_EQ(m.statistics.at(2, 1), 410);
    EXPECT_EQ(m.sweep_top_text, QStringLiteral("01440125"));
    EXPECT_EQ(m.step_hits[0], 1);
    EXPECT_EQ(m.step_hits[1], 1);
    ASSERT_EQ(m.hit_rows.size(), 2u);
    EXPECT_EQ(m.hit_rows[1].key, QStringLiteral("A1"));
    EXPECT_EQ(m.hit_rows[1].columns[0], QStringLiteral("01440125"));
    EXPECT_EQ(m.hit_rows[1].columns[2], QStringLiteral("100")); // 1 hit in 1 sweep
    EXPECT_EQ(m.hit_rows[1].columns[7], QStringLiteral("05-12-2026"));
    // 1440000 to 1480000 is 40000 units: 40000 / 125 = 320 steps, and a span of 4 MHz.
    EXPECT_EQ(m.status_line(true),
        QStringLiteral("Resolution: 12.50 kHz Steps: 320 Sweepcount: 1 Span: 4"));
    // The first line of the read sets this, not the latest one.
    EXPECT_EQ(m.active_frequency, QStringLiteral("01440000"));
}

TEST(Reception, LineFeedsAndPaddedNumbers)
{
    QLocale::setDefault(QLocale::c());
    SweepModel reference = model_for(1440000, 1480000, "12.50");
    reference.receive("CSC,0300,01440000,1\rCSC,0410,01440125,1\r", noon);
    // Line feeds anywhere in a line are dropped before it is read.
    for (const char *stream : {"CSC,0300,01440000,1\r\nCSC,0410,01440125,1\r\n",
             "CSC,03\n00,01440000,1\rCSC,0410,0144\n0125,1\n\r"}) {
        SweepModel m = model_for(1440000, 1480000, "12.50");
        m.receive(stream, noon);
        EXPECT_EQ(summary(m), summary(reference)) << stream;
        // summary() does not include the last level and last hit, so they are compared here. The
        // level keeps its leading zero because it is held as text.
        EXPECT_EQ(m.last_level, QStringLiteral("0410")) << stream;
        EXPECT_EQ(m.last_hit, QStringLiteral("01440125")) << stream;
    }
    // Blanks and a sign around a number count; the texts stay as sent; no number, no line.
    SweepModel m = model_for(1440000, 1480000, "12.50");
    // Only the third line fails, as 04x0 is no number. Its step 2 stays at 0, and last_level still
    // shows the text of the second line.
    m.receive("CSC, 0300,01440000,1\rCSC,+0410,01440125,1\rCSC,04x0,01440250,1\r", noon);
    EXPECT_EQ(m.statistics.at(2, 0), 300);
    EXPECT_EQ(m.statistics.at(2, 1), 410);
    EXPECT_EQ(m.statistics.at(2, 2), 0);
    EXPECT_EQ(m.last_level, QStringLiteral("+0410"));
    EXPECT_EQ(m.total_hits, 2);
}
TEST(Reception, HitTestBySquelchFlagOrThreshold)
{
    const struct
    {
        bool use_flag;
        const char *line;
        bool hit;
    } cases[] = {
        {false, "CSC,0300,01440000,0\r", false}, // not above the threshold 300
        {false, "CSC,0301,01440000,0\r", true},
        {true, "CSC,0900,01440000,0\r", false},
        {true, "CSC,0001,01440000,1\r", true},
        {true, "CSC,0000,01440000,1\r", false},
    };
    for (const auto &c : cases) {
        SweepModel m = model_for(1440000, 1480000, "12.50");
        m.use_squelch_flag = c.use_flag;
        // Set for the flag cases too: level 1 with the flag set is a hit although it is far below
        // 300, so the threshold plays no part there. Level 0 is no hit even with the flag.
        m.log_threshold = 300;
        m.receive(c.line, noon);
        EXPECT_EQ(m.total_hits, c.hit ? 1 : 0) << c.line;
        EXPECT_EQ(m.hit_rows.size(), c.hit ? 1u : 0u) << c.line;
    }
}

TEST(Reception, MalformedAndOutOfRangeLinesCountForNothing)
{
    SweepModel m = model_for(1440000, 1480000, "12.50");
    // A line needs exactly four fields, an upper-case CSC and numbers for level and frequency. The
    // samples break these one at a time: bad level, bad frequency, missing flag, a reply, another
    // command, lower case, and a fifth field.
    m.receive("CSC,abc,01440000,1\rCSC,0300,0144x000,1\rCSC,0300,01440000\rCSC,OK\rSQL,5\r"
              "csc,0300,01440000,1\rCSC,0300,01440000,1,9\r",
        noon);
    EXPECT_EQ(m.total_hits, 0);
    EXPECT_EQ(m.statistics.at(2, 0), 0);
    // Far above the range: no table cell, no row; below it: step 0.
    m.receive("CSC,0500,09990000,1\rCSC,0500,01000000,1\r", noon);
    // The one row belongs to the line below the range, which is counted at step 0.
    EXPECT_EQ(m.hit_rows.size(), 1u);
    EXPECT_EQ(m.step_hits[0], 1);
    // A level of 1000 or more counts in class 10.
    m.receive("CSC,1500,01440125,1\r", noon);
    EXPECT_EQ(m.levels(10, 1), 1);
}

TEST(Reception, UnfinishedLineWaitsForTheNextRead)
{
    SweepModel m = model_for(1440000, 1480000, "12.50");
    m.receive("CSC,0300,0144", noon);
    EXPECT_EQ(m.total_hits, 0);
    EXPECT_EQ(m.pending(), QByteArray("CSC,0300,0144"));
    // The kept 0144 and the new 0000 join to 01440000, and the carriage return completes the line.
    m.receive("0000,1\r", noon);
    EXPECT_EQ(m.total_hits, 1);
    EXPECT_TRUE(m.pending().isEmpty());
}

TEST(Reception, EightThreeStepsRoundInTenHertzUnits)
{
    QLocale::setDefault(QLocale::c());
    SweepModel m = model_for(1440000, 1450000, "8.33");
    // 8.33 kHz is 833 units of 10 Hz. The offsets 83 and 166 become 830 / 833 = 0.996 and 1660 /
    // 833 = 1.993, which round to steps 1 and 2. The row key keeps the unrounded quotient, hence
    // A0.99, while the row's step is the rounded 1.
    m.receive("CSC,0300,01440083,1\rCSC,0300,01440166,1\r", noon);
    EXPECT_EQ(m.step_hits[1], 1);
    EXPECT_EQ(m.step_hits[2], 1);
    ASSERT_EQ(m.hit_rows.size(), 2u);
    EXPECT_TRUE(m.hit_rows[0].key.startsWith(QStringLiteral("A0.99")));
    EXPECT_EQ(m.hit_rows[0].step, 1);
}

TEST(Reception, CutStreamGivesTheSameStatistics)
{
    QLocale::setDefault(QLocale::c());
    // Mixes strong, weak and zero levels: step 7 gives 257, step 8 gives 3 * 40 = 120 and step 10
    // gives 0.
    const auto level = [](int step) { return step % 7 == 0 ? 250 + step : step % 5 * 40; };
    // The step is passed in units of 10 Hz here, so 2000 matches the "20.00" kHz of the models.
    const QByteArray stream = test::scope_stream(1440000, 1450000, 2000, 6, level);
    SweepModel whole = model_for(1440000, 1450000, "20.00");
    whole.receive(stream, noon);
    EXPECT_EQ(whole.sweep_count, 6); // after the window opens, a pass ends at its second line
    // Without a hit, the comparison below could pass on nearly empty summaries.
    EXPECT_GT(whole.total_hits, 0);
    const QString expected = summary(whole);
    // A line such as CSC,0300,01440000,1 with its carriage return is 20 bytes, so cuts of 19 and
    // 21 shift the break by one byte per read, while 1 delivers single bytes and 1000 many lines
    // at once.
    for (int cut : {1, 2, 7, 19, 20, 21, 64, 333, 1000}) {
        SweepModel pieces = model_for(1440000, 1450000, "20.00");
        for (int at = 0; at < stream.size(); at += cut)
            pieces.receive(stream.mid(at, cut), noon);
        EXPECT_EQ(summary(pieces), expected) << "cut " << cut;
    }
}

TEST(Reception, FrequencyOtherThanPlainDigitsDropsTheLine)
{
    // Several of these would pass a lenient number parser; 0x15F97D is 1440125 in hexadecimal. A
    // sign or blank is accepted in a level, but not in a frequency.
    for (const char *frequency :
        {"0144d0083", "1.44e6", "+01440125", " 01440125", "01440125.0", "-1440125", "0x15F97D"}) {
        SweepModel m = model_for(1440000, 1480000, "12.50");
        m.receive(QByteArray("CSC,0300,") + frequency + ",1\r", noon);
        EXPECT_EQ(m.total_hits, 0) << frequency;
        EXPECT_EQ(m.statistics.at(2, 1), 0) << frequency;
        // Label3 is the text the model starts with, so finding it unchanged shows that the line
        // never reached the sweep handling.
        EXPECT_EQ(m.sweep_top_text, QStringLiteral("Label3")) << frequency;
    }
    // Such a line first in a read still names the active frequency shown, which as a number
    // counts as none.
    SweepModel m = model_for(1440000, 1480000, "12.50");
    m.interval_ms = 500;
    m.receive("CSC,0300,0144d0083,1\rCSC,0300,01440125,1\r", noon);
    EXPECT_EQ(m.total_hits, 1);
    EXPECT_EQ(m.active_frequency, QStringLiteral("0144d0083"));
    EXPECT_EQ(m.previous_active_frequency, 0);
    EXPECT_EQ(m.sweep_speed, QStringLiteral("0"));
}

TEST(Reception, UnfinishedLineLongerThanAnyLevelLineIsDropped)
{
    SweepModel m = model_for(1440000, 1480000, "12.50");
    // Sends 10000 bytes without a line end, yet the kept remainder must stay bounded.
    for (int read = 0; read < 100; ++read)
        m.receive(QByteArray(100, 'x'), noon);
    EXPECT_LT(m.pending().size(), 300);
    // The leading carriage return ends the junk; without it, the good line would be joined to what
    // is left of the x's.
    m.receive("\rCSC,0300,01440125,1\r", noon);
    EXPECT_EQ(m.total_hits, 1);
}

TEST(Reception, SweepSpeedFromTheActiveFrequency)
{
    SweepModel m = model_for(1440000, 1480000, "12.50");
    m.interval_ms = 500;
    m.previous_active_frequency = 1440000;
    m.receive("CSC,0100,01440250,0\r", noon);
    // 250 units are 2 steps of 125, and 2 steps in 500 ms make 4 per second.
    EXPECT_EQ(m.sweep_speed, QStringLiteral("4")); // 2 steps in half a second
    // An empty read still works out the speed again, and with no new frequency it falls to 0.
    m.receive("", noon);
    EXPECT_EQ(m.sweep_speed, QStringLiteral("0"));
}

TEST(Reception, OccupancyColumnsFollowSweepEnds)
{
    SweepModel m = model_for(1440000, 1450000, "100.00");
    // Gives one pass over the range, with level 500 at step 3 or with no signal at all.
    const auto pass = [](bool hit) {
        return test::scope_stream(
            1440000, 1450000, 10000, 1, [hit](int s) { return hit && s == 3 ? 500 : 0; });
    };
    // A sweep ends at the second line of every pass, before the hit at step 3.
    m.receive(pass(true) + pass(false) + pass(false) + pass(true), noon);
    EXPECT_EQ(m.sweep_count, 4);
    ASSERT_EQ(m.hit_rows.size(), 1u);
    EXPECT_EQ(m.hit_rows[0].columns[1], QStringLiteral("2"));
    // The hit in the fourth pass raises columns[1] to 2 at once but leaves this percentage alone,
    // since it is refreshed at sweep ends.
    EXPECT_EQ(m.hit_rows[0].columns[2], QStringLiteral("33")); // 1 hit in 3 sweeps, at the end
    EXPECT_EQ(m.hit_rows[0].columns[3], QStringLiteral("100")); // set when the row was made
    // Clears only the rows. The counts per step and the sweep count go on, so the new row starts
    // with 3 hits in 5 sweeps, which is 60 in both percentage columns.
    m.clear_list();
    EXPECT_TRUE(m.hit_rows.empty());
    m.receive(pass(true), noon);
    ASSERT_EQ(m.hit_rows.size(), 1u);
    EXPECT_EQ(m.hit_rows[0].columns[1], QStringLiteral("3"));
    EXPECT_EQ(m.hit_rows[0].columns[2], QStringLiteral("60"));
    EXPECT_EQ(m.hit_rows[0].columns[3], QStringLiteral("60"));
}
