// Steps through the main window as a user takes them, for the tests that drive the window: the
// program started at a size, a click on a browser node or a grid cell, a menu item, an item of the
// browser's pop-up.
#pragma once

#include "app_fixture.h"
#include "journey_steps.h"

#include "browser/browser_view.h"
#include "editors/group_editor.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "scanner/transfer/transfer_window.h"
#include "support/waits.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

class WindowTest : public AppTest
{
protected:
    std::unique_ptr<app::MainWindow> w;

    void TearDown() override { journey::end(w); }

    // The program started again, at the size, active for the keys.
    void open_program(QSize size) { w = restart_active(size); }

    browser::BrowserView *tree() const
    {
        return w->findChild<browser::BrowserView *>(QStringLiteral("TreeView2"));
    }
    // A click on a node, its branch opened first as the user would.
    void click_node(const QString &key) { journey::click_node(*w, key); }
    // A single click on the cell of the grid's view.
    static void click_cell(grid::GridView *view, int row, const char *title)
    {
        ASSERT_NE(view, nullptr);
        const int col = view->grid()->column_of(QString::fromLatin1(title));
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    }
    // A click with Shift held, which stretches the selection to the cell.
    static void shift_click_cell(grid::GridView *view, int row, int col)
    {
        const QModelIndex index = view->model()->index(row - 1, col - 1);
        view->scrollTo(index);
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::ShiftModifier, view->visualRect(index).center());
    }
    // Each character goes where the focus is, as typing does; "\t" is Tab, "\n" Enter.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            if (c == QLatin1Char('\t'))
                QTest::keyClick(focus, Qt::Key_Tab);
            else if (c == QLatin1Char('\n'))
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::keyClick(focus, c.toLatin1());
        }
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    void menu(const char *item_name)
    {
        QAction *action = item(*w, QString::fromLatin1(item_name));
        ASSERT_NE(action, nullptr) << item_name;
        ASSERT_TRUE(action->isEnabled()) << item_name;
        action->trigger();
    }
    // The bytes written to a file of the name in the documents folder and opened by Open System;
    // its path, for opening it again.
    QString open_system_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
        return path;
    }
    // The fixture system "fire.rsf" copied into the documents folder and opened by Open System;
    // its path, for opening it again.
    QString open_fire_system()
    {
        const QString fire = env.path(QStringLiteral("fire.rsf"));
        EXPECT_TRUE(QFile::copy(test::fixture(QStringLiteral("fire.rsf")), fire));
        dialogs.file_names.push_back(fire);
        menu("mnu_system(0)");
        return fire;
    }
    // The fixture system with the text `from` replaced by `to`, as a file may hold it, written
    // into the documents folder and opened by Open System; its path, for opening it again.
    QString open_fixture_with(const char *fixture, const QByteArray &from, const QByteArray &to)
    {
        QFile source(test::fixture(QString::fromLatin1(fixture)));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray text = source.readAll();
        EXPECT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(from, to);
        return open_system_file(QString::fromLatin1(fixture), text);
    }
    // The first group of the system opened first, shown by a click on its node: the view of its
    // channel grid.
    grid::GridView *show_first_group()
    {
        click_node(model::group_key(1, 0));
        editors::GroupEditorWindow *groups = w->group_editor_window();
        return groups->view_of(groups->channel_grid(0));
    }
    // Runs an item of the browser's pop-up, as a right click and a choice would.
    void popup(const char *caption)
    {
        for (QAction *action : w->findChildren<QAction *>()) {
            if (action->objectName().startsWith(QLatin1String("mnu_ppop_tree"))
                && action->text() == QLatin1String(caption)) {
                action->trigger();
                return;
            }
        }
        FAIL() << "no pop-up item " << caption;
    }
    // Runs the transfer window of the menu item once it shows "OK": its first read or send choice
    // clicked, then its button; the window closes itself when done.
    void transfer(const char *item, bool read)
    {
        bool clicked = false;
        QTimer::singleShot(0, w.get(), [&] {
            auto *window =
                qobject_cast<scanner::TransferWindow *>(QApplication::activeModalWidget());
            if (!window)
                window = w->findChild<scanner::TransferWindow *>(QStringLiteral("com396"));
            ASSERT_NE(window, nullptr);
            if (!QTest::qWaitFor(
                    [window] { return window->status_label->text() == QLatin1String("OK"); },
                    test::patience_ms)) {
                window->reject();
                return;
            }
            QTest::mouseClick(
                read ? window->read_choices[0] : window->send_choices[0], Qt::LeftButton);
            QTest::mouseClick(read ? window->read_button : window->send_button, Qt::LeftButton);
            clicked = true;
        });
        menu(item);
        ASSERT_TRUE(clicked) << item;
    }
};
