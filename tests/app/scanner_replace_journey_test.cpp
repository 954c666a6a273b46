// A user replaces the scanner's systems: Scanner > Upload to Scanner, "Delete All Systems First",
// "Send to Scanner". What the scanner holds and the program does not goes with the erasing: the
// locked-out IDs of a trunked system, which live in the scanner only, and the groups a read left
// there. The user is told so before the erasing and again in the upload's summary.
#include "app_fixture.h"
#include "core/fields.h"
#include "journey_steps.h"
#include "model/records.h"
#include "scanner/transfer/transfer_jobs.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Scanner > Upload to Scanner, once connected: "Send All Systems", "Delete All Systems First",
// "Send to Scanner"; returns once the window closed. With ZOR_SCREENSHOTS naming a folder the
// window is kept there as `screenshot` before the send.
void upload_all_deleting_first(app::MainWindow &w, const QString &screenshot = {})
{
    bool sent = false;
    QTimer::singleShot(0, &w, [&] {
        auto *window = qobject_cast<scanner::TransferWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->connect_button->text() == QLatin1String("Connected"); },
            test::patience_ms));
        QTest::mouseClick(window->send_choices[0], Qt::LeftButton); // All systems
        QTest::mouseClick(window->delete_first_box, Qt::LeftButton);
        const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS");
        if (!folder.isEmpty() && !screenshot.isEmpty())
            window->grab().save(QDir(folder).filePath(screenshot));
        QTest::mouseClick(window->send_button, Qt::LeftButton);
        sent = true;
    });
    ASSERT_TRUE(w.run_command(QStringLiteral("mnu_scan_upload")));
    ASSERT_TRUE(sent);
}

} // namespace

TEST_F(AppTest, ReplacingATrunkedSystemInTheScannerSaysItsLockedOutIdsGoWithIt)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeSystem metro {5, QStringLiteral("Metro"), QStringLiteral("MOT")};
    metro.lockout_ids = {QStringLiteral("1234"), QStringLiteral("2345")};
    fake.systems = {metro};

    auto w = restart();
    w->resize(1024, 768);
    w->show();
    w->port_settings().port_path = fake.device();
    w->port_settings().baud_rate = 57600;
    QAction *add_motorola = item(*w, QStringLiteral("mnu_add1(4)")); // New Motorola Trunk System
    ASSERT_NE(add_motorola, nullptr);
    add_motorola->trigger();
    w->commit_editors(); // as the upload does first
    const QString before = w->workspace().tv_data.top_level().front()->text();

    // OK to the word on the locked-out IDs, Yes to the erasing.
    dialogs.clear();
    dialogs.answers = {core::Answer::Ok, core::Answer::Yes};
    upload_all_deleting_first(*w, QStringLiteral("replace-trunked.png"));

    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 3) << qPrintable(shown.join(QLatin1Char('|')));
    EXPECT_EQ(shown[0].toStdString(),
        "The locked-out IDs of a trunked system's ID search are kept in the scanner only: no file "
        "holds them. Erasing these systems before the upload erases their locked-out IDs, and the "
        "upload cannot send them back:\nMetro");
    EXPECT_EQ(shown[1],
        QStringLiteral("This will erase the selected System(s), Select YES to continue."));
    EXPECT_TRUE(shown[2].endsWith(QLatin1String(
        "Erased before the upload, these systems lost the locked-out IDs of their ID search, which "
        "no file keeps and the upload could not send back:\nMetro\n"
        "The scanner took everything it was sent.")))
        << qPrintable(shown[2]);

    // The scanner holds the program's system now, without the IDs; the program's data is as it was.
    ASSERT_EQ(fake.systems.size(), size_t(1));
    EXPECT_EQ(fake.systems.front().type, QStringLiteral("MOT"));
    EXPECT_TRUE(fake.systems.front().lockout_ids.isEmpty());
    EXPECT_EQ(
        w->workspace().tv_data.top_level().front()->text().toStdString(), before.toStdString());
}

