/*
 * Starts the main window on a settings store the test controls, and checks what the start reads
 * from it, what closing writes back, and how the splitter, the editor frames, the menus and the
 * toolbar behave in between. A setting takes part only if it is stored before the window starts,
 * and the window's own values reach the store through a close() that is not refused. Questions go
 * to the fixture's scripted dialogs, which get their answers before the step that asks. Lengths in
 * the store and in the pane layout are twips, 15 to a pixel, while Qt's geometry is in pixels.
 */
#include "app_fixture.h"
#include "journey_steps.h"

#include "core/folders.h"
#include "core/model_constants.h"
#include "core/program_options.h"
#include "core/shared_settings.h"
#include "support/waits.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using MainWindow = AppTest;

} // namespace

TEST_F(MainWindow, FirstStartWithAnEmptyStoreGivesEveryDefault)
{
    auto w = start();

    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ZOR-XT"));
    EXPECT_NE(w->findChild<QMdiArea *>(QStringLiteral("mdi_area")), nullptr);
    EXPECT_EQ(w->port_settings().com_port, 1);
    EXPECT_EQ(w->port_settings().baud_rate, 57600);

    const core::ProgramOptions &options = w->workspace().options;
    EXPECT_EQ(options[core::Option::Test], QStringLiteral("test"));
    EXPECT_EQ(options[core::Option::DataFolder], core::data_folder());
    // Index 2 is the data folder, which has a default of its own (the shutdown test finds it
    // stored as optie2), so it is the one slot from 1 up that the loop passes over.
    for (int i = 1; i < core::ProgramOptions::count; ++i) {
        if (i != 2) {
            EXPECT_EQ(options.stored(i), QString()) << i;
        }
    }

    EXPECT_TRUE(item(*w, QStringLiteral("mnu_about(3)"))->isChecked());
    EXPECT_TRUE(w->update_check_timer()->isActive());
    EXPECT_FALSE(w->profile_load_timer()->isActive());
    EXPECT_EQ(status(*w), QString());

    EXPECT_EQ(w->gps_defaults().range, QStringLiteral("10"));
    EXPECT_EQ(w->workspace().gps_settings_text, QStringLiteral("00000000N,000000000W,10,1"));
    EXPECT_EQ(w->browser_width(), 3200);
    EXPECT_EQ(w->pane_layout().pane_width, 3140);

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral(
            "WARNING: X2 TDMA Phase 2 is only supported by the BCD996P2 and BCD325P2 models!"));

    // Left 100, Top 100 (in twips), and no further than the screen's available area reaches.
    const QRect screen = w->screen()->availableGeometry();
    // 100 twips are 6.67 pixels, rounded to 7. QRect takes a width and its right() is x + width -
    // 1, so a width of screen.right() - 6 from x = 7 puts the frame's right edge exactly on
    // screen.right(). The height works the same way.
    EXPECT_EQ(w->frameGeometry(), QRect(7, 7, screen.right() - 6, screen.bottom() - 6));

    for (const QString &folder :
        {core::data_folder(), core::recordings_folder(), core::app_data_folder()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(core::data_folder().startsWith(env.documents()));

    EXPECT_TRUE(w->workspace().tv_data.empty());
    for (QMdiSubWindow *editor :
        {w->system_editor_frame(), w->site_editor_frame(), w->group_editor_frame()})
        EXPECT_FALSE(editor->isVisible()) << editor->objectName().toStdString();
    EXPECT_EQ(w->workspace().constants().group_count, 20);
    EXPECT_EQ(w->workspace().constants().max_system_index, 500);
    // The names are looked up by the bank's number itself, not by the number less one: with 20
    // groups, index 20 is still valid and is the last group's name.
    EXPECT_EQ(w->workspace().bank_names.at(20), QStringLiteral("Bank 20"));
}

// Values out of range are not all treated alike. Port 150 is cut to the limit of 99 and width 9000
// to 6000, but the baud rate 4800 gives way to the default of 57600 rather than to a nearest
// limit.
TEST_F(MainWindow, StoredValuesAreClampedAtStart)
{
    store(QStringLiteral("comport"), QStringLiteral("150"), QStringLiteral("com"));
    store(QStringLiteral("baudrate"), QStringLiteral("4800"), QStringLiteral("com"));
    store(QStringLiteral("browser_left"), QStringLiteral("9000"));
    store(QStringLiteral("checkupdates"), QStringLiteral("False"));
    // One of the four sort flags is stored as True and the others as False, so the checked item
    // and the sorted browser below follow from this flag alone.
    store(QStringLiteral("treesort1"), QStringLiteral("True"));
    for (const char *other : {"treesort0", "treesort2", "treesort3"})
        store(QString::fromLatin1(other), QStringLiteral("False"));
    auto w = restart();

    EXPECT_EQ(w->port_settings().com_port, 99);
    EXPECT_EQ(w->port_settings().baud_rate, 57600);
    EXPECT_EQ(w->browser_width(), 6000);
    EXPECT_FALSE(item(*w, QStringLiteral("mnu_about(3)"))->isChecked());
    EXPECT_FALSE(w->update_check_timer()->isActive());
    EXPECT_TRUE(w->tree_sort_item(1)->isChecked());
    EXPECT_TRUE(w->browser_sorted());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Option 4 at "1" arms the profile timer and option 6 at "1" the virtual control timer, but the
// two exclude each other: with both at "1" neither timer runs and the status says why. Option 4 at
// "2" loads no profile and still holds the virtual control back, while "0" lets it start.
TEST_F(MainWindow, StartActionsFollowOptionsFourAndSix)
{
    struct Case
    {
        const char *autoload_option, *vc_option;
        const char *status;
        bool profile_timer, vc_timer;
    };
    const Case cases[] = {
        {"1", "1", "Can't autoload profile. Disable autoload VC option.", false, false},
        {"1", "", "Auto Loading Profile", true, false},
        {"1", "0", "Auto Loading Profile", true, false},
        {"", "1", "", false, true},
        {"0", "1", "", false, true},
        {"2", "1", "", false, false},
        {"0", "", "", false, false},
    };
    for (const Case &c : cases) {
        store(QStringLiteral("optie4"), QString::fromLatin1(c.autoload_option),
            QStringLiteral("options"));
        store(
            QStringLiteral("optie6"), QString::fromLatin1(c.vc_option), QStringLiteral("options"));
        // The window lives for one pass only. It is gone before the next pass stores its options
        // and starts another, so a timer armed by one case cannot be taken for the next one's.
        auto w = restart();
        EXPECT_EQ(status(*w), QString::fromLatin1(c.status)) << c.autoload_option << c.vc_option;
        EXPECT_EQ(w->profile_load_timer()->isActive(), c.profile_timer)
            << c.autoload_option << c.vc_option;
        EXPECT_EQ(w->vc_start_timer()->isActive(), c.vc_timer) << c.autoload_option << c.vc_option;
        // The interval is set in every case, also where the timer is not started.
        EXPECT_EQ(w->vc_start_timer()->interval(), 1000);
    }
}

TEST_F(MainWindow, TheVirtualControlOpensAtStartAndTheWindowStepsAside)
{
    store(QStringLiteral("optie6"), QStringLiteral("1"), QStringLiteral("options"));
    {
        // The virtual control opens (on a port that is not there) and the window steps aside.
        auto w = restart();
        // Set while the one-second start timer is still pending, so that the control tries this
        // path and not a port the machine may really have. The tick's work is then called directly
        // instead of being waited for.
        w->port_settings().port_path = QStringLiteral("/dev/zor-no-such-port");
        w->open_vc_at_start();
        EXPECT_FALSE(w->vc_start_timer()->isActive());
        EXPECT_TRUE(w->isMinimized());
        QWidget *vc = w->findChild<QWidget *>(QStringLiteral("frm_lcd"));
        ASSERT_TRUE(vc);
        EXPECT_TRUE(vc->isVisible());
    }
    auto w = restart();
    int opened = 0;
    // A counter takes the place of the command's real work, so no second control window opens.
    // Here open_vc_at_start() is left to the timer, which shows that the tick reaches it and that
    // it goes through the menu command.
    w->set_command(QStringLiteral("mnu_scanner_misc(5)"), [&opened] { ++opened; });
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return opened > 0; }, test::patience_ms));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(w->vc_start_timer()->isActive());
    EXPECT_TRUE(w->isMinimized());

    // An option switched off before the tick opens nothing.
    w->workspace().options[core::Option::VirtualControlAtStart].clear();
    // The tick left the window minimized. Without restoring it first, the last check could not
    // tell whether the second call had minimized it again.
    w->showNormal();
    w->open_vc_at_start();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(MainWindow, UnsavedChangesAreProtectedAtShutDown)
{
    const QString question = QStringLiteral(
        "Changes are not saved yet.\nIf not saved, data is lost!\nContinue without saving ?");
    // The question asks whether to continue without saving, so No keeps the window open just as
    // Cancel does. Only Yes lets the changes go.
    for (const core::Answer refusal : {core::Answer::No, core::Answer::Cancel}) {
        auto w = restart();
        w->workspace().tv_data.add_top(
            QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional"));
        w->workspace().mark_changed(1);
        dialogs.clear();
        dialogs.answers.push_back(refusal);
        // The spy must be connected before close(), since it counts only the signals sent after it
        // was made.
        QSignalSpy ended(w.get(), &app::MainWindow::unloaded);

        EXPECT_FALSE(w->close());
        ASSERT_EQ(dialogs.calls.size(), 1u);
        EXPECT_EQ(dialogs.calls[0].text, question);
        EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Warning"));
        EXPECT_EQ(dialogs.calls[0].buttons, core::Buttons::YesNoCancel);
        EXPECT_EQ(dialogs.calls[0].icon, core::Icon::Critical);
        EXPECT_EQ(dialogs.calls[0].default_button, core::Answer::Cancel);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->workspace().tv_data.contains(QStringLiteral("SYS-001")));
        EXPECT_TRUE(w->workspace().data_changed());
        // A refused close stops before any setting is written: the window's position is still
        // missing from the store.
        EXPECT_EQ(stored(QStringLiteral("wleft")), QStringLiteral("<none>"));
        EXPECT_EQ(ended.count(), 0);
    }

    auto w = restart();
    w->workspace().mark_changed(1);
    dialogs.clear();
    dialogs.answers.push_back(core::Answer::Yes);
    QSignalSpy ended(w.get(), &app::MainWindow::unloaded);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ended.count(), 1);
    // Closing also tells the window's waits to stop, so a loop that asks stop_wait() can end
    // instead of running on after the window has shut down.
    EXPECT_TRUE(w->waits().stop_wait());
    EXPECT_EQ(stored(QStringLiteral("comport"), QStringLiteral("com")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("baudrate"), QStringLiteral("com")), QStringLiteral("57600"));
    EXPECT_EQ(stored(QStringLiteral("checkupdates")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("showwarning1")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("wstate")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("def_range"), QStringLiteral("gps")), QStringLiteral("10"));
    EXPECT_EQ(stored(QStringLiteral("def_ena3"), QStringLiteral("gps")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("treesort0")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("optie2"), QStringLiteral("options")), core::data_folder());
    EXPECT_EQ(stored(QStringLiteral("optie50"), QStringLiteral("options")), QString());
    // Slot 0 is left out of the store even by a completed close, unlike optie2 and optie50 above.
    EXPECT_EQ(
        stored(QStringLiteral("optie0"), QStringLiteral("options")), QStringLiteral("<none>"));
}

