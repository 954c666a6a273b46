// The report and the history block: item layout, the statistics sections, and whole files
// against fixtures.
#include "scanner/scope/scope_report.h"
#include "scanner/scope/sweep_model.h"
#include "support/fake_scanner_scope.h"
#include "support/qt_print.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace scanner::scope;

namespace {

// The fixture's bytes; when they differ from what was made, what was made goes beside the
// temporary folder's copy for a look.
QByteArray fixture_bytes(const char *name, const QByteArray &made)
{
    // A fixture that cannot be opened reads as empty bytes, so a report with any content then
    // differs from it, is written out below and fails the caller's comparison.
    QFile file(test::fixture(QStringLiteral("scope/") + QString::fromLatin1(name)));
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (bytes != made) {
        // The copy carries the bare fixture name, so a later mismatch on the same fixture
        // overwrites the earlier copy.
        QFile out(QDir::tempPath() + QStringLiteral("/") + QString::fromLatin1(name));
        if (out.open(QIODevice::WriteOnly))
            out.write(made);
    }
    return bytes;
}

// Two hours of Tuesday and one of Wednesday over 1440000..1441000 in 100 Hz steps (10 steps).
SweepModel recorded_run()
{
    SweepModel m;
    // The ends count in units of 100 Hz. A step of 10.00 kHz is 100 units, so the 1000 units
    // between the ends make the 10 steps.
    m.reset(plan_sweep(1440000, 1441000, QStringLiteral("10.00")), QStringLiteral("10.00"));
    // Makes the stream of one pass in which a single step gets the given level and every other
    // step s gets 20 * s. The background therefore rises from 0 at step 0, and a step read at the
    // wrong index shows up as a wrong level.
    const auto pass = [](int busy_step, int level) {
        return test::scope_stream(
            1440000, 1441000, 1000, 1, [=](int s) { return s == busy_step ? level : 20 * s; });
    };
    // The first number repeats the hour of the time text. The second is the weekday counted from
    // Sunday as 1, so Tuesday is 3 and Wednesday is 4.
    const ScopeClock tue9 {9, 3, QStringLiteral("05-12-2026"), QStringLiteral("09:10:00")};
    const ScopeClock tue10 {10, 3, QStringLiteral("05-12-2026"), QStringLiteral("10:00:00")};
    const ScopeClock wed8 {8, 4, QStringLiteral("05-13-2026"), QStringLiteral("08:30:00")};
    m.receive(pass(2, 450) + pass(2, 620) + pass(7, 999), tue9);
    m.receive(pass(2, 1200) + pass(4, 80), tue10);
    m.receive(pass(2, 300), wed8);
    return m;
}

} // namespace

TEST(ScopeReport, ItemsTabAndBreakLines)
{
    // The default locale is state of the whole process. It is set here so that the decimal points
    // expected below do not depend on the machine or on a test that ran earlier.
    QLocale::setDefault(QLocale::c());
    ItemWriter w;
    // Columns count from 1, and a number takes a sign place before it and a space after it. The 11
    // characters before tab(15) are padded to 14, so " 12 " fills columns 15 to 18. " 3.4 " then
    // starts at column 25 and the star stands in column 40, which with CR LF makes 42 bytes.
    w.tab(1).text(QStringLiteral("01441250")).text(QStringLiteral(" : ")).tab(15).number(12);
    w.text(QStringLiteral(" ")).tab(25).number(3.4).text(QStringLiteral(" % ")).tab(40);
    w.text(QStringLiteral("*")).end_line();
    EXPECT_EQ(w.bytes(), QByteArray("01441250 :     12        3.4  %        *\r\n"));
    EXPECT_EQ(w.bytes().size(), 42);

    ItemWriter past;
    // Ten characters already stand beyond column 5, so the tab ends the line first and pads the
    // new one with four spaces. The minus takes the sign place of -2.
    past.text(QStringLiteral("0123456789")).tab(5).number(-2).end_line();
    EXPECT_EQ(past.bytes(), QByteArray("0123456789\r\n    -2 \r\n"));
}

TEST(ScopeReport, HistoryBlockEqualsFixture)
{
    QLocale::setDefault(QLocale::c());
    HistoryEntry e;
    e.low_text = QStringLiteral("1440000");
    e.high_text = QStringLiteral("1480000");
    e.start = QStringLiteral("144.0000");
    e.stop = QStringLiteral("148.0000");
    e.center = QStringLiteral("146.0000");
    e.span = QStringLiteral("x");
    e.sweep_low = 1440000;
    e.sweep_high = 1480000;
    e.step_text = QStringLiteral("20.00");
    test::TempEnvironment env;
    const QString path = env.path(QStringLiteral("bandscope.txt"));
    ASSERT_TRUE(append_history(path, e));
    e.start_stop = false;
    e.center_span = true;
    e.span = QStringLiteral("4.0");
    // The second entry goes to the same path in the other range mode, so the file read below holds
    // two blocks and shows that the first one survived.
    ASSERT_TRUE(append_history(path, e));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray made = file.readAll();
    EXPECT_EQ(made, fixture_bytes("bandscope.txt", made));
}

