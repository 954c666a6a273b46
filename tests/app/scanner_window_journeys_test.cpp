// Journeys through the windows the main window opens beside itself: the virtual control's volume
// slider against the fake scanner and its history's "Freq Search", the RadioReference import
// window's ZIP code over two openings, the band scope, the virtual control, the frequency search
// closed without a window manager's help, and the band scope's stop when the program
// closes while it sweeps.
#include "app_fixture.h"
#include "core/folders.h"
#include "rr/import/import_window.h"
#include "rr/search/frequency_search_window.h"
#include "scanner/scope/answered_steps.h"
#include "scanner/scope/band_scope_window.h"
#include "scanner/vc/virtual_control_window.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_scope.h"
#include "support/fake_scanner_vc.h"
#include "support/loopback_http_server.h"
#include "support/waits.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

// With the scanner at volume 8, "louder" on the volume slider asks for 9: the slider stands at
// the scanner's level, not at 0 where nobody moved it.
TEST_F(AppTest, TheVolumeSliderStepsOnFromTheScannersLevel)
{
    test::FakeScanner fake;
    test::FakeScannerVc answers(fake);
    ASSERT_TRUE(fake.ok());
    answers.volume = 8;
    answers.squelch = 3;
    auto w = restart();
    w->port_settings().port_path = fake.device();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(5)")));
    auto *control = shown_window<scanner::vc::VirtualControlWindow>("frm_lcd");
    ASSERT_NE(control, nullptr);
    const scanner::vc::ReceptionState &reception = control->controller().reception();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return reception.volume_level() == 8 && reception.squelch_level() == 3; },
        test::patience_ms));
    ASSERT_TRUE(fake.catch_up());
    const QStringList before = fake.lines();
    EXPECT_FALSE(before.contains(QStringLiteral("VOL,8"))) << "the level is not sent back";

    // "louder" and "quieter" are the arrows at the sliders' ends.
    QScrollBar *volume = control->level_slider(0);
    QScrollBar *squelch = control->level_slider(1);
    QTest::mouseClick(
        volume, Qt::LeftButton, {}, QPoint(volume->width() - 4, volume->height() / 2));
    QTest::mouseClick(squelch, Qt::LeftButton, {}, QPoint(4, squelch->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.squelch == 2; }, test::patience_ms));
    EXPECT_EQ(answers.volume, 9);
    QStringList levels;
    for (const QString &line : fake.lines().mid(before.size())) {
        if (line.startsWith(QLatin1String("VOL,")) || line.startsWith(QLatin1String("SQL,")))
            levels << line;
    }
    EXPECT_EQ(levels, QStringList({"VOL,9", "SQL,2"}));
    control->close();
}

// "Freq Search" on a history row without a frequency opens the search window for the user to
// type one; nothing is searched.
TEST_F(AppTest, FreqSearchOnARowWithoutAFrequencyShowsTheSearchWindow)
{
    core::save_rr_setting(QStringLiteral("user"), QStringLiteral("tester"));
    ASSERT_TRUE(core::make_folder_path(core::app_data_folder()));
    QFile history(core::app_data_folder() + QStringLiteral("/loggrid.ini"));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    history.write("\"LOG\",\"County Trunk/Fire\",\"\",\"1234\",\"\",\"\",\"\",\"1\",\"\",\"\","
                  "\"\",\"10:00:00\",\"06-15-2024\"\r\n");
    history.close();
    auto w = restart();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(5)")));
    auto *control = shown_window<scanner::vc::VirtualControlWindow>("frm_lcd");
    ASSERT_NE(control, nullptr);
    // The history page, as the user turns to it.
    QTabBar *pages = control->option_tabs()->tabBar();
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(0).center());
    QTableView *grid = control->history_grid();
    ASSERT_TRUE(grid->isVisible());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(0, 3)).center());
    ASSERT_EQ(grid->currentIndex().row(), 0);
    auto *search_button = control->findChild<QPushButton *>(QStringLiteral("Command16"));
    ASSERT_TRUE(search_button->isVisible());
    QTest::mouseClick(search_button, Qt::LeftButton);
    auto *search = shown_window<rr::search::FrequencySearchWindow>("frm_rr_search");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->findChild<QLineEdit *>(QStringLiteral("Text1"))->text().isEmpty());
    search->close();
    control->close();
}