// With nothing to lose there is no question, yet the close still writes the settings, as the
// stored flag shows.
TEST_F(MainWindow, ClosesWithoutAQuestionWhenNothingChanged)
{
    auto w = restart();
    dialogs.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(stored(QStringLiteral("showwarning1")), QStringLiteral("True"));
}

TEST_F(MainWindow, ARestartRestoresPlacementPaneWidthOptionsAndSort)
{
    QRect placed;
    {
        auto w = start();
        w->move(100, 80);
        w->resize(600, 400);
        placed = w->frameGeometry();
        // The move takes X relative to the splitter, so the target of 4000 is passed as 4000 -
        // 3080 = 920. It only places the splitter; the release on the next line turns that place
        // into the browser's width.
        w->sizer_mouse_move(Qt::LeftButton, 4000 - w->pane_layout().splitter_left);
        w->sizer_mouse_up(Qt::LeftButton, 0);
        w->tree_sort_item(2)->setChecked(true); // the user's choice in the browser's menu
        w->workspace().options.stored(7) = QStringLiteral("kept");
        // Both values are ones the start accepts. A port above 99 or a rate such as 4800 would
        // come back changed and hide whether the restart had restored it.
        w->port_settings() = {5, 19200, {}};
        EXPECT_TRUE(w->close());
    }
    {
        auto w = start();
        EXPECT_EQ(dialogs.messages().size(), 1); // the warning of the first start only
        EXPECT_EQ(w->frameGeometry(), placed);
        EXPECT_FALSE(w->isMaximized());
        EXPECT_EQ(w->browser_width(), 4000);
        // The pane is 60 twips narrower than the browser: 4000 - 60 = 3940, as the default pair of
        // 3200 and 3140 has it.
        EXPECT_EQ(w->pane_layout().pane_width, 3940);
        EXPECT_TRUE(w->tree_sort_item(2)->isChecked());
        EXPECT_FALSE(w->tree_sort_item(1)->isChecked());
        EXPECT_TRUE(w->browser_sorted());
        EXPECT_EQ(w->workspace().options.stored(7), QStringLiteral("kept"));
        EXPECT_EQ(w->port_settings().com_port, 5);
        EXPECT_EQ(w->port_settings().baud_rate, 19200);
        // Maximized only now, after the placement has been checked. The close then stores the
        // state as 2, where a normal window stores 0, and the last start has to read it back.
        w->showMaximized();
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(stored(QStringLiteral("wstate")), QStringLiteral("2"));
    auto w = start();
    EXPECT_TRUE(w->isMaximized());
}

TEST_F(MainWindow, TheSplitterKeepsWithinItsBoundsAndThePaneFollowsOnRelease)
{
    auto w = restart();
    // resize() sets the size inside the frame, so the frame's borders are taken off first. That
    // makes the whole frame 800 pixels wide, which the splitter's upper bound is tried against.
    w->resize(800 - (w->frameGeometry().width() - w->width()), 500); // 12000 twips wide
    ASSERT_EQ(w->frameGeometry().width(), 800);
    const int start_at = w->pane_layout().splitter_left; // 3080
    struct Drag
    {
        Qt::MouseButtons buttons;
        int to;
        int splitter_after;
    };
    // A move out of bounds is ignored, not cut to the bound: 1400 and 6000 leave the splitter at
    // 3080, while 1500 and 5999 are taken exactly. The refused drags come first because they
    // expect the starting place, which the accepted ones change.
    const Drag drags[] = {
        {Qt::LeftButton, 1400, start_at},
        {Qt::LeftButton, 6000, start_at},
        {Qt::RightButton, 4000, start_at},
        {Qt::LeftButton, 1500, 1500},
        {Qt::LeftButton, 5999, 5999},
        {Qt::LeftButton, 4000, 4000},
    };
    for (const Drag &d : drags) {
        w->sizer_mouse_move(d.buttons, d.to - w->pane_layout().splitter_left);
        EXPECT_EQ(w->pane_layout().splitter_left, d.splitter_after) << d.to;
    }
    // During a drag only the splitter moves.
    EXPECT_EQ(w->pane_layout().pane_width, 3140);
    w->sizer_mouse_up(Qt::RightButton, 0);
    EXPECT_EQ(w->pane_layout().pane_width, 3140);
    w->sizer_mouse_up(Qt::LeftButton, 0);
    // The release lays the parts out from the dropped place of 4000: the browser gets all of it,
    // the pane 60 less and the splitter 120 less. The splitter therefore comes to rest at 3880,
    // not where it was let go.
    EXPECT_EQ(w->pane_layout().pane_width, 3940);
    EXPECT_EQ(w->pane_layout().splitter_left, 3880);
    EXPECT_EQ(w->browser_width(), 4000);
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("pic_tree"))->width(), 3940 / 15 + 1);

    // The same with the mouse on the splitter itself: dragged and let go.
    QWidget *sizer = w->findChild<QWidget *>(QStringLiteral("sizer"));
    // The splitter now stands at 3880. The press at X = 1 is not subtracted from the move, so the
    // pointer's 31 pixels count in full: 31 * 15 = 465 gives a browser of 4345 and a pane of 4285.
    QTest::mousePress(sizer, Qt::LeftButton, {}, QPoint(1, 10));
    QTest::mouseMove(sizer, QPoint(31, 10));
    QTest::mouseRelease(sizer, Qt::LeftButton, {}, QPoint(31, 10));
    EXPECT_EQ(w->browser_width(), 3880 + 31 * 15); // the pointer's X within the splitter
    EXPECT_EQ(w->pane_layout().pane_width, 3880 + 31 * 15 - 60);
}