TEST(ScopeReport, ReportEqualsFixture)
{
    QLocale::setDefault(QLocale::c());
    SweepModel m = recorded_run();
    // Three passes at nine, two at ten and one on Wednesday: each call of pass counts as one
    // sweep.
    EXPECT_EQ(m.sweep_count, 6);
    // Building the report changes the model it is given, which is why m is not const and is looked
    // at again afterwards.
    const QByteArray report =
        band_scope_report(m, m.hit_rows, QStringLiteral("11:00:00"), QStringLiteral("5/13/26"));
    EXPECT_EQ(report, fixture_bytes("report.txt", report));
    // Hits were capped at the sweep count by the statistics section, and stay so.
    for (std::int64_t hits : m.step_hits)
        EXPECT_LE(hits, m.sweep_count);
}

TEST(ScopeReport, EmptyListAndNoSweeps)
{
    QLocale::setDefault(QLocale::c());
    SweepModel m;
    m.reset(plan_sweep(1440000, 1441000, QStringLiteral("10.00")), QStringLiteral("10.00"));
    const QByteArray report = band_scope_report(m, {}, QStringLiteral("t"), QStringLiteral("d"));
    EXPECT_TRUE(
        report.startsWith("End Time: t\r\nEnd Date: d\r\n \r\nTotal number of scans: 1\r\n"));
    // No stream was received, yet the report prints 1 and leaves 1 in the model. With a count of
    // 0, the hits as a percentage of the sweeps would be a division by zero.
    EXPECT_EQ(m.sweep_count, 1);
}

TEST(ScopeReport, OccupancyListsAndBars)
{
    QLocale::setDefault(QLocale::c());
    SweepModel m;
    m.reset(plan_sweep(1440000, 1441000, QStringLiteral("10.00")), QStringLiteral("10.00"));
    // With 100 sweeps the hit counts below read directly as percentages.
    m.sweep_count = 100;
    // The values stand on both sides of the limits: 4 is listed as low and 5 is not, 95 is listed
    // as high and 94 is not. A step without a hit belongs to neither list, which also keeps out F2
    // and the steps from 7 on.
    const int hits[] = {4, 5, 0, 95, 94, 100, 120};
    for (int i = 0; i < 7; ++i) {
        m.step_hits[size_t(i)] = hits[i];
        m.step_frequency_text[size_t(i)] = QStringLiteral("F%1").arg(i);
    }
    const QString report = QString::fromLatin1(band_scope_report(m, {}, {}, {}));
    // Takes what follows the heading and cuts it at the first line holding a lone space, which
    // ends the list.
    const QString low =
        report.section(QStringLiteral("( < 5 % ):\r\n"), 1).section(QStringLiteral(" \r\n"), 0, 0);
    EXPECT_EQ(low, QStringLiteral("F0\r\n"));
    const QString high = report.section(QStringLiteral("( >= 95 % ):\r\n"), 1)
                             .section(QStringLiteral(" \r\n"), 0, 0);
    EXPECT_EQ(high, QStringLiteral("F3\r\nF5\r\nF6\r\n"));
    // 120 hits in 100 sweeps: 120 % above, then lowered to 100 in the step block.
    EXPECT_TRUE(report.contains(
        QStringLiteral("F6 :           120       120  %        ") + QString(48, QLatin1Char('*'))));
    EXPECT_TRUE(report.contains(QStringLiteral("Total hits: 100 / 100 / 100 %")));
    EXPECT_EQ(m.step_hits[6], 100);
}

TEST(ScopeReport, FileNameFromTheTimeOfDay)
{
    // The number is the part of the day gone by, in hundred-thousandths: 43200 of 86400 seconds
    // gives 50000. The last second gives 99998.8, which is rounded to 99999, so the name stays
    // within five digits.
    EXPECT_EQ(report_file_name(12 * 3600), QStringLiteral("REPORT50000.TXT"));
    EXPECT_EQ(report_file_name(0), QStringLiteral("REPORT0.TXT"));
    EXPECT_EQ(report_file_name(86399), QStringLiteral("REPORT99999.TXT"));
}
