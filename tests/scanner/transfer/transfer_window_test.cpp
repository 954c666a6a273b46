// The transfer window against the fake scanner: the connect with its model check and state
// queries, failures at each step, the reset, program mode, the close, and the busy port.
#include "scanner/link/scanner_models.h"
#include "scanner/link/scanner_queries.h"
#include "scanner/transfer/transfer_display.h"
#include "scanner/transfer/transfer_fixture.h"

#include "core/folders.h"
#include "core/settings.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Runs the transfer window through connect, reset, leaving program mode, close and debug log, and
// compares the commands the fake scanner logged with the dialogs and widgets the user would see.
// Tests share the fixture's fake scanner, recorded dialogs, work, port guard and a clock that they
// move by hand. Scripted answers, stored settings and queued dialog answers have to be in place
// before the step that uses them, and the log is cleared where only the next step's commands
// count. This list is the full command log of a successful connect.
const QStringList read_start = {QStringLiteral("MDL"), QStringLiteral("KEY,H,P"),
    QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("SCT"), QStringLiteral("PRG"),
    QStringLiteral("SIH"), QStringLiteral("PRG"), QStringLiteral("MEM"), QStringLiteral("VER")};

// Ends in a blank because the scanner's answer is appended to it; after silence the message is
// this text alone.
const QString not_detected = QStringLiteral(
    "No BCD396XT/346XT/996XT/15XT/996P2/325P2 detected. Check scanner is connected and switched "
    "on. ");

