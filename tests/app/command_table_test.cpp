// The caption -> action table: every item of the toolbar, the menus and the grid pop-up reaches
// its action by its caption or stays disabled; the guards and the messages of the grid commands;
// the commands over the whole data tree mark what they change.
#include "app/command_table.h"
#include "app_fixture.h"
#include "core/fields.h"
#include "editors/group_editor.h"
#include "model/records.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// Runs the main window's commands by triggering their actions or by calling dispatch(), then
// checks the recorded dialogs, the grids, the data tree and the change marks. One test walks the
// whole command table; the others take single commands through their refusals, questions and
// effects. Answers must be queued in the dialogs object before a command runs, because the command
// asks for them while it is running. The helpers prepare what commands depend on: systems in the
// tree, a current grid, or a pop-up item.
class CommandTable : public AppTest
{
protected:
    // A conventional system 1 with a locked-out channel and a trunked system 2 with a locked-out
    // talkgroup and a site, both with quick keys.
    static void add_systems(app::MainWindow &w)
    {
        // The records go straight into the tree as comma-separated lines. Each parent is added
        // before its children, since add_child() finds the parent by key.
        model::DataTree &t = w.workspace().tv_data;
        t.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional,County,5,0,1"));
        t.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
            QStringLiteral("GIN,Fire,3,0"));
        t.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0001"),
            QStringLiteral("FRQ,154.4300,Dispatch,On,FM"));
        t.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Motorola,Metro,7,0,1"));
        t.add_child(QStringLiteral("SYS-002"), QStringLiteral("SIT-002-001"),
            QStringLiteral("SIF,Motorola,North,8,0"));
        t.add_child(QStringLiteral("SYS-002"), QStringLiteral("GRP-002-00"),
            QStringLiteral("GIN,Police,4,0"));
        t.add_child(QStringLiteral("GRP-002-00"), QStringLiteral("TID-002-00-0001"),
            QStringLiteral("TID,1234,Patrol,On,Auto"));
        // Runs after the last node is in, because the nodes were added directly to the tree and
        // not through the window's commands.
        w.rebuild_tables();
        w.editing().loaded_system_index = -1; // no system in the editors
        // Comes last, so that any system marked as changed later was marked by the command under
        // test and not by this preparation.
        w.workspace().clear_all_changes();
    }
    // Fields count from 0, the record kind being field 0: in "FRQ,154.4300,Dispatch,On,FM" field 3
    // is "On". The key must exist, as the node is dereferenced unchecked.
    static QString field(app::MainWindow &w, const char *key, int n)
    {
        QString line = w.workspace().tv_data.node(QLatin1String(key))->text();
        return core::get_field(line, n);
    }
    // The group editor's first channel grid, shown and focused.
    static core::TextGrid *focus_channel_grid(app::MainWindow &w)
    {
        w.show_editor(core::EditorWindow::Group);
        core::TextGrid *grid = w.group_editor_window()->channel_grid(0);
        // The grid commands work on the grid held here. Setting it directly stands in for the
        // user's click into the grid.
        w.grid_context().current_grid = grid;
        return grid;
    }
    static QAction *popup_item(app::MainWindow &w, int index)
    {
        return w.group_editor_window()->grid_popup()->findChild<QAction *>(
            QStringLiteral("mnu_pop(%1)").arg(index));
    }
};

// The item a row names: a menu item, the toolbar's "Check", or a pop-up item.
QAction *row_item(app::MainWindow &w, const app::CommandRow &row)
{
    // Rows of this array use a fixed object name for the toolbar action instead of the one from
    // command_name(). Whichever way is taken, the result may be null, so the caller asserts it.
    if (QLatin1String(row.array) == QLatin1String("valideer"))
        return w.findChild<QAction *>(QStringLiteral("CandyButton1(29)"));
    if (QLatin1String(row.array) == QLatin1String("mnu_pop"))
        return w.group_editor_window()->grid_popup()->findChild<QAction *>(app::command_name(row));
    return w.findChild<QAction *>(app::command_name(row));
}

