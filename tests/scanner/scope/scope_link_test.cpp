// The band scope's link against the fake scanner: the programming sequence line by line, the
// failures (refusal, silence, another model, a busy or missing port) and Stop, Resume and tuning.
#include "answered_steps.h"
#include "scanner/scope/scope_link.h"
#include "scanner/scope/sweep_values.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_scope.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace scanner::scope;

namespace {

// The band scope's trace lines, caught while a test runs.
QStringList trace_lines;
void catch_trace(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    // Messages of other categories are dropped, not handed to the earlier handler, so they do not
    // appear while a test runs. The list is a file-level variable because a message handler is a
    // plain function with no object to reach.
    if (QLatin1String(context.category) == QLatin1String("zor.bandscope"))
        trace_lines << text;
}

// Connects a real ScopeLink to the fake scanner's device and records what comes out on each side:
// lines in the fake, boxes in the dialogs, pauses in gaps. Googletest builds a new object for each
// test, so the port starts closed and the guard free; only the trace list outlives a test, and
// SetUp empties it.
class ScopeLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trace_lines.clear();
        // Installed before the assertion that may leave SetUp early. Googletest runs TearDown in
        // that case too, so the earlier handler comes back either way.
        previous_handler = qInstallMessageHandler(catch_trace);
        ASSERT_TRUE(fake.ok());
        port.port_path = fake.device();
        link.set_guard(&guard);
        // The pacer replaces the link's own waiting between steps and notes the pause of each step
        // in gaps.
        link.set_pacer(test::answered_steps(fake, link.link(), &gaps));
    }

    void TearDown() override { qInstallMessageHandler(previous_handler); }

    // Start/Update with the search and group lines; waits for the sequence's end.
    void start(const QString &search, const QString &group)
    {
        // The call returns while the sequence is still under way, hence the wait for running() to
        // end. After that, catch_up lets the fake read what was written before a test looks at its
        // lines. A failed assertion here leaves only this helper, and the calling test goes on.
        link.start(port, search, group);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !link.running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
    }

    // The 15 lines of a full start, in order. Tests of a failure take the front part with mid: 4
    // lines end after the identification, 7 after "PRG", and 9 after the search line. A line added
    // here moves those numbers.
    static QStringList sequence(const QString &search, const QString &group)
    {
        return {QStringLiteral("MDL"), QStringLiteral("MDL"), QStringLiteral("VER"),
            QStringLiteral("VER"), QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P"),
            QStringLiteral("PRG"), QStringLiteral("CLC,0,,,,,,,,,,,,"), search, group,
            QStringLiteral("EPG"), QStringLiteral("SQL"), QStringLiteral("SQL"),
            QStringLiteral("CSC,ON"), QStringLiteral("KEY,>,P")};
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    // Built on the fake scanner, so it has to be declared after it.
    test::FakeScope scope {fake};
    core::PortSettings port;
    // Declared before the link, which is given its address, so the guard is destroyed later than
    // the link.
    core::PortGuard guard;
    ScopeLink link;
    std::vector<int> gaps;
    QtMessageHandler previous_handler = nullptr;
};

} // namespace

TEST_F(ScopeLinkTest, StartWritesTheSequenceForEachSetting)
{
    // The slots include both ends of the list, 0 and 9, and the steps, modes and attenuator vary
    // along with them.
    const struct
    {
        int slot, step, mode;
        bool attenuator_on;
    } cases[] = {{9, 7, 0, false}, {0, 3, 3, true}, {4, 1, 2, false}, {8, 10, 4, true}};
    for (const auto &c : cases) {
        SearchSettings s;
        s.sweep_low = 1440000;
        s.sweep_high = 1480000;
        s.custom_search_index = c.slot;
        s.step_index = c.step;
        s.mode_index = c.mode;
        s.attenuator = c.attenuator_on;
        const QString search = custom_search_line(s);
        const QString group = custom_search_group_line(c.slot);
        // The fake's log, the pauses and the boxes pile up over the rounds, and each check below
        // compares a whole list. Without the clearing, the second setting would fail on the lines
        // of the first.
        fake.clear_log();
        gaps.clear();
        dialogs.clear();
        // Made anew in each round, so the expected count is 1 every time.
        QSignalSpy started(&link, &ScopeLink::sweep_started);
        start(search, group);
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(fake.lines(), sequence(search, group));
        // One pause of 200 for each of the 15 lines.
        EXPECT_EQ(gaps, std::vector<int>(15, 200));
        // The fake keeps the search line split into fields. Joined again they must give the whole
        // line, empty fields included.
        EXPECT_EQ(scope.search.join(QLatin1Char(',')), search);
        // The answers to the five programming lines go to the log as they came, not to a box.
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
        ASSERT_FALSE(trace_lines.isEmpty());
        EXPECT_TRUE(
            trace_lines.last().endsWith(QLatin1String("CSC,OK KEY,OK PRG,OK CLC,OK CSP,OK")))
            << trace_lines.last().toStdString();
        // Emptied so that the next round cannot pass on this round's trace line.
        trace_lines.clear();
        // A finished start keeps the port for the band scope, because the stream now runs over it.
        // Only shut gives the port back, and the next round needs it free.
        EXPECT_TRUE(guard.held_by(core::PortOwner::BandScope));
        EXPECT_TRUE(scope.streaming());
        link.shut();
        EXPECT_FALSE(guard.held());
    }
}