TEST_F(TransferTest, EverySupportedModelConnectsWithItsFlags)
{
    // New enough for the P2 models to keep their flag; with 1.06.02 they lose it.
    fake.version = QStringLiteral("Version 1.07.00");
    for (const QString &model : scanner::accepted_models()) {
        fake.model = model;
        // Each turn compares the whole log, so the commands of the previous model have to go
        // first.
        fake.clear_log();
        auto window = open();
        ASSERT_TRUE(connected(*window)) << qPrintable(model);
        EXPECT_TRUE(window->model_accepted());
        const bool p2 = model.endsWith(QLatin1String("P2"));
        EXPECT_EQ(window->p2_model(), p2) << qPrintable(model);
        EXPECT_EQ(window->model_note_label->text(), p2 ? QStringLiteral("P2 model") : QString());
        // Exact equality also rules out repeated queries: with good answers, every command goes
        // out just as often as listed.
        EXPECT_EQ(fake.lines(), read_start) << qPrintable(model);
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
}

TEST_F(TransferTest, TheConnectShowsTheScannersStateAndListsThroughTheWork)
{
    // More than the display takes: label and gauge are both expected to stop at 100.
    fake.memory_used = 120;
    auto window = open();
    ASSERT_TRUE(connected(*window));
    EXPECT_EQ(window->system_count_box->text(), QStringLiteral("2"));
    EXPECT_EQ(window->memory_used_label->text(), QStringLiteral("100"));
    EXPECT_EQ(window->memory_gauge->value(), 100);
    // The connect stores the firmware version it read. The default "x" would show up here if
    // nothing had been stored.
    EXPECT_EQ(core::get_setting(
                  QStringLiteral("firmwarescanner"), QStringLiteral("x"), QStringLiteral("comms")),
        QStringLiteral("1.02.03"));
    // Shows that the work was asked to list the systems; for an empty scanner the value is -2
    // instead.
    EXPECT_EQ(work.first_head, 3);
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 2);
    EXPECT_EQ(window->lamp_counter_label->text(), QStringLiteral("2"));
    // With a count of 2 the lamp at index 1 is green and the one at index 0 keeps its pale colour.
    EXPECT_EQ(window->status_lamps[1]->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(window->status_lamps[0]->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_TRUE(window->read_frame->isEnabled());
    EXPECT_TRUE(window->connect_button->isEnabled());
    // The connect enables the frame, but the read button waits until something is chosen to read.
    EXPECT_FALSE(window->read_button->isEnabled());
    EXPECT_TRUE(window->select_all_scanner_button->isEnabled());
    // The hidden command box, once shown, shows the last command sent.
    window->show();
    window->last_command_box->show();
    EXPECT_EQ(window->last_command_box->text(), fake.lines().constLast());
}

TEST_F(TransferTest, TheLampsFollowTheCountUpAndDownAndTakeTheWindowsPalette)
{
    auto window = open(scanner::TransferMode::Read, false);
    // Compares every lamp with the colour that lamp_colors() gives for n, and the label with n
    // itself. It checks that the widgets follow that function, not that the function's colours are
    // right.
    const auto lamps_show = [&](long long n) {
        const auto colours = scanner::lamp_colors(n);
        for (size_t i = 0; i < colours.size(); ++i) {
            if (window->status_lamps[i]->palette().color(QPalette::Window) != colours[i])
                return false;
        }
        return window->lamp_status_label->text() == QString::number(n);
    };
    // Steps up, jumps and falls back, down to 0 twice, so that a lamp left in the colour of an
    // earlier count is noticed.
    for (const long long n : {0, 1, 2, 3, 4, 5, 10, 7, 20, 1, 0, 4}) {
        window->show_status_count(n);
        EXPECT_TRUE(lamps_show(n)) << n;
    }
    // A palette the window takes later reaches the lamps in all but their colour.
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, QColor(10, 20, 30));
    window->setPalette(palette);
    for (const long long n : {1, 2, 5}) {
        // The count is shown again after the palette change: the lamps must take their own
        // background colour without losing the text colour inherited from the window.
        window->show_status_count(n);
        EXPECT_TRUE(lamps_show(n)) << n;
        EXPECT_EQ(
            window->status_lamps[0]->palette().color(QPalette::WindowText), QColor(10, 20, 30));
    }
}

TEST_F(TransferTest, AnEmptyScannerIsConnectedWithoutAListing)
{
    fake.systems.clear();
    auto window = open();
    ASSERT_TRUE(connected(*window));
    // No listing was started, as there is nothing to list. Sending must still be possible, since
    // that is how an empty scanner gets filled.
    EXPECT_EQ(work.first_head, -2);
    EXPECT_EQ(window->system_count_box->text(), QStringLiteral("0"));
    EXPECT_TRUE(window->send_frame->isEnabled());
}

TEST_F(TransferTest, AP2ModelWithOldFirmwareLosesItsP2Flag)
{
    fake.model = QStringLiteral("BCD325P2");
    fake.version = QStringLiteral("Version 1.06.02");
    auto window = open();
    ASSERT_TRUE(connected(*window));
    // Old firmware does not stop the connect; the window just treats the scanner as a model
    // without P2 and says so in the note.
    EXPECT_FALSE(window->p2_model());
    EXPECT_EQ(window->model_note_label->text(), QStringLiteral("P2 model old firmware"));
}

TEST_F(TransferTest, OtherAnswersToTheModelQueryAreRefusedAndTheWindowCloses)
{
    struct Case
    {
        test::Scripted answer;
        QStringList messages;
    };
    // Messages are listed in the order they appear; the BCT15 gets its own hint before the general
    // one. In the last case the quoted answer is cut after 100 characters, "MDL," and 96 nines,
    // and "..." follows.
    const Case cases[] = {
        {test::Scripted::reply(QStringLiteral("MDL,UBC3500")),
            {not_detected + QStringLiteral("MDL,UBC3500")}},
        {test::Scripted::reply(QStringLiteral("MDL,BCT15")),
            {QStringLiteral(
                 "This software does not support the BCT15 model, please use ZOR15 instead!"),
                not_detected + QStringLiteral("MDL,BCT15")}},
        {test::Scripted::reply(QStringLiteral("ERR")), {not_detected + QStringLiteral("ERR")}},
        {test::Scripted::silence(), {not_detected}},
        // Endless text is no answer; the message shows its beginning only.
        {test::Scripted::reply(QStringLiteral("MDL,") + QString(100000, QLatin1Char('9'))),
            {not_detected + QStringLiteral("MDL,") + QString(96, QLatin1Char('9'))
                + QStringLiteral("...")}},
    };
    clock_ms = 5000; // past the first moments: the close goes through at once
    for (const Case &c : cases) {
        dialogs.clear();
        fake.clear_log();
        fake.script(QStringLiteral("MDL"), c.answer);
        // The model query is the first: silence needs no time for other answers.
        // A line too long for an answer is judged when the time runs out.
        answer_ms = c.answer.kind == test::Scripted::Kind::Silence ? 100
            : c.answer.text.size() > 4096                          ? test::judged_time_out_ms
                                                                   : test::patience_ms;
        auto window = open();
        // More than the 500 ms during which a close is refused, so the window can close by itself.
        clock_ms += 1000;
        ASSERT_TRUE(closed(*window));
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_FALSE(window->model_accepted());
        // "MDL" went out once, even after silence, and no "PRG" followed. The close still sends
        // the two commands that leave program mode.
        EXPECT_EQ(fake.lines(),
            (QStringList {
                QStringLiteral("MDL"), QStringLiteral("EPG"), QStringLiteral("KEY,S,P")}));
    }
}

TEST_F(TransferTest, AFailedStepEndsTheConnectWithAMessageAndTheWindowStaysUsable)
{
    struct Case
    {
        const char *command;
        test::Scripted answer;
    };
    // One failure for each step after the model check: a refusal, an error, garbage, silence, and
    // an answer with the right command but no version in it.
    const Case cases[] = {
        {"PRG", test::Scripted::reply(QStringLiteral("NG"))},
        {"SCT", test::Scripted::reply(QStringLiteral("ERR"))},
        {"SIH", test::Scripted::garbage()},
        {"MEM", test::Scripted::silence()},
        {"VER", test::Scripted::reply(QStringLiteral("VER,NG"))},
    };
    // Silence and garbage are judged by the time-out, so it has to be short enough to wait for.
    answer_ms = test::judged_time_out_ms;
    for (const Case &c : cases) {
        dialogs.clear();
        // Each query is asked again a few times before the connect gives up; one the scanner
        // leaves without a word twice is not asked a third time.
        const bool silent = c.answer.kind == test::Scripted::Kind::Silence;
        // The count covers exactly the tries of one connect. With fewer, a repeated query would
        // get a good answer and no message would come; with more, the second connect below would
        // fail too.
        fake.script(
            QString::fromLatin1(c.command), c.answer, silent ? 2 : 1 + scanner::query_retries);
        auto window = open();
        ASSERT_TRUE(message_shown()) << c.command;
        // The quoted command in the message shows which step failed.
        EXPECT_TRUE(dialogs.last_message().contains(
            QLatin1Char('"') + QLatin1String(c.command) + QLatin1Char('"')))
            << qPrintable(dialogs.last_message());
        EXPECT_EQ(window->connect_button->text(), QStringLiteral("Connect To Scanner"));
        // A click on a disabled button does nothing, so going on without this would only end in a
        // misleading time-out.
        ASSERT_TRUE(window->connect_button->isEnabled());
        EXPECT_FALSE(window->closed());
        window->connect_button->click();
        EXPECT_TRUE(connected(*window)) << c.command;
    }
}

// A scanner that stands in a menu refuses program mode: the connect stops at "PRG", asks nothing
// of the memory, and says how to get the scanner to listen; out of the menu it connects.
TEST_F(TransferTest, AScannerInAMenuStopsTheConnectAtProgramModeAndSaysWhy)
{
    fake.in_menu = true;
    auto window = open();
    ASSERT_TRUE(message_shown());
    EXPECT_TRUE(dialogs.last_message().startsWith(
        QLatin1String("The scanner refused \"PRG\": PRG,NG It did not go into program mode")))
        << qPrintable(dialogs.last_message());
    // "SCT" is the first query after program mode; its absence shows that the connect really
    // stopped at "PRG".
    EXPECT_FALSE(fake.lines().contains(QStringLiteral("SCT")));
    fake.in_menu = false;
    window->connect_button->click();
    EXPECT_TRUE(connected(*window));
}

TEST_F(TransferTest, ABusyOrMissingPortIsReportedAndTheWindowStaysOpen)
{
    scanner::SerialLink holder;
    // Holds the same device open, so the window finds the port taken.
    ASSERT_TRUE(holder.open_device(fake.device(), 57600).ok());
    auto window = open();
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("Serial port is not available or used by other software."));
    EXPECT_TRUE(window->connect_button->isEnabled());

    // The reset names the busy port by its number.
    dialogs.answers.push_back(core::Answer::Yes);
    // The reset asks before it opens the port, so the Yes had to be queued first.
    window->reset_scanner();
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("8005"));

    // Once the port is free the same window connects; the earlier failure leaves nothing behind
    // that blocks it.
    holder.close();
    window->connect_button->click();
    EXPECT_TRUE(connected(*window));
    EXPECT_FALSE(window->closed());
}