TEST_F(MainWindow, EachBrowserSelectionShowsItsEditor)
{
    auto w = restart();
    // Attaching a command enables its item, so Delete starts out enabled and the disabled state
    // expected below can only come from show_editor().
    w->set_command(QStringLiteral("mnu_edit(8)"), [] {});
    QAction *delete_item = item(*w, QStringLiteral("mnu_edit(8)"));
    using core::EditorWindow;
    struct Case
    {
        EditorWindow which;
        QMdiSubWindow *shown;
        bool delete_enabled;
        int freq, tg, site;
    };
    core::EditingState &e = w->editing();
    // Building the table asks for all three frames and so makes them before the first editor is
    // shown. Each selection sets its own grid index to 0 and the others to -1, and the order shows
    // the reset: Site must clear the index Group set, and System the one Site set.
    const Case cases[] = {
        {EditorWindow::Group, w->group_editor_frame(), true, 0, -1, -1},
        {EditorWindow::Site, w->site_editor_frame(), false, -1, -1, 0},
        {EditorWindow::System, w->system_editor_frame(), false, -1, -1, -1},
        {EditorWindow::None, nullptr, true, -1, -1, -1},
    };
    for (const Case &c : cases) {
        w->show_editor(c.which);
        for (QMdiSubWindow *editor :
            {w->system_editor_frame(), w->site_editor_frame(), w->group_editor_frame()})
            EXPECT_EQ(editor->isVisible(), editor == c.shown)
                << int(c.which) << editor->objectName().toStdString();
        EXPECT_EQ(delete_item->isEnabled(), c.delete_enabled) << int(c.which);
        EXPECT_EQ(e.freq_grid_index, c.freq) << int(c.which);
        EXPECT_EQ(e.tg_grid_index, c.tg) << int(c.which);
        EXPECT_EQ(e.site_grid_index, c.site) << int(c.which);
    }
    w->show_editor(EditorWindow::Group);
    EXPECT_TRUE(w->group_editor_frame()->isMaximized());
    w->hide_editors();
    EXPECT_FALSE(w->group_editor_frame()->isVisible());
}

