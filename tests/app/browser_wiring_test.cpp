// The browser in the main window: its tree, Add menu and buttons, pop-up, sort menu and the
// editing state the other windows read.
#include "app_fixture.h"

#include "app/browser_pane.h"
#include "browser/browser.h"
#include "browser/browser_view.h"
#include "editors/group_editor.h"
#include "model/node_keys.h"
#include "support/waits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Drives a real main window through its buttons, menu actions, mouse and keys, then compares the
// tree, the editor frames and the editing state with what a user should see. Widgets are found by
// object name and tree rows by keys such as SYS-001, so renaming either breaks the tests. Tests on
// the first fixture make their window with restart() and pass it to the static helpers. The later
// fixture, BrowserEditing, holds one active window for the whole test and adds helpers that type
// names and read back both the tree's labels and the stored records.
class BrowserInWindow : public AppTest
{
protected:
    // Gives null when the window has no child of that name. The other helpers dereference the
    // result unchecked, which is why the first test asserts it before using them.
    static browser::BrowserView *tree(const app::MainWindow &w)
    {
        return w.findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    }
    // rowCount() without a parent counts the top rows alone, so the list holds systems in display
    // order and leaves out their groups and sites, whether or not the branches are open.
    static QStringList shown(const app::MainWindow &w)
    {
        QStringList texts;
        const QAbstractItemModel *model = tree(w)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
    static void click(app::MainWindow &w, const char *key)
    {
        browser::BrowserView *view = tree(w);
        const QModelIndex index = view->index_for(QString::fromLatin1(key));
        // visualRect() is relative to the viewport, so a row scrolled out of view would give a
        // point outside it and the click would miss. Scrolling has to come first.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
};

} // namespace

TEST_F(BrowserInWindow, AddCommandsFillTheTreeAndAClickLoadsTheSystem)
{
    auto w = restart();
    ASSERT_NE(tree(*w), nullptr);
    // One system comes from the menu and one from the button; both routes share the same
    // numbering, hence names 1 and 2 below.
    item(*w, QStringLiteral("mnu_add1(4)"))->trigger();
    w->findChild<QPushButton *>(QStringLiteral("cmd_add(0)"))->click();
    EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("cmd_add(3)"))->isEnabled());
    EXPECT_EQ(shown(*w), (QStringList {"New System: 1", "New System: 2"}));
    EXPECT_TRUE(w->workspace().data_changed());

    // Opens all branches, so that the site row below SYS-001 is laid out and can be clicked.
    w->findChild<QToolButton *>(QStringLiteral("Command9(0)"))->click();
    click(*w, "SIT-001-001");
    // Clicking a site also makes its parent system the current and the loaded one: SIT-001-001
    // belongs to system 1.
    EXPECT_EQ(w->editing().current_system_index, 1);
    EXPECT_EQ(w->editing().loaded_system_index, 1);
    EXPECT_TRUE(w->site_editor_frame()->isVisible());
    // A switch to another system empties the three status labels.
    const QStringList labels = {"lbl_sys", "lbl_grp", "lbl_site"};
    // Filler text makes the later check meaningful: a label found empty was emptied by the switch,
    // not merely never filled.
    for (const QString &name : labels)
        w->findChild<QLabel *>(name)->setText(QStringLiteral("County"));
    click(*w, "SYS-002");
    // The system editor then shows the new system's name in the system label.
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbl_sys"))->text(), "New System: 2");
    for (const QString &name : {QStringLiteral("lbl_grp"), QStringLiteral("lbl_site")})
        EXPECT_EQ(w->findChild<QLabel *>(name)->text(), QString()) << name.toStdString();
    EXPECT_EQ(w->editing().loaded_system_index, 2);
    EXPECT_TRUE(w->system_editor_frame()->isVisible());
    EXPECT_FALSE(w->site_editor_frame()->isVisible());

    // The pop-up acts on that selection.
    dialogs.answers.push_back(core::Answer::Yes);
    // The Yes is queued beforehand because trigger() runs the command before it returns. SYS-002
    // is still selected from the click above, so it is the one removed.
    item(*w, QStringLiteral("mnu_ppop_tree(14)"))->trigger();
    EXPECT_EQ(shown(*w), (QStringList {"New System: 1"}));
    EXPECT_EQ(w->editing().loaded_system_index, 0);
    EXPECT_FALSE(w->system_editor_frame()->isVisible());

    dialogs.answers.push_back(core::Answer::Yes);
    ASSERT_TRUE(w->close_all());
    // Deleting the loaded system left 0 here, while closing everything leaves -1, so the two
    // states can be told apart.
    EXPECT_EQ(w->editing().loaded_system_index, -1);
    EXPECT_TRUE(shown(*w).isEmpty());
}

