// The table windows against the fake scanner on a pseudo-terminal: the exact lines each operation
// sends, the documented gaps, and how silence, "ERR", "NG" and garbage end each step without
// changing what the window shows or the data it keeps.
#include "core/port.h"
#include "model/workspace.h"
#include "scanner/tables/band_plan_editor.h"
#include "scanner/tables/dv1_priority_window.h"
#include "scanner/tables/lockout_list_window.h"
#include "scanner/tables/system_quick_key_editor.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_tables.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace scanner::tables;

namespace {

// Each operation that reaches the scanner sends these two lines first, so the expected logs below
// start with them and the first table command stands at index 2.
const QStringList connect_lines = {QStringLiteral("KEY,H,P"), QStringLiteral("PRG")};

// One group of ten quick-key flags. Ten such groups make the 100-character flag string, and a QSL
// line carries the same groups parted by commas.
QString ten(char c)
{
    return QString(10, QLatin1Char(c));
}

// Each test builds a window on the fake's device path, paces its exchange and starts one operation
// through run(). It then compares three records of that operation: the lines the fake received,
// the gaps asked for in waits, and the messages in dialogs. What the scanner holds is set and
// checked through tables.
class TablesSerialTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no window is opened
        // on a pseudo-terminal that was not made.
        ASSERT_TRUE(fake.ok());
        port.port_path = fake.device();
    }

    // The exchange paced through the recorder; silence and what is no answer are told when the
    // answer time-out runs out.
    void pace(TableExchange &exchange)
    {
        // The pacer notes the gap the window asks for and returns 0 in its place. The documented
        // gaps are thus compared as numbers, and the tests do not have to sit through them.
        exchange.set_pacer([this](int ms) {
            waits.push_back(ms);
            return 0;
        });
        exchange.link().set_answer_timeout(test::judged_time_out_ms);
    }

    // Runs an operation to its end with a clean log.
    void run(TableExchange &exchange, const std::function<void()> &operation)
    {
        // All three records are emptied before the operation, so an expectation after run() speaks
        // of that operation alone, even when a test calls run() several times on one window.
        fake.clear_log();
        waits.clear();
        dialogs.clear();
        operation();
        // Operations go on after the call returns. Waiting this way keeps the event loop turning,
        // which the exchange needs to move forward. A failed assertion here leaves only run(), and
        // the test body still goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !exchange.running(); }, test::patience_ms));
        // The window may be done before the fake has taken in the last line, so the fake catches
        // up before its log is compared.
        ASSERT_TRUE(fake.catch_up());
    }

    // The failures every step must survive, by how the fake answers.
    static std::vector<std::pair<const char *, test::Scripted>> failures()
    {
        return {{"silence", test::Scripted::silence()},
            {"ERR", test::Scripted::reply(QStringLiteral("ERR"))},
            {"NG", test::Scripted::reply(QStringLiteral("NG"))},
            {"garbage", test::Scripted::garbage()}};
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    // Built from fake, so it must stay declared after it: members are made in the order they are
    // declared.
    test::FakeScannerTables tables {fake};
    core::PortSettings port;
    // Windows are given this by reference or pointer. They are locals of the test body and so are
    // gone before the fixture and its guard are.
    core::PortGuard guard;
    std::vector<int> waits;
};

// --- quick keys ---

