#include "ui/column_tool_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window of the given width with one toolbar of either kind at its top, holding a caption and a
// strip wider than a narrow window.
std::unique_ptr<QMainWindow> window_with(QToolBar *bar, int width)
{
    auto window = std::make_unique<QMainWindow>();
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->addWidget(new QLabel(QStringLiteral("Caption")));
    auto *strip = new QLabel(QStringLiteral("A strip of buttons"));
    strip->setMinimumWidth(300);
    bar->addWidget(strip);
    window->addToolBar(Qt::TopToolBarArea, bar);
    window->setCentralWidget(new QLabel(QStringLiteral("Work area")));
    window->resize(width, 200);
    window->show();
    return window;
}

} // namespace

// The bar drawn from one column shows the very pixels the style draws across it, at any width,
// the narrow one folding part of it away included.
TEST(ColumnToolBar, ShowsWhatTheStyleDrawsAcrossTheBar)
{
    for (int width : {640, 1000, 200}) {
        SCOPED_TRACE(width);
        auto column = window_with(new ui::ColumnToolBar, width);
        auto across = window_with(new QToolBar, width);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(column.get()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(across.get()));
        const QImage drawn = column->grab().toImage();
        EXPECT_FALSE(drawn.isNull());
        EXPECT_EQ(drawn, across->grab().toImage());
    }
}