TEST_F(CommandTable, EveryCaptionReachesItsActionOrStaysDisabled)
{
    auto w = restart();
    w->set_program_starter([](const QString &) { return true; });
    focus_channel_grid(*w);
    // Whatever opens modally closes again at once.
    QTimer closer;
    // A dialog run with exec() holds up dispatch() but keeps its own event loop going, so this
    // timer still fires and closes it. Without it the walk would hang at the first such window.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(20);
    for (const app::CommandRow &row : app::command_rows()) {
        SCOPED_TRACE(app::command_name(row).toStdString() + " " + row.caption);
        QAction *action = row_item(*w, row);
        ASSERT_TRUE(action);
        // Actions are reached by caption, so an item whose text differs from its table row would
        // lose its command.
        EXPECT_EQ(action->text(), QLatin1String(row.caption));
        // The pop-up's alpha-tag items follow the cell the cursor is in.
        const bool follows_cell = QLatin1String(row.array) == QLatin1String("mnu_pop")
            && row.index >= 17 && row.index <= 21;
        // A hidden item counts as disabled.
        if (!follows_cell && action->isVisible()) {
            EXPECT_EQ(action->isEnabled(), row.run != nullptr);
        }
        // Rows without an action have nothing to run, and the exit item would close the window
        // that the remaining rows need.
        if (!row.run || QLatin1String(row.array) == QLatin1String("mnu_exit"))
            continue;
        dialogs.clear();
        // Set afresh for each row, so questions are declined and unused answers do not carry over
        // to the next command.
        dialogs.answers = {core::Answer::No, core::Answer::No};
        // Called with the row's array and index instead of through trigger(), so items that are
        // hidden or follow the current cell are run as well.
        w->dispatch(QLatin1String(row.array), row.index);
        EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Menu item not defined")));
        // The timer only sees modal windows. Dialogs that stay open without blocking are closed
        // here, so they do not pile up over the walk.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top != w.get() && top->isVisible() && qobject_cast<QDialog *>(top))
                top->close();
        }
        QApplication::processEvents();
    }
}

TEST_F(CommandTable, AnUnknownCaptionSaysSo)
{
    auto w = restart();
    QAction *cut = item(*w, QStringLiteral("mnu_edit(2)"));
    // Only the caption changes; the object name and index stay the same. That this is enough to
    // lose the command shows that the caption is the key.
    cut->setText(QStringLiteral("Cut Everything"));
    cut->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList {"Menu item not defined"});
}

TEST_F(CommandTable, GridCommandsWithoutAGridGiveTheirTexts)
{
    auto w = restart();
    w->show_editor(core::EditorWindow::System); // no grid shown
    w->grid_context().current_grid = nullptr;
    // A null text means that the command must stay silent. The alignment item adds "first" to its
    // message, so the two wordings are not interchangeable.
    const std::pair<const char *, const char *> cases[] = {
        {"mnu_options1(0)", "Please click on a grid"},
        {"mnu_options1(1)", "Please click on a grid"},
        {"mnu_options1(13)", "Please click on a grid"},
        {"mnu_align_center(0)", "Please click on a grid first"},
        {"mnu_edit(2)", nullptr}, // Edit items do nothing and say nothing
        {"mnu_align_center2(1)", nullptr},
    };
    for (const auto &[name, text] : cases) {
        dialogs.clear();
        item(*w, QLatin1String(name))->trigger();
        // Compares the whole list, so a second message fails as surely as a wrong one.
        EXPECT_EQ(dialogs.messages(), text ? QStringList {QLatin1String(text)} : QStringList {})
            << name;
    }
    // Fill Series outside the alpha-tag columns.
    core::TextGrid *grid = focus_channel_grid(*w);
    // The cursor is put in a column the command refuses, so the test gets past the missing-grid
    // message to the one about columns.
    grid->set_cursor(1, grid->column_of(QStringLiteral("Frequency")));
    dialogs.clear();
    item(*w, QStringLiteral("mnu_options1(14)"))->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList {"Fill series only works in Alpha Tag Columns"});
}

TEST_F(CommandTable, PasteFrequenciesFillsTheFrequencyColumnAndGrowsTheGrid)
{
    auto w = restart();
    core::TextGrid *grid = focus_channel_grid(*w);
    const int rows = grid->rows();
    // The five numbers fill rows - 2 to rows + 2. The last existing index is rows - 1, so three
    // rows must be added, which gives rows + 3.
    grid->set_cursor(rows - 2, 1); // two rows from the end
    // Spaces and a line break both separate numbers here, and 154.43 arrives in the grid with four
    // decimals as 154.4300.
    QGuiApplication::clipboard()->setText(QStringLiteral("154.43 155.12\n156.8 460.025 851.0125"));
    item(*w, QStringLiteral("mnu_edit(6)"))->trigger();
    EXPECT_EQ(grid->rows(), rows + 3);
    EXPECT_EQ(grid->text(rows - 2, 1), QStringLiteral("154.4300"));
    EXPECT_EQ(grid->text(rows + 2, 1), QStringLiteral("851.0125"));
    // The rows are numbered on.
    EXPECT_EQ(grid->text(rows + 2, 0).toInt(), grid->text(rows + 1, 0).toInt() + 1);
    EXPECT_TRUE(w->workspace().data_changed());

    // The pop-up's item reaches the same command; no number with a point changes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("no numbers here"));
    const QStringList before = grid->row_texts(1);
    popup_item(*w, 6)->trigger();
    EXPECT_EQ(grid->row_texts(1), before);
}

