// Windows opened from the main window stand in front of it, and a message box in front of the
// window that raised it: the band scope and the RadioReference
// windows are tool windows of the main window, and the virtual control, kept in front of every
// window, opens clear of the main window's menus and toolbar.
#include "app_fixture.h"
#include "core/dialogs.h"
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

TEST_F(AppTest, ToolWindowsStayInFrontOfTheMainWindow)
{
    auto w = restart();
    const struct
    {
        const char *command;
        const char *window;
    } openings[] = {{"mnu_scanner_misc(7)", "frm_bandscope"}, {"mnu_rrc", "FrmImportRR"},
        {"mnu_tools1(5)", "frm_rr_search"}};
    for (const auto &opening : openings) {
        ASSERT_TRUE(w->run_command(QString::fromLatin1(opening.command)));
        QWidget *window = shown_window(opening.window);
        ASSERT_NE(window, nullptr) << opening.window;
        // A window manager keeps a dialog over the window it belongs to; a plain window of the
        // program falls behind the main window as soon as that is clicked or a box closes.
        EXPECT_EQ(window->windowType(), Qt::Dialog) << opening.window;
        EXPECT_EQ(window->parentWidget(), w.get()) << opening.window;
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) << opening.window;
        window->close();
    }
}

TEST_F(AppTest, TheVirtualControlOpensClearOfTheMenusAndTheToolbar)
{
    auto w = restart();
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_scanner_misc(5)")));
    QWidget *control = shown_window("frm_lcd");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect bars = menus_and_toolbar(*w);
    EXPECT_FALSE(control->frameGeometry().intersects(bars))
        << control->frameGeometry().y() << " " << bars.bottom();
    control->close();
}

// A modal window that shows and at once meets a refusal (the scanner standing in its menu) may not
// be the active window yet: a window manager activates it later, or not at all. The box belongs
// to it all the same, so that every window manager stacks the box above it rather than behind.
TEST_F(AppTest, AMessageStandsOverTheModalWindowThatIsOpen)
{
    auto w = restart_active(QSize(800, 600));
    core::set_dialogs(&ui::qt_dialogs());
    struct Back
    {
        core::Dialogs *scripted;
        ~Back() { core::set_dialogs(scripted); }
    } back {&dialogs};
    for (const Qt::WindowModality modality : {Qt::ApplicationModal, Qt::WindowModal}) {
        SCOPED_TRACE(int(modality));
        QDialog send_data(w.get());
        send_data.setWindowTitle(QStringLiteral("Send Data"));
        send_data.setWindowModality(modality);
        send_data.show();
        ASSERT_EQ(QApplication::activeWindow(), w.get());
        const QWindow *owner = nullptr;
        test::when_modal<QMessageBox>([&](QMessageBox *box) {
            owner = box->windowHandle()->transientParent();
            box->accept();
        });
        core::dialogs().message(QStringLiteral("The scanner refused \"PRG\" (PRG,NG)."));
        EXPECT_EQ(owner, send_data.windowHandle());
        send_data.close();
    }
}
