/*
 * Opens the modal configuration window twice from its menu command and checks that one window
 * object serves both times, keeping a value set before it was rejected.
 */
#include "app_fixture.h"
#include "scanner/config/config_window.h"

#include <QComboBox>

TEST_F(AppTest, ConfigurationEditorOpensTheSameWindowEveryTime)
{
    auto w = restart();
    QAction *menu_item = item(*w, QStringLiteral("mnu_cfedit(1)"));
    ASSERT_NE(menu_item, nullptr);
    EXPECT_TRUE(menu_item->isEnabled());
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_cfedit(1)")));
    auto *editor = w->findChild<scanner::config::ConfigWindow *>(QStringLiteral("frm_config"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isModal());
    // Written through the values object but read back below from the combo box, so the check also
    // covers the step from value to control.
    editor->values().set_position(QStringLiteral("Combo22"), 1);
    editor->reject();
    EXPECT_FALSE(editor->isVisible());

    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_cfedit(1)")));
    EXPECT_EQ(w->findChildren<scanner::config::ConfigWindow *>().size(), 1);
    EXPECT_TRUE(editor->isVisible());
    // Rejecting the window neither rolls position 1 back nor makes the next opening reload it.
    EXPECT_EQ(qobject_cast<QComboBox *>(editor->control(QStringLiteral("Combo22")))->currentText(),
        QLatin1String("Kilometers"));
    editor->reject();
}