TEST_F(CommandTable, ClearCurrentGridAsksFirst)
{
    auto w = restart();
    core::TextGrid *grid = focus_channel_grid(*w);
    grid->set_text(1, 1, QStringLiteral("154.4300"));
    // The same cell is tried with No and then with Yes, so the text is seen to survive a refusal
    // before it is seen to go.
    dialogs.answers = {core::Answer::No};
    item(*w, QStringLiteral("mnu_edit(30)"))->trigger();
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("154.4300"));
    // Asserted as fatal because the next lines index the first call, which would be out of range
    // if nothing had been asked.
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(
        dialogs.calls[0].text, QStringLiteral("All data in current grid will be lost, Continue?"));
    EXPECT_EQ(dialogs.calls[0].title, QStringLiteral("Data Loss Warning"));
    dialogs.answers = {core::Answer::Yes};
    item(*w, QStringLiteral("mnu_edit(30)"))->trigger();
    EXPECT_TRUE(grid->text(1, 1).isEmpty());
}

TEST_F(CommandTable, CheckValidatesEveryGroupPage)
{
    auto w = restart();
    // This test adds no system itself. The evidence that the check ran is the progress text it
    // leaves in the status bar panel.
    item(*w, QStringLiteral("CandyButton1(29)"))->trigger();
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("StatusBar1_panel1"))->text(),
        QStringLiteral("Validate20"));
}

TEST_F(CommandTable, UnlockAndClearQuickKeysChangeAndMarkTheirSystemsOnly)
{
    auto w = restart();
    add_systems(*w);
    // The active system is the conventional one: only its channels unlock.
    w->editing().current_system_index = 1;
    item(*w, QStringLiteral("mnu_unlock1(1)"))->trigger();
    EXPECT_EQ(field(*w, "FRQ-001-00-0001", 3), QStringLiteral("Off"));
    EXPECT_EQ(field(*w, "TID-002-00-0001", 3), QStringLiteral("On"));
    // The marks are kept per system: unlocking the channel in system 1 must not make system 2
    // count as changed.
    EXPECT_TRUE(w->workspace().system_changed(1));
    EXPECT_FALSE(w->workspace().system_changed(2));

    // System 1 is still the active one, yet the talkgroup in system 2 is unlocked, so this item is
    // not limited to the active system.
    item(*w, QStringLiteral("mnu_unlock1(4)"))->trigger();
    EXPECT_EQ(field(*w, "TID-002-00-0001", 3), QStringLiteral("Off"));
    EXPECT_TRUE(w->workspace().system_changed(2));
    // Field 5 of both system records was 1 when they were added; this item resets it to 0 in each.
    item(*w, QStringLiteral("mnu_unlock1(0)"))->trigger();
    EXPECT_EQ(field(*w, "SYS-001", 5), QStringLiteral("0"));
    EXPECT_EQ(field(*w, "SYS-002", 5), QStringLiteral("0"));

    // Both systems are marked by now. Without this reset, the marks checked at the end would prove
    // nothing about the quick key command.
    w->workspace().clear_all_changes();
    dialogs.answers = {core::Answer::No};
    // Declined first: system 1 keeps its quick key 5, and the wording of the question is compared
    // before the Yes that follows.
    item(*w, QStringLiteral("mnu_qkey0(3)"))->trigger();
    EXPECT_EQ(field(*w, "SYS-001", 3), QStringLiteral("5"));
    EXPECT_EQ(dialogs.calls.back().text,
        QStringLiteral("This will clear all assigned system/site Quickkeys.\r\nAre you sure?"));
    EXPECT_EQ(dialogs.calls.back().title, QStringLiteral(" "));
    dialogs.answers = {core::Answer::Yes};
    item(*w, QStringLiteral("mnu_qkey0(3)"))->trigger();
    EXPECT_TRUE(field(*w, "SYS-001", 3).isEmpty());
    EXPECT_TRUE(field(*w, "SYS-002", 3).isEmpty());
    // The site's key, 8 in field 3, goes together with the system keys, as the question announces,
    // while the group key 3 stays.
    EXPECT_TRUE(field(*w, "SIT-002-001", 3).isEmpty());
    EXPECT_EQ(field(*w, "GRP-001-00", 2), QStringLiteral("3")); // group keys stay
    EXPECT_TRUE(w->workspace().system_changed(1));
    EXPECT_TRUE(w->workspace().system_changed(2));
}

