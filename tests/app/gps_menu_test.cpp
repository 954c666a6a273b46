/*
 * Opens the GPS windows by their menu commands and checks what they hand back to the main window.
 * The defaults editor writes its values to the main window and the workspace when it is accepted.
 * The location search exists once, either modeless under the main window or modal under the
 * editor, and its search text moves along with it. The last test goes through the tab widgets of
 * several windows and requires hidden tabs to be disabled.
 */
#include "app_fixture.h"
#include "gps/gps_editor_window.h"
#include "gps/gps_lookup_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

TEST_F(AppTest, GpsDefaultsChangeWhatNewRecordsTake)
{
    auto w = restart();
    ASSERT_TRUE(item(*w, QStringLiteral("mnu_setup1(14)"))->isEnabled());
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_setup1(14)")));
    auto *editor = w->findChild<gps::GpsEditorWindow *>(QStringLiteral("frm_gps"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isModal());
    EXPECT_FALSE(editor->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->isTabVisible(0));
    editor->findChild<QLineEdit *>(QStringLiteral("Text3(1)"))->setText(QStringLiteral("45.5"));
    editor->findChild<QCheckBox *>(QStringLiteral("Check2(0)"))->setChecked(false);
    editor->ok();
    // Decimal degrees are stored as degrees and minutes: 45.5 is 45 degrees and 0.5 x 60 = 30
    // minutes, hence 45300000N.
    EXPECT_EQ(w->gps_defaults().latitude, "45300000N");
    EXPECT_EQ(w->workspace().gps_settings_text, "45300000N,000000000W,10,0");
    // The defaults are settings for new records, so changing them must not mark the system data as
    // changed.
    EXPECT_FALSE(w->workspace().data_changed());
}

TEST_F(AppTest, GpsLocationSearchIsOneWindowThatTurnsModalForTheEditor)
{
    auto w = restart();
    ASSERT_TRUE(item(*w, QStringLiteral("mnu_tools1(4)"))->isEnabled());
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_tools1(4)")));
    // The second run has to bring back the window of the first, as the count below shows.
    EXPECT_TRUE(w->run_command(QStringLiteral("mnu_tools1(4)")));
    gps::GpsLookupWindow *modeless = w->gps_lookup_window();
    ASSERT_NE(modeless, nullptr);
    EXPECT_EQ(w->findChildren<gps::GpsLookupWindow *>().size(), 1);
    EXPECT_TRUE(modeless->isVisible());
    EXPECT_FALSE(modeless->isModal());
    modeless->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Alcatraz"));
    // A position found there reaches the main window's GPS clipboard.
    modeless->findChild<QLineEdit *>(QStringLiteral("Text7s"))->setText(QStringLiteral("37.8267"));
    // Setting the text is enough to update the clipboard; no button is pressed in between.
    EXPECT_EQ(w->gps_clipboard().latitude, "37.8267");

    w->run_command(QStringLiteral("mnu_setup1(14)"));
    auto *editor = w->findChild<gps::GpsEditorWindow *>(QStringLiteral("frm_gps"));
    ASSERT_NE(editor, nullptr);
    editor->findChild<QPushButton *>(QStringLiteral("Command14"))->click();
    // Opening the search from the editor ends the modeless one, so the main window's pointer must
    // be null by now and not left dangling.
    EXPECT_EQ(w->gps_lookup_window(), nullptr);
    const auto lookups = editor->findChildren<gps::GpsLookupWindow *>();
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_TRUE(lookups[0]->isModal());
    EXPECT_EQ(lookups[0]->findChild<QLineEdit *>(QStringLiteral("Text2"))->text(), "Alcatraz");
    // The search is a child of the editor, so it is closed before its parent.
    lookups[0]->close();
    editor->cancel();
}

// A tab a window takes away is disabled as well: the tab bar's arrow keys, wheel and Ctrl+Tab
// step to any enabled tab, hidden or not. Every window with such tabs, as the menus open it.
TEST_F(AppTest, NoHiddenTabIsReachedByTheKeys)
{
    auto w = restart();
    for (const char *command :
        {"mnu_setup1(14)", "mnu_rrc", "mnu_scanner_misc(5)", "mnu_scanner_misc(7)"}) {
        SCOPED_TRACE(command);
        ASSERT_TRUE(w->run_command(QString::fromLatin1(command)));
        int hidden = 0;
        for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    continue;
                ++hidden;
                EXPECT_FALSE(tabs->isTabEnabled(i)) << tabs->objectName().toStdString() << " " << i;
            }
        }
        // With no hidden tab found, the loop above would have checked nothing.
        EXPECT_GT(hidden, 0);
    }
    // From the first tab shown, Right goes to the next one shown.
    auto *editor = w->findChild<gps::GpsEditorWindow *>(QStringLiteral("frm_gps"));
    ASSERT_NE(editor, nullptr);
    auto *tabs = editor->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    // Tab 0 is hidden in this window, so the first visible index has to be looked for.
    int first = 0;
    while (first < tabs->count() && !tabs->isTabVisible(first))
        ++first;
    tabs->setCurrentIndex(first);
    // To the left of the first visible tab there are only hidden ones. The key would land on one
    // of them if it were still enabled.
    QTest::keyClick(tabs->tabBar(), Qt::Key_Left);
    EXPECT_TRUE(tabs->isTabVisible(tabs->currentIndex()));
    editor->cancel();
}
