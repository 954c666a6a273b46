// The logging half of the virtual control window end to end: an emergency talkgroup against the
// fake scanner, the emergency list and the history kept across a restart, the history page's
// commands and "Log To File:", the activity feed and the resume countdown.
#include "core/folders.h"
#include "core/settings.h"
#include "heard.h"
#include "scanner/vc/activity_feed.h"
#include "scanner/vc/activity_log.h"
#include "scanner/vc/emergency_alerts.h"
#include "scanner/vc/virtual_control_window.h"
#include "spin.h"
#include "support/fake_audio_capture.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_vc.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace scanner::vc;
using test::file_bytes;
using test::spin_until;

namespace {

// Creates the folder before the file, since opening a QFile for writing does not make missing
// folders. The ASSERT only leaves this helper: on failure the test is marked failed but its body
// runs on. The file is flushed and closed when f goes out of scope, so a window built afterwards
// reads it complete.
void write_file(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Settings for a window without a port, on a clock that moves only when told to. The setup keeps
// raw pointers to the clock and the audio beside it, so an Offline has to be declared before its
// window and outlive it.
struct Offline
{
    Offline()
        : audio(clock)
    {
        setup.open_port = false;
        setup.clock = &clock;
        setup.audio = &audio;
        QDir().mkpath(core::app_data_folder());
        QDir().mkpath(core::data_folder());
    }
    // Stands before the audio because members are built in the order of declaration, and the audio
    // takes the clock in its constructor.
    test::FakeClock clock;
    test::FakeAudioCapture audio;
    VcWindowSetup setup;
};

// Puts a reception in place as if the scanner had reported it. The fields are filled before the
// busy flag goes up, so whatever reacts to the flag finds them complete. An empty talkgroup with a
// frequency stands for a conventional channel.
void hear(VirtualControlWindow &w, const QString &talkgroup, const QString &frequency)
{
    ReceptionState &r = w.controller().reception();
    test::put_reception(r, {talkgroup, frequency, "Metro", "Police", "Dispatch", "0", "FM"});
    r.set_busy(true);
}

// Ends the reception started by hear(). Without a scanner nothing reports the end, so the signal
// is emitted by hand once the flag is down.
void end(VirtualControlWindow &w)
{
    w.controller().reception().set_busy(false);
    Q_EMIT w.controller().reception().transmission_ended();
}

} // namespace

TEST(VcLoggingWindow, EmergencyTalkgroupRaisesTheVolumeOnceAndTheCallsEndRestoresIt)
{
    test::TempEnvironment env;
    // Has to be there before the window is built. The talkgroup heard below is the second entry,
    // so a match on the first line alone would not pass.
    write_file(core::app_data_folder() + "/tgidemer.ini", "999\r\n1234\r\n");
    test::FakeScanner fake;
    test::FakeScannerVc answers(fake);
    ASSERT_TRUE(fake.ok());
    core::save_setting("interval", "5", "vc");
    Offline o;
    o.setup.open_port = true;
    o.setup.port.port_path = fake.device();
    o.setup.timings.read_ms = 2;
    o.setup.timings.watchdog_ms = test::patience_ms; // a slow answer is no missing one
    o.setup.log_tick_ms = 10;
    VirtualControlWindow w(o.setup);
    ReceptionState &r = w.controller().reception();
    // Waits for the scanner's own level, 5, to be known. It is the level the end of the call has
    // to bring back.
    ASSERT_TRUE(spin_until([&] { return r.volume_level() == 5; }));
    w.control<QComboBox>("Combo1")->setCurrentIndex(9); // "10"
    auto count = [&](const char *line) { return int(fake.lines().count(QLatin1String(line))); };
    // A few more rounds of the poll after what was counted so far.
    auto more_polls = [&] {
        // Taken anew at each call, so the wait is for three status requests beyond those already
        // sent, however many there were.
        const int polls = count("STS");
        return spin_until([&] { return count("STS") >= polls + 3; }) && fake.catch_up();
    };

    answers.reception = "GLG,1234,FM,,0,Metro,Police,Dispatch,1,0,,,NONE";
    ASSERT_TRUE(spin_until([&] { return count("VOL,10") == 1; }));
    // The line above shows that the command was sent, this one that the fake has acted on it. Only
    // then do further polls report 10 and put the held level to the test.
    ASSERT_TRUE(spin_until([&] { return answers.volume == 10; }));
    ASSERT_TRUE(more_polls()); // more status answers: no second command, the held level stays
    EXPECT_EQ(count("VOL,10"), 1);
    // The fake stands at 10 now, yet the reception still says 5: the raised level must not replace
    // the one to go back to.
    EXPECT_EQ(r.volume_level(), 5);
    EXPECT_EQ(w.activity_log().rows().text(1, LogKind), "LOG");
    EXPECT_EQ(w.activity_log().rows().text(1, LogId), "1234");

    // A GLG answer with empty fields means nothing is being received, which ends the call.
    answers.reception = "GLG,,,,,,,,,,,,";
    ASSERT_TRUE(spin_until([&] { return count("VOL,5") == 1; }));
    // Both sides have to be back at 5 before the extra polls, which then show that the restoring
    // command is not repeated.
    ASSERT_TRUE(spin_until([&] { return r.volume_level() == 5 && answers.volume == 5; }));
    ASSERT_TRUE(more_polls());
    EXPECT_EQ(count("VOL,5"), 1);
}

TEST(VcLoggingWindow, EmergencyListKeepsItsLimitAndSurvivesARestart)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    {
        Offline o;
        VirtualControlWindow w(o.setup);
        // The emergency page is hidden, and so disabled, in the window: its controls are reached
        // here for the list behind them.
        w.findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setTabEnabled(3, true);
        auto *entry = w.control<QLineEdit>("Text10");
        QTest::keyClicks(entry, "1a2 3,4"); // letters, blanks and commas are not taken
        EXPECT_EQ(entry->text(), "1234");
        QTest::keyClick(entry, Qt::Key_Return); // Enter adds
        // With "1234" already in the list, 100 to 108 fill the places two to ten, and 109 finds no
        // room.
        for (int i = 0; i < 10; ++i) {
            entry->setText(QString::number(100 + i));
            w.add_alert_entry();
        }
        auto *list = w.control<QListWidget>("List2");
        EXPECT_EQ(list->count(), 10);
        EXPECT_EQ(entry->text(), "109"); // the eleventh stays in the box
        // Row 1 is "100". Without it the list is 1234, 101 to 108: nine entries, so index 8 holds
        // "108" and the tenth slot of emergency_ids() is blank.
        list->setCurrentRow(1);
        w.remove_alert_entry();
        EXPECT_EQ(w.emergency().talkgroups.first(), "1234");
        EXPECT_EQ(w.emergency().emergency_ids()[8], "108");
        EXPECT_TRUE(w.emergency().emergency_ids()[9].isEmpty());
        w.close();
    }
    // One talkgroup to a line with CRLF ends, in the order of the list. The removed 100 is missing
    // between 1234 and 101.
    EXPECT_TRUE(
        file_bytes(core::app_data_folder() + "/tgidemer.ini").startsWith("1234\r\n101\r\n102\r\n"));
    Offline o;
    VirtualControlWindow again(o.setup);
    EXPECT_EQ(again.control<QListWidget>("List2")->count(), 9);
    EXPECT_EQ(again.emergency().talkgroups.value(8), "108");
    // Covers both windows: the refused eleventh entry gave no message either.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(VcLoggingWindow, HistoryPageLogsKeepsAndExports)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    core::save_setting("VC396option2", "1", "vc"); // "Log To File:" on
    Offline o;
    o.setup.log_tick_ms = 5;
    // Held by pointer so that the window can be destroyed in the middle of the test, before a
    // second one reads what it stored.
    auto w = std::make_unique<VirtualControlWindow>(o.setup);
    const QString log_path = core::data_folder() + "/log.csv";
    EXPECT_EQ(w->control<QLabel>("Label10")->text(), log_path);
    // Fixed so that the rows do not depend on the locale of the machine running the test.
    w->activity_log().locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    const char *talkgroups[] = {"1234", "2001", "1234", "3003"};
    for (const char *tg : talkgroups) {
        hear(*w, tg, "");
        // The record is opened by the log's tick, not by hear() itself, so the call may end only
        // after the tick has seen it.
        ASSERT_TRUE(spin_until([&] { return w->activity_log().record_open(); }));
        end(*w);
        o.clock.advance_ms(61'000);
    }
    hear(*w, "", "154.4150");
    ASSERT_TRUE(spin_until([&] { return w->activity_log().record_open(); }));
    end(*w);
    // A reference into the window's log: later checks see its current state, and it must not be
    // used after w.reset().
    const core::TextGrid &rows = w->activity_log().rows();
    EXPECT_EQ(rows.text(1, LogFrequency), "154.4150");
    EXPECT_EQ(rows.text(2, LogId), "3003");
    EXPECT_EQ(rows.text(3, LogId), "1234");
    // The newest call stands in row 1. Five calls leave four rows: 154.4150, 3003, 1234 and 2001.
    // The second call on 1234 took over the first one's row with a count of 2, so row 5 is empty.
    EXPECT_EQ(rows.text(3, LogCount), "2");
    EXPECT_EQ(rows.text(5, LogKind), "");
    QList<QByteArray> lines = file_bytes(log_path).split('\n');
    EXPECT_EQ(lines.value(0), "ZOR software log,Korvo, The Netherlands\r");
    // Two head lines, five calls and the empty piece after the last line end. The file gets a line
    // for each call, also for the repeated 1234 that shares a row in the table.
    EXPECT_EQ(lines.size(), 2 + 5 + 1);
    // The model leaves out the grid's row 0, so its row 2 is row 3 of the grid, the 1234 with two
    // hits.
    EXPECT_EQ(
        w->history_grid()->model()->data(w->history_grid()->model()->index(2, 6)).toString(), "2");
    EXPECT_EQ(w->history_grid()->model()->headerData(0, Qt::Vertical).toString(), "LOG");
    EXPECT_EQ(w->history_grid()->model()->headerData(6, Qt::Horizontal).toString(), "HitCount:");

    if (qEnvironmentVariableIsSet("ZOR_SCREENSHOTS")) {
        w->resize(760, 620);
        w->show();
        w->option_tabs()->setCurrentIndex(0);
        QTest::qWait(50);
        w->grab().save(qEnvironmentVariable("ZOR_SCREENSHOTS") + "/vc_history.png");
    }

    // "Save Log" to a name without extension gains ".csv"; cancelled, it writes nothing.
    dialogs.file_names = {env.path("export"), QString()};
    w->save_log();
    w->save_log();
    const QByteArray saved = file_bytes(env.path("export.csv"));
    EXPECT_TRUE(saved.startsWith("ZORsoftware,logdata,Korvo,The Netherlands\r\n"));
    // Far more lines than the four calls in the table: the export writes the empty rows too.
    EXPECT_EQ(saved.count('\n'), 502);
    // Pause, then clear: the pause leaves the table alone.
    w->toggle_log_pause();
    EXPECT_EQ(w->control<QPushButton>("Command15")->text(), "Resume Log");
    hear(*w, "4004", "");
    // A record is opened even while the log is paused. Only the table stays as it was, which the
    // check of row 1 below shows.
    ASSERT_TRUE(spin_until([&] { return w->activity_log().record_open(); }));
    end(*w);
    EXPECT_EQ(rows.text(1, LogFrequency), "154.4150");
    w->toggle_log_pause();
    w->close();
    w.reset();

    // The history is back after a restart; "Clear Log" empties it.
    VirtualControlWindow again(o.setup);
    // Still in row 3, so the 4004 heard during the pause was not added later either.
    EXPECT_EQ(again.activity_log().rows().text(3, LogId), "1234");
    // One more than the 2 in the row: the number a further call would get.
    EXPECT_EQ(again.activity_log().hit_count("1234", "Metro/Police"), "3");
    again.clear_log();
    EXPECT_EQ(again.activity_log().rows().text(1, LogKind), "");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.last_message().toStdString();
}

TEST(VcLoggingWindow, ANewLogFileGetsItsHeadLinesAMomentLater)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    Offline o;
    o.setup.relog_ms = 10;
    VirtualControlWindow w(o.setup);
    auto *box = w.control<QCheckBox>("Check2");
    // Logging is on before the new name is chosen, so the change has to bring it back by itself.
    box->setChecked(true);
    dialogs.file_names = {env.path("new.csv"), QString()};
    w.choose_event_log_file();
    EXPECT_EQ(w.control<QLabel>("Label10")->text(), env.path("new.csv"));
    // The label changes at once, but logging resumes only after relog_ms. The box being ticked
    // again tells that the head lines can be counted.
    ASSERT_TRUE(spin_until([&] { return box->isChecked(); }));
    EXPECT_EQ(file_bytes(env.path("new.csv")).count('\n'), 2);
    w.choose_event_log_file(); // cancelled: the name stays
    EXPECT_EQ(w.control<QLabel>("Label10")->text(), env.path("new.csv"));
}