TEST_F(TransferTest, WhileTheVirtualControlHoldsThePortNothingIsSentAndTheWindowStays)
{
    // Taken before the window opens, because opening starts the connect at once.
    guard.acquire(core::PortOwner::VirtualControl);
    auto window = open();
    // Past the time in which a close is refused, so that the window staying open below cannot be
    // put down to that refusal.
    clock_ms += 1000;
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Please close VC first."));
    // Longer than the closing timer: the window waits for the port.
    test::pass_time(100);
    EXPECT_FALSE(window->closed());
    // The guard is asked before anything goes to the port: not even the model query was sent.
    EXPECT_TRUE(fake.lines().isEmpty());
    ASSERT_TRUE(window->connect_button->isEnabled());
    EXPECT_EQ(window->connect_button->text(), QStringLiteral("Connect To Scanner"));

    guard.release(core::PortOwner::VirtualControl);
    window->connect_button->click();
    EXPECT_TRUE(connected(*window));
}

TEST_F(TransferTest, TheCloseIsRefusedAtFirstThenLeavesProgramModeAndFreesThePort)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    // The clock moves only when a test moves it, so the limit can be hit exactly: refused at 499
    // ms, accepted at 500.
    clock_ms += 499;
    window->close();
    test::pass_time(100); // past the close's own timer
    EXPECT_FALSE(window->closed());
    clock_ms += 1;
    window->close();
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(last_lines(2), (QStringList {QStringLiteral("EPG"), QStringLiteral("KEY,S,P")}));
    // Opening the device from a second link proves that the closed window has let go of it.
    scanner::SerialLink next;
    EXPECT_TRUE(next.open_device(fake.device(), 57600).ok());
    // The close leaves "0" in this setting. The default "?x" differs from it, so a missing entry
    // fails the check.
    EXPECT_EQ(core::get_setting(
                  QStringLiteral("com_updqkeys"), QStringLiteral("?x"), QStringLiteral("comms")),
        QStringLiteral("0"));
}

