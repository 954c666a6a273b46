// The RadioReference import window on a screen of 1024 x 768, where no window manager may frame it:
// it opens below the main window's menus and toolbar, and Escape closes it.
#include "app/app_fixture.h"
#include "support/waits.h"

#include <QLineEdit>
#include <QPointer>
#include <QScreen>

TEST_F(AppTest, TheImportWindowOpensBelowTheMenusAndClosesOnEscape)
{
    auto w = restart();
    if (QWidget *splash = shown_window("frm_Splash"))
        splash->close();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_rrc")));
    QPointer<QWidget> window = shown_window("FrmImportRR");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, test::patience_ms));

    const QRect bars = menus_and_toolbar(*w);
    EXPECT_FALSE(window->frameGeometry().intersects(bars))
        << "the window's frame starts at " << window->frameGeometry().y()
        << ", the toolbar ends at " << bars.bottom();
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));

    // Escape in the box the user types in first.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, test::patience_ms));
    auto *user = window->findChild<QLineEdit *>(QStringLiteral("UNameTxt"));
    user->setFocus();
    QTest::keyClick(user, Qt::Key_Escape);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window || !window->isVisible(); }, test::patience_ms));
}
