// The main window on a screen of 1280 x 800 whose windows have frames: a placement stored while
// the window stood lower opens with the whole frame, the status bar included, on the screen.
#include "app/app_fixture.h"
#include "support/waits.h"

#include <QScreen>
#include <QStatusBar>

TEST_F(AppTest, TheMainWindowOpensWithItsFrameWithinTheScreen)
{
    // The client as tall as the screen less a frame, the frame 30 px down: without the frame it
    // would fit.
    store(QStringLiteral("wleft"), QStringLiteral("105"));
    store(QStringLiteral("wtop"), QStringLiteral("450"));
    store(QStringLiteral("wwidth"), QString::number(1271 * 15));
    store(QStringLiteral("wheight"), QString::number(768 * 15));
    store(QStringLiteral("wstate"), QStringLiteral("0"));
    auto w = restart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get(), test::patience_ms));
    const QRect available = w->screen()->availableGeometry();
    ASSERT_GT(w->frameGeometry().height(), w->height()) << "the platform gives no frame";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return available.contains(w->frameGeometry()); }, test::patience_ms))
        << "frame at " << w->frameGeometry().y() << " to " << w->frameGeometry().bottom()
        << " on a screen to " << available.bottom();
    EXPECT_EQ(w->size(), QSize(1271, 768));
    const QStatusBar *status_bar = w->statusBar();
    ASSERT_NE(status_bar, nullptr);
    EXPECT_TRUE(
        available.contains(QRect(status_bar->mapToGlobal(QPoint(0, 0)), status_bar->size())));
}
