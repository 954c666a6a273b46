// Journeys through the configuration editor and the lockout list editor as a user goes, from the
// main window's menu at 1024x768: files made elsewhere opened, what the windows say about them,
// the result saved, the program started again and the saved file opened once more; and the
// configuration sent to a scanner on a pseudo-terminal.
#include "window_steps.h"

#include "scanner/config/config_transfer.h"
#include "scanner/config/config_window.h"
#include "scanner/tables/lockout_list_window.h"
#include "support/fake_scanner.h"
#include "support/fake_scanner_settings.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class ConfigAndLockoutJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    template<typename T = QWidget>
    static T *child(QWidget *window, const char *name)
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(QWidget *window, const char *button)
    {
        auto *found = child<QPushButton>(window, button);
        ASSERT_NE(found, nullptr);
        ASSERT_TRUE(found->isVisible()) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
    static void click_tab(QWidget *window, const char *text)
    {
        QTabBar *bar = child<QTabWidget>(window, "SmartTab1")->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            if (bar->tabText(i) == QLatin1String(text)) {
                bar->setCurrentIndex(i);
                return;
            }
        }
        FAIL() << "no tab " << text;
    }
    QString file(const char *name, const QByteArray &bytes)
    {
        QFile out(env.path(QLatin1String(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    void picture(QWidget *window, const char *name)
    {
        if (const QString folder = qEnvironmentVariable("ZOR_SCREENSHOT_DIR"); !folder.isEmpty())
            window->grab().save(QDir(folder).filePath(QLatin1String(name)));
    }
    scanner::config::ConfigWindow *config_editor()
    {
        return w->findChild<scanner::config::ConfigWindow *>(QStringLiteral("frm_config"));
    }
    // The program started with the scanner on its port, and the configuration editor opened from
    // the menu; the scanner's gaps shortened, for the journey waits for its answers, not the
    // clock.
    scanner::config::ConfigWindow *config_editor_on(test::FakeScanner &fake)
    {
        start_program();
        w->port_settings().port_path = fake.device();
        menu("mnu_cfedit(1)");
        scanner::config::ConfigWindow *editor = config_editor();
        if (editor)
            editor->transfer().set_pacer([](int) { return 0; });
        return editor;
    }
};

// A configuration file whose lines end with CR alone opens with every setting; the BearTracker
// page shows what it holds without taking input; Save writes it with CR LF, and after a restart
// the saved file opens to the same settings.
TEST_F(ConfigAndLockoutJourney, ConfigurationFileWithCrLineEndsOpensSavesAndReopens)
{
    start_program();
    const QString made_elsewhere = file("made_elsewhere.cgf",
        "[test]\rSAM10=Home\rSAM11=006001\rCCMOD=1\rCSTAG3=Rail yard\rCSNTAG3=12\r"
        "GPSTIZ=30\rBTMAX=12\rBTBTO=1\rCSNTAG1=NONE\rSSTAG0=NONE\r");
    menu("mnu_cfedit(1)");
    auto *editor = config_editor();
    ASSERT_NE(editor, nullptr);
    dialogs.file_names = {made_elsewhere};
    click(editor, "Command2");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    click_tab(editor, "Weather/Fips");
    EXPECT_EQ(child<QLineEdit>(editor, "samel1(0)")->text(), QLatin1String("Home"));
    EXPECT_EQ(child<QLineEdit>(editor, "samel1(1)")->text(), QLatin1String("006001"));
    click_tab(editor, "Custom Search");
    EXPECT_EQ(child<QLineEdit>(editor, "Text3(3)")->text(), QLatin1String("Rail yard"));
    EXPECT_EQ(child<QLineEdit>(editor, "cstag(3)")->text(), QLatin1String("12"));
    EXPECT_EQ(child<QLineEdit>(editor, "cstag(1)")->text(), QLatin1String("NONE"));
    picture(editor, "journey_config_custom_search.png");
    click_tab(editor, "Service Search");
    EXPECT_EQ(child<QLineEdit>(editor, "sstag(0)")->text(), QLatin1String("NONE"));
    picture(editor, "journey_config_service_search.png");
    click_tab(editor, "BearTracker (BC15X)");
    EXPECT_EQ(child<QLineEdit>(editor, "Text5(0)")->text(), QLatin1String("12"));
    EXPECT_TRUE(child<QCheckBox>(editor, "Check17(3)")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(editor, "Check17(3)")->isEnabled());
    EXPECT_TRUE(child<QLabel>(editor, "bear_tracker_note")->isVisible());
    picture(editor, "journey_config_bear_tracker.png");

    // An edit of its own, then Save.
    click_tab(editor, "Close Call");
    auto *mode = child<QComboBox>(editor, "ccmode");
    ASSERT_EQ(mode->currentText(), QLatin1String("CC Priority"));
    QTest::keyClick(mode, Qt::Key_Down);
    ASSERT_EQ(mode->currentText(), QLatin1String("CC Do Not Disturb"));
    const QString saved = env.path(QStringLiteral("saved.cgf"));
    dialogs.file_names = {saved};
    click(editor, "Command9");
    click(editor, "Command6");
    EXPECT_FALSE(editor->isVisible());
    QFile written(saved);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 691);
    EXPECT_TRUE(bytes.contains("\r\nSAM10=Home\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nCCMOD=2\r\n"));

    // The program started again: the saved file opens to what was saved.
    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    menu("mnu_cfedit(1)");
    editor = config_editor();
    ASSERT_NE(editor, nullptr);
    dialogs.file_names = {saved};
    click(editor, "Command2");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    EXPECT_EQ(
        child<QComboBox>(editor, "ccmode")->currentText(), QLatin1String("CC Do Not Disturb"));
    EXPECT_EQ(child<QComboBox>(editor, "Combo21")->currentText(), QLatin1String("01.0"));
    EXPECT_EQ(child<QLineEdit>(editor, "Text3(3)")->text(), QLatin1String("Rail yard"));
    click(editor, "Command6");
}

// Send To Scanner against a scanner on a pseudo-terminal: a custom search start the scanner cannot
// take is refused before anything is sent, naming the box and its value, and the box keeps its
// text; a scanner standing in a menu refuses program mode, and the window says so naming "PRG";
// out of the menu, the corrected range goes out.
TEST_F(ConfigAndLockoutJourney, ConfigurationSendRefusesWhatItCannotSendAndAScannerInAMenu)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeScannerSettings memory(fake);
    auto *editor = config_editor_on(fake);
    ASSERT_NE(editor, nullptr);
    const auto run = [&](const char *button) {
        dialogs.clear();
        fake.clear_log();
        click(editor, button);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !editor->transfer().running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
    };

    click_tab(editor, "Custom Search");
    auto *start = child<QLineEdit>(editor, "Text1(2)");
    auto *end = child<QLineEdit>(editor, "Text2(2)");
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::keyClicks(start, QStringLiteral("99999"));
    QTest::mouseClick(end, Qt::LeftButton);
    QTest::keyClicks(end, QStringLiteral("162"));
    click_tab(editor, "General Settings");
    run("Command3");
    EXPECT_TRUE(fake.lines().isEmpty()) << qPrintable(fake.lines().join(QLatin1Char(' ')));
    EXPECT_EQ(dialogs.messages(),
        QStringList {"Send To Scanner sent nothing: Custom Search, search 2, \"Start:\" holds "
                     "\"99999\", which is no frequency the scanner takes (25 to 1300 MHz). "
                     "Correct it and send again."});
    EXPECT_EQ(start->text(), QStringLiteral("99999"));
    EXPECT_EQ(end->text(), QStringLiteral("162"));
    // The window shows the box, its text chosen for the correction.
    EXPECT_EQ(child<QTabWidget>(editor, "SmartTab1")
                  ->tabText(child<QTabWidget>(editor, "SmartTab1")->currentIndex()),
        QStringLiteral("Custom Search"));
    EXPECT_EQ(editor->focusWidget(), start);
    EXPECT_EQ(start->selectedText(), QStringLiteral("99999"));
    picture(editor, "journey_config_send_refused.png");

    // Corrected; the scanner now stands in a menu.
    QTest::keyClicks(start, QStringLiteral("161"));
    ASSERT_EQ(start->text(), QStringLiteral("161"));
    fake.in_menu = true;
    run("Command3");
    EXPECT_EQ(fake.lines(), QStringList({"KEY,H,P", "PRG", "PRG"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(
        dialogs.last_message().startsWith(QLatin1String("The scanner refused \"PRG\" (PRG,NG).")))
        << qPrintable(dialogs.last_message());
    EXPECT_TRUE(dialogs.last_message().endsWith(
        QLatin1String("Send To Scanner stopped; nothing was sent.")))
        << qPrintable(dialogs.last_message());
    run("Command7");
    EXPECT_EQ(fake.lines(), QStringList({"KEY,H,P", "PRG", "PRG"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().endsWith(
        QLatin1String("Read From Scanner stopped; no setting was changed.")))
        << qPrintable(dialogs.last_message());
    // The send tidied the boxes before it met the scanner; the read changed nothing.
    EXPECT_EQ(start->text(), QStringLiteral("161.0000"));

    // Out of the menu, the send goes through with the range as the boxes hold it.
    fake.in_menu = false;
    run("Command3");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    const QStringList range = fake.lines().filter(QRegularExpression(QStringLiteral("^CSP,2,")));
    ASSERT_EQ(range.size(), 1);
    EXPECT_TRUE(range.front().startsWith(QLatin1String("CSP,2,,01610000,01620000,")))
        << qPrintable(range.front());
    EXPECT_TRUE(child<QLabel>(editor, "transfer_step")->text().startsWith(QLatin1String("Sent ")));
    click(editor, "Command6");
}

// A custom search's end of 9999 MHz, beyond what the scanner searches: Send To Scanner names it
// and sends the scanner nothing. Corrected, the limits go out as the boxes give them, and the
// scanner holds them.
TEST_F(ConfigAndLockoutJourney, ConfigurationSendRefusesACustomSearchLimitBeyondTheScanner)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeScannerSettings memory(fake);
    auto *editor = config_editor_on(fake);
    ASSERT_NE(editor, nullptr);
    const auto send = [&] {
        dialogs.clear();
        fake.clear_log();
        click(editor, "Command3");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !editor->transfer().running(); }, test::patience_ms));
        ASSERT_TRUE(fake.catch_up());
    };
    const auto type_limit = [&](const char *name, const char *text) {
        auto *limit = child<QLineEdit>(editor, name);
        QTest::mouseClick(limit, Qt::LeftButton);
        limit->selectAll();
        QTest::keyClicks(limit, QLatin1String(text));
    };

    click_tab(editor, "Custom Search");
    type_limit("Text3(2)", "Custom 2");
    type_limit("Text1(2)", "28");
    type_limit("Text2(2)", "9999");
    send();
    EXPECT_TRUE(fake.lines().isEmpty()) << qPrintable(fake.lines().join(QLatin1Char(' ')));
    EXPECT_EQ(dialogs.messages(),
        QStringList {"Send To Scanner sent nothing: Custom Search, search 2, \"End:\" holds "
                     "\"9999\", which is no frequency the scanner takes (25 to 1300 MHz). "
                     "Correct it and send again."});
    EXPECT_EQ(editor->focusWidget(), child<QLineEdit>(editor, "Text2(2)"));
    EXPECT_EQ(memory.memory.value(QStringLiteral("CSP,2")).value(2), QStringLiteral("01620000"));

    // The limits of the examples, and the scanner's own edges, go out unchanged.
    type_limit("Text1(2)", "25");
    type_limit("Text2(2)", "26");
    type_limit("Text1(3)", "162.55");
    type_limit("Text2(3)", "1300");
    send();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    const QStringList csp = fake.lines().filter(QRegularExpression(QStringLiteral("^CSP,[23],")));
    ASSERT_EQ(csp.size(), 2);
    EXPECT_TRUE(csp[0].startsWith(QLatin1String("CSP,2,Custom 2,00250000,00260000,")))
        << qPrintable(csp[0]);
    EXPECT_TRUE(csp[1].startsWith(QLatin1String("CSP,3,,01625500,13000000,")))
        << qPrintable(csp[1]);
    EXPECT_EQ(memory.memory.value(QStringLiteral("CSP,2")).mid(0, 3),
        QStringList({"Custom 2", "00250000", "00260000"}));
    EXPECT_EQ(memory.memory.value(QStringLiteral("CSP,3")).mid(1, 2),
        QStringList({"01625500", "13000000"}));
    click(editor, "Command6");
}

// A lockout list from elsewhere: a file in another encoding leaves the list and says so; CR line
// ends and an unknown tick text read, and the tick is counted; a save into a folder says why it
// failed; the list saved opens the same after a restart.
TEST_F(ConfigAndLockoutJourney, LockoutListFilesFromElsewhereKeepTheListAndSayWhat)
{
    start_program();
    menu("mnu_scanner_misc(8)");
    auto *lockouts = w->findChild<QDialog *>(QStringLiteral("frm_lo_editor"));
    ASSERT_NE(lockouts, nullptr);
    auto *frequency = child<QLineEdit>(lockouts, "Text1");
    QTest::mouseClick(frequency, Qt::LeftButton);
    QTest::keyClicks(frequency, QStringLiteral("406.125"));
    QTest::keyClick(frequency, Qt::Key_Return);
    auto *list = child<QTreeWidget>(lockouts, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 1);

    QByteArray utf16("\xff\xfe");
    for (const char c : QByteArray("True,01545000\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    dialogs.file_names = {file("unicode.lls", utf16)};
    click(lockouts, "Command8(0)");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("holds no lockout list")));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QLatin1String("0406.1250"));

    dialogs.clear();
    dialogs.file_names = {file("mac.lls", "TRUE,01545000\rTrue,08510125\rFalse,04620000\r")};
    click(lockouts, "Command8(0)");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(QLatin1String("1 row(s) of ")));
    picture(lockouts, "journey_lockout_list.png");

    // The user ticks the first row by hand, saves into a folder by mistake, then into a file.
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    dialogs.clear();
    const QString folder = env.path(QStringLiteral("lists.lls"));
    ASSERT_TRUE(QDir().mkpath(folder));
    dialogs.file_names = {folder};
    click(lockouts, "Command8(1)");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("(it is a folder)")))
        << qPrintable(dialogs.last_message());
    const QString saved = env.path(QStringLiteral("saved.lls"));
    dialogs.file_names = {saved};
    click(lockouts, "Command8(1)");
    EXPECT_EQ(dialogs.messages().size(), 1);
    lockouts->close();

    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    menu("mnu_scanner_misc(8)");
    lockouts = w->findChild<QDialog *>(QStringLiteral("frm_lo_editor"));
    ASSERT_NE(lockouts, nullptr);
    dialogs.clear();
    dialogs.file_names = {saved};
    click(lockouts, "Command8(0)");
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
    list = child<QTreeWidget>(lockouts, "ListView1");
    ASSERT_EQ(list->topLevelItemCount(), 3);
    const char *shown[][2] = {{"0154.5000", "1"}, {"0851.0125", "1"}, {"0462.0000", "0"}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(list->topLevelItem(row)->text(1), QLatin1String(shown[row][0])) << row;
        EXPECT_EQ(list->topLevelItem(row)->checkState(0) == Qt::Checked, shown[row][1][0] == '1')
            << row;
    }
    lockouts->close();
}

} // namespace