TEST_F(MainWindow, EditorFramesAreMadeWhenFirstAskedFor)
{
    auto w = restart();
    // The checks for absence must come before any call of a frame getter, because the getter
    // itself makes the frame. Looking up a child by name makes nothing.
    auto *area = w->findChild<QMdiArea *>(QStringLiteral("mdi_area"));
    // No frame yet, and no controls of the system and site editors: they come with the frames.
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("cmb_systype")), nullptr);
    EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("cmb_etype")), nullptr);

    QMdiSubWindow *frame = w->system_editor_frame();
    QWidget *system_type = w->findChild<QWidget *>(QStringLiteral("cmb_systype"));
    ASSERT_NE(system_type, nullptr);
    EXPECT_FALSE(system_type->isVisible());
    // Asking again returns the same frame, and the work area still holds just one.
    EXPECT_EQ(w->system_editor_frame(), frame);
    EXPECT_EQ(area->subWindowList(), QList<QMdiSubWindow *> {frame});
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(frame->widget()->isAncestorOf(system_type));
    // Hiding and closing the editors leaves the frames not yet made alone.
    w->hide_editors();
    EXPECT_EQ(area->subWindowList().size(), 1);
    w->show_editor(core::EditorWindow::System);
    EXPECT_TRUE(system_type->isVisible());
}