TEST_F(BrowserInWindow, SortChoiceSurvivesARestart)
{
    {
        auto w = restart();
        item(*w, QStringLiteral("mnu_add1(4)"))->trigger();
        item(*w, QStringLiteral("mnu_add1(0)"))->trigger();
        // This sort puts a kind letter before each name and orders by it: the system added second
        // shows as [C] and moves ahead of [M].
        item(*w, QStringLiteral("mnu_tree_sort(2)"))->trigger();
        EXPECT_TRUE(w->tree_sort_item(2)->isChecked());
        EXPECT_TRUE(w->browser_sorted());
        EXPECT_EQ(shown(*w), (QStringList {"[C] New System: 2", "[M] New System: 1"}));
        // No answer is queued for a question about unsaved work, so the change marks go before the
        // window is closed.
        w->workspace().clear_all_changes();
        EXPECT_TRUE(w->close());
    }
    // The choice is stored as the word "True". The first window is already destroyed at this
    // point, so the value comes from the settings and not from a live menu.
    EXPECT_EQ(stored(QStringLiteral("treesort2")), QStringLiteral("True"));
    auto w = restart();
    EXPECT_TRUE(w->tree_sort_item(2)->isChecked());
    EXPECT_TRUE(w->browser_sorted());
    // Systems added after the restart are sorted without choosing the sort again: [P] is added
    // first, yet [C] comes out on top.
    item(*w, QStringLiteral("mnu_add1(12)"))->trigger();
    item(*w, QStringLiteral("mnu_add1(0)"))->trigger();
    EXPECT_EQ(shown(*w), (QStringList {"[C] New System: 2", "[P] New System: 1"}));
}

TEST_F(BrowserInWindow, ArrowKeysWalkTheBrowserWhileTheEditorsFollow)
{
    auto w = restart();
    for (int i = 0; i < 3; ++i)
        w->findChild<QPushButton *>(QStringLiteral("cmd_add(0)"))->click();
    // With the branches folded, the row below one system is the next system. Left open, Down would
    // step into a system's own child rows.
    w->findChild<QToolButton *>(QStringLiteral("Command9(1)"))->click(); // all collapsed
    // The splash closes itself later; the keys are for the main window.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frm_Splash"))
            window->close();
    }
    w->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the loop
    // below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), test::patience_ms));
    click(*w, "SYS-001");
    tree(*w)->setFocus();
    for (const int expected : {2, 3}) {
        // The keys go wherever the focus is, as a user's would.
        QWidget *focus = QApplication::focusWidget();
        // Checked before each key: if loading a system moved the focus into an editor, the next
        // Down would go there and the walk would stop.
        ASSERT_EQ(focus, tree(*w)) << expected;
        QTest::keyClick(focus, Qt::Key_Down);
        EXPECT_EQ(w->editing().current_system_index, expected);
        EXPECT_TRUE(w->system_editor_frame()->isVisible());
    }
    EXPECT_EQ(QApplication::focusWidget(), tree(*w));
}

namespace {

// A browser whose clicks, renames and commands go through the real window, as a user's would.
class BrowserEditing : public BrowserInWindow
{
protected:
    // Shared by the helpers and the test body. As a fixture member it lives until the fixture is
    // destroyed, which is after TearDown().
    std::unique_ptr<app::MainWindow> w;