TEST_F(TransferTest, ExitProgramModeSendsEpgThenKey)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    // Without this the wait for two lines would end at once on those of the connect.
    fake.clear_log();
    window->exit_program_mode_button->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake.lines().size() == 2; }, test::patience_ms));
    // The wait ends at the second line; letting the fake scanner catch up before the comparison
    // gives an unwanted third one the chance to appear.
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), (QStringList {QStringLiteral("EPG"), QStringLiteral("KEY,S,P")}));
    EXPECT_FALSE(fake.program_mode);
    // The window says the scanner is out of program mode and offers the connect again; reading
    // and sending wait for it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->status_label->text() == QLatin1String("Program mode left"); },
        test::patience_ms));
    EXPECT_EQ(window->connect_button->text(), QStringLiteral("Connect To Scanner"));
    EXPECT_TRUE(window->connect_button->isEnabled());
    EXPECT_FALSE(window->read_frame->isEnabled());
    EXPECT_FALSE(window->send_frame->isEnabled());
    window->connect_button->click();
    // Connecting again puts the scanner back into program mode, and the frames follow.
    ASSERT_TRUE(connected(*window));
    EXPECT_TRUE(fake.program_mode);
    EXPECT_TRUE(window->read_frame->isEnabled());
}

TEST_F(TransferTest, TheResetErasesOnlyAfterYes)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    fake.clear_log();
    // The answer has to be queued before the click, which asks its question right away.
    dialogs.answers.push_back(core::Answer::No);
    window->reset_button->click();
    EXPECT_EQ(dialogs.calls.back().text,
        QStringLiteral("This will erase all data in the BCD396XT, Select YES to Reset your "
                       "scanner."));
    EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Critical);
    EXPECT_EQ(dialogs.calls.back().title, QStringLiteral("Warning"));
    // An empty log proves something only after the fake scanner has taken in whatever was sent.
    ASSERT_TRUE(fake.catch_up());
    EXPECT_TRUE(fake.lines().isEmpty());

    dialogs.answers.push_back(core::Answer::Yes);
    // The late answer keeps the reset running for a while, so that the disabled frame can be seen
    // on the way.
    fake.script(QStringLiteral("CLR"), test::Scripted::late(100));
    window->reset_button->click();
    EXPECT_FALSE(window->program_mode_frame->isEnabled());
    // The third message: the question answered No, the question answered Yes, then the result.
    ASSERT_TRUE(message_shown(3));
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Memory cleared,ok."));
    // The log was not cleared after the No, so this also shows that the refused reset sent
    // nothing. Program mode is entered anew before "CLR".
    EXPECT_EQ(fake.lines(),
        (QStringList {QStringLiteral("KEY,H,P"), QStringLiteral("PRG"), QStringLiteral("CLR")}));
    EXPECT_TRUE(fake.systems.empty());
    EXPECT_TRUE(window->program_mode_frame->isEnabled());
    EXPECT_EQ(window->transfer_status_label->text(), QString());
}