TEST_F(CommandTable, GuardsWhileTheVirtualControlHoldsThePort)
{
    auto w = restart();
    // The guard is taken directly, without opening the virtual control, since the commands need
    // only find the port held.
    w->port_guard().acquire(core::PortOwner::VirtualControl);
    for (const char *name : {"mnu_scan_down", "mnu_scan_upload", "CandyButton1(27)"}) {
        dialogs.clear();
        item(*w, QLatin1String(name))->trigger();
        EXPECT_EQ(dialogs.messages(), QStringList {"Please close VC first."}) << name;
        // A message alone is not enough: the transfer window must not have been created either.
        EXPECT_FALSE(w->findChild<QDialog *>(QStringLiteral("com396")));
    }
    // Held by the band scope: the message names the band scope, not the virtual control.
    w->port_guard().release(core::PortOwner::VirtualControl);
    // The first owner releases the port before another takes it. Each release names the owner that
    // holds it at that moment.
    w->port_guard().acquire(core::PortOwner::BandScope);
    dialogs.clear();
    item(*w, QStringLiteral("mnu_scan_down"))->trigger();
    EXPECT_EQ(dialogs.messages(), QStringList {"Please close the BandScope first."});
    EXPECT_FALSE(w->findChild<QDialog *>(QStringLiteral("com396")));
    w->port_guard().release(core::PortOwner::BandScope);
    w->port_guard().acquire(core::PortOwner::VirtualControl);
    dialogs.clear();
    item(*w, QStringLiteral("mnu_qkey0(1)"))->trigger();
    // The quick key item refuses with a beep and no window, unlike the download and upload items,
    // which give a message.
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
    EXPECT_FALSE(w->findChild<QDialog *>(QStringLiteral("frm_sysqkeys")));
    // No menu command gives up the guard.
    item(*w, QStringLiteral("mnu_scanner_misc(8)"))->trigger();
    // Checked after a command that is not itself refused in this test, to show that running it
    // leaves the port with its holder.
    EXPECT_TRUE(w->port_guard().held());
}

TEST_F(CommandTable, TheTableWindowsOpenFromTheirItems)
{
    auto w = restart();
    const std::pair<const char *, const char *> cases[] = {{"mnu_qkey0(1)", "frm_sysqkeys"},
        {"mnu_cfedit(0)", "frm_bandplan"}, {"mnu_scanner_misc(8)", "frm_lo_editor"},
        {"mnu_setup1(20)", "frm_sevent"}, {"mnu_setup1(21)", "frm_pri"}};
    for (const auto &[name, window] : cases) {
        QAction *action = item(*w, QLatin1String(name));
        action->trigger();
        auto *dialog = w->findChild<QDialog *>(QLatin1String(window));
        ASSERT_TRUE(dialog) << name;
        // trigger() has already returned while the window is still up, so these dialogs are modal
        // without blocking their caller, and no closing timer is needed here.
        EXPECT_TRUE(dialog->isVisible() && dialog->isModal()) << name;
        dialog->close();
        QApplication::processEvents();
    }
    // Both items have just opened their windows when triggered, although neither is shown in the
    // menu.
    EXPECT_FALSE(item(*w, QStringLiteral("mnu_setup1(20)"))->isVisible());
    EXPECT_FALSE(item(*w, QStringLiteral("mnu_setup1(21)"))->isVisible());

    // One converter at a time, not modal.
    item(*w, QStringLiteral("mnu_tools1(2)"))->trigger();
    QWidget *converter = w->converter();
    ASSERT_TRUE(converter);
    // The second trigger must lead to the same object; a new converter would give a different
    // pointer.
    item(*w, QStringLiteral("mnu_tools1(2)"))->trigger();
    EXPECT_EQ(w->converter(), converter);
    EXPECT_FALSE(converter->isModal());
    EXPECT_TRUE(converter->windowFlags() & Qt::WindowStaysOnTopHint);

    QStringList started;
    // Records the requested names and reports success in place of starting anything. Only the
    // number of starts is compared afterwards, not the names.
    w->set_program_starter([&started](const QString &name) {
        started << name;
        return true;
    });
    item(*w, QStringLiteral("mnu_tools1(0)"))->trigger();
    item(*w, QStringLiteral("mnu_tools1(1)"))->trigger();
    EXPECT_EQ(started.size(), 2);
}

} // namespace
