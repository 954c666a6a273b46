// The configuration editor's transfer buttons: what a transfer disables, and the window after a
// read.
#include "core/port.h"
#include "core/program_options.h"
#include "scanner/config/config_transfer.h"
#include "scanner/config/config_window.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_settings.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using scanner::config::ConfigWindow;

namespace {

// Drives one read from start to end in a single window. The click starts it, the waits run the
// event loop so that it can go on, and the same controls are checked before, during and after it.
TEST(ConfigTransferWindow, ATransferLocksTheWindowUntilItEnds)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    fake.model = QStringLiteral("BCD996XT");
    test::FakeScannerSettings settings(fake);
    core::ProgramOptions options;
    // The window is given the addresses of port and guard. Locals are destroyed in reverse order,
    // so declaring both before the window keeps them alive until it is gone.
    core::PortSettings port;
    port.port_path = fake.device();
    core::PortGuard guard;
    ConfigWindow window(options);
    window.set_scanner_port(&port, &guard);
    window.transfer().set_pacer([](int) { return 0; });
    // The window is shown before the bar is checked, because a child of a hidden window reports
    // itself invisible and the check would then prove nothing.
    window.show();
    const QStringList locked = {QStringLiteral("Command7"), QStringLiteral("Command3"),
        QStringLiteral("Command10"), QStringLiteral("Command2"), QStringLiteral("Command9"),
        QStringLiteral("Command6")};
    auto *progress = window.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());

    QTest::mouseClick(window.control(QStringLiteral("Command7")), Qt::LeftButton);
    // Checked straight after the click, with no wait between, so the transfer must count as
    // running and the buttons must be locked before the handler returns.
    ASSERT_TRUE(window.transfer().running());
    for (const QString &name : locked)
        EXPECT_FALSE(window.control(name)->isEnabled()) << qPrintable(name);
    // The wait ends as soon as the bar shows. No events are handled between that moment and the
    // checks below, so they see the transfer still under way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress->isVisible(); }, test::patience_ms));
    // The line on its way and the way to stop it show beside the bar.
    auto *step = window.findChild<QLabel *>(QStringLiteral("transfer_step"));
    auto *cancel = window.findChild<QPushButton *>(QStringLiteral("cancel_transfer"));
    ASSERT_NE(step, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(step->text().startsWith(QLatin1String("Reading "))) << qPrintable(step->text());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_TRUE(cancel->isEnabled());
    if (const QByteArray folder = qgetenv("ZOR_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/config_reading.png"));
    // During a transfer reject() must leave the window open; the same call closes it once the
    // transfer has ended.
    window.reject();
    EXPECT_TRUE(window.isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.transfer().running(); }, test::patience_ms));
    for (const QString &name : locked)
        EXPECT_TRUE(window.control(name)->isEnabled()) << qPrintable(name);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    // What the read did stays beside the bar's place, without the way to stop it.
    EXPECT_TRUE(step->isVisible());
    // The space matters: "Reading " does not start with "Read ", so the text of the running
    // transfer cannot pass for the final one.
    EXPECT_TRUE(step->text().startsWith(QLatin1String("Read "))) << qPrintable(step->text());
    EXPECT_TRUE(step->text().contains(QLatin1String(" settings records from the BCD996XT; ")));
    EXPECT_FALSE(cancel->isVisible());
    // The label holds "-" until a model is known, so the name must have come from the read.
    EXPECT_EQ(qobject_cast<QLabel *>(window.control(QStringLiteral("Label4")))->text(),
        QStringLiteral("BCD996XT"));
    // The BCD996 models have no backlight event.
    EXPECT_FALSE(window.control(QStringLiteral("blcombo(0)"))->isVisible());
    // Combo7 starts at its first entry, "Auto", so "5" shows that the read moved the choice.
    EXPECT_EQ(qobject_cast<QComboBox *>(window.control(QStringLiteral("Combo7")))->currentText(),
        QStringLiteral("5"));

    // Shown for a look when a folder for pictures is named.
    const QByteArray folder = qgetenv("ZOR_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        auto *tabs = qobject_cast<QTabWidget *>(window.control(QStringLiteral("SmartTab1")));
        for (int page : {3, 0}) {
            tabs->setCurrentIndex(page);
            // Runs the event loop briefly so that the newly chosen page is laid out and painted
            // before it is grabbed.
            QTest::qWait(50);
            window.grab().save(QString::fromLocal8Bit(folder)
                + QStringLiteral("/config_after_read_%1.png").arg(page));
        }
    }
    window.reject();
    EXPECT_FALSE(window.isVisible());
    // The next opening starts without the word of the last one.
    window.show();
    EXPECT_FALSE(step->isVisible());
    window.reject();
}

} // namespace