TEST_F(TablesSerialTest, QuickKeyReadSetsFlagsAndBoxesThenSendWritesThemBack)
{
    model::Workspace ws;
    ws.quick_key_flags = QString(100, QLatin1Char('1'));
    // One group of each kind, then seven of '1', 100 flags in all: keys 0 to 9 on, 10 to 19 off,
    // 20 to 29 '0', the rest on. The boxes checked below are the first of each of the first three
    // groups.
    tables.quick_keys = ten('1') + ten('2') + ten('0') + ten('1').repeated(7);
    SystemQuickKeyEditor window(ws, port);
    pace(window.exchange());

    run(window.exchange(), [&] { window.read_from_scanner(); });
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {"QSL", "EPG"}));
    // One gap for each line sent, in order: KEY, PRG, QSL, EPG. The QSL query takes 700 ms, while
    // the QSL write further down takes 500.
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 700, 200}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    EXPECT_EQ(ws.quick_key_flags, tables.quick_keys);
    EXPECT_TRUE(ws.data_changed());
    EXPECT_TRUE(window.box(0)->isChecked());
    EXPECT_FALSE(window.box(10)->isChecked());
    // Flags '2' and '0' both leave the box unticked, and only the mark tells them apart: '2' gives
    // ReadOff, '0' gives White.
    EXPECT_EQ(window.mark(10), SystemQuickKeyEditor::Mark::ReadOff);
    EXPECT_FALSE(window.box(20)->isChecked());
    EXPECT_EQ(window.mark(20), SystemQuickKeyEditor::Mark::White);
    EXPECT_FALSE(window.exchange().link().is_open());

    run(window.exchange(), [&] { window.send_to_scanner(); });
    // The third group was read as '0' but goes out as '2', because an unticked box is written as
    // off. Ten groups are joined by nine commas: 1, 2, 2, then seven times 1.
    const QString sent = QStringLiteral("QSL,") + ten('1') + QLatin1Char(',') + ten('2')
        + QLatin1Char(',') + ten('2') + QString(QLatin1Char(',') + ten('1')).repeated(7);
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {sent, "EPG"}));
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 500, 200}));
    // A read followed by a send is therefore not neutral: the keys the scanner held as '0' are now
    // '2'.
    EXPECT_EQ(tables.quick_keys, ten('1') + ten('2') + ten('2') + ten('1').repeated(7));
}

TEST_F(TablesSerialTest, FailedQuickKeyReadChangesNothingAndSaysSoOnce)
{
    for (const auto &[what, how] : failures()) {
        SCOPED_TRACE(what);
        // Workspace and window are made anew for every kind of failure, so a change left by one
        // pass cannot hide or cause a failure in the next.
        model::Workspace ws;
        // Starting with every flag on means that a single flag or box cleared by the failed read
        // would show.
        ws.quick_key_flags = QString(100, QLatin1Char('1'));
        SystemQuickKeyEditor window(ws, port);
        pace(window.exchange());
        fake.script(QStringLiteral("QSL"), how);
        run(window.exchange(), [&] { window.read_from_scanner(); });
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(ws.quick_key_flags, QString(100, QLatin1Char('1')));
        EXPECT_FALSE(ws.data_changed());
        for (int k = 0; k < quick_key_count; ++k)
            ASSERT_TRUE(window.box(k)->isChecked()) << k;
        // Program mode is left after the failed step.
        EXPECT_EQ(fake.lines().constLast(), QStringLiteral("EPG"));
        // Drops any scripted answer still waiting, so that it cannot answer a command of the next
        // pass.
        fake.clear_scripts();
    }
}

TEST_F(TablesSerialTest, NoScannerOrNoPortStopsBeforeAnyTableCommand)
{
    model::Workspace ws;
    SystemQuickKeyEditor window(ws, port);
    pace(window.exchange());
    // With no answer to KEY the exchange ends at once: neither PRG nor EPG follows, since program
    // mode was never asked for.
    fake.script_always(QStringLiteral("KEY"), test::Scripted::silence());
    run(window.exchange(), [&] { window.read_from_scanner(); });
    EXPECT_EQ(dialogs.messages(), QStringList {"Scanner not connected."});
    EXPECT_EQ(fake.lines(), QStringList {"KEY,H,P"});
    fake.clear_scripts();

    // Here the scanner answers KEY but refuses program mode. The send must stop there, with one
    // message and no QSL line.
    fake.script(QStringLiteral("PRG"), test::Scripted::reply(QStringLiteral("PRG,NG")));
    run(window.exchange(), [&] { window.send_to_scanner(); });
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(fake.lines().join(QLatin1Char(' ')).contains(QLatin1String("QSL")));

    core::PortSettings missing;
    missing.port_path = QStringLiteral("/dev/no-such-port");
    SystemQuickKeyEditor nowhere(ws, missing);
    dialogs.clear();
    // Called without run() because a port that cannot be opened is reported before the call
    // returns, so there is nothing to wait for.
    nowhere.read_from_scanner();
    EXPECT_EQ(dialogs.messages(), QStringList {"Error, comport not available"});
    EXPECT_FALSE(nowhere.exchange().running());
}

// --- lockout list ---