    void SetUp() override
    {
        w = restart();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frm_Splash"))
                window->close();
        }
        w->activateWindow();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test types into an
        // inactive window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), test::patience_ms));
    }
    void press(const char *button) { w->findChild<QPushButton *>(button)->click(); }
    void run(const char *name) { item(*w, QString::fromLatin1(name))->trigger(); }
    // Types a new text into a named box of a window, then Enter.
    void rename(QWidget *window, const char *box, const char *text)
    {
        auto *line = window->findChild<QLineEdit *>(QString::fromLatin1(box));
        // A missing box fails the test but leaves only this helper; the calling test carries on
        // with its next line.
        ASSERT_NE(line, nullptr) << box;
        line->setFocus();
        // With everything selected, the first typed character replaces the old text instead of
        // adding to it.
        line->selectAll();
        QTest::keyClicks(line, QString::fromLatin1(text));
        QTest::keyClick(line, Qt::Key_Return);
    }
    QString label(const char *key) const
    {
        const QModelIndex index = tree(*w)->index_for(QString::fromLatin1(key));
        return index.isValid() ? index.data().toString() : QStringLiteral("<none>");
    }
    QString record(const char *key) const
    {
        return w->workspace().tv_data.node(QString::fromLatin1(key))
            ? w->workspace().tv_data.node(QString::fromLatin1(key))->text()
            : QStringLiteral("<none>");
    }
    QString selected() const { return browser::BrowserView::key_of(tree(*w)->currentIndex()); }
};

} // namespace

// Every command that adds, copies, pastes, sorts or deletes first commits what the editors show:
// a name typed just before it is neither lost nor put back to the stored one.
TEST_F(BrowserEditing, NamesTypedBeforeACommandSurviveIt)
{
    // The cases run in turn on the same window, so systems, groups and sites added or pasted by
    // one are still there for the next.
    struct Case
    {
        const char *command;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"Add Group", [this] { press("cmd_add(2)"); }},
        {"Add System", [this] { press("cmd_add(0)"); }},
        {"Add Site", [this] { press("cmd_add(1)"); }},
        {"Sort By Name", [this] { run("mnu_tree_sort(1)"); }},
        {"Copy and Paste System",
            [this] {
                click(*w, "SYS-001");
                run("mnu_ppop_tree(11)");
                run("mnu_ppop_tree(12)");
            }},
        {"Copy and Paste Group",
            [this] {
                click(*w, "GRP-001-00");
                run("mnu_ppop_tree(0)");
                // The group copied from system 1 is pasted with system 2 selected, so the source
                // group's own name has to survive a change of system as well.
                click(*w, "SYS-002");
                run("mnu_ppop_tree(1)");
            }},
    };
    run("mnu_add1(4)"); // Motorola: a site to add to
    press("cmd_add(0)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        click(*w, "SYS-001");
        rename(w->findChild<QWidget *>("frm_mdi_systemedit"), "txt_sysname", "Metro");
        click(*w, "GRP-001-00");
        rename(w->group_editor_window(), "grp_text(0)", "Ops");
        // The group's name is deliberately not compared until the command has run; the lines after
        // c.run() cover record and label alike.
        EXPECT_EQ(label("SYS-001"), "Metro");
        c.run();
        EXPECT_TRUE(record("SYS-001").startsWith("SIN,Motorola,Metro,"));
        EXPECT_TRUE(record("GRP-001-00").startsWith("GIN,type,Ops,"));
        EXPECT_EQ(label("SYS-001"), "Metro");
        EXPECT_EQ(label("GRP-001-00"), "Ops");
        // Selecting the group again reloads its page, which shows that the editor gets the typed
        // name back too.
        click(*w, "GRP-001-00");
        EXPECT_EQ(w->group_editor_window()->panel(0).name, "Ops");
        // Both names are changed again so that "Metro" and "Ops" are real edits in the next round
        // and cannot pass as leftovers from this one.
        rename(w->group_editor_window(), "grp_text(0)", "Other");
        click(*w, "SYS-001");
        rename(w->findChild<QWidget *>("frm_mdi_systemedit"), "txt_sysname", "Other");
    }
}

