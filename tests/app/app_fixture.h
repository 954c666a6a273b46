// The set-up of the main window tests: a fresh settings store and documents folder, scripted
// dialogs, and a window started on them.
#pragma once

#include "app/main_window.h"
#include "core/settings.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"
#include "ui/wait.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

class AppTest : public ::testing::Test
{
protected:
    std::unique_ptr<app::MainWindow> start() { return std::make_unique<app::MainWindow>(); }
    // A start that is not the first: the one-time warning was seen.
    std::unique_ptr<app::MainWindow> restart()
    {
        store(QStringLiteral("showwarning1"), QStringLiteral("True"));
        return start();
    }

    // A restart as a user meets it: the splash closed, the window at the size and active for the
    // keys.
    std::unique_ptr<app::MainWindow> restart_active(QSize size)
    {
        auto w = restart();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("frm_Splash"))
                window->close();
        }
        w->resize(size);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get(), test::patience_ms));
        EXPECT_EQ(w->size(), size);
        return w;
    }

    static void store(const QString &name, const QString &value, const QString &section = {})
    {
        core::save_setting(name, value, section);
    }
    static QString stored(const QString &name, const QString &section = {})
    {
        return core::get_setting(name, QStringLiteral("<none>x"), section);
    }
    static QAction *item(const app::MainWindow &window, const QString &name)
    {
        return window.findChild<QAction *>(name);
    }
    static QString status(const app::MainWindow &window)
    {
        return window.findChild<QLabel *>(QStringLiteral("lbl_sys"))->text();
    }
    // The window of that object name that shows, as the type asked for; nullptr when none does.
    template<typename T = QWidget>
    static T *shown_window(const char *name)
    {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String(name) && window->isVisible())
                return qobject_cast<T *>(window);
        }
        return nullptr;
    }
    // The strip of the screen from the top of the main window's frame to the foot of its toolbar,
    // the menu bar in it: what a window opened from it must leave in sight.
    static QRect menus_and_toolbar(const app::MainWindow &window)
    {
        const QWidget *toolbar = window.findChild<QToolBar *>(QStringLiteral("Picture1"));
        const QRect bars(window.frameGeometry().topLeft(),
            QPoint(window.frameGeometry().right(),
                toolbar->mapToGlobal(QPoint(0, toolbar->height() - 1)).y()));
        EXPECT_TRUE(bars.contains(window.menuBar()->mapToGlobal(QPoint(0, 0))));
        return bars;
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};