TEST_F(TablesSerialTest, LockoutReadRunsTheGlfChainToItsEnd)
{
    tables.lockouts = QStringList {"04061250", "01545000"};
    LockoutListWindow window(port, core::ProgramOptions {});
    pace(window.exchange());
    run(window.exchange(), [&] { window.read_from_scanner(); });
    // Two stored entries take three queries: one for each entry and a last one that learns there
    // are no more. No EPG follows, unlike a quick-key read.
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {"GLF", "GLF", "GLF"}));
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 500, 500, 500}));
    ASSERT_EQ(window.list().size(), 2);
    // Column 1 shows the eight-digit code with a point after the fourth digit: 04061250 becomes
    // 0406.1250.
    EXPECT_EQ(window.list_view()->topLevelItem(0)->text(1), QStringLiteral("0406.1250"));
    EXPECT_EQ(window.list_view()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 2);
    // The scanner stays in program mode until the window closes.
    EXPECT_TRUE(window.exchange().link().is_open());
    fake.clear_log();
    // Closing starts an exchange of its own, EPG and then KEY,S,P, and the port is released only
    // when that is done. The wait below therefore asks for the end of the exchange as well as for
    // a hidden window.
    window.close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.isVisible() && !window.exchange().running(); }, test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), (QStringList {"EPG", "KEY,S,P"}));
    EXPECT_FALSE(window.exchange().link().is_open());
}

TEST_F(TablesSerialTest, FailedGlfKeepsTheListAsItWas)
{
    tables.lockouts = QStringList {"04061250", "01545000"};
    for (const auto &[what, how] : failures()) {
        SCOPED_TRACE(what);
        LockoutListWindow window(port, core::ProgramOptions {});
        pace(window.exchange());
        // The first answer delivers a good entry and the second one fails. A list that is still
        // empty afterwards shows that entries are not put into it one by one as they arrive.
        fake.script(QStringLiteral("GLF"), test::Scripted::reply(QStringLiteral("GLF,04061250")));
        fake.script(QStringLiteral("GLF"), how);
        run(window.exchange(), [&] { window.read_from_scanner(); });
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(window.list().size(), 0);
        fake.clear_scripts();
    }
}

TEST_F(TablesSerialTest, LofAndUlfGoForTheTickedRowsAtTheirGapsAndRefusalsAreCounted)
{
    LockoutListWindow window(port, core::ProgramOptions {});
    pace(window.exchange());
    for (const char *f : {"406.125", "154.5", "851.0125"}) {
        window.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QLatin1String(f));
        window.add_typed();
    }
    // Typed rows start ticked. Unticking the middle one, 154.5, must leave it out of both LOF and
    // ULF below.
    window.list_view()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    run(window.exchange(), [&] { window.add_selected(); });
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {"LOF,04061250", "LOF,08510125"}));
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 100, 100}));
    EXPECT_EQ(tables.lockouts, (QStringList {"04061250", "08510125"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Taken out behind the window's back, so the fake holds only 04061250 when the window asks to
    // remove both.
    tables.lockouts.removeOne(QStringLiteral("08510125"));
    run(window.exchange(), [&] { window.remove_selected(); });
    // The link stayed open after the LOF run, yet KEY and PRG are sent again at the start of this
    // operation.
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {"ULF,04061250", "ULF,08510125"}));
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 200, 200}));
    // The second was refused ("ERR"): counted and told at the end, once.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("1 of 2")));

    // Silence is treated differently from a refusal. A refused row is counted and the next one is
    // sent, but a row without an answer ends the run, so the second LOF never goes out.
    fake.script(QStringLiteral("LOF"), test::Scripted::silence());
    run(window.exchange(), [&] { window.add_selected(); });
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(fake.lines(), (connect_lines + QStringList {"LOF,04061250"}));
}

TEST_F(TablesSerialTest, ClosingWithThePortNeverOpenedSendsNothing)
{
    LockoutListWindow window(port, core::ProgramOptions {});
    window.show();
    fake.clear_log();
    window.close();
    ASSERT_TRUE(fake.catch_up());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fake.lines().isEmpty());
}

// --- band plan ---

