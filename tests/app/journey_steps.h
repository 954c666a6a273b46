// Steps the journeys through the main window share, taken as a user takes them.
#pragma once

#include "app/main_window.h"
#include "browser/browser_view.h"
#include "scanner/transfer/transfer_window.h"
#include "support/waits.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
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

// Scanner > Download from Scanner, once the scanner answered: "Read All Systems", "Read from
// Scanner"; returns once the window closed itself.
inline void read_all_systems(app::MainWindow &w)
{
    bool read = false;
    QTimer::singleShot(0, &w, [&] {
        auto *window = qobject_cast<scanner::TransferWindow *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->status_label->text() == QLatin1String("OK"); },
                test::patience_ms));
        QTest::mouseClick(window->read_choices[0], Qt::LeftButton);
        QTest::mouseClick(window->read_button, Qt::LeftButton);
        read = true;
    });
    ASSERT_TRUE(w.run_command(QStringLiteral("mnu_scan_down")));
    ASSERT_TRUE(read);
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