TEST_F(ScopeLinkTest, RefusedProgrammingStopsBeforeLeavingProgramMode)
{
    // This line has 11 fields where custom_search_line makes 22. The fake answers it with "ERR",
    // the last answer in the message below.
    const QString search = QStringLiteral("CSP,0,BANDSCOPE,1440000,1480000,2000,AUTO,0,0,1,400");
    QSignalSpy failed(&link, &ScopeLink::start_failed);
    start(search, custom_search_group_line(9));
    EXPECT_EQ(failed.count(), 1);
    // The search line is the ninth and the last to go out; the group line and "EPG" are not sent,
    // so the fake is still in program mode below.
    EXPECT_EQ(fake.lines(), sequence(search, {}).mid(0, 9));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0],
        QStringLiteral(
            "Data upload failure, check comport settingsCSC,OK\nKEY,OK\nPRG,OK\nCLC,OK\nERR"));
    EXPECT_TRUE(fake.program_mode);
    EXPECT_FALSE(scope.streaming());
}

// A scanner that stands in a menu refuses program mode: nothing is programmed, and the message
// names "PRG" instead of the port's settings.
TEST_F(ScopeLinkTest, AScannerInAMenuIsNotProgrammed)
{
    fake.in_menu = true;
    QSignalSpy failed(&link, &ScopeLink::start_failed);
    start(QStringLiteral("CSP,0,BANDSCOPE,1440000,1480000,2000,AUTO,0,0,1,400"),
        custom_search_group_line(9));
    EXPECT_EQ(failed.count(), 1);
    // The sequence ends with "PRG" itself, so neither the clearing line nor the search line
    // reaches the scanner.
    EXPECT_EQ(fake.lines(), sequence({}, {}).mid(0, 7));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(
        QLatin1String("The scanner refused \"PRG\" (PRG,NG). It did not go into program mode")))
        << qPrintable(dialogs.last_message());
    EXPECT_FALSE(scope.streaming());
}