TEST_F(MainWindow, EditorsOpenAtTheSizeOfTheirContents)
{
    auto w = restart();
    const QWidget *viewport = w->findChild<QMdiArea *>(QStringLiteral("mdi_area"))->viewport();
    using core::EditorWindow;
    // The group editor is left out because it opens maximized and so has no size of its own to
    // check.
    const std::pair<EditorWindow, QMdiSubWindow *> editors[] = {
        {EditorWindow::System, w->system_editor_frame()},
        {EditorWindow::Site, w->site_editor_frame()},
    };
    for (const auto &[which, frame] : editors) {
        const std::string name = frame->objectName().toStdString();
        w->show_editor(which);
        // The frame holds its contents, title bar and border, and no more than the work area.
        const QSize least = frame->minimumSizeHint();
        EXPECT_GT(least.width(), frame->widget()->minimumSizeHint().width()) << name;
        EXPECT_GT(least.height(), frame->widget()->minimumSizeHint().height()) << name;
        // The work area caps the preferred size, but expandedTo() comes last, so the minimum wins
        // over the cap. With a hint 900 wide, a work area of 800 and a minimum of 850, the frame
        // is 850 wide.
        EXPECT_EQ(frame->size(), frame->sizeHint().boundedTo(viewport->size()).expandedTo(least))
            << name;
        EXPECT_EQ(frame->pos(), QPoint(0, 0)) << name;
    }
    EXPECT_EQ(w->system_editor_frame()->windowTitle(), QStringLiteral("System Editor"));
    EXPECT_EQ(w->site_editor_frame()->windowTitle(), QStringLiteral("Site Editor"));
    EXPECT_EQ(w->group_editor_frame()->windowTitle(), QStringLiteral("Group Editor"));
}

