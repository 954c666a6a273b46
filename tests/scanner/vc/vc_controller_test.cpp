// The virtual control's link against the fake scanner: the poll cycle tick by tick, the watchdog,
// split, late and unrelated answers, a port that goes away, and the lines keys, levels and jumps
// write between the polls.
#include "scanner/vc/vc_controller.h"
#include "spin.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_vc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace scanner::vc;
using test::spin_until;

namespace {

// Records every pause asked for and runs it at once.
class RecordingScheduler : public Scheduler
{
public:
    void after(int ms, QObject *context, std::function<void()> work) override
    {
        waits.push_back(ms);
        QTimer::singleShot(0, context, std::move(work));
    }
    std::vector<int> waits;
};

// The lines the fake received that are not poll commands.
QStringList written(const test::FakeScanner &fake)
{
    static const QStringList polls {"STS", "GID", "GLG", "VOL", "SQL", "MDL", "PWR", "WIN"};
    QStringList out;
    for (const QString &line : fake.lines()) {
        if (!polls.contains(line) && !line.isEmpty())
            out << line;
    }
    return out;
}

class VcLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake->ok());
        // A watchdog that never takes a slow answer for a missing one; the tests of the
        // watchdog shorten it while the scanner stays silent.
        set_watchdog(test::patience_ms);
        vc.set_scheduler(&scheduler);
        vc.set_port_guard(&guard);
        port.port_path = fake->device();
        port.baud_rate = 57600;
    }
    bool open_and_poll()
    {
        if (!vc.init_comms(port))
            return false;
        vc.start_polling();
        return true;
    }
    void set_watchdog(int ms) { vc.set_timings({5, 2, ms, 200, 750}); }
    // Runs until the status has been answered once.
    bool wait_for_status()
    {
        return spin_until([&] { return vc.display().has_value(); });
    }

    std::unique_ptr<test::FakeScanner> fake = std::make_unique<test::FakeScanner>();
    test::FakeScannerVc answers {*fake};
    RecordingScheduler scheduler;
    core::PortGuard guard;
    core::PortSettings port;
    VcController vc;
};

} // namespace

TEST_F(VcLink, CycleAsksEightCommandsAndTakesTheirAnswers)
{
    answers.reception = QStringLiteral("GLG,465.5625,NFM,0,67,Sys,Grp,Chan,1,0,,,NONE");
    answers.volume = 7;
    answers.squelch = 3;
    answers.rssi = 412;
    fake->model = QStringLiteral("BCT15X");
    QSignalSpy frequency(&vc, &VcController::frequency_changed);
    QSignalSpy model(&vc, &VcController::model_changed);
    ASSERT_TRUE(open_and_poll());
    EXPECT_TRUE(guard.held_by(core::PortOwner::VirtualControl));
    ASSERT_TRUE(spin_until([&] { return fake->lines().size() >= 9; }));
    EXPECT_EQ(fake->lines().mid(0, 9),
        QStringList({"STS", "GID", "GLG", "VOL", "SQL", "MDL", "PWR", "WIN", "STS"}));

    const ReceptionState &r = vc.reception();
    EXPECT_EQ(r.call_field(CallField::Frequency), QStringLiteral("465.5625"));
    EXPECT_EQ(r.call_field(CallField::Talkgroup), QString());
    EXPECT_EQ(r.call_field(CallField::SystemName), QStringLiteral("Sys"));
    EXPECT_EQ(r.call_field(CallField::GroupName), QStringLiteral("Grp"));
    EXPECT_EQ(r.call_field(CallField::ChannelName), QStringLiteral("Chan"));
    EXPECT_EQ(r.call_field(CallField::Subtone), QStringLiteral("67"));
    EXPECT_EQ(r.call_field(CallField::Mode), QStringLiteral("NFM"));
    EXPECT_EQ(r.call_field(CallField::Nac), QStringLiteral("NONE"));
    EXPECT_TRUE(r.busy());
    EXPECT_EQ(r.volume_level(), 7);
    EXPECT_EQ(r.squelch_level(), 3);
    EXPECT_EQ(r.rssi_level(), 412);
    ASSERT_EQ(model.size(), 1);
    EXPECT_EQ(model.at(0).at(0).toString(), QStringLiteral("BCT15X"));
    ASSERT_GE(frequency.size(), 1);
    EXPECT_EQ(frequency.at(0).at(0).toString(), QStringLiteral("855.1250"));
    EXPECT_EQ(vc.link_state(), LinkState::Polling);

    // Reception ends: busy goes and the logger is told once per answer.
    QSignalSpy ended(&vc.reception(), &ReceptionState::transmission_ended);
    answers.reception = QStringLiteral("GLG,,,,,,,,,,,,");
    ASSERT_TRUE(spin_until([&] { return !vc.reception().busy(); }));
    EXPECT_GE(ended.size(), 1);
    EXPECT_EQ(r.call_field(CallField::SystemName), QString());
}

