// The Options menu's Easy Fill and the two justify and case items, and the hidden trunk fill and
// rebanding entries.
#include "app_fixture.h"

#include "browser/browser_view.h"
#include "editors/group_editor.h"
#include "tools/easy_fill_window.h"
#include "tools/justify_window.h"
#include "tools/reband_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the real main window by its menu item names, then compares the workspace, the child
// windows and the browser tree with what each command should leave behind.
class FillMenus : public AppTest
{
protected:
    // Reads column 0 of the rows directly under the model's root. Deeper rows are not visited, so
    // the size of the result is the number of top-level rows.
    static QStringList shown(const app::MainWindow &w)
    {
        QStringList texts;
        const QAbstractItemModel *model =
            w.findChild<browser::BrowserView *>(QStringLiteral("TreeView2"))->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, 0).data().toString());
        return texts;
    }
};

TEST_F(FillMenus, EasyFillOpensOnTheGroupPageAndNumbersFromOne)
{
    auto w = restart();
    EXPECT_EQ(w->workspace().first_channel_number, 0);
    // Triggering the item is what moves the number from 0 to 1, before any button in the window is
    // pressed. The click on Command3 further down must leave it at 1.
    item(*w, QStringLiteral("mnu_options1(10)"))->trigger();
    auto *fill = w->findChild<tools::EasyFillWindow *>();
    ASSERT_TRUE(fill);
    EXPECT_TRUE(fill->isVisible());
    EXPECT_EQ(fill->windowModality(), Qt::WindowModal);
    EXPECT_EQ(w->workspace().first_channel_number, 1);
    fill->findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(w->workspace().first_channel_number, 1);

    QAction *trunk = item(*w, QStringLiteral("mnu_options1(11)"));
    ASSERT_TRUE(trunk);
    EXPECT_EQ(trunk->text(), QStringLiteral("Easy Fill Trunk"));
    EXPECT_FALSE(trunk->isVisible());
    EXPECT_FALSE(trunk->isEnabled());
}

TEST_F(FillMenus, JustifyAndCaseResetTheViewAfter)
{
    auto w = restart();
    model::Workspace &ws = w->workspace();
    // The name is the third comma-separated field of the SIN text. The checks below expect the
    // fields around it to come through both windows unaltered.
    ws.tv_data.add_top(
        QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional,County Fire,5,0,1"));
    ws.tv_data.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
        QStringLiteral("GIN,type,Engines,3,0"));
    w->rebuild_tables();
    w->create_browser_tree(QString());

    const struct
    {
        // The second case starts from the first one's result. "County Fire" has 11 characters and
        // gains 5 leading spaces, 16 in all; the case change then keeps those spaces and alters
        // only the letters.
        const char *item, *caption, *option, *names;
    } cases[] = {{"mnu_al_cur(2)", "Justify Alpha Tags:", "Option1(2)", "     County Fire"},
        {"mnu_al_cur1(2)", "Convert Alpha Tags:", "Option2(1)", "     COUNTY FIRE"}};
    for (const auto &c : cases) {
        // The group editor is shown again in each pass, so that finding it hidden below means the
        // command has reset the view.
        w->show_editor(core::EditorWindow::Group);
        item(*w, QLatin1String(c.item))->trigger();
        auto *window = w->findChild<tools::JustifyWindow *>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QLatin1String(c.caption));
        window->findChild<QCheckBox *>(QStringLiteral("Check2(0)"))->setChecked(true);
        window->findChild<QRadioButton *>(QLatin1String(c.option))->setChecked(true);
        window->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        // A window waiting for its deferred delete is still a child of the main window and
        // findChild would return it. Delivering the event here also keeps the second pass from
        // picking up the first pass's window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(w->findChild<tools::JustifyWindow *>());
        EXPECT_EQ(ws.tv_data.node(QStringLiteral("SYS-001"))->text(),
            QStringLiteral("SIN,Conventional,") + QLatin1String(c.names)
                + QStringLiteral(",5,0,1"));
        EXPECT_TRUE(ws.system_changed(1));
        EXPECT_FALSE(w->group_editor_frame()->isVisible());
        EXPECT_EQ(shown(*w).size(), 1);
        EXPECT_TRUE(shown(*w).constFirst().contains(QLatin1String(c.names).trimmed()))
            << shown(*w).constFirst().toStdString();
    }
}

TEST_F(FillMenus, RebandingStaysHiddenAndOpensByItsCommand)
{
    auto w = restart();
    QAction *rebanding = item(*w, QStringLiteral("mnu_rband"));
    ASSERT_TRUE(rebanding);
    EXPECT_EQ(rebanding->text(), QStringLiteral("Rebanding Calculator"));
    EXPECT_FALSE(rebanding->isVisible());
    // The command still runs by its name while its menu item is hidden.
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_rband")));
    auto *window = w->findChild<tools::RebandWindow *>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    window->close();
}

} // namespace
