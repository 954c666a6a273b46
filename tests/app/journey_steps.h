// Steps the journeys through the main window share, taken as a user takes them.
#pragma once

#include "app/main_window.h"
#include "browser/browser_view.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace journey {

// A click on a node of the browser, its branch opened first as the user would.
inline void click_node(app::MainWindow &w, const QString &key)
{
    auto *view = w.findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    ASSERT_NE(view, nullptr);
    const QModelIndex index = view->index_for(key);
    ASSERT_TRUE(index.isValid()) << key.toStdString();
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        view->expand(above);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

// The end of a journey: its unsaved changes forgotten, so the window closes without a question.
// Every toolbar button in sight has its full height and stands whole inside each widget around
// it: no caption cut.
inline void expect_whole_toolbar(const QWidget &window)
{
    for (const QToolButton *button : window.findChildren<QToolButton *>()) {
        if (!button->objectName().startsWith(QLatin1String("CandyButton1")) || !button->isVisible())
            continue;
        EXPECT_GE(button->height(), button->sizeHint().height())
            << window.width() << ' ' << button->objectName().toStdString();
        for (const QWidget *around = button->parentWidget(); around && around != &window;
             around = around->parentWidget()) {
            const QRect inside(button->mapTo(around, QPoint(0, 0)), button->size());
            EXPECT_TRUE(around->rect().contains(inside))
                << window.width() << ' ' << button->objectName().toStdString() << " in "
                << around->objectName().toStdString();
        }
    }
}

inline void end(std::unique_ptr<app::MainWindow> &w)
{
    if (w)
        w->workspace().clear_all_changes();
    w.reset();
}

} // namespace journey
