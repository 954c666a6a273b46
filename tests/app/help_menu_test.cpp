/*
 * Runs Help menu items on a freshly started main window and checks what the recording dialogs
 * object caught: messages, buttons, beeps and opened addresses. The update tests let the window
 * fetch a status page from a loopback server and wait for the fetcher's signal before they look at
 * the dialogs. Settings reach the window through the stored values, so what the start-up check
 * needs is stored before the restart. Answers to questions are queued beforehand too, since the
 * dialogs appear while the test waits.
 */
#include "app_fixture.h"

#include "app/help_texts.h"
#include "app/update_check.h"
#include "support/loopback_http_server.h"
#include "support/waits.h"

#include <QHostAddress>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>

namespace {

using HelpMenu = AppTest;

const QString status_path = QStringLiteral("/zor-xt/status.txt");
const QString download_page = QStringLiteral("https://download.example/zor-xt");

class UpdateCheckWindow : public AppTest
{
protected:
    void SetUp() override
    {
        // Both addresses are stored before a test starts its window, because start-up already arms
        // a check. A test that needs another address stores it over these before its own restart.
        store(QStringLiteral("update_url"), server.url(status_path).toString());
        store(QStringLiteral("download_url"), download_page);
    }
    // Starts the window and waits for the answer of the check the start-up arms.
    std::unique_ptr<app::MainWindow> start_and_check(bool asked_for)
    {
        auto w = restart();
        // The spy is attached before the wait below, or an answer that came earlier would be
        // missed.
        QSignalSpy answered(w->update_fetcher(), &app::StatusPageFetcher::fetched);
        if (asked_for)
            w->run_help_menu(QStringLiteral("Check for Updates"));
        // The timer is still running even after the menu item was used, so in both cases the
        // answer is yet to come.
        EXPECT_TRUE(w->update_check_timer()->isActive());
        EXPECT_TRUE(answered.wait(test::patience_ms));
        return w;
    }
    test::LoopbackHttpServer server;
};

} // namespace

// Runs the items one by one on the same window and reads the last message or address after each,
// then goes through the real menu to find items the handler lacks.
TEST_F(HelpMenu, EachItemDoesItsWork)
{
    auto w = restart();
    // Stored after the window started, so the expected address can only come from a lookup made
    // later than start-up.
    store(QStringLiteral("facebook_url"), QStringLiteral("https://social.example/korvo"));

    w->run_help_menu(QStringLiteral("About"));
    EXPECT_TRUE(dialogs.last_message().startsWith(QStringLiteral("ZOR-XT\n")));
    EXPECT_TRUE(dialogs.last_message().endsWith(QStringLiteral("Version: 2.4 build 4")));

    w->run_help_menu(QStringLiteral("Shortcuts Overview"));
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("You can use these shortcuts in the grid editor:\n"
                       " 0 = Off\n 1 = On\n F = Off\n N = On\n\n"
                       " C = CTCSS\n D = DCS\n P = P25\n\n"
                       " A = AM\n F = FM\n P = P25\n\n"));

    w->run_help_menu(QStringLiteral("Facebook"));
    EXPECT_EQ(dialogs.urls(), QStringList {QStringLiteral("https://social.example/korvo")});

    w->run_help_menu(QStringLiteral("Open Software Manual"));
    EXPECT_TRUE(dialogs.last_message().startsWith(QStringLiteral("The manual was not found: ")));

    // A text the handler does not know gives this fixed message, which the loop below uses as the
    // sign of a missing item.
    w->run_help_menu(QStringLiteral("Contents"));
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("Menu item not defined"));

    // Every item of the menu is one the handler knows.
    dialogs.clear();
    for (QAction *action : w->findChild<QMenu *>(QStringLiteral("mnu_help"))->actions()) {
        if (!action->isSeparator() && action->text() != QLatin1String("Open Software Manual"))
            w->run_help_menu(action->text());
    }
    // One look after the loop is enough, as the messages of all its items are gathered. The list
    // was emptied before the loop because "Contents" had just left this very message in it.
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Menu item not defined")));
}

