// A user keeps the P25 band plan of a site the scanner holds: Download from Scanner, Save System
// As, Close All, Open System, a copy of the site pasted into its system and a copy of the whole
// system pasted beside it, then Upload to Scanner. Every site sends the scanner the plan it was
// read with, and the scanner ends up holding it for each of them.
#include "window_steps.h"

#include "scanner/transfer/read_fixture.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

class P25BandPlanJourney : public WindowTest
{
protected:
    QString record(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(P25BandPlanJourney, ASitesP25BandPlanGoesBackAsItWasReadThroughFilesAndCopies)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    std::vector<test::FakeSystem> systems = test::three_systems();
    test::FakeSystem county = systems.back(); // P25 Standard, site "Hill"
    test::FakeSite &hill = county.sites.front();
    hill.p25_plan[0] = {QStringLiteral("A2510A2"), QStringLiteral("32")};
    hill.p25_plan[1] = {QStringLiteral("9157562"), QStringLiteral("64")};
    hill.p25_plan[15] = {QStringLiteral("F7F4900"), QStringLiteral("400")};
    fake.systems = {county};
    QStringList pairs;
    for (const test::FakeP25Band &band : hill.p25_plan)
        pairs << band.base << band.spacing;
    const QString plan = pairs.join(QLatin1Char(','));

    open_program(QSize(1024, 768));
    w->port_settings().port_path = fake.device();
    transfer("mnu_scan_down", true);
    ASSERT_EQ(record(QStringLiteral("SYS-001")).section(QLatin1Char(','), 2, 2), "County");
    const QString read_plan = record(QStringLiteral("MCP-001-001"));
    ASSERT_TRUE(read_plan.endsWith(QLatin1Char(',') + plan)) << read_plan.toStdString();

    // Saved into a file of its own, everything closed, the file opened again.
    click_node(QStringLiteral("SYS-001"));
    const QString file = env.path(QStringLiteral("county.rsf"));
    dialogs.file_names.push_back(file);
    menu("mnu_system(2)");
    menu("mnu_close(0)");
    ASSERT_TRUE(w->workspace().tv_data.top_level().empty());
    dialogs.file_names.push_back(file);
    menu("mnu_system(0)");
    ASSERT_EQ(record(QStringLiteral("MCP-001-001")), read_plan);

    // The site copied into its own system, then the whole system copied beside it.
    click_node(QStringLiteral("SIT-001-001"));
    popup("Copy Site");
    click_node(QStringLiteral("SYS-001"));
    popup("Paste Site");
    click_node(QStringLiteral("SYS-001"));
    popup("Copy System");
    popup("Paste System");
    const QStringList sites = {QStringLiteral("SIT-001-001"), QStringLiteral("SIT-001-002"),
        QStringLiteral("SIT-002-001"), QStringLiteral("SIT-002-002")};
    for (const QString &site : sites) {
        QString plan_key = site;
        plan_key.replace(0, 3, QStringLiteral("MCP"));
        EXPECT_EQ(record(plan_key), read_plan) << plan_key.toStdString();
    }

    // Uploaded into an empty scanner: one "ABP" line per site, the plan as the scanner gave it.
    fake.systems.clear();
    fake.clear_log();
    dialogs.clear();
    transfer("mnu_scan_upload", false);
    ASSERT_TRUE(fake.catch_up());
    const QStringList sent = fake.lines().filter(QRegularExpression(QStringLiteral("^ABP,")));
    ASSERT_EQ(sent.size(), sites.size()) << qPrintable(fake.lines().join(QLatin1Char('|')));
    for (const QString &line : sent)
        EXPECT_EQ(line.section(QLatin1Char(','), 2).toStdString(), plan.toStdString());
    ASSERT_EQ(fake.systems.size(), size_t(2));
    for (const test::FakeSystem &system : fake.systems) {
        ASSERT_EQ(system.sites.size(), size_t(2));
        for (const test::FakeSite &site : system.sites) {
            QStringList held;
            for (const test::FakeP25Band &band : site.p25_plan)
                held << band.base << band.spacing;
            EXPECT_EQ(held.join(QLatin1Char(',')).toStdString(), plan.toStdString());
        }
    }
}

// A system file written elsewhere holds a P25 plan with a base in blanks and two pairs the
// scanner refuses. The open names both bad pairs and keeps the plan as it is. Uploaded, the site
// is not sent at all (no site with an empty plan stands in the scanner), the summary names both
// bad pairs, and the rest of the system goes in.
TEST_F(P25BandPlanJourney, APlanTheScannerWouldRefuseKeepsItsSiteBackAndNamesEveryBadPair)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    std::vector<test::FakeSystem> systems = test::three_systems();
    test::FakeSystem county = systems.back(); // P25 Standard, site "Hill"
    test::FakeSite &hill = county.sites.front();
    hill.p25_plan[0] = {QStringLiteral("A2510A2"), QStringLiteral("32")};
    hill.p25_plan[1] = {QStringLiteral("9157562"), QStringLiteral("64")};
    hill.p25_plan[15] = {QStringLiteral("F7F4900"), QStringLiteral("400")};
    fake.systems = {county};

