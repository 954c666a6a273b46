// "Send to Scanner", "Check" and "Delete System(s)" in the transfer window against the fake
// scanner: the checks before sending, the name check with its "overwrite.log", the deletion chain
// and its failures, the upload with its summary, and a close in the middle.
#include "scanner/transfer/transfer_fixture.h"
#include "scanner/transfer/upload_fixture.h"
#include "scanner/transfer/upload_work.h"

#include "core/folders.h"
#include "model/tree_display.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The listing of the fake's systems, with the send side of the window.
class SendWork : public ListingWork
{
public:
    using ListingWork::ListingWork;
    void send_systems(scanner::TransferWindow &window) override { upload.send_systems(window); }
    void delete_systems(scanner::TransferWindow &window) override { upload.delete_systems(window); }
    void check_names(scanner::TransferWindow &window) override { upload.check_names(window); }
    void stop() override { upload.stop(); }
    scanner::UploadWork upload;
};

// The talkgroup record of the profile's conventional group: never sent, always told.
const QString stray_talkgroup = QStringLiteral(
    "system \"Fire\", group \"Dispatch\": talkgroup 100: a conventional system holds no "
    "talkgroups");
// The channel record without a frequency beside it: never sent, always told.
const QString nameless_frequency = QStringLiteral(
    "system \"Fire\", group \"Dispatch\": the channel \"Nothing\" has no frequency: not sent");

QString dump(const model::DataTree &tree)
{
    QString text;
    for (const model::DataNode *node : tree.nodes())
        text += node->key() + QLatin1Char('|') + node->text() + QLatin1Char('\n');
    return text;
}

class SendTest : public TransferTest
{
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        fake.systems = {{3, QStringLiteral("Fire")}, {8, QStringLiteral("Metro ")},
            {9, QStringLiteral("fire")}};
        test::fill_upload_profile(ws.tv_data);
        for (const model::DataNode *node : ws.tv_data.top_level())
            browser_keys << node->key();
        ws.mark_changed(2);
        const int answer = test::patience_ms;
        send.upload.set_timing({0, answer, answer, answer, answer});
        send.upload.set_delete_tick(0);
    }

    std::unique_ptr<scanner::TransferWindow> connected_window()
    {
        auto window = open(scanner::TransferMode::Send, false);
        window->set_work(&send);
        EXPECT_TRUE(connected(*window));
        fake.clear_log();
        return window;
    }

    static void tick(QTreeWidget *list, int row)
    {
        list->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    static QStringList ticked_names(const QTreeWidget *list)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                names << list->topLevelItem(i)->text(1);
        }
        return names;
    }

    SendWork send {fake};
};

TEST_F(SendTest, SendingNeedsAChoiceAndATickedSystem)
{
    auto window = connected_window();
    window->send_to_scanner();
    window->send_choices[1]->setChecked(true);
    window->send_to_scanner();
    EXPECT_EQ(dialogs.messages(),
        (QStringList {QStringLiteral("Please select All systems or Selected systems."),
            QStringLiteral("No systems selected for upload, please select at least one system.")}));
    EXPECT_TRUE(fake.lines().isEmpty());
    EXPECT_TRUE(window->send_button->isEnabled());
}

TEST_F(SendTest, CheckTicksTheScannersSystemsOfTheSameNameAndWritesTheLog)
{
    auto window = connected_window();
    tick(window->scanner_list(), 2); // unticked by the check
    tick(window->upload_list(), 0);
    tick(window->upload_list(), 1);
    window->check_system_names();
    EXPECT_EQ(ticked_names(window->scanner_list()),
        (QStringList {QStringLiteral("Fire"), QStringLiteral("Metro ")}));

    QFile log(core::app_data_folder() + QStringLiteral("/overwrite.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.mid(0, 10),
        (QStringList {QStringLiteral("list1:3"), QStringLiteral("list2:3"),
            QStringLiteral("U:1 / Fire / Fire"), QStringLiteral("MATCH U:1 / Fire / Fire"),
            QStringLiteral("U:2 / Metro  / Fire"), QStringLiteral("U:3 / fire / Fire"),
            QStringLiteral("U:1 / Fire / Metro"), QStringLiteral("U:2 / Metro  / Metro"),
            QStringLiteral("MATCH U:2 / Metro  / Metro"), QStringLiteral("U:3 / fire / Metro")}));
    EXPECT_EQ(lines.at(10), QStringLiteral("syssoftware1 - Fire"));
    EXPECT_EQ(lines.at(13), QStringLiteral("syssoftware4 - "));
    EXPECT_EQ(lines.at(509), QStringLiteral("syssoftware500 - "));
    EXPECT_EQ(lines.size(), 511); // the last line ends with CR LF too
}

TEST_F(SendTest, DeleteErasesTheTickedSystemsFromTheLastAndReadsTheListAgain)
{
    auto window = connected_window();
    tick(window->scanner_list(), 0);
    tick(window->scanner_list(), 2);
    dialogs.answers = {core::Answer::Yes};
    window->delete_ticked_systems();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake.lines().contains(QStringLiteral("MDL")); }, test::patience_ms));
    ASSERT_TRUE(connected(*window));
    EXPECT_EQ(fake.lines().mid(0, 9),
        (QStringList {QStringLiteral("PRG"), QStringLiteral("MEM"), QStringLiteral("PRG"),
            QStringLiteral("DSY,9"), QStringLiteral("PRG"), QStringLiteral("MEM"),
            QStringLiteral("PRG"), QStringLiteral("DSY,3"), QStringLiteral("MDL")}));
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 1);
    EXPECT_EQ(dialogs.calls.front().title, QStringLiteral("Warning"));
}