TEST_F(ScopeLinkTest, NoAcceptedModelEndsSilentlyWithThePortOpen)
{
    // Silence, a model outside the accepted ones and an error answer must all end the same way:
    // "MDL" and "VER" go out twice each, then the start fails without a box.
    for (const auto &how :
        {test::Scripted::silence(), test::Scripted::reply(QStringLiteral("MDL,BCD536HP")),
            test::Scripted::reply(QStringLiteral("ERR"))}) {
        fake.clear_log();
        fake.script_always(QStringLiteral("MDL"), how);
        QSignalSpy failed(&link, &ScopeLink::start_failed);
        // The search and group lines are mere placeholders, since the sequence ends before either
        // would be sent.
        start(QStringLiteral("CSP"), QStringLiteral("CSG"));
        EXPECT_EQ(failed.count(), 1);
        EXPECT_EQ(fake.lines(), sequence({}, {}).mid(0, 4));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        // Unlike a port that cannot be opened, a failed identification leaves the port open, and
        // the next round starts on the open link.
        EXPECT_TRUE(link.is_open());
        // A script set with script_always stays in force until it is cleared here.
        fake.clear_scripts();
    }
    // A "VER" answer naming a model does not count: only an "MDL" line does.
    fake.clear_log();
    fake.script_always(QStringLiteral("MDL"), test::Scripted::silence());
    fake.version = QStringLiteral("BCD396XT");
    QSignalSpy failed(&link, &ScopeLink::start_failed);
    start(QStringLiteral("CSP"), QStringLiteral("CSG"));
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(ScopeLinkTest, BusyOrMissingPortGivesTheMessage)
{
    // Held by the virtual control: the message names the window to close.
    guard.acquire(core::PortOwner::VirtualControl);
    QSignalSpy failed(&link, &ScopeLink::start_failed);
    start(QStringLiteral("CSP"), QStringLiteral("CSG"));
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Please close the Virtual Control first."));
    // The guard is asked before anything is written, so the scanner sees nothing of the refused
    // start.
    EXPECT_TRUE(fake.lines().isEmpty());
    guard.release(core::PortOwner::VirtualControl);
    EXPECT_FALSE(guard.held());

    // A path in the test's own folder where no device was made, so the guard is free but the
    // opening fails.
    port.port_path = env.path(QStringLiteral("no-such-port"));
    start(QStringLiteral("CSP"), QStringLiteral("CSG"));
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("Error#: 8002, comport not available or busy, please try again."));
    // The same spy has watched both starts, so the count is the sum of the two failures.
    EXPECT_EQ(failed.count(), 2);
    // The hold taken for the failed opening must be given back, or every later user of the port
    // would be refused.
    EXPECT_FALSE(guard.held());
}

TEST_F(ScopeLinkTest, StopEndsTheStreamAndNothingFollows)
{
    SearchSettings s;
    s.sweep_low = 1440000;
    s.sweep_high = 1480000;
    // Called directly because the start helper would wait for the sequence to finish, and this
    // test has to break into it.
    link.start(port, custom_search_line(s), custom_search_group_line(9));
    // Stop in the middle of the programming: the rest of the sequence never goes out.
    ASSERT_TRUE(QTest::qWaitFor([this] { return fake.lines().size() >= 7; }, test::patience_ms));
    // The spies are set before stop so that no signal is missed.
    QSignalSpy stopped(&link, &ScopeLink::stopped);
    QSignalSpy started(&link, &ScopeLink::sweep_started);
    fake.clear_log();
    link.stop();
    ASSERT_TRUE(stopped.wait(test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    const QStringList after = fake.lines();
    ASSERT_GE(after.size(), 2);
    // Only the last two lines are compared, as a line of the programming that was already on its
    // way may still arrive ahead of them.
    EXPECT_EQ(after.mid(after.size() - 2),
        (QStringList {QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P")}));
    EXPECT_FALSE(after.contains(QStringLiteral("EPG")));
    EXPECT_FALSE(after.contains(QStringLiteral("CSC,ON")));
    EXPECT_EQ(started.count(), 0);
    // Stop closes the port and frees the guard, so another window can take the port at once.
    EXPECT_FALSE(link.is_open());
    EXPECT_FALSE(guard.held());

    // Stop with the port closed opens it for its two lines.
    fake.clear_log();
    link.stop();
    // The wait counts from this call, so the signal of the first stop does not satisfy it.
    ASSERT_TRUE(stopped.wait(test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), (QStringList {QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P")}));
}

TEST_F(ScopeLinkTest, TuneAndResumeSendTheirLines)
{
    EXPECT_FALSE(link.tune(tune_line(146.0125))); // the port is closed
    SearchSettings s;
    s.sweep_low = 1440000;
    s.sweep_high = 1480000;
    start(custom_search_line(s), custom_search_group_line(9));
    fake.clear_log();
    // 146.0125 MHz goes out as 1460125, in units of 100 Hz.
    EXPECT_TRUE(link.tune(tune_line(146.0125)));
    QSignalSpy started(&link, &ScopeLink::sweep_started);
    link.resume();
    ASSERT_TRUE(started.wait(test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    // Resume sends just the last two lines of the sequence: the scanner keeps its programming, so
    // nothing is sent again.
    EXPECT_EQ(fake.lines(),
        (QStringList {QStringLiteral("QSC,1460125,,,,,,,,,,,,"), QStringLiteral("CSC,ON"),
            QStringLiteral("KEY,>,P")}));
}