TEST_F(TablesSerialTest, BandPlanReadsAndWritesAll31Bands)
{
    // The fake's bands count from 0 and the DBC command from 1, so index 10 is band 11 and index
    // 30 is band 31.
    tables.bands[10] = {QStringLiteral("833"), QStringLiteral("AM")};
    tables.bands[30] = {QStringLiteral("999"), QStringLiteral("FM")};
    BandPlanEditor window(port, guard);
    pace(window.exchange());
    run(window.exchange(), [&] { window.read_from_scanner(); });
    QStringList queries;
    for (int b = 1; b <= 31; ++b)
        queries << QStringLiteral("DBC,%1").arg(b);
    EXPECT_EQ(fake.lines(), connect_lines + queries + QStringList {"EPG"});
    // The scanner's code 833 is shown as 8.33.
    EXPECT_EQ(window.step_list(10)->currentText(), QStringLiteral("8.33"));
    EXPECT_EQ(window.mode_list(10)->currentText(), QStringLiteral("AM"));
    EXPECT_EQ(window.step_list(0)->currentText(), QStringLiteral("5.0"));
    EXPECT_EQ(window.step_list(30)->currentIndex(), -1); // a code outside the list
    EXPECT_EQ(window.mode_list(30)->currentText(), QStringLiteral("FM"));

    // The preset also replaces band 31's unlisted step, so the write that follows does not depend
    // on what was read.
    window.load_preset(BandPreset::Default346);
    run(window.exchange(), [&] { window.send_to_scanner(); });
    QStringList sets;
    // These lines come from dbc_command and the preset table themselves, so the literal line for
    // band 28 and the stored band 27 below are what pin the actual text.
    for (int b = 1; b <= 31; ++b)
        sets << dbc_command(b, band_preset(BandPreset::Default346)[size_t(b - 1)]);
    EXPECT_EQ(fake.lines(), connect_lines + sets + QStringList {"EPG"});
    // Two connect lines, then band 28 at offset 27. The preset gives this band neither step nor
    // mode, and both fields go out empty with their commas kept.
    EXPECT_EQ(fake.lines().at(2 + 27), QStringLiteral("DBC,28,,"));
    // 33 gaps of 200 ms cover the 2 connect lines and the 31 bands. The closing EPG asks for no
    // gap.
    std::vector<int> gaps(33, 200);
    gaps.push_back(0);
    EXPECT_EQ(waits, gaps);
    EXPECT_EQ(tables.bands[26], (std::pair<QString, QString> {"2500", "NFM"}));
    EXPECT_FALSE(window.exchange().link().is_open());
}

TEST_F(TablesSerialTest, FailedBandPlanReadLeavesTheListsAsTheyWere)
{
    for (const auto &[what, how] : failures()) {
        SCOPED_TRACE(what);
        BandPlanEditor window(port, guard);
        pace(window.exchange());
        window.load_preset(BandPreset::Euro1);
        // Four bands answer well and the fifth fails. The answers differ from the preset loaded
        // above, so comparing the whole table shows that bands 1 to 4 were not taken over either.
        fake.script(QStringLiteral("DBC"), test::Scripted::reply(QStringLiteral("DBC,500,AM")), 4);
        fake.script(QStringLiteral("DBC"), how);
        run(window.exchange(), [&] { window.read_from_scanner(); });
        EXPECT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(window.table(), band_preset(BandPreset::Euro1));
        EXPECT_EQ(fake.lines().constLast(), QStringLiteral("EPG"));
        fake.clear_scripts();
    }
}

TEST_F(TablesSerialTest, BandPlanWriteCountsRefusedBands)
{
    BandPlanEditor window(port, guard);
    pace(window.exchange());
    window.load_preset(BandPreset::Default396);
    // Only the first two bands are refused. The write still goes through all of them: 2 connect
    // lines, 31 bands and EPG make 34 lines, with a single message at the end.
    fake.script(QStringLiteral("DBC"), test::Scripted::reply(QStringLiteral("DBC,NG")), 2);
    run(window.exchange(), [&] { window.send_to_scanner(); });
    EXPECT_EQ(fake.lines().size(), 2 + 31 + 1);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("2 of the 31")));
}

TEST_F(TablesSerialTest, BandPlanRefusesWhileTheVirtualControlHoldsThePort)
{
    BandPlanEditor window(port, guard);
    guard.acquire(core::PortOwner::VirtualControl);
    fake.clear_log();
    // Both operations are refused before the port is touched, with the same text, so they are
    // called directly without run().
    for (auto op : {&BandPlanEditor::read_from_scanner, &BandPlanEditor::send_to_scanner}) {
        dialogs.clear();
        (window.*op)();
        EXPECT_EQ(dialogs.messages(),
            QStringList {"Close Virtual Control before reading data to scanner"});
        EXPECT_FALSE(window.exchange().running());
    }
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());
}

