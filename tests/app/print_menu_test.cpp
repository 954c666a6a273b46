/*
 * Runs export, print and quick-key commands against a window with scripted dialogs, first with no
 * group selected, then with one system record put straight into the data tree.
 */
#include "app_fixture.h"
#include "browser/browser.h"
#include "files/qk_view_window.h"
#include "model/node_keys.h"

#include <QFile>

TEST_F(AppTest, ExportPrintAndQuickKeyItemsRunTheirCommands)
{
    auto w = restart();
    for (const char *name : {"mnu_ex_csv2(0)", "mnu_ex_csv2(1)", "mnu_ex_csv(5)", "mnu_print1(0)",
             "mnu_print1(1)", "mnu_print1(2)", "mnu_qkey0(0)"})
        EXPECT_TRUE(item(*w, QString::fromLatin1(name))->isEnabled()) << name;

    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_ex_csv(5)")));
    // The whole list is compared, so a message from any earlier step would fail here too.
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Please click on a group first.")});
    w->run_command(QStringLiteral("mnu_print1(2)")); // the print dialog cancelled
    EXPECT_EQ(dialogs.count(test::DialogCall::Printer), 1);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0);

    // The viewer opens modal on the data; Ok writes the keys and the view is reset: no system
    // stays selected.
    w->workspace().tv_data.add_top(model::system_key(1),
        QStringLiteral("SIN,Conventional,Metro,None,0,0,2,0,r,r,r,r,.,0,r,r,r,r,r,0,0,0,400"));
    w->create_browser_tree(QString());
    w->browser().node_click(model::system_key(1));
    files::QuickKeyViewWindow *viewer = w->show_quick_key_view();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isModal());
    // The only system has "None" in its key field and is expected in list 10.
    EXPECT_EQ(viewer->list(10)->count(), 1);
    viewer->ok();
    // Fields count from 0: SIN, Conventional, Metro, then field 3, which goes from "None" to "."
    // on Ok.
    EXPECT_EQ(w->workspace().tv_data.node(model::system_key(1))->text().section(',', 3, 3),
        QStringLiteral("."));
    EXPECT_EQ(w->editing().current_system_index, 0);
}