namespace {

// The names of the groups of the first loaded system, in their order.
QStringList group_names(app::MainWindow &w)
{
    QStringList names;
    for (const model::DataNode *node : w.workspace().tv_data.top_level().front()->children()) {
        if (node->key().startsWith(QLatin1String("GRP-")))
            names << core::field_of(node->text(), model::group_field::name);
    }
    return names;
}

QStringList group_names(const test::FakeSystem &system)
{
    QStringList names;
    for (const test::FakeGroup &group : system.groups)
        names << group.name;
    return names;
}

} // namespace

// A system of 25 groups read from the scanner keeps 20, and the read says so. Sent back with
// "Delete All Systems First", the question before the erasing names the five it will lose, and the
// summary names them as not sent. Saved and opened again, the program holds the 20 groups and no
// longer speaks of the others, which the scanner no longer holds either.
TEST_F(AppTest, SendingBackAReadSystemWithDeleteAllFirstNamesTheGroupsTheReadLeftInTheScanner)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeSystem fire {5, QStringLiteral("Fire"), QStringLiteral("CNV")};
    for (int g = 1; g <= 25; ++g) {
        test::FakeGroup group;
        group.index = 100 * g;
        group.name = QStringLiteral("G%1").arg(g);
        test::FakeChannel channel;
        channel.index = group.index + 1;
        channel.name = QStringLiteral("Ch %1").arg(g);
        channel.frequency = QStringLiteral("0%1").arg(1540000 + 100 * g);
        group.channels = {channel};
        fire.groups.push_back(group);
    }
    fake.systems = {fire};
    const QStringList first_twenty = group_names(fake.systems.front()).mid(0, 20);

    auto w = restart();
    w->resize(1024, 768);
    w->show();
    w->port_settings().port_path = fake.device();
    w->port_settings().baud_rate = 57600;
    journey::read_all_systems(*w);
    EXPECT_EQ(group_names(*w), first_twenty);
    const QString lost_groups =
        QStringLiteral("the group(s) \"G21\", \"G22\", \"G23\", \"G24\" and \"G25\", with their 5 "
                       "channel(s)");
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral("The system \"Fire\" holds 25 groups, and a system here keeps "
                                    "20: the read left out ")
            + lost_groups + QStringLiteral(". They are still in the scanner.")});

    // Upload to Scanner: "Send All Systems", "Delete All Systems First", "Send to Scanner"; Yes
    // to the erasing.
    dialogs.clear();
    dialogs.answers = {core::Answer::Yes};
    upload_all_deleting_first(*w);
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 2) << qPrintable(shown.join(QLatin1Char('|')));
    EXPECT_EQ(shown[0],
        QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n"
                       "\"Fire\": ")
            + lost_groups
            + QStringLiteral(", which the read left out\n\nThis will erase the selected "
                             "System(s), Select YES to continue."));
    EXPECT_EQ(shown[1],
        QStringLiteral("Sent to the scanner: 1 system, 0 sites, 0 site frequencies, 20 groups, 20 "
                       "channels, 0 talkgroups.\nNot sent, as the read from the scanner left it "
                       "there and the program does not hold it:\n\"Fire\": ")
            + lost_groups + QStringLiteral("\nThe scanner took everything it was sent."));
    EXPECT_EQ(dialogs.calls.back().icon, core::Icon::Warning);
    ASSERT_EQ(fake.systems.size(), size_t(1));
    EXPECT_EQ(group_names(fake.systems.front()), first_twenty);

    // Save Profile, Close All, Open Profile: the 20 groups, and nothing more to say of the others.
    const QString profile = env.path(QStringLiteral("scanner.pfl"));
    dialogs.clear();
    dialogs.file_names.push_back(profile);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(1)")));
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_close(0)")));
    EXPECT_TRUE(w->workspace().read_left_out.isEmpty());
    dialogs.file_names.push_back(profile);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(0)")));
    EXPECT_EQ(group_names(*w), first_twenty);
    EXPECT_TRUE(w->workspace().read_left_out.isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList {}) << qPrintable(dialogs.last_message());
}