TEST_F(SendTest, ARefusedOrDeclinedDeletionLeavesTheWindowUsable)
{
    auto window = connected_window();
    tick(window->scanner_list(), 1);
    window->delete_ticked_systems(); // No: nothing is erased
    EXPECT_TRUE(fake.lines().isEmpty());

    fake.script(QStringLiteral("DSY"), test::Scripted::reply(QStringLiteral("DSY,NG")));
    dialogs.answers = {core::Answer::Yes};
    window->delete_ticked_systems();
    ASSERT_TRUE(message_shown(3));
    EXPECT_TRUE(
        dialogs.last_message().startsWith(QLatin1String("Erasing the system \"Metro \" failed: ")))
        << qPrintable(dialogs.last_message());
    EXPECT_EQ(window->scanner_list()->topLevelItemCount(), 3);
    EXPECT_TRUE(window->connect_frame->isEnabled());
    EXPECT_TRUE(window->delete_systems_button->isEnabled());
    EXPECT_FALSE(send.upload.busy());
}

TEST_F(SendTest, SendOverwritesSystemsOfTheSameNameThenUploadsAndReports)
{
    const QString before = dump(ws.tv_data);
    auto window = connected_window();
    window->send_choices[1]->setChecked(true);
    tick(window->upload_list(), 0);
    window->overwrite_same_name_box->setChecked(true);
    dialogs.answers = {core::Answer::Yes};
    clock_ms = 5000; // past the first moments: the closing after the upload goes through
    window->send_to_scanner();
    ASSERT_TRUE(closed(*window));

    const QStringList lines = fake.lines();
    EXPECT_EQ(lines.mid(0, 9),
        (QStringList {QStringLiteral("MDL"), QStringLiteral("PRG"), QStringLiteral("MEM"),
            QStringLiteral("PRG"), QStringLiteral("DSY,3"), QStringLiteral("PRG"),
            QStringLiteral("MEM"), QStringLiteral("CSY,CNV,0"),
            QStringLiteral(
                "SIN,10,Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,,1,0,0")}));
    // The scanner's list is read again after the last write, then program mode is left.
    const qsizetype last_write = lines.indexOf(QStringLiteral("QGL,10,1111111111"));
    ASSERT_GT(last_write, 0);
    EXPECT_TRUE(lines.mid(last_write + 1).contains(QStringLiteral("SIH")))
        << qPrintable(lines.mid(last_write).join(QLatin1Char(' ')));
    EXPECT_EQ(lines.mid(lines.size() - 2),
        (QStringList {QStringLiteral("EPG"), QStringLiteral("KEY,S,P")}));
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("Sent to the scanner: 1 system, 0 sites, 0 site frequencies, 2 groups, 2 "
                       "channels, 0 talkgroups.\nNot sent, as the scanner would refuse it "
                       "(2):\n")
            + nameless_frequency + QLatin1Char('\n') + stray_talkgroup
            + QStringLiteral("\nThe scanner took everything it was sent."));
    // The upload changes neither the data tree nor the change marks.
    EXPECT_EQ(dump(ws.tv_data), before);
    EXPECT_TRUE(ws.system_changed(2));
    EXPECT_FALSE(ws.system_changed(1));
}

