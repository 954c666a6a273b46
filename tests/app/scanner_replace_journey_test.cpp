// A user replaces the scanner's trunked system with one made in the program: Scanner > Upload to
// Scanner, "Delete All Systems First", "Send to Scanner". The locked-out IDs of the system the
// scanner held live in the scanner only and go with it: the user is told so before the erasing
// and again in the upload's summary.
#include "app_fixture.h"
#include "scanner/transfer/transfer_window.h"
#include "support/fake_scanner.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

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
    bool sent = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *window = qobject_cast<scanner::TransferWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->connect_button->text() == QLatin1String("Connected"); },
            test::patience_ms));
        QTest::mouseClick(window->send_choices[0], Qt::LeftButton); // All systems
        QTest::mouseClick(window->delete_first_box, Qt::LeftButton);
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty())
            window->grab().save(QDir(folder).filePath(QStringLiteral("replace-trunked.png")));
        QTest::mouseClick(window->send_button, Qt::LeftButton);
        sent = true;
    });
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scan_upload"))); // returns once it closed
    ASSERT_TRUE(sent);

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
        "no file keeps and the upload could not send back:\nMetro")))
        << qPrintable(shown[2]);

    // The scanner holds the program's system now, without the IDs; the program's data is as it was.
    ASSERT_EQ(fake.systems.size(), size_t(1));
    EXPECT_EQ(fake.systems.front().type, QStringLiteral("MOT"));
    EXPECT_TRUE(fake.systems.front().lockout_ids.isEmpty());
    EXPECT_EQ(
        w->workspace().tv_data.top_level().front()->text().toStdString(), before.toStdString());
}