// The ZIP code typed in the import window shows again when the window opens again in this run.
TEST_F(AppTest, TheImportWindowShowsTheZipCodeEnteredEarlierInTheRun)
{
    // Whatever the build's key, nothing leaves this machine.
    test::LoopbackHttpServer service;
    core::save_rr_setting(QStringLiteral("endpoint"), service.url("/soap2/").toString());
    core::save_rr_setting(QStringLiteral("app_key"), QStringLiteral("key"));
    auto w = restart();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_rrc")));
    auto *first = shown_window<rr::import::ImportWindow>("FrmImportRR");
    ASSERT_NE(first, nullptr);
    auto *country = first->findChild<QComboBox *>(QStringLiteral("cmb_country"));
    country->setCurrentIndex(1); // "USA", as the user picks it
    Q_EMIT country->activated(1);
    auto *zip = first->findChild<QLineEdit *>(QStringLiteral("ZipCodeTxt"));
    ASSERT_TRUE(zip->isVisible());
    zip->setFocus();
    QTest::keyClicks(zip, QStringLiteral("95926"));
    // Enter in the empty address box looks the ZIP code up (Enter in the ZIP box does so once
    // logged in).
    auto *address = first->findChild<QLineEdit *>(QStringLiteral("Text2"));
    address->setFocus();
    QTest::keyClick(address, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->job_running(); }, test::patience_ms));
    first->close();

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_rrc")));
    auto *second = shown_window<rr::import::ImportWindow>("FrmImportRR");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->findChild<QLineEdit *>(QStringLiteral("ZipCodeTxt"))->text(), "95926");
    second->close();
}

// Without a window manager there is no close button: Escape or the pop-up menu closes the band
// scope, the virtual control's pop-up closes it (Escape is a scanner key there).
TEST_F(AppTest, TheBandScopeAndTheVirtualControlCloseWithoutAWindowManager)
{
    auto w = restart();
    // The splash closes itself later; the keys are for the band scope.
    if (QWidget *splash = shown_window("frm_Splash"))
        splash->close();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(7)")));
    QPointer<QWidget> scope = shown_window("frm_bandscope");
    ASSERT_NE(scope, nullptr);
    scope->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(scope, test::patience_ms));
    QTest::keyClick(scope->focusWidget() ? scope->focusWidget() : scope.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scope || !scope->isVisible(); }, test::patience_ms));

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(7)")));
    scope = shown_window("frm_bandscope");
    ASSERT_NE(scope, nullptr);
    QList<QAction *> offered = scope->actions();
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(scope->contextMenuPolicy(), Qt::ActionsContextMenu);
    offered[0]->trigger(); // "Close" of the pop-up
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scope || !scope->isVisible(); }, test::patience_ms));

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(5)")));
    QPointer<QWidget> control = shown_window("frm_lcd");
    ASSERT_NE(control, nullptr);
    QWidget *display = control->findChild<QWidget *>(QStringLiteral("Picture1"));
    ASSERT_NE(display, nullptr);
    QTest::mouseClick(display, Qt::RightButton, {}, QPoint(10, 10));
    auto *menu = control->findChild<QMenu *>(QStringLiteral("tb_menu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, test::patience_ms));
    QAction *close = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("Close"))
            close = action;
    }
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !control || !control->isVisible(); }, test::patience_ms));
}

// Nor has the frequency search a close button without a window manager: Escape, pressed wherever
// the focus stands in it, closes it. Easy Fill keeps its own Escape (the whole range, the dialog
// stays open) and closes by its Cancel button.
TEST_F(AppTest, TheFrequencySearchClosesOnEscapeAndEasyFillByCancel)
{
    // An account is stored, so the search window asks for nothing as it opens.
    core::save_rr_setting(QStringLiteral("user"), QStringLiteral("tester"));
    auto w = restart();
    if (QWidget *splash = shown_window("frm_Splash"))
        splash->close();
    const auto escape_in = [](QWidget *window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::patience_ms));
        QWidget *focus = window->focusWidget();
        EXPECT_NE(focus, nullptr);
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    };

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_tools1(5)")));
    QPointer<QWidget> search = shown_window("frm_rr_search");
    ASSERT_NE(search, nullptr);
    escape_in(search);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !search || !search->isVisible(); }, test::patience_ms));
    if (search)
        search->close();

    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_options1(10)")));
    QPointer<QWidget> fill = shown_window("frm_efill");
    ASSERT_NE(fill, nullptr);
    fill->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("3"));
    escape_in(fill);
    EXPECT_TRUE(fill->isVisible());
    EXPECT_EQ(fill->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), QStringLiteral("200"));
    QPushButton *cancel = nullptr;
    for (QPushButton *button : fill->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("Cancel"))
            cancel = button;
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fill || !fill->isVisible(); }, test::patience_ms));
    if (fill)
        fill->close();
}