TEST_F(SendTest, ReplacingATrunkedSystemSaysBeforeAndAfterThatItsLockedOutIdsAreLost)
{
    // The scanner alone keeps the IDs its ID search locked out; an erased system takes them.
    fake.systems[1].type = QStringLiteral("MOT");
    fake.systems[1].lockout_ids = {QStringLiteral("1234")};
    const QString warning = QStringLiteral(
        "The locked-out IDs of a trunked system's ID search are kept in the scanner only: no "
        "file holds them. Erasing these systems before the upload erases their locked-out IDs, "
        "and the upload cannot send them back:\nMetro ");
    const QString lost = QStringLiteral(
        "Erased before the upload, these systems lost the locked-out IDs of their ID search, "
        "which no file keeps and the upload could not send back:\nMetro ");
    // "Delete All Systems First", and the erasing of the systems named like one sent.
    for (const bool all_first : {true, false}) {
        dialogs.clear();
        auto window = connected_window();
        window->send_choices[1]->setChecked(true);
        tick(window->upload_list(), 1); // "Metro"
        (all_first ? window->delete_first_box : window->overwrite_same_name_box)->setChecked(true);
        dialogs.answers = {core::Answer::Ok, core::Answer::Yes};
        clock_ms += 5000;
        window->send_to_scanner();
        ASSERT_TRUE(closed(*window)) << all_first;
        const QStringList shown = dialogs.messages();
        ASSERT_EQ(shown.size(), 3) << qPrintable(shown.join(QLatin1Char('|')));
        EXPECT_EQ(shown[0], warning);
        EXPECT_EQ(dialogs.calls.front().icon, core::Icon::Warning);
        EXPECT_EQ(shown[1],
            QStringLiteral("This will erase the selected System(s), Select YES to continue."));
        // Not "everything": the IDs were lost on the way.
        EXPECT_TRUE(
            shown[2].endsWith(lost + QLatin1String("\nThe scanner took everything it was sent.")))
            << qPrintable(shown[2]);
        EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Warning);
        fake.systems = {{3, QStringLiteral("Fire")}, {8, QStringLiteral("Metro "), "MOT"},
            {9, QStringLiteral("fire")}};
    }

    // Erasing conventional systems only loses nothing of the kind: no word of it.
    dialogs.clear();
    auto window = connected_window();
    window->send_choices[1]->setChecked(true);
    tick(window->upload_list(), 0); // "Fire"
    window->overwrite_same_name_box->setChecked(true);
    dialogs.answers = {core::Answer::Yes};
    clock_ms += 5000;
    window->send_to_scanner();
    ASSERT_TRUE(closed(*window));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(dialogs.last_message().contains(QLatin1String("locked-out")));
    EXPECT_TRUE(dialogs.last_message().endsWith(
        stray_talkgroup + QStringLiteral("\nThe scanner took everything it was sent.")));
}

// What a read left in the scanner: the erasing names it for the system it was read from (its key
// and name in the scanner's list), and the summary names what of it the upload did not send.
TEST(LeftInScannerTest, TheEraseQuestionAndTheSummaryNameWhatAReadLeftInTheScanner)
{
    const QString groups =
        QStringLiteral("the group(s) \"G21\" and \"G22\", with their 4 channel(s)");
    QHash<int, model::ReadLeftOut> left_out;
    left_out.insert(2, {QStringLiteral("County"), QStringLiteral("SYS-00030"), groups, false});
    left_out.insert(3, {QStringLiteral("Metro"), QStringLiteral("SYS-00020"), QString(), true});
    // A protected system, whose settings the scanner answered blank.
    left_out.insert(4,
        {QStringLiteral("Kept"), QStringLiteral("SYS-00040"), QString(), false, QString(), true});
    const QString kept = QStringLiteral("\"Kept\": its settings, frequencies and IDs, which the "
                                        "scanner keeps to itself as the system is protected");
    const QString question =
        QStringLiteral("This will erase the selected System(s), Select YES to continue.");
    const struct
    {
        const char *key, *name;
        QString asked;
    } erasings[] = {
        {"SYS-00030", "County",
            QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n"
                           "\"County\": ")
                + groups + QStringLiteral(", which the read left out\n\n") + question},
        // Another scanner's system, or one made again since the read: nothing known of it.
        {"SYS-00031", "County", question},
        {"SYS-00030", "Fire", question},
        {"SYS-00020", "Metro", question},
        {"SYS-00040", "Kept",
            QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n")
                + kept + QStringLiteral("\n\n") + question},
    };
    for (const auto &e : erasings)
        EXPECT_EQ(
            scanner::erase_question({{QLatin1String(e.key), QLatin1String(e.name)}}, left_out),
            e.asked)
            << e.key << " " << e.name;

    const std::vector<std::pair<int, QString>> sent {{1, QStringLiteral("Fire")},
        {2, QStringLiteral("County PD")}, {3, QStringLiteral("Metro")},
        {4, QStringLiteral("Kept")}};
    // The read asks for no locked-out IDs: the summary says once that the program does not carry
    // them, and of no system that it holds some.
    const QString lockouts =
        QStringLiteral("locked-out IDs of a trunked system's ID search, which the program neither "
                       "reads nor sends: any the scanner holds stay there");
    EXPECT_EQ(scanner::left_in_scanner(sent, left_out, {}),
        (QStringList {QStringLiteral("\"County PD\": ") + groups, kept, lockouts}));
    left_out.insert(5,
        {QStringLiteral("Lakes"), QStringLiteral("SYS-00050"), QString(), true, QString(), false});
    const QStringList with_two_trunked =
        scanner::left_in_scanner({sent[2], {5, QStringLiteral("Lakes")}}, left_out, {});
    EXPECT_EQ(with_two_trunked, QStringList {lockouts});
    // IDs the erasing took are told as lost already.
    EXPECT_EQ(scanner::left_in_scanner(sent, left_out, {QStringLiteral("Metro")}),
        (QStringList {QStringLiteral("\"County PD\": ") + groups, kept}));
    EXPECT_TRUE(scanner::left_in_scanner({sent[0]}, left_out, {}).isEmpty());
}