TEST_F(HelpMenu, AutoCheckSwitchesTheCheckOffAndOnAgain)
{
    auto w = restart();
    QAction *auto_check = item(*w, QStringLiteral("mnu_about(3)"));
    // Start-up arms the timer by itself. It is stopped here so that a running timer after the
    // second click must come from that click.
    w->update_check_timer()->stop();
    ASSERT_TRUE(auto_check->isChecked());

    auto_check->trigger();
    EXPECT_FALSE(auto_check->isChecked());
    EXPECT_FALSE(w->update_check_timer()->isActive());
    EXPECT_FALSE(w->manual_update_check());

    auto_check->trigger();
    EXPECT_TRUE(auto_check->isChecked());
    EXPECT_TRUE(w->update_check_timer()->isActive());
    EXPECT_TRUE(w->manual_update_check());

    // The third click leaves the item off, so the value stored by the time the window has closed
    // must be "False" and not the state it started with.
    auto_check->trigger();
    EXPECT_TRUE(w->close());
    EXPECT_EQ(stored(QStringLiteral("checkupdates")), QStringLiteral("False"));
}

TEST_F(UpdateCheckWindow, AnUpToDateAnswerBeepsAndConfirmsOnlyWhenAskedFor)
{
    server.set_fixture_page(status_path, QStringLiteral("status_page_current.txt"));
    for (const bool asked_for : {false, true}) {
        dialogs.clear();
        auto w = start_and_check(asked_for);
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
        EXPECT_EQ(dialogs.messages(),
            asked_for ? QStringList {QStringLiteral("You are running the latest release.")}
                      : QStringList {});
        EXPECT_TRUE(w->isVisible());
    }
    // Two passes, two requests: asking by hand while the start-up check is armed does not fetch
    // the page a second time.
    EXPECT_EQ(server.requests(), QStringList(2, status_path));
}

TEST_F(UpdateCheckWindow, AnOlderVersionCountsAsUpToDate)
{
    // The About text gives this program as 2.4 build 4. The middle number decides first: 3 is
    // below 4, so 2.003.009 is older although its last number, 9, is above 4.
    server.set_page(status_path, "LATESTVERSION=2.003.009");
    auto w = start_and_check(true);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
    EXPECT_EQ(dialogs.last_message(), QStringLiteral("You are running the latest release."));
}

TEST_F(UpdateCheckWindow, ANewerVersionOffersTheDownloadPage)
{
    // Newer than 2.4 build 4 by the middle number, 5 against 4, although the last number, 1, is
    // lower.
    server.set_page(status_path, "LATESTVERSION=2.005.001");
    const QString offer = QStringLiteral(
        "A new version is now available!\nClick OK to exit and open the download page.");
    struct Case
    {
        core::Answer offer_answer;
        bool unsaved;
        // Matters only in the rows with unsaved work; without it the window closes with no second
        // question.
        core::Answer close_answer;
        bool opened, closed;
    };
    const Case cases[] = {
        {core::Answer::Cancel, false, core::Answer::Yes, false, false},
        {core::Answer::Ok, false, core::Answer::Yes, true, true},
        // The usual question guards unsaved work; refused, the program stays with its data.
        {core::Answer::Ok, true, core::Answer::Cancel, true, false},
        {core::Answer::Ok, true, core::Answer::Yes, true, true},
    };
    for (const Case &c : cases) {
        dialogs.clear();
        // Queued in the order the questions come: first the offer, then the question about unsaved
        // work.
        dialogs.answers = {c.offer_answer, c.close_answer};
        auto w = restart();
        if (c.unsaved)
            w->workspace().mark_changed(1);
        // The window is started here without the shared helper, which returns only after the
        // answer. The change mark and this spy must be in place before the offer appears.
        QSignalSpy ended(w.get(), &app::MainWindow::unloaded);
        QSignalSpy answered(w->update_fetcher(), &app::StatusPageFetcher::fetched);
        ASSERT_TRUE(answered.wait(test::patience_ms));

        ASSERT_FALSE(dialogs.calls.empty());
        EXPECT_EQ(dialogs.calls[0].text, offer);
        EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::OkCancel);
        // The third row expects the page to be opened although the close was refused, so the two
        // results are checked apart.
        EXPECT_EQ(dialogs.urls(), c.opened ? QStringList {download_page} : QStringList {});
        EXPECT_EQ(ended.count(), c.closed ? 1 : 0);
        EXPECT_EQ(w->isVisible(), !c.closed);
        // The mark survives only where the window stays: true in the third row, false in the
        // fourth, where the close went through.
        EXPECT_EQ(w->workspace().data_changed(), c.unsaved && !c.closed);
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0);
    }
}