namespace {

// The program's event loop until the program ends it, or exit status 1 at a bound only a fault
// reaches.
int run_program_to_its_end()
{
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    bound.start(test::patience_ms);
    return QApplication::exec();
}

} // namespace

// The program closed while the band scope sweeps leaves the scanner as the band scope's own close
// does: the stream stopped ("CSC,OFF") and the scanner on hold ("KEY,H,P"). The program ends only
// once both have gone out and the port is given back.
TEST_F(AppTest, ClosingTheProgramWhileTheBandScopeSweepsStopsTheScanner)
{
    test::FakeScanner fake;
    test::FakeScope stream(fake);
    ASSERT_TRUE(fake.ok());
    auto w = restart();
    w->port_settings().port_path = fake.device();
    scanner::scope::BandScopeWindow *scope = w->show_band_scope();
    scope->set_pacer(test::answered_steps(fake, scope->scope_link().link()));
    scope->start_sweep();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scope->sweeping(); }, test::patience_ms));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream.streaming(); }, test::patience_ms));
    fake.clear_log();

    // The program as it runs: File > Exit, then the event loop until the program ends (or a
    // bound that only a fault reaches).
    app::end_program_when_unloaded(*w);
    QTimer::singleShot(
        0, w.get(), [&w] { w->findChild<QAction *>(QStringLiteral("mnu_exit"))->trigger(); });
    ASSERT_EQ(run_program_to_its_end(), 0);
    EXPECT_FALSE(w->port_guard().held()) << "the program ended before the band scope's stop";
    ASSERT_TRUE(fake.catch_up());
    EXPECT_EQ(fake.lines(), (QStringList {QStringLiteral("CSC,OFF"), QStringLiteral("KEY,H,P")}));
    EXPECT_FALSE(stream.streaming());
}

// A window manager may send two close requests back to back, before the first is handled: the
// program ends once, with its settings written once, idle and while the band scope sweeps.
TEST_F(AppTest, TwoCloseRequestsInARowEndTheProgramOnce)
{
    for (const bool sweeping : {false, true}) {
        SCOPED_TRACE(sweeping ? "sweeping" : "idle");
        test::FakeScanner fake;
        test::FakeScope stream(fake);
        ASSERT_TRUE(fake.ok());
        auto w = restart();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), test::patience_ms));
        if (sweeping) {
            w->port_settings().port_path = fake.device();
            scanner::scope::BandScopeWindow *scope = w->show_band_scope();
            scope->set_pacer(test::answered_steps(fake, scope->scope_link().link()));
            scope->start_sweep();
            ASSERT_TRUE(QTest::qWaitFor([&] { return stream.streaming(); }, test::patience_ms));
        }
        QSignalSpy ended(w.get(), &app::MainWindow::unloaded);
        app::end_program_when_unloaded(*w);
        // What the platform makes of a window manager's close message, twice in the queue.
        QCoreApplication::postEvent(w->windowHandle(), new QCloseEvent);
        QCoreApplication::postEvent(w->windowHandle(), new QCloseEvent);
        ASSERT_EQ(run_program_to_its_end(), 0);
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(w->port_guard().held());
        EXPECT_FALSE(stream.streaming());
    }
}

// The band scope opens where its stored place puts it, but not over the main window's menus and
// toolbar: the user keeps them in sight and in reach.
TEST_F(AppTest, TheBandScopeOpensClearOfTheMenusAndTheToolbar)
{
    auto w = restart();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), test::patience_ms));
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(7)")));
    QWidget *scope = shown_window("frm_bandscope");
    ASSERT_NE(scope, nullptr);
    const QRect bars = menus_and_toolbar(*w);
    EXPECT_FALSE(scope->frameGeometry().intersects(bars))
        << scope->frameGeometry().y() << " " << bars.bottom();
    scope->close();
}