TEST_F(VcLink, SilenceRunsTheWatchdogUntilTheStatusComesBack)
{
    fake->script_always(QStringLiteral("STS"), test::Scripted::silence());
    set_watchdog(300);
    QSignalSpy states(&vc, &VcController::link_state_changed);
    ASSERT_TRUE(open_and_poll());
    ASSERT_TRUE(
        spin_until([&] { return vc.cycle().miss_count() >= 2 && fake->lines().size() >= 4; }));
    EXPECT_EQ(vc.link_state(), LinkState::NotAnswering);
    EXPECT_FALSE(vc.display().has_value());
    // Each reset: a lone CR, then (after the two pauses) "STS" again; nothing else was asked.
    const QStringList lines = fake->lines();
    EXPECT_EQ(lines.mid(0, 4), QStringList({"STS", "", "STS", ""}));
    ASSERT_GE(scheduler.waits.size(), 4u);
    EXPECT_EQ(std::vector<int>(scheduler.waits.begin(), scheduler.waits.begin() + 4),
        std::vector<int>({200, 200, 200, 200}));

    set_watchdog(test::patience_ms);
    fake->clear_scripts();
    ASSERT_TRUE(wait_for_status());
    EXPECT_EQ(vc.link_state(), LinkState::Polling);
    EXPECT_EQ(vc.cycle().miss_count(), 0);
}