TEST(ActivityFeed, MinutesOfBusySecondsOnTheFakeClock)
{
    test::FakeClock clock;
    clock.time = QDateTime(QDate(2026, 3, 14), QTime(13, 5, 0));
    ActivityFeed feed(clock);
    EXPECT_TRUE(feed.tick(false)); // the first tick closes a minute at once
    // Twelve hours of minutes with both ends counted: 12 * 60 + 1. The labels match, with the
    // middle six hours and the left end twelve hours before now.
    EXPECT_EQ(feed.values().size(), 721);
    EXPECT_EQ(feed.values().last(), 0.0);
    EXPECT_EQ(feed.label_now, "01:05 PM");
    EXPECT_EQ(feed.label_middle, "07:05 AM");
    EXPECT_EQ(feed.label_left, "01:05 AM");
    struct Case
    {
        int busy_ticks;
        double value;
    };
    // 61 busy ticks in one minute (timer drift) are capped.
    for (const Case &c : {Case {60, 99.996}, Case {61, 100.0}, Case {0, 0.0}}) {
        for (int i = 0; i < c.busy_ticks; ++i)
            EXPECT_FALSE(feed.tick(true));
        // A minute closes when the clock has moved on, not after a number of ticks. That is why
        // the busy ticks before it return false.
        clock.advance_ms(60'000);
        EXPECT_TRUE(feed.tick(false));
        EXPECT_NEAR(feed.values().last(), c.value, 1e-9) << c.busy_ticks;
    }
    // One minute from each of the three cases after 13:05.
    EXPECT_EQ(feed.minute_of_day(), 13 * 60 + 8);
}

TEST(ActivityFeed, ResumeCountdown)
{
    CountdownInputs in;
    in.busy_icon = true;
    in.choice_index = 5;
    in.choice_text = "5";
    QString count = "0";
    QList<int> pressed;
    // The function keeps nothing between calls, so the count is handed back in each second. With
    // "5" chosen, the counts 1 to 5 press nothing and 6 is the first above the choice.
    for (int second = 1; second <= 7; ++second) {
        const CountdownStep step = resume_countdown_tick(count, in);
        count = step.count;
        if (step.press)
            pressed << second;
    }
    EXPECT_EQ(pressed, QList<int>({6, 7})); // at the sixth busy second, then every second
    in.fifth_line = "VOLUME LEVEL 12";
    EXPECT_FALSE(resume_countdown_tick(count, in).press);
    // Both calls start from the same count of 7, since the one above did not store its result.
    EXPECT_EQ(resume_countdown_tick(count, in).count, "8"); // the count goes on
    in.fifth_line.clear();
    in.choice_index = 0; // "Disabled": counted, never pressed
    EXPECT_FALSE(resume_countdown_tick(count, in).press);
    in.hold = true;
    EXPECT_EQ(resume_countdown_tick(count, in).count, "0");
}