// A site of 1,001 frequencies read from the scanner keeps 999, and the read names the two it left
// there. Sent back with "Delete All Systems First", the question before the erasing names them, the
// summary names them as not sent, and the scanner holds the 999. Saved and opened again, the
// program holds the 999 and says no more of the others.
TEST_F(AppTest, RowsPastASitesLimitAreNamedByTheReadTheErasingAndTheSummary)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeSystem metro {5, QStringLiteral("Metro"), QStringLiteral("MOT")};
    test::FakeSite north;
    north.index = 100;
    north.name = QStringLiteral("North");
    for (int f = 1; f <= 1001; ++f) {
        test::FakeTrunkFrequency frequency;
        frequency.index = 1000 + f;
        frequency.frequency = QStringLiteral("0%1").arg(8510000 + 100 * f);
        north.frequencies.push_back(frequency);
    }
    metro.sites = {north};
    fake.systems = {metro};

    auto w = restart();
    w->resize(1024, 768);
    w->show();
    w->port_settings().port_path = fake.device();
    w->port_settings().baud_rate = 57600;
    // The transfer's pauses shortened: two thousand exchanges each way.
    w->transfer_jobs_ready = [](scanner::TransferJobs &jobs) {
        jobs.reader().set_timing({0, 0, 0, test::patience_ms, test::patience_ms, 2});
        const int answer = test::patience_ms;
        jobs.uploader().set_timing({0, answer, answer, answer, answer});
    };
    const auto frequencies = [&w] {
        int count = 0;
        for (const model::DataNode *node : w->workspace().tv_data.nodes())
            count += node->key().startsWith(QLatin1String("TFQ-001-001-")) ? 1 : 0;
        return count;
    };

    // Download from Scanner: "Read All Systems", "Read from Scanner".
    ASSERT_NO_FATAL_FAILURE(journey::read_all_systems(*w));
    EXPECT_EQ(frequencies(), 999);
    const QString rows =
        QStringLiteral("2 frequencies of the site \"North\": 0861.0000 MHz, 0861.0100 MHz");
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral("The site \"North\" of the system \"Metro\" holds 1001 "
                                    "frequencies, and one here keeps 999: the read left out ")
            + rows + QStringLiteral(". They are still in the scanner.")});

    // Upload to Scanner with "Delete All Systems First": OK to the word on the locked-out IDs,
    // Yes to the erasing.
    dialogs.clear();
    dialogs.answers = {core::Answer::Ok, core::Answer::Yes};
    upload_all_deleting_first(*w);
    const QStringList shown = dialogs.messages();
    ASSERT_EQ(shown.size(), 3) << qPrintable(shown.join(QLatin1Char('|')));
    EXPECT_EQ(shown[1],
        QStringLiteral("The scanner holds what the program does not, and erasing loses it:\n"
                       "\"Metro\": ")
            + rows
            + QStringLiteral(", which the read left out\n\nThis will erase the selected "
                             "System(s), Select YES to continue."));
    EXPECT_TRUE(shown[2].contains(
        QLatin1String(
            "Not sent, as the read from the scanner left it there and the program does not hold "
            "it:\n\"Metro\": ")
        + rows))
        << qPrintable(shown[2]);
    EXPECT_FALSE(shown[2].contains(QLatin1String("took everything.")));
    ASSERT_EQ(fake.systems.size(), size_t(1));
    ASSERT_EQ(fake.systems.front().sites.size(), size_t(1));
    EXPECT_EQ(fake.systems.front().sites.front().frequencies.size(), size_t(999));

    // Save Profile, Close All, Open Profile: the 999, and nothing more to say of the others.
    const QString profile = env.path(QStringLiteral("metro.pfl"));
    dialogs.clear();
    dialogs.file_names.push_back(profile);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(1)")));
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_close(0)")));
    EXPECT_EQ(frequencies(), 0);
    dialogs.file_names.push_back(profile);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(0)")));
    EXPECT_EQ(frequencies(), 999);
    EXPECT_TRUE(w->workspace().read_left_out.isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList {}) << qPrintable(dialogs.last_message());
}