TEST_F(MainWindow, ItemsWithoutWorkStayDisabled)
{
    auto w = restart();
    for (const char *name : {"mnu_options1(11)", "mnu_edit(16)"})
        EXPECT_FALSE(item(*w, QString::fromLatin1(name))->isEnabled()) << name;
    for (const char *name : {"mnu_exit", "mnu_setup1(10)", "mnu_about(8)", "mnu_scan_down",
             "mnu_scan_upload", "mnu_comset"})
        EXPECT_TRUE(item(*w, QString::fromLatin1(name))->isEnabled()) << name;
    // Work attached later enables the item and the toolbar button that runs it.
    int runs = 0;
    // The button and the menu item share one piece of work, so triggering each once gives 2 runs.
    w->set_command(QStringLiteral("mnu_rrc"), [&runs] { ++runs; });
    EXPECT_TRUE(item(*w, QStringLiteral("CandyButton1(30)"))->isEnabled());
    item(*w, QStringLiteral("CandyButton1(30)"))->trigger();
    item(*w, QStringLiteral("mnu_rrc"))->trigger();
    EXPECT_EQ(runs, 2);

    // A submenu opens only while one of its items can be chosen.
    QMenu *submenu = w->findChild<QMenu *>(QStringLiteral("mnu_options1(4)"));
    // Disabling the items by hand does not by itself settle the submenu's state. The set_command()
    // that follows, for an item outside this submenu, makes the window work that state out again.
    for (QAction *action : submenu->actions())
        action->setEnabled(false);
    w->set_command(QStringLiteral("mnu_rrc"), [] {});
    EXPECT_FALSE(submenu->menuAction()->isEnabled());
    w->set_command(QStringLiteral("mnu_options2(1)"), [] {});
    EXPECT_TRUE(submenu->menuAction()->isEnabled());
}

TEST_F(MainWindow, SoftwareOptionsOpensTheSetupDialog)
{
    auto w = restart();
    QString shown;
    // The dialog is modal and trigger() returns only when it closes, so the click has to be queued
    // beforehand and runs inside the dialog's own event loop. Queued after trigger(), it would
    // never be reached.
    QTimer::singleShot(0, [&shown] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = dialog->windowTitle();
            dialog->findChild<QPushButton *>(QStringLiteral("SonicClick1"))->click();
        }
    });
    item(*w, QStringLiteral("mnu_setup1(10)"))->trigger();
    EXPECT_EQ(shown, QStringLiteral("Software Setup:"));
    EXPECT_EQ(w->workspace().options[core::Option::UseDataFolder], QStringLiteral("0"));
}