TEST_F(TransferTest, AResetWithoutConfirmationEndsAfterItsWait)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    dialogs.answers.push_back(core::Answer::Yes);
    // The scanner never confirms, so the reset has to end through its own time-out.
    fake.script(QStringLiteral("CLR"), test::Scripted::silence());
    window->reset_button->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->transfer_status_label->text()
                == QLatin1String("Please wait 10-30 seconds!");
        },
        test::patience_ms));
    // The question was the first message, the failure is the second. By then the frame must be
    // usable again and the waiting text gone.
    ASSERT_TRUE(message_shown(2));
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("\"CLR\"")));
    EXPECT_TRUE(window->program_mode_frame->isEnabled());
    EXPECT_EQ(window->transfer_status_label->text(), QString());
}

TEST_F(TransferTest, StopcommsStopsEveryTransferTimerAndTheExchange)
{
    auto window = open();
    ASSERT_TRUE(connected(*window));
    int fired = 0;
    // A timer obtained from the window under a name belongs to those that stop_communication()
    // stops.
    QTimer *timer = window->transfer_timer(QStringLiteral("fstimerwd"), 10);
    QObject::connect(timer, &QTimer::timeout, [&] { ++fired; });
    timer->start();
    bool answered = false;
    // Due after 30 ms, like the timer's 10 ms well inside the 100 ms waited below. Silence
    // afterwards therefore means that both were cancelled, not that they were still to come.
    fake.script(QStringLiteral("SCT"), test::Scripted::late(30));
    window->link().exchange(
        QStringLiteral("SCT"), [&](const scanner::Reply &) { answered = true; });
    window->stop_communication();
    test::pass_time(100); // past the transfer timer's 10 ms
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(answered);
    // The work is told to stop as well; how often does not matter.
    EXPECT_GE(work.stops, 1);
}

TEST_F(TransferTest, DebugModeWarnsTracesAndIsKept)
{
    // Stored before the window opens, since the warning and the ticked box are expected right
    // after opening.
    core::save_setting(QStringLiteral("debugxt"), QStringLiteral("1"), QStringLiteral("comms"));
    auto window = open();
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("warning: running debug mode!"));
    EXPECT_TRUE(window->debug_box->isChecked());
    EXPECT_FALSE(window->debug_box->isHidden());
    window->add_log(QStringLiteral("end progmode"));
    // The same line goes to a trace in both folders, ended by a carriage return and a line feed.
    for (const QString &folder : {core::data_folder(), core::app_data_folder()}) {
        QFile trace(folder + QStringLiteral("/readdata.txt"));
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly)) << qPrintable(folder);
        EXPECT_EQ(trace.readAll(), QByteArray("end progmode\r\n"));
    }
    window->debug_box->setChecked(false);
    window->add_log(QStringLiteral("more"));
    QFile trace(core::app_data_folder() + QStringLiteral("/readdata.txt"));
    // Still the 12 characters of "end progmode" and the two of the line end: with the box off,
    // "more" was not written.
    EXPECT_EQ(trace.size(), qint64(14));
    // Ticked again so that the close finds debug mode on; the setting must then read "1".
    window->debug_box->setChecked(true);
    ASSERT_TRUE(connected(*window));
    clock_ms += 1000;
    window->close();
    ASSERT_TRUE(closed(*window));
    EXPECT_EQ(
        core::get_setting(QStringLiteral("debugxt"), QStringLiteral("?x"), QStringLiteral("comms")),
        QStringLiteral("1"));
}

} // namespace

// The stored answer time-out is whole seconds within what the setting takes, 3..19.
TEST_F(TransferTest, TheStoredTimeOutIsReadAsWholeSecondsWithinItsRange)
{
    // 2.5 becomes 3 and 19.6 becomes 19, not 20. A stored 2 or 20 is outside the range and gives
    // 10, as does text that is no finite number.
    const std::pair<const char *, int> cases[] = {
        {"2.5", 3}, {"19.6", 19}, {"7", 7}, {"20", 10}, {"2", 10}, {"inf", 10}, {"abc", 10}};
    for (const auto &[stored, seconds] : cases) {
        core::save_setting(
            QStringLiteral("readtimeout"), QLatin1String(stored), QStringLiteral("comms"));
        // A new window for each case, opened after the setting is stored and gone at the end of
        // the statement.
        EXPECT_EQ(open()->read_timeout(), seconds) << stored;
    }
}