// Clicking through the sites of a system changes neither their order nor their labels.
TEST_F(BrowserEditing, SitesKeepTheirOrderAndLabels)
{
    run("mnu_add1(4)");
    click(*w, "SYS-001");
    press("cmd_add(1)");
    press("cmd_add(1)");
    const auto sites = [this] {
        QStringList shown;
        const QModelIndex level = tree(*w)->index_for("SITELVL-001");
        for (int r = 0; r < tree(*w)->model()->rowCount(level); ++r) {
            const QModelIndex site = tree(*w)->model()->index(r, 0, level);
            // Key and label are joined, so a changed order and a label moved to another site both
            // show up as a difference.
            shown << browser::BrowserView::key_of(site) + "=" + site.data().toString();
        }
        return shown;
    };
    const QStringList before = sites();
    // The new Motorola system brings one site of its own and the two presses add two more.
    ASSERT_EQ(before.size(), 3);
    // Ends on the first site again, so that leaving the last one is covered too.
    for (const char *key : {"SIT-001-001", "SIT-001-002", "SIT-001-003", "SIT-001-001"}) {
        click(*w, key);
        EXPECT_EQ(sites(), before) << key;
    }
}

// A new system, site or group is selected and shown in its editor; the branches the user opened
// stay open, the new item's path opens, and Collapse folds everything, the selection's too.
TEST_F(BrowserEditing, ANewItemIsSelectedAndShownAndTheTreeKeepsItsFolds)
{
    press("cmd_add(0)");
    run("mnu_add1(4)");
    w->findChild<QToolButton *>("Command9(0)")->click(); // everything open
    click(*w, "SYS-002");
    // Leaves one system open and one folded, so a rebuild that opens or folds everything fails one
    // of the two checks below.
    tree(*w)->collapse(tree(*w)->index_for("SYS-002"));

    press("cmd_add(0)");
    EXPECT_EQ(selected(), "SYS-003");
    EXPECT_EQ(w->editing().current_system_index, 3);
    EXPECT_TRUE(w->system_editor_frame()->isVisible());
    EXPECT_TRUE(tree(*w)->isExpanded(tree(*w)->index_for("SYS-001")));
    EXPECT_FALSE(tree(*w)->isExpanded(tree(*w)->index_for("SYS-002")));

    click(*w, "SYS-002");
    press("cmd_add(2)");
    // Groups count from 00 and sites from 001, so the second group is GRP-002-01 on page 1, while
    // the second site below is SIT-002-002 with index 2.
    EXPECT_EQ(selected(), "GRP-002-01");
    EXPECT_TRUE(w->group_editor_frame()->isVisible());
    EXPECT_EQ(w->group_editor_window()->shown_page(), 1);
    EXPECT_TRUE(tree(*w)->isExpanded(tree(*w)->index_for("GRPLVL-002")));

    press("cmd_add(1)");
    EXPECT_EQ(selected(), "SIT-002-002");
    EXPECT_TRUE(w->site_editor_frame()->isVisible());
    EXPECT_EQ(w->browser().session().current_site_index(), 2);
    // The next rebuild keeps what is open.
    run("mnu_tree_sort(1)");
    EXPECT_TRUE(tree(*w)->isExpanded(tree(*w)->index_for("SITELVL-002")));
    EXPECT_TRUE(tree(*w)->isExpanded(tree(*w)->index_for("SYS-001")));
    EXPECT_EQ(selected(), "SIT-002-002");

    w->findChild<QToolButton *>("Command9(1)")->click();
    for (const char *key : {"SYS-001", "SYS-002", "SITELVL-002", "GRPLVL-002"})
        EXPECT_FALSE(tree(*w)->isExpanded(tree(*w)->index_for(key))) << key;
}