TEST_F(MainWindow, ANarrowWindowKeepsTheStatusLabelAndWholeCaptionsInSight)
{
    auto w = restart();
    w->set_status_text(QStringLiteral("Ready"));
    for (const int width : {1400, 1024, 800, 640}) {
        w->resize(width, 600);
        // A row of the toolbar that puts its status label under its buttons asks the layouts
        // around it again, which answer a pass later.
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        const QLabel *label = w->findChild<QLabel *>(QStringLiteral("lbl_sys"));
        ASSERT_TRUE(label->isVisible()) << width;
        // The label sits inside nested layouts, so its corner is mapped to the window's
        // coordinates before it is compared with the window's rectangle.
        const QRect shown(label->mapTo(w.get(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(w->rect().contains(shown)) << width;
        EXPECT_GE(label->width(), label->sizeHint().width()) << width;
        // Hidden buttons are passed over, since only a button on show has been given its width by
        // the layout. One narrower than its size hint would cut its caption.
        for (const QToolButton *button : w->findChildren<QToolButton *>()) {
            if (button->objectName().startsWith(QLatin1String("CandyButton1"))
                && button->isVisible()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << width << button->objectName().toStdString();
            }
        }
        journey::expect_whole_toolbar(*w);
    }
}

TEST_F(MainWindow, TheFirstStartWarningStandsOverTheShownWindow)
{
    // The warning comes and goes within start(), so whether the window was visible at that moment
    // can be learned only from inside message(). The object must exist before start() is called;
    // the count of 1 below shows that the warning reached it and not the fixture's dialogs.
    struct Watching : test::ScriptedDialogs
    {
        bool window_shown = false;
        core::Answer message(const QString &text, core::Buttons buttons, core::Icon icon,
            const QString &title, std::optional<core::Answer> default_button) override
        {
            for (const QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("mdi_editor2008"))
                    window_shown = window->isVisible();
            }
            return ScriptedDialogs::message(text, buttons, icon, title, default_button);
        }
    } watching;
    auto w = start();
    EXPECT_EQ(watching.messages().size(), 1);
    EXPECT_TRUE(watching.window_shown);
}

TEST_F(MainWindow, EnterOnTheQuitQuestionKeepsTheChanges)
{
    auto w = restart();
    w->workspace().tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional"));
    w->workspace().mark_changed(1);
    // Scripted dialogs have no default button to press, so the real box is needed to show what
    // Enter does.
    core::set_dialogs(&ui::qt_dialogs()); // the real message box
    QString asked;
    // Queued before close(), which blocks while the box is open. Return presses the default
    // button, which for this question is Cancel, so the close is refused.
    QTimer::singleShot(0, [&asked] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            asked = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    EXPECT_FALSE(w->close());
    // Put back at once: a later question would otherwise open a real box that nothing answers, and
    // the test would hang.
    core::set_dialogs(&dialogs);
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Changes are not saved yet.")));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->workspace().data_changed());
}

// Position and size must be stored in the same terms in which they are restored. If one side
// counted the frame's border and the other did not, the window would shift or grow a little at
// each run.
TEST_F(MainWindow, ARestartWithoutAMoveStoresTheSamePlacement)
{
    const QStringList names = {QStringLiteral("wleft"), QStringLiteral("wtop"),
        QStringLiteral("wwidth"), QStringLiteral("wheight")};
    {
        auto w = restart();
        w->move(90, 60);
        w->resize(640, 420);
        EXPECT_TRUE(w->close());
    }
    QStringList first;
    for (const QString &name : names)
        first << stored(name);
    // Pixels times 15: 90 and 60 become 1350 and 900, and 640 by 420 becomes 9600 by 6300. The
    // size is that inside the frame, as resize() sets it.
    EXPECT_EQ(first, (QStringList {"1350", "900", "9600", "6300"}));
    // Two runs without a move, so an error that one run adds and the next repeats would show as
    // well.
    for (int i = 0; i < 2; ++i) {
        auto w = start();
        EXPECT_TRUE(w->close());
    }
    QStringList again;
    for (const QString &name : names)
        again << stored(name);
    EXPECT_EQ(again, first);
}

TEST_F(MainWindow, AMenuBarAboveTheScreenIsPulledBackOntoIt)
{
    // The stored place is 75 / 15 = 5 pixels from the left and -495 / 15 = -33 from the top, which
    // would put the menu bar out of reach. Only the top is corrected, to the screen's first
    // available row; the left edge and the size of 600 by 400 stay as stored.
    store(QStringLiteral("wleft"), QStringLiteral("75"));
    store(QStringLiteral("wtop"), QStringLiteral("-495"));
    store(QStringLiteral("wwidth"), QStringLiteral("9000"));
    store(QStringLiteral("wheight"), QStringLiteral("6000"));
    auto w = restart();
    const QRect screen = w->screen()->availableGeometry();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(5, screen.top()));
    EXPECT_EQ(w->size(), QSize(600, 400));
}