TEST_F(SendTest, TheWindowShowsTheSummaryAfterTheUpload)
{
    auto window = connected_window();
    window->show();
    window->send_choices[0]->click();
    fake.script(QStringLiteral("TIN"), test::Scripted::reply(QStringLiteral("ERR")));
    window->debug_box->setChecked(true); // "debug": the transfer trace
    window->send_to_scanner();
    ASSERT_TRUE(message_shown()) << qPrintable(fake.lines().join(QLatin1Char(' ')));
    EXPECT_EQ(dialogs.calls.back().title, QStringLiteral("Upload"));
    EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Warning);
    const QStringList summary = dialogs.last_message().split(QLatin1Char('\n'));
    ASSERT_EQ(summary.size(), 9) << qPrintable(dialogs.last_message());
    EXPECT_EQ(summary[1], QStringLiteral("Refused (1):"));
    EXPECT_TRUE(summary[2].startsWith(
        QLatin1String("system \"Metro\", group \"Police\", talkgroup 2345: \"TIN,")));
    EXPECT_EQ(summary[3], QStringLiteral("Not sent, as the scanner would refuse it (2):"));
    EXPECT_EQ(summary[4], nameless_frequency);
    EXPECT_EQ(summary[5], stray_talkgroup);
    // What the profile holds that goes in otherwise: a range of 0, a fifth decimal.
    EXPECT_EQ(summary[6],
        QStringLiteral("Sent otherwise than the records hold them, as the scanner has no such "
                       "value (2):"));
    EXPECT_EQ(summary[7],
        QStringLiteral("system \"County\", site \"Hill\": the range \"0\" is left out (the "
                       "scanner takes 0.5 to 125 miles)"));
    EXPECT_EQ(summary[8],
        QStringLiteral("system \"County\", site \"Hill\": site frequency 769.40625 MHz: the "
                       "Frequency \"769.40625\" goes out as 769.4062 MHz (the scanner takes four "
                       "decimals)"));
    EXPECT_EQ(summary[0],
        QStringLiteral("Sent to the scanner: 3 systems, 3 sites, 4 site frequencies, 4 groups, 2 "
                       "channels, 2 talkgroups."));
    EXPECT_EQ(window->transfer_status_label->text(), summary[0]);
    // When the summary shows: the bar is full, the controls are usable again and the scanner's
    // list holds what the scanner now holds, the sent systems with it.
    EXPECT_EQ(window->status_label->text(), QStringLiteral("Upload done"));
    EXPECT_EQ(window->transfer_progress->value(), window->transfer_progress->maximum());
    for (QWidget *control :
        std::initializer_list<QWidget *> {window->send_button, window->send_frame,
            window->program_mode_frame, window->connect_frame, window->scanner_list()})
        EXPECT_TRUE(control->isEnabled()) << qPrintable(control->objectName());
    ASSERT_EQ(window->scanner_list()->topLevelItemCount(), int(fake.systems.size()));
    EXPECT_EQ(fake.systems.size(), 6u);
    QStringList listed;
    for (int i = 0; i < window->scanner_list()->topLevelItemCount(); ++i)
        listed << window->scanner_list()->topLevelItem(i)->text(1).trimmed();
    EXPECT_EQ(listed, (QStringList {"Fire", "Metro", "fire", "Fire", "Metro", "County"}));
    QFile trace(core::app_data_folder() + QStringLiteral("/readdata.txt"));
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QByteArray traced = trace.readAll();
    EXPECT_TRUE(traced.contains("CSY,CNV,0 -> CSY,10\r\n"));
    // Before the first command: both trees, node by node, with their counts.
    const qsizetype up_count = traced.indexOf("up count:");
    ASSERT_GT(up_count, 0);
    EXPECT_TRUE(traced.startsWith("maindata: SYS-001 / SIN,")) << traced.left(80).constData();
    EXPECT_LT(up_count, traced.indexOf("topdata: SYS-001 / SIN,"));
    EXPECT_LT(traced.indexOf("main count:"), traced.indexOf("CSY,"));
    // A look at the window: the picture goes where ZOR_SCREENSHOTS points.
    const QByteArray folder = qgetenv("ZOR_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/upload_summary.png"));
}

