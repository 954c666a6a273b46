#include "app_fixture.h"
#include "bulk/multi_site_editor.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

// The Setup menu's bulk editors: each opens modal over the main window, and the Super Site
// Editor resets the view after it closes.
TEST_F(AppTest, SetupMenuOpensTheBulkEditors)
{
    auto w = restart();
    for (const char *name : {"mnu_setup1(16)", "mnu_setup1(18)", "mnu_setup1(19)"})
        EXPECT_TRUE(item(*w, QString::fromLatin1(name))->isEnabled()) << name;

    // No system selected: group setup refuses.
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_setup1(16)")));
    EXPECT_EQ(dialogs.messages(), QStringList {QStringLiteral("Please select a system")});

    QString title;
    bool modal = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto *window = qobject_cast<bulk::MultiSiteEditor *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        title = window->windowTitle();
        modal = window->isModal();
        window->reject();
    });
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_setup1(19)")));
    EXPECT_EQ(title, QStringLiteral("GPS Bulk Edit"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(w->editing().current_system_index, 0);
    EXPECT_FALSE(w->workspace().data_changed());
}