TEST(PollCycleAnswers, SplitLateAndUnrelatedLines)
{
    PollCycle cycle;
    EXPECT_FALSE(cycle.take(QStringLiteral("STS,1111\r"))); // nothing asked yet
    EXPECT_EQ(cycle.next_command().value_or(QString()), QStringLiteral("STS"));
    EXPECT_FALSE(cycle.next_command()); // one command at a time
    // A key's acknowledgement and a late answer to another command are dropped.
    EXPECT_FALSE(cycle.take(QStringLiteral("KEY,OK\rGLG,1,FM\rSTS,11")));
    const auto answer = cycle.take(QStringLiteral("11,a,\r"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->slot, PollSlot::Status);
    EXPECT_EQ(answer->line, QStringLiteral("STS,1111,a,"));
    EXPECT_FALSE(cycle.awaiting_reply());

    // An answer still on its way when the next command goes out belongs to nobody.
    EXPECT_EQ(cycle.next_command().value_or(QString()), QStringLiteral("GID"));
    cycle.restart();
    EXPECT_EQ(cycle.next_command().value_or(QString()), QStringLiteral("STS"));
    EXPECT_FALSE(cycle.take(QStringLiteral("GID,CNV\r")));
    // A refusal ends the wait and carries nothing.
    const auto refused = cycle.take(QStringLiteral("ERR\r"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->refused);

    for (int i = 0; i < 41; ++i)
        cycle.count_miss();
    EXPECT_EQ(cycle.miss_count(), 1); // 40 resets, then 1 again
}

TEST_F(VcLink, SplitAndLateAnswersAgainstTheScanner)
{
    answers.status = test::FakeScannerVc::status_line(
        "111111", {"Line one", "Line two", "", "", "", ""}, {}, "0,0");
    fake->script(QStringLiteral("STS"), test::Scripted::split_held());
    ASSERT_TRUE(open_and_poll());
    // Half an answer: drawn nothing, asked nothing else.
    ASSERT_TRUE(spin_until([&] { return !vc.cycle().partial_answer().isEmpty(); }));
    ASSERT_TRUE(fake->catch_up());
    EXPECT_FALSE(vc.display().has_value());
    EXPECT_EQ(fake->lines(), QStringList({"STS"}));
    fake->release_held();
    ASSERT_TRUE(wait_for_status());
    EXPECT_EQ(vc.display()->lines[1].text, QStringLiteral("Line two"));

    // An answer to another command in the status slot is dropped, never given to the reception
    // handler that comes next; the watchdog then resets the link.
    QStringList talkgroups;
    QObject::connect(
        &vc.reception(), &ReceptionState::call_field_changed, [&](int i, const QString &t) {
            if (i == int(CallField::Talkgroup))
                talkgroups << t;
        });
    fake->script(
        QStringLiteral("STS"), test::Scripted::reply(QStringLiteral("GLG,9999,FM,,,S,G,C,1,,,,")));
    set_watchdog(300);
    ASSERT_TRUE(spin_until([&] { return vc.cycle().miss_count() == 1; }));
    set_watchdog(test::patience_ms);
    ASSERT_TRUE(spin_until([&] { return vc.link_state() == LinkState::Polling; }));
    EXPECT_FALSE(talkgroups.contains(QStringLiteral("9999")));
}

TEST_F(VcLink, PortThatGoesAwayStopsPolling)
{
    ASSERT_TRUE(open_and_poll());
    ASSERT_TRUE(wait_for_status());
    // Holding the device's name keeps it from going to another test's scanner meanwhile, so
    // trying again below really finds the device gone.
    const int held =
        ::open(fake->device().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    const auto release = qScopeGuard([held] {
        if (held >= 0)
            ::close(held);
    });
    fake.reset();
    ASSERT_TRUE(spin_until([&] { return vc.link_state() == LinkState::PortFailed; }));
    EXPECT_FALSE(vc.polling());
    EXPECT_FALSE(vc.port_open());
    EXPECT_FALSE(vc.link_error().isEmpty());
    EXPECT_FALSE(guard.held());
    // The ENTER caption tries again; without the device it stays stopped.
    vc.restart_polling();
    EXPECT_EQ(vc.link_state(), LinkState::PortFailed);
    EXPECT_FALSE(vc.polling());
}

TEST_F(VcLink, PortThatCannotBeOpenedOrIsHeld)
{
    port.port_path = QStringLiteral("/dev/zor-no-such-port");
    EXPECT_FALSE(vc.init_comms(port));
    EXPECT_EQ(vc.link_state(), LinkState::PortFailed);
    EXPECT_FALSE(guard.held());
    // Writing then does nothing, quietly; a jump shows no boxes.
    EXPECT_FALSE(vc.write_line(QStringLiteral("KEY,E,P")));
    EXPECT_EQ(vc.select_jump(100), 0);

    guard.acquire(core::PortOwner::BandScope);
    port.port_path = fake->device();
    EXPECT_FALSE(vc.init_comms(port));
    EXPECT_EQ(vc.link_state(), LinkState::PortInUse);
}

TEST_F(VcLink, KeysLevelsAndJumpsWriteTheirLines)
{
    fake->model = QStringLiteral("BCD996P2");
    ASSERT_TRUE(open_and_poll());
    ASSERT_TRUE(spin_until([&] { return vc.model() == "BCD996P2"; }));
    answers.volume = 0; // the volume poll says 0: MUTE saves 10
    ASSERT_TRUE(spin_until([&] { return vc.reception().volume_level() == 0; }));
    scheduler.waits.clear();
    fake->clear_log();

    vc.press_panel_key(6);
    vc.hold_panel_key(1);
    vc.press_keypad_key(19); // MODE: F, 9, F with a pause after each
    vc.hold_keypad_key(11);
    vc.press_keypad_key(16); // MUTE at volume 0
    vc.press_keypad_key(16);
    vc.volume_slider(12);
    vc.squelch_slider(4);
    vc.press_keypad_key(17); // MONI saves the squelch
    vc.press_keypad_key(17);
    vc.keyboard_key(53, Shift, -1);
    vc.keyboard_key(53, NoShift, 103); // the frequency box takes the digit
    vc.keyboard_key(46, NoShift, 0);
    EXPECT_EQ(vc.select_jump(12), 0);
    EXPECT_EQ(vc.select_jump(102), 2);
    QString box0 = QStringLiteral("012"), box1;
    vc.go(102, box0, box1);
    EXPECT_EQ(box0, QStringLiteral("12"));
    EXPECT_EQ(box1, QStringLiteral("0"));
    const QStringList expected {"KEY,>,P", "KEY,F,H", "KEY,F,P", "KEY,9,P", "KEY,F,P", "KEY,E,L",
        "VOL,0", "VOL,10", "VOL,12", "SQL,4", "SQL,0", "SQL,4", "KEY,F,H", "KEY,5,P", "KEY,.,P",
        "KEY,.,P", "JPM,SVC_MODE,Military", "JNT,12,0"};
    ASSERT_TRUE(spin_until([&] { return written(*fake).size() >= expected.size(); }));
    ASSERT_TRUE(fake->catch_up());
    EXPECT_EQ(written(*fake), expected);
    EXPECT_EQ(scheduler.waits, std::vector<int>({100, 100, 100, 100}));
    EXPECT_EQ(vc.reception().volume_level(), 12);
    EXPECT_FALSE(vc.muted());
}

TEST_F(VcLink, CloseStopsEverythingAndDropsQueuedWrites)
{
    vc.set_scheduler(nullptr); // real pauses
    ASSERT_TRUE(open_and_poll());
    ASSERT_TRUE(wait_for_status());
    vc.keyboard_key(53, Shift, -1); // the release timer runs too
    vc.press_keypad_key(20); // IFX: three lines 100 ms apart
    vc.close();
    ASSERT_TRUE(fake->catch_up()); // what was written before the close still arrives
    const int seen = int(fake->lines().size());
    test::pass_time(1000); // past the pauses of the key sequences and the release timer
    ASSERT_TRUE(fake->catch_up());
    EXPECT_EQ(fake->lines().size(), seen);
    EXPECT_FALSE(guard.held());
    EXPECT_EQ(vc.link_state(), LinkState::Closed);
    EXPECT_FALSE(written(*fake).contains(QStringLiteral("KEY,4,P")));
    EXPECT_FALSE(written(*fake).contains(QStringLiteral("KEY,F,R")));
}
