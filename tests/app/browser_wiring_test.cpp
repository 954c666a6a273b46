// The browser in the main window: its tree, Add menu and buttons, pop-up, sort menu and the
// editing state the other windows read.
#include "app_fixture.h"

#include "app/browser_pane.h"
#include "browser/browser.h"
#include "browser/browser_view.h"
#include "model/node_keys.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class BrowserInWindow : public AppTest
{
protected:
    static browser::BrowserView *tree(const app::mdi_editor2008 &w)
    {
        return w.findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    }
    static QStringList shown(const app::mdi_editor2008 &w)
    {
        QStringList texts;
        const QAbstractItemModel *model = tree(w)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
    static void click(app::mdi_editor2008 &w, const char *key)
    {
        browser::BrowserView *view = tree(w);
        const QModelIndex index = view->index_for(QString::fromLatin1(key));
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
};

} // namespace

TEST_F(BrowserInWindow, AddCommandsFillTheTreeAndAClickLoadsTheSystem)
{
    auto w = restart();
    ASSERT_NE(tree(*w), nullptr);
    item(*w, QStringLiteral("mnu_add1(4)"))->trigger();
    w->findChild<QPushButton *>(QStringLiteral("cmd_add(0)"))->click();
    EXPECT_FALSE(w->findChild<QPushButton *>(QStringLiteral("cmd_add(3)"))->isEnabled());
    EXPECT_EQ(shown(*w), (QStringList {"New System: 1", "New System: 2"}));
    EXPECT_TRUE(w->workspace().data_changed());

    w->findChild<QToolButton *>(QStringLiteral("Command9(0)"))->click();
    click(*w, "SIT-001-001");
    EXPECT_EQ(w->editing().current_system_index, 1);
    EXPECT_EQ(w->editing().loaded_system_index, 1);
    EXPECT_TRUE(w->frm_mdi_siteedit()->isVisible());
    // A switch to another system empties the three status labels.
    const QStringList labels = {"lbl_sys", "lbl_grp", "lbl_site"};
    for (const QString &name : labels)
        w->findChild<QLabel *>(name)->setText(QStringLiteral("County"));
    click(*w, "SYS-002");
    // The system editor then shows the new system's name in the system label.
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lbl_sys"))->text(), "New System: 2");
    for (const QString &name : {QStringLiteral("lbl_grp"), QStringLiteral("lbl_site")})
        EXPECT_EQ(w->findChild<QLabel *>(name)->text(), QString()) << name.toStdString();
    EXPECT_EQ(w->editing().loaded_system_index, 2);
    EXPECT_TRUE(w->frm_mdi_systemedit()->isVisible());
    EXPECT_FALSE(w->frm_mdi_siteedit()->isVisible());

    // The pop-up acts on that selection.
    dialogs.answers.push_back(core::Answer::Yes);
    item(*w, QStringLiteral("mnu_ppop_tree(14)"))->trigger();
    EXPECT_EQ(shown(*w), (QStringList {"New System: 1"}));
    EXPECT_EQ(w->editing().loaded_system_index, 0);
    EXPECT_FALSE(w->frm_mdi_systemedit()->isVisible());

    dialogs.answers.push_back(core::Answer::Yes);
    ASSERT_TRUE(w->close_all());
    EXPECT_EQ(w->editing().loaded_system_index, -1);
    EXPECT_TRUE(shown(*w).isEmpty());
}

TEST_F(BrowserInWindow, SortChoiceSurvivesARestart)
{
    {
        auto w = restart();
        item(*w, QStringLiteral("mnu_add1(4)"))->trigger();
        item(*w, QStringLiteral("mnu_add1(0)"))->trigger();
        item(*w, QStringLiteral("mnu_tree_sort(2)"))->trigger();
        EXPECT_TRUE(w->tree_sort_item(2)->isChecked());
        EXPECT_TRUE(w->browser_sorted());
        EXPECT_EQ(shown(*w), (QStringList {"[C] New System: 2", "[M] New System: 1"}));
        w->workspace().clear_all_changes();
        EXPECT_TRUE(w->close());
    }
    EXPECT_EQ(stored(QStringLiteral("treesort2")), QStringLiteral("True"));
    auto w = restart();
    EXPECT_TRUE(w->tree_sort_item(2)->isChecked());
    EXPECT_TRUE(w->browser_sorted());
    item(*w, QStringLiteral("mnu_add1(12)"))->trigger();
    item(*w, QStringLiteral("mnu_add1(0)"))->trigger();
    EXPECT_EQ(shown(*w), (QStringList {"[C] New System: 2", "[P] New System: 1"}));
}

TEST_F(BrowserInWindow, ArrowKeysWalkTheBrowserWhileTheEditorsFollow)
{
    auto w = restart();
    for (int i = 0; i < 3; ++i)
        w->findChild<QPushButton *>(QStringLiteral("cmd_add(0)"))->click();
    w->findChild<QToolButton *>(QStringLiteral("Command9(1)"))->click(); // all collapsed
    // The splash closes itself later; the keys are for the main window.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frm_Splash"))
            window->close();
    }
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    click(*w, "SYS-001");
    tree(*w)->setFocus();
    for (const int expected : {2, 3}) {
        // The keys go wherever the focus is, as a user's would.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, tree(*w)) << expected;
        QTest::keyClick(focus, Qt::Key_Down);
        EXPECT_EQ(w->editing().current_system_index, expected);
        EXPECT_TRUE(w->frm_mdi_systemedit()->isVisible());
    }
    EXPECT_EQ(QApplication::focusWidget(), tree(*w));
}