TEST_F(UpdateCheckWindow, WithoutADownloadPageANewerVersionIsOnlyTold)
{
    server.set_page(status_path, "LATESTVERSION=2.005.001");
    // Replaces the address from SetUp, and must come before the window starts.
    store(QStringLiteral("download_url"), QString());
    auto w = start_and_check(false);
    EXPECT_EQ(dialogs.messages(), QStringList {"A new version is now available!"});
    EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::Ok);
    EXPECT_TRUE(dialogs.urls().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(UpdateCheckWindow, NoUsableAnswerShowsNothing)
{
    // The same newer version as above, but with the key in lower case. It is not recognised, so no
    // offer appears even though the check was asked for.
    server.set_page(status_path, "latestversion=2.005.001");
    auto w = start_and_check(true);
    EXPECT_TRUE(dialogs.calls.empty());

    // A page larger than any status page is not taken, whatever it begins with.
    server.set_page(status_path,
        "LATESTVERSION=2.005.001\r\n" + QByteArray(app::StatusPageFetcher::page_size_limit, ' '));
    // The page is the 25 characters of the version line and its line end plus page_size_limit
    // spaces, so 25 bytes over the limit. Its first line alone would have brought the offer.
    QSignalSpy fetched(w->update_fetcher(), &app::StatusPageFetcher::fetched);
    w->run_help_menu(QStringLiteral("Check for Updates"));
    ASSERT_TRUE(fetched.wait(test::patience_ms));
    // The signal is sent for a refused page too, with an empty text, so a waiting caller is
    // released.
    EXPECT_EQ(fetched.at(0).at(0).toString(), QString());
    EXPECT_TRUE(dialogs.calls.empty());

    // A server that never answers: the fetch gives up after its time-out.
    server.set_silent(true);
    w->update_fetcher()->set_timeout_ms(300);
    QSignalSpy answered(w->update_fetcher(), &app::StatusPageFetcher::fetched);
    w->run_help_menu(QStringLiteral("Check for Updates"));
    ASSERT_TRUE(answered.wait(test::patience_ms));
    EXPECT_EQ(answered.at(0).at(0).toString(), QString());
    EXPECT_TRUE(dialogs.calls.empty());

    // No server at all.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    // The system picked a free port for the listener. It is read before the close, since a closed
    // server reports port 0, and afterwards nothing listens there.
    const quint16 port = closed.serverPort();
    closed.close();
    store(QStringLiteral("update_url"), QStringLiteral("http://127.0.0.1:%1/status.txt").arg(port));
    w->run_help_menu(QStringLiteral("Check for Updates"));
    // The spy still holds the answer of the time-out; the wait returns true only for a further
    // signal.
    ASSERT_TRUE(answered.wait(test::patience_ms));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(UpdateCheckWindow, WithoutAnAddressNoCheckIsMade)
{
    store(QStringLiteral("update_url"), QString());
    auto w = restart();
    w->run_help_menu(QStringLiteral("Check for Updates"));
    QSignalSpy answered(w->update_fetcher(), &app::StatusPageFetcher::fetched);
    // Nothing is expected, so the wait runs its full 1500 ms, giving a check that was wrongly
    // armed time to show itself.
    EXPECT_FALSE(answered.wait(1500));
    EXPECT_FALSE(w->update_check_timer()->isActive());
    EXPECT_TRUE(server.requests().isEmpty());
    // Asked for by hand, the check says why nothing happens.
    EXPECT_EQ(
        dialogs.messages(), QStringList {QStringLiteral("No web address is set for this page.")});
}
