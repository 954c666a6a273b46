// The program's dialogs service with the real Qt boxes: over the window that raised them, in
// front of a window that stays in front of all others, and owned by no window that can go while
// they wait for their answer.
#include "support/waits.h"
#include "ui/qt_dialogs.h"
#include "ui/splash.h"
#include "ui/wait.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

struct ShownBox
{
    QWidget *owner = nullptr;
    QWindow *stands_over = nullptr;
    QPoint centre;
    bool in_front = false;
};

// Shows a box through the service and notes where it stood before closing it.
ShownBox show_box()
{
    ShownBox shown;
    test::when_modal<QMessageBox>([&shown](QMessageBox *box) {
        shown.owner = box->parentWidget();
        shown.stands_over = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        shown.centre = box->frameGeometry().center();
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, test::patience_ms));
    }

    QWidget main_window;
    QWidget tool_window {&main_window, Qt::Tool};
};

TEST_F(QtMessageBoxes, StandOverTheWindowThatRaisedThemOwnedByTheMainWindow)
{
    main_window.setGeometry(40, 40, 700, 500);
    main_window.show();
    tool_window.setGeometry(500, 300, 300, 200);
    activate(tool_window);
    ShownBox shown = show_box();
    EXPECT_EQ(shown.owner, &main_window);
    EXPECT_EQ(shown.stands_over, tool_window.windowHandle());
    EXPECT_LE((shown.centre - tool_window.frameGeometry().center()).manhattanLength(), 4);

    activate(main_window);
    shown = show_box();
    EXPECT_EQ(shown.owner, &main_window);
    EXPECT_EQ(shown.stands_over, main_window.windowHandle());
}

// The splash passes: a box raised while it is the active window stands over the main window.
TEST_F(QtMessageBoxes, NeverStandOverTheSplash)
{
    main_window.show();
    QPointer<ui::SplashWindow> splash = new ui::SplashWindow(&main_window);
    splash->show();
    splash->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(splash, test::patience_ms));
    const ShownBox shown = show_box();
    EXPECT_EQ(shown.owner, &main_window);
    EXPECT_EQ(shown.stands_over, main_window.windowHandle());
    delete splash;
}

// A window that deletes itself when it closes goes while its box is up (as the splash does after
// its time): the box stays, and the user's answer still comes back.
TEST_F(QtMessageBoxes, OutliveTheWindowThatRaisedThemAndGiveTheAnswer)
{
    main_window.show();
    QPointer<QWidget> raising = new QWidget(&main_window, Qt::Window);
    raising->setAttribute(Qt::WA_DeleteOnClose);
    activate(*raising);

    QPointer<QMessageBox> shown_box;
    test::when_modal<QMessageBox>([&](QMessageBox *box) {
        shown_box = box;
        raising->close();
        // The window is gone once its deferred delete has run; the box is still up.
        ASSERT_TRUE(QTest::qWaitFor([&] { return raising.isNull(); }, test::patience_ms));
        ASSERT_EQ(QApplication::activeModalWidget(), box);
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    const core::Answer answer = ui::qt_dialogs().message(
        QStringLiteral("Changes are not saved yet."), core::Buttons::YesNoCancel);
    EXPECT_TRUE(raising.isNull());
    EXPECT_EQ(answer, core::Answer::No);
    EXPECT_TRUE(shown_box.isNull());
}

// An input box and a file dialog raised from such a window outlive it too; the typed answer comes
// back.
TEST_F(QtMessageBoxes, InputsAndFileDialogsOutliveTheWindowThatRaisedThem)
{
    main_window.show();
    QPointer<QWidget> raising = new QWidget(&main_window, Qt::Window);
    raising->setAttribute(Qt::WA_DeleteOnClose);
    activate(*raising);
    test::when_modal<QInputDialog>([&](QInputDialog *dialog) {
        EXPECT_EQ(dialog->parentWidget(), &main_window);
        raising->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return raising.isNull(); }, test::patience_ms));
        auto *line = dialog->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("RESET"));
        QTest::keyClick(line, Qt::Key_Return);
    });
    EXPECT_EQ(
        ui::qt_dialogs().input(QStringLiteral("Type RESET")), std::optional<QString>("RESET"));
    EXPECT_TRUE(raising.isNull());

    raising = new QWidget(&main_window, Qt::Window);
    raising->setAttribute(Qt::WA_DeleteOnClose);
    activate(*raising);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    test::when_modal<QFileDialog>([&](QFileDialog *dialog) {
        EXPECT_EQ(dialog->parentWidget(), &main_window);
        raising->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return raising.isNull(); }, test::patience_ms));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("police"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const QString chosen = ui::qt_dialogs().save_file_name(QStringLiteral("Save System"),
        folder.path(), QStringLiteral("System files (*.rsf)"), QString(), QStringLiteral("rsf"));
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("police.rsf")));
    EXPECT_TRUE(raising.isNull());
}

// A test's step that leaves the box up (an assertion failed in it, a wait came to nothing) fails
// the test and closes the box: the code that raised it goes on, and the test ends rather than
// waits for an answer that never comes.
TEST_F(QtMessageBoxes, AStepThatLeavesTheBoxUpFailsInsteadOfHanging)
{
    main_window.show();
    core::Answer answer = core::Answer::Yes;
    EXPECT_NONFATAL_FAILURE(
        {
            test::when_modal<QMessageBox>([](QMessageBox *) {});
            answer = ui::qt_dialogs().message(
                QStringLiteral("Changes are not saved yet."), core::Buttons::YesNoCancel);
        },
        "left open");
    EXPECT_NE(answer, core::Answer::Yes);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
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
    EXPECT_EQ(shown.stands_over, tool_window.windowHandle());
    EXPECT_TRUE(shown.in_front);
}

// A summary of many lines (an upload's refusals) is taller than the screen: it scrolls inside a
// box that stands whole on the screen, over a window near the screen's bottom too, with its
// button in reach of the mouse. A short text keeps Qt's own box.
TEST_F(QtMessageBoxes, ALongTextScrollsInsideABoxThatStaysOnTheScreen)
{
    QStringList lines {QStringLiteral("Sent to the scanner: 3 systems, 3 sites, 4 groups.")};
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("system \"Metro\", group \"Police\", talkgroup %1: \"TIN,%1,"
                                "Police %1,,,,,,,,,\" got TIN,ERR")
                     .arg(1000 + i);
    const QString text = lines.join(QLatin1Char('\n'));
    const QRect screen = main_window.screen()->availableGeometry();
    main_window.setGeometry(screen.left() + 20, screen.bottom() - 200, 400, 150);
    activate(main_window);
    for (const QString &shown : {text, lines.first()}) {
        bool scrolled = false;
        test::when_modal<QMessageBox>([&](QMessageBox *box) {
            const QRect available = box->screen()->availableGeometry();
            const QRect frame = box->frameGeometry();
            EXPECT_TRUE(available.contains(frame))
                << frame.y() << "+" << frame.height() << " of " << available.height();
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(available.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            EXPECT_EQ(box->text(), shown);
            if (const auto *area = box->findChild<QPlainTextEdit *>())
                scrolled = area->isVisible() && area->verticalScrollBar()->maximum() > 0;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        EXPECT_EQ(ui::qt_dialogs().message(shown, core::Buttons::Ok, core::Icon::Warning),
            core::Answer::Ok);
        EXPECT_EQ(scrolled, shown == text);
    }
}

} // namespace
