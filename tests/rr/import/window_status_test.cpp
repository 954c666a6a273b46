// The import window's status line while a failure's box is up and after it, and the size the
// window opens at.
#include "rr/import/import_window.h"
#include "support/fake_keychain.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace rr::import;

namespace {

// Scripted boxes that also note what the window's status line says while each box is up.
class StatusAtEachBox : public test::ScriptedDialogs
{
public:
    std::function<QString()> status;
    QStringList seen;

    core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
        const QString &title, std::optional<core::Answer> default_button) override
    {
        seen << status();
        return test::ScriptedDialogs::message(text, buttons, icon, title, default_button);
    }
};

} // namespace

// A login that cannot be sent: while the box says why, the status line says so too (not a red
// "Wait connecting."), and afterwards it shows the whole message, wrapped.
TEST(ImportWindowStatus, SaysWhatTheBoxSaysWholeWhileItIsUpAndAfter)
{
    test::TempEnvironment env;
    StatusAtEachBox dialogs;
    test::FakeKeychain keychain;
    ImportWindow window(&keychain);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    dialogs.status = [&window] { return window.status_text(); };
    window.client().set_app_key({});
    window.findChild<QLineEdit *>(QStringLiteral("UNameTxt"))->setText(QStringLiteral("tester"));
    window.findChild<QLineEdit *>(QStringLiteral("UPassTxt"))->setText(QStringLiteral("secret"));
    window.show();
    window.log_in();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.job_running(); }, test::patience_ms));
    const QString why = QStringLiteral("This build of the program carries no RadioReference "
                                       "application key, so the RadioReference web service "
                                       "cannot be used. Nothing was sent.");
    EXPECT_EQ(dialogs.messages(), QStringList {why});
    EXPECT_EQ(dialogs.seen, QStringList {why});
    EXPECT_EQ(window.status_text(), why);
    auto *status = window.findChild<QLabel *>(QStringLiteral("lbl_status"));
    QCoreApplication::processEvents(); // the window makes room for the new text
    window.layout()->activate();
    const bool whole = status->wordWrap()
        ? status->height() >= status->heightForWidth(status->width())
        : status->width() >= status->fontMetrics().horizontalAdvance(why);
    EXPECT_TRUE(whole) << "the status line is " << status->width() << " x " << status->height();
    // The bar holding it is not squeezed below it.
    const QWidget *bar = window.findChild<QWidget *>(QStringLiteral("StatusBar1"));
    EXPECT_GE(bar->height(), status->height()) << "the bar is " << bar->height() << " high";
    // A picture for a person to look at, with ZOR_SCREENSHOT_DIR set (under Xvfb).
    if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(folder + QStringLiteral("/rr_import_status.png"));
}

// The first opening, with nothing stored, shows the controls without scroll bars as far as the
// screen has room, and stays on the screen.
TEST(ImportWindowStatus, TheWindowOpensLargeEnoughForItsControls)
{
    test::TempEnvironment env;
    test::FakeKeychain keychain;
    ImportWindow window(&keychain);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize needed = window.contents_size();
    // The stored default of 773 x 533 is too small for them.
    ASSERT_GT(needed.height(), 8000 / 15);
    EXPECT_GE(window.width(), std::min(needed.width(), available.width()));
    EXPECT_GE(window.height(), std::min(needed.height(), available.height()));
    EXPECT_TRUE(available.contains(window.geometry())) << window.x() << ", " << window.y();
}
