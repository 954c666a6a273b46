// A first start as a new user meets it, with the program's own Qt dialogs instead of scripted
// ones: the splash closes under the first-start warning, the warning is answered, a profile is
// opened through the real file dialog, and Exit ends the program.
#include "app/main_window.h"
#include "browser/browser_view.h"
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/settings.h"
#include "model/node_keys.h"
#include "support/test_environment.h"
#include "support/waits.h"
#include "ui/qt_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QWidget *top_level(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name))
            return window;
    }
    return nullptr;
}

class RealDialogs : public ::testing::Test
{
protected:
    RealDialogs() { core::set_dialogs(&ui::qt_dialogs()); }
    ~RealDialogs() override { core::set_dialogs(nullptr); }

    test::TempEnvironment env;
};

TEST_F(RealDialogs, AFirstStartOutlivesTheSplashOpensAProfileAndExits)
{
    // What the user has in the data folder: two system files and a profile that lists them.
    const QDir data(core::data_folder());
    ASSERT_TRUE(data.mkpath(QStringLiteral(".")));
    for (const char *name : {"fire.rsf", "metro.rsf"}) {
        ASSERT_TRUE(QFile::copy(
            test::fixture(QString::fromLatin1(name)), data.filePath(QString::fromLatin1(name))));
    }
    const QString profile = data.filePath(QStringLiteral("county.pfl"));
    {
        QFile file(profile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ZEDOZ PRF V1.00\r\nfire.rsf\r\nmetro.rsf\r\n");
    }

    // The warning comes up while the splash still stands: the start-up runs no event loop before
    // it, so the splash's timer cannot fire however slow the start. The user reads the warning
    // until the splash has closed on its own, then answers.
    QString warning;
    bool splash_stood = false;
    bool box_outlived_splash = false;
    test::when_modal<QMessageBox>([&](QMessageBox *box) {
        QPointer<QMessageBox> shown = box;
        warning = box->text();
        QPointer<QWidget> splash = top_level("frm_Splash");
        splash_stood = splash && splash->isVisible();
        ASSERT_TRUE(splash_stood) << "the splash had closed before the warning came up";
        // The splash goes from the box's own event loop.
        ASSERT_TRUE(QTest::qWaitFor([&splash] { return splash.isNull(); }, test::patience_ms));
        box_outlived_splash = shown && shown->isVisible();
        // A picture of the screen for a person to look at, when ZOR_SCREENSHOTS names a folder.
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOTS"); !folder.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                folder + QStringLiteral("/first_start_warning.png"));
        ASSERT_TRUE(shown);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    auto w = std::make_unique<app::MainWindow>();

    EXPECT_EQ(warning,
        QStringLiteral(
            "WARNING: X2 TDMA Phase 2 is only supported by the BCD996P2 and BCD325P2 models!"));
    EXPECT_TRUE(splash_stood);
    EXPECT_TRUE(box_outlived_splash);
    EXPECT_EQ(top_level("frm_Splash"), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // File > Open Profile: the real file dialog, the profile's name typed and Enter.
    test::when_modal<QFileDialog>([&](QFileDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(buttons, nullptr);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("county.pfl"));
        QTest::mouseClick(buttons->button(QDialogButtonBox::Open), Qt::LeftButton);
    });
    QAction *open = w->findChild<QAction *>(QStringLiteral("mnu_profile(0)"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    EXPECT_TRUE(w->workspace().tv_data.contains(model::system_key(1)));
    EXPECT_TRUE(w->workspace().tv_data.contains(model::system_key(2)));
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("county.pfl")))
        << w->windowTitle().toStdString();

    // File > Exit: nothing changed, so no question; the program ends with its settings kept.
    QSignalSpy ended(w.get(), &app::MainWindow::unloaded);
    w->findChild<QAction *>(QStringLiteral("mnu_exit"))->trigger();
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(core::get_setting(QStringLiteral("showwarning1"), QStringLiteral("x"), QString()),
        QStringLiteral("True"));
    w.reset();
}

} // namespace
