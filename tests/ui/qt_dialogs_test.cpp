// The message boxes of the program's dialogs service: over the window that raised them, and in
// front of a window that stays in front of all others.
#include "ui/qt_dialogs.h"
#include "ui/wait.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ShownBox
{
    QWidget *parent = nullptr;
    bool in_front = false;
};

// Shows a box through the service and notes where it stood before closing it.
ShownBox show_box()
{
    ShownBox shown;
    QTimer::singleShot(0, [&shown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown.parent = box->parentWidget();
        shown.in_front = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        box->accept();
    });
    ui::qt_dialogs().message(QStringLiteral("Error#: 8005"));
    return shown;
}

class QtMessageBoxes : public ::testing::Test
{
protected:
    QtMessageBoxes() { ui::set_dialog_parent(&main_window); }
    ~QtMessageBoxes() override { ui::set_dialog_parent(nullptr); }

    static void activate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget main_window;
    QWidget tool_window {&main_window, Qt::Tool};
};

TEST_F(QtMessageBoxes, StandOverTheWindowThatRaisedThem)
{
    main_window.show();
    activate(tool_window);
    EXPECT_EQ(show_box().parent, &tool_window);

    activate(main_window);
    EXPECT_EQ(show_box().parent, &main_window);
}

TEST_F(QtMessageBoxes, StandInFrontOfAWindowKeptInFrontOfTheOthers)
{
    main_window.show();
    activate(tool_window);
    EXPECT_FALSE(show_box().in_front);

    QWidget virtual_control(&main_window, Qt::Window);
    ui::set_topmost(&virtual_control, true);
    virtual_control.show();
    activate(tool_window);
    const ShownBox shown = show_box();
    EXPECT_EQ(shown.parent, &tool_window);
    EXPECT_TRUE(shown.in_front);
}

} // namespace