    open_program(QSize(1024, 768));
    w->port_settings().port_path = fake.device();
    transfer("mnu_scan_down", true);
    click_node(QStringLiteral("SYS-001"));
    const QString file = env.path(QStringLiteral("county.rsf"));
    dialogs.file_names.push_back(file);
    menu("mnu_system(2)");
    menu("mnu_close(0)");

    // The file as another program left it: a blank before the first base, a base of 100 (below
    // 25 MHz) in pair 2, and no spacing in pair 16.
    QFile rsf(file);
    ASSERT_TRUE(rsf.open(QIODevice::ReadOnly));
    QByteArray bytes = rsf.readAll();
    rsf.close();
    ASSERT_TRUE(bytes.contains("A2510A2,32,9157562,64"));
    bytes.replace("A2510A2,32,9157562,64", " A2510A2,32,100,64");
    bytes.replace("F7F4900,400", "F7F4900,0");
    ASSERT_TRUE(rsf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rsf.write(bytes);
    rsf.close();
    dialogs.clear();
    dialogs.file_names.push_back(file);
    menu("mnu_system(0)");
    ASSERT_EQ(record(QStringLiteral("SYS-001")).section(QLatin1Char(','), 2, 2), "County");
    // The open keeps the plan as the file holds it, and says already what the upload will do.
    const QString opened = dialogs.last_message();
    EXPECT_TRUE(opened.contains(QLatin1String(
        "holds P25 band plans the scanner refuses, and an upload sends none of these sites nor "
        "anything under them until their plans are mended. Site \"Hill\": The base frequency of "
        "pair 2 \"100\" is not one the scanner takes")))
        << qPrintable(opened);
    EXPECT_TRUE(opened.contains(QLatin1String("Pair 16 \"F7F4900,0\" has a base frequency but no "
                                              "spacing")))
        << qPrintable(opened);
    EXPECT_FALSE(opened.contains(QLatin1String("A2510A2"))) << qPrintable(opened);
    EXPECT_TRUE(
        record(QStringLiteral("MCP-001-001")).contains(QLatin1String(" A2510A2,32,100,64")));

    fake.systems.clear();
    fake.clear_log();
    dialogs.clear();
    transfer("mnu_scan_upload", false);
    ASSERT_TRUE(fake.catch_up());
    // Nothing of the site went out; the system and its groups did.
    EXPECT_TRUE(
        fake.lines().filter(QRegularExpression(QStringLiteral("^(AST|SIF|ABP|TFQ),"))).isEmpty())
        << qPrintable(fake.lines().join(QLatin1Char('|')));
    ASSERT_EQ(fake.systems.size(), size_t(1));
    EXPECT_EQ(fake.systems.front().name, QStringLiteral("County"));
    EXPECT_TRUE(fake.systems.front().sites.empty());
    EXPECT_EQ(fake.systems.front().groups.size(), county.groups.size());
    EXPECT_TRUE(dialogs.last_message().contains(
        QLatin1String("system \"County\", site \"Hill\": not sent, as the scanner would refuse it: "
                      "the P25 band plan: The base frequency of pair 2 \"100\" is not one the "
                      "scanner takes (4C4B40 to F7F4900 in hexadecimal, 25 to 1300 MHz; 0 for a "
                      "pair without data). Pair 16 \"F7F4900,0\" has a base frequency but no "
                      "spacing: give both, or 0 for both in a pair without data.")))
        << qPrintable(dialogs.last_message());
    EXPECT_FALSE(dialogs.last_message().contains(QLatin1String("A2510A2")));
}
