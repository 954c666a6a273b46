// The RadioReference import window on a screen of 1280 x 800: it opens large enough to show its
// upper pane whole (the login, the choice and the "Trunking Information" panel with its band
// plan) without a scroll bar, and still below the main window's menus and toolbar.
#include "app/app_fixture.h"
#include "support/waits.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

TEST_F(AppTest, TheScreenIsTheOneTheWindowIsMeasuredOn)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
}

TEST_F(AppTest, TheImportWindowShowsItsUpperPaneWholeBelowTheMenus)
{
    auto w = restart();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_rrc")));
    QWidget *window = shown_window("FrmImportRR");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, test::patience_ms));
    QCoreApplication::processEvents(); // the layout's own turn

    const auto *upper = window->findChild<QScrollArea *>(QStringLiteral("Picture1"));
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(upper->verticalScrollBar()->isVisible());
    EXPECT_FALSE(upper->horizontalScrollBar()->isVisible());
    const QWidget *panel = window->findChild<QWidget *>(QStringLiteral("Frame1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const QRect in_view(panel->mapTo(upper->viewport(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(upper->viewport()->rect().contains(in_view))
        << "the panel stands at " << in_view.y() << " to " << in_view.bottom() << " of a pane "
        << upper->viewport()->height() << " high";

    // The band plan shows its three columns whole, a base frequency of six decimals included.
    auto *plan = window->findChild<QTreeWidget *>(QStringLiteral("LV1"));
    ASSERT_NE(plan, nullptr);
    for (int i = 0; i < 3; ++i)
        new QTreeWidgetItem(
            plan, {QStringLiteral("851.006250"), QStringLiteral("380"), QStringLiteral("6.25")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(plan->horizontalScrollBar()->isVisible());
    const QStringList widest = {
        QStringLiteral("851.006250"), QStringLiteral("OffSet"), QStringLiteral("Step")};
    for (int column = 0; column < 3; ++column)
        EXPECT_GT(plan->columnWidth(column), plan->fontMetrics().horizontalAdvance(widest[column]))
            << column;

    EXPECT_FALSE(window->frameGeometry().intersects(menus_and_toolbar(*w)));
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // A picture for a person to look at, with ZOR_SCREENSHOT_DIR set.
    if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR"); !folder.isEmpty())
        window->grab().save(folder + QStringLiteral("/rr_import_1280.png"));
    window->close();
}