// The scanner unplugged in the middle of an upload (the far end of its line closed): the upload
// ends at once, its summary names the line that was on its way, nothing is asked of the scanner
// after it, and the window closes. No time-out is waited for: the run's are far past the test's.
TEST_F(SendTest, AScannerUnpluggedMidUploadEndsItAtOnceAndSaysSo)
{
    const int never = 4 * test::patience_ms;
    send.upload.set_timing({0, never, never, never, never});
    auto window = connected_window();
    window->send_choices[0]->click();
    clock_ms = 5000; // past the first moments, in which a close is refused
    QObject::connect(&fake, &test::FakeScanner::line_received, &fake, [this](const QString &line) {
        if (line.startsWith(QLatin1String("CIN,")))
            fake.hang_up();
    });
    window->send_to_scanner();
    ASSERT_TRUE(message_shown());
    EXPECT_EQ(dialogs.messages().size(), 1) << qPrintable(dialogs.messages().join('\n'));
    EXPECT_EQ(dialogs.calls.back().title, QStringLiteral("Upload"));
    const QString summary = dialogs.last_message();
    EXPECT_TRUE(summary.contains(
        QLatin1String("\nThe upload ended early: the line to the scanner failed (")))
        << qPrintable(summary);
    EXPECT_TRUE(summary.contains(QLatin1String(") before \"CIN,"))) << qPrintable(summary);
    EXPECT_EQ(fake.lines().constLast().left(4), QStringLiteral("CIN,"));
    EXPECT_FALSE(window->link().is_open());
    EXPECT_TRUE(closed(*window));
}

// A scanner that falls silent in the middle of an upload: the upload ends after two commands
// without an answer, and the window asks the silent scanner nothing more before the summary.
TEST_F(SendTest, AScannerThatFallsSilentMidUploadIsAskedNothingMore)
{
    const int wait = test::judged_time_out_ms;
    send.upload.set_timing({0, wait, wait, wait, wait});
    answer_ms = wait;
    auto window = connected_window();
    window->send_choices[0]->click();
    int silent_from = -1;
    QObject::connect(&fake, &test::FakeScanner::line_received, &fake, [&](const QString &line) {
        if (silent_from >= 0 || !line.startsWith(QLatin1String("CIN,")))
            return;
        silent_from = int(fake.lines().size()) - 1;
        for (const QString &name : fake.commands.keys())
            fake.script_always(name, test::Scripted::silence());
    });
    window->send_to_scanner();
    ASSERT_TRUE(message_shown());
    const QString summary = dialogs.last_message();
    EXPECT_TRUE(summary.contains(QLatin1String("The upload ended early: the scanner stopped "
                                               "answering")))
        << qPrintable(summary);
    ASSERT_TRUE(fake.catch_up());
    ASSERT_GE(silent_from, 0);
    // The command it fell silent at and one more, then nothing till the close.
    EXPECT_EQ(fake.lines().mid(silent_from).size(), 2) << qPrintable(fake.lines().join(' '));
}

TEST_F(SendTest, ClosingTheWindowStopsTheUpload)
{
    auto window = connected_window();
    window->send_choices[0]->click();
    fake.script(QStringLiteral("AGT"), test::Scripted::silence());
    clock_ms = 5000;
    QObject::connect(
        &fake, &test::FakeScanner::line_received, window.get(), [&](const QString &line) {
            if (line.startsWith(QLatin1String("AGT")))
                window->request_close();
        });
    window->send_to_scanner();
    ASSERT_TRUE(closed(*window));
    ASSERT_TRUE(fake.catch_up());
    const QStringList lines = fake.lines();
    EXPECT_EQ(lines.mid(lines.size() - 3),
        (QStringList {QStringLiteral("AGT,15"), QStringLiteral("EPG"), QStringLiteral("KEY,S,P")}));
    EXPECT_FALSE(send.upload.busy());
}

} // namespace