TEST_F(TablesSerialTest, LockoutReadAndSendNameTheWindowThatHoldsThePort)
{
    LockoutListWindow window(port, core::ProgramOptions {});
    // This window does not take the guard in its constructor, so it is handed over here. Without
    // it the window would not know that another owner holds the port.
    window.exchange().set_guard(&guard);
    fake.clear_log();
    const std::pair<core::PortOwner, QString> holders[] = {
        {core::PortOwner::VirtualControl, "Please close the Virtual Control first."},
        {core::PortOwner::BandScope, "Please close the BandScope first."}};
    for (const auto &[owner, text] : holders) {
        guard.acquire(owner);
        dialogs.clear();
        window.read_from_scanner();
        EXPECT_EQ(dialogs.messages(), QStringList {text});
        EXPECT_FALSE(window.exchange().running());
        EXPECT_FALSE(window.exchange().link().is_open());
        // Released before the next owner takes its turn, so that each message is judged with one
        // holder at a time.
        guard.release(owner);
    }
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());
}

// --- DV1 receiver ---

TEST_F(TablesSerialTest, Dv1WritesItsExactLinesAt115200WithCrLf)
{
    fake.speed = 115200;
    Dv1PriorityWindow window([this](int) { return fake.device(); });
    window.fill_port_list();
    // Notes the documented gap but returns 40, so that a short real pause remains between the
    // lines, unlike the 0 used by pace().
    window.set_pacer([this](int ms) {
        waits.push_back(ms);
        return 40;
    });
    // Values 3 and 7 are each padded to two digits and make PP0307, while 5 goes out unpadded as
    // TI5.
    window.show_priority({true, 3, 7, 5});
    std::vector<int> speeds;
    // The speed is sampled as each line arrives, so four equal values show that 115200 was set
    // before the first line and held through the last.
    QObject::connect(&fake, &test::FakeScanner::line_received, &fake,
        [this, &speeds] { speeds.push_back(fake.port_speed()); });
    fake.clear_log();
    window.write_to_dv1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    // The fake splits at CR: each line after the first begins with the LF of the one before.
    EXPECT_EQ(fake.lines(), (QStringList {"PO1", "\nPP0307", "\nTI5", "\nEX"}));
    EXPECT_EQ(waits, (std::vector<int> {200, 200, 200, 100}));
    EXPECT_EQ(speeds, std::vector<int>(4, 115200));
}

TEST_F(TablesSerialTest, Dv1ReadShowsWhatTheReceiverSaysOrKeepsItsValues)
{
    fake.speed = 115200;
    // A line after the first begins with the LF of the line before it.
    for (const char *po : {"PO", "\nPO"})
        fake.commands.insert(
            QLatin1String(po), [](const QStringList &) { return QStringLiteral("PO1"); });
    // PP0512 splits into two-digit fields, 5 and 12, and TI10 gives 10. Together with PO1 these
    // are the values expected in the window.
    fake.commands.insert(
        QStringLiteral("\nPP"), [](const QStringList &) { return QStringLiteral("PP0512"); });
    fake.commands.insert(
        QStringLiteral("\nTI"), [](const QStringList &) { return QStringLiteral("TI10"); });
    Dv1PriorityWindow window([this](int) { return fake.device(); });
    window.fill_port_list();
    // The answers are read when the gaps have passed: the gaps as documented, ample for them.
    window.set_pacer([](int ms) { return ms; });
    window.read_from_dv1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, test::patience_ms));
    EXPECT_EQ(window.shown(), (Dv1Priority {true, 5, 12, 10}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Only the TI query goes unanswered now. PO and PP still answer with values unlike those
    // shown, so unchanged values prove that a partial read is dropped whole.
    fake.script_always(QStringLiteral("\nTI"), test::Scripted::silence());
    window.show_priority({false, 1, 2, 3});
    window.read_from_dv1();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.running(); }, test::patience_ms));
    EXPECT_EQ(window.shown(), (Dv1Priority {false, 1, 2, 3}));
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
