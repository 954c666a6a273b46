/*
 * Drives a real ConfigWindow and checks that its widgets, its value store and its .cgf files stay
 * in step. A test acts on one side, by keys and clicks on a widget or through w.values(), and then
 * reads the other. Open and Save take their paths from dialogs.file_names, which has to be filled
 * before the command runs; the messages raised are read from dialogs afterwards. Windows are local
 * to the test bodies, so a second window starts fresh and meets the first one's state only through
 * a file or the stored settings.
 */
#include "core/settings.h"
#include "core/text_files.h"
#include "scanner/config/cgf_file.h"
#include "scanner/config/config_transfer.h"
#include "scanner/config/config_window.h"
#include "support/non_regular_files.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using scanner::config::ConfigWindow;

namespace {

// GoogleTest builds a new fixture for each test, so files, scripted answers and recorded messages
// do not carry over. A window made in a test body is destroyed before these members are.
class ConfigWindowTest : public ::testing::Test
{
protected:
    core::ProgramOptions options;
    // Null comes back both for an unknown name and for a widget of another class than T. The
    // failure is recorded without stopping the test, so a caller that uses the result at once
    // would then crash on it.
    template<typename T = QWidget>
    T *control(ConfigWindow &w, const QString &name)
    {
        T *widget = qobject_cast<T *>(w.control(name));
        EXPECT_NE(widget, nullptr) << qPrintable(name);
        return widget;
    }
    QLineEdit *box(ConfigWindow &w, const char *name)
    {
        return control<QLineEdit>(w, QLatin1String(name));
    }
    // Leaves a box as Tab would.
    static void leave(QLineEdit *box)
    {
        // The event goes straight to the box, so the window need not be shown or hold the focus.
        // sendEvent returns only after the event is handled, which lets a caller read the tidied
        // text on the next line.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // Gets text into a box without key events, so characters that typing would drop can arrive and
    // the leave rules have something to tidy. An empty text leaves the box empty, which is a case
    // of its own for those rules.
    static void paste(ConfigWindow &w, QLineEdit *box, const QString &text)
    {
        // Pasting inserts at the cursor, so old text has to go first or it would join the new.
        // This relies on the value store passing the change on to the widget.
        w.values().set_text(box->objectName(), QString());
        QApplication::clipboard()->setText(text);
        box->paste();
    }
    QString write_file(const QString &name, const QByteArray &bytes)
    {
        const QString path = env.path(name);
        QFile file(path);
        // Opened without QIODevice::Text, so "\r", "\n" and "\r\n" reach the disk as given on
        // every platform; the line end tests depend on that. An existing file of the same name is
        // emptied first.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
};

} // namespace

// Types into boxes one key at a time and expects the widget and the value store to end with the
// same text. For holt(1), "1-.a2345" loses "-", "." and "a", leaving 12345, and the limit of four
// cuts it to 1234. For Text3(2), the comma and the quote go and the first 16 of the remaining 20
// letters stay.
TEST_F(ConfigWindowTest, BoxesTakeOnlyTheirKeysAndLengths)
{
    ConfigWindow w(options);
    const struct
    {
        const char *box;
        const char *typed;
        const char *shown;
    } cases[] = {
        {"holt(1)", "1-.a2345", "1234"},
        {"samel2(3)", "1234567", "123456"},
        {"samel2(0)", "Ab, \"c", "Ab, \"c"},
        {"opentext(1)", "a,b\"c d", "abc d"},
        {"Text3(2)", "x,y\"zabcdefghijklmnopq", "xyzabcdefghijklm"},
        {"Text9(0)", "-1.2.-x ,", "-1.2.-"},
        {"Text4", "1a2-", "12"},
        {"Text16", "1 4/4.5", "144.5"},
        {"cchold", "12ab", "12ab"},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = box(w, c.box);
        edit->clear();
        // Both the widget and the stored value are emptied before typing, so text left from the
        // start cannot use up the length limit or hide a value that was not passed on.
        w.values().set_text(QLatin1String(c.box), QString());
        QTest::keyClicks(edit, QLatin1String(c.typed));
        EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.box;
        EXPECT_EQ(w.values().text(QLatin1String(c.box)), QLatin1String(c.shown)) << c.box;
    }
}

TEST_F(ConfigWindowTest, EnterReachesOnlyBoxesWithoutAKeyRule)
{
    ConfigWindow w(options);
    const struct
    {
        const char *box;
        bool reaches;
    } cases[] = {{"holt(1)", false}, {"opentext(0)", false}, {"cchold", false}, {"Text15", false},
        {"cstag(4)", true}, {"sstag(0)", true}, {"samel3(0)", true}};
    for (const auto &c : cases) {
        QLineEdit *edit = box(w, c.box);
        // The spy is made anew for each box, so its count starts at zero. QLineEdit emits
        // returnPressed from its own key handling, so a count of 0 shows that Enter was held back
        // from it.
        QSignalSpy enter(edit, &QLineEdit::returnPressed);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(enter.count(), c.reaches ? 1 : 0) << c.box;
    }
}

// Pastes a value, leaves the box and expects the tidied text in both the widget and the store. In
// holt(2), "0300" counts as 300 and is cut to 255, while "007" in holt(3) is within range and
// keeps its zeros. An emptied Text4 gets 100, but "abc" there gives 1, so text without digits is
// not treated as empty.
TEST_F(ConfigWindowTest, LeaveRulesTidyPastedValues)
{
    ConfigWindow w(options);
    const struct
    {
        const char *box;
        const char *pasted;
        const char *left;
    } cases[] = {{"holt(1)", "12a", "12"}, {"holt(2)", "0300", "255"}, {"holt(3)", "007", "007"},
        {"holt(4)", "", ""}, {"ssholt(6)", "99999", "255"}, {"Text4", "", "100"},
        {"Text4", "abc", "1"}, {"Text4", "999", "256"}, {"Text6", "150", "100"},
        {"Text6", "", "10"}, {"Text15", "abc", "abc"}};
    for (const auto &c : cases) {
        QLineEdit *edit = box(w, c.box);
        paste(w, edit, QLatin1String(c.pasted));
        leave(edit);
        EXPECT_EQ(edit->text(), QLatin1String(c.left)) << c.box << " " << c.pasted;
        EXPECT_EQ(w.values().text(QLatin1String(c.box)), QLatin1String(c.left)) << c.box;
    }
    // A value the program puts in stays until the user leaves the box.
    w.values().set_text(QStringLiteral("Text4"), QStringLiteral("0"));
    // Leaving the box would have turned this 0 into 1, the lowest value the rule for Text4 gives.
    EXPECT_EQ(box(w, "Text4")->text(), QLatin1String("0"));
}

// Buttons and double-clicked headings tick a fixed group of check boxes. The checks cover boxes
// outside a group too, so a group that reaches too far fails as well as one that falls short.
TEST_F(ConfigWindowTest, TickButtonsAndHeadings)
{
    ConfigWindow w(options);
    auto &v = w.values();
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("Check3(%1)").arg(i))->isChecked()) << i;

    // One box of the group is ticked beforehand: the button must set boxes, not toggle them, or
    // this one would end up cleared.
    v.set_check_state(QStringLiteral("Check13(1)"), 1);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("Command11(0)")), Qt::LeftButton);
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(v.check_state(QStringLiteral("Check13(%1)").arg(i)), i <= 5 ? 1 : 0) << i;

    QTest::mouseDClick(control(w, QStringLiteral("Label1(22)")), Qt::LeftButton);
    for (int i = 0; i <= 14; ++i) {
        // Boxes 9, 12 and 13 are not part of this heading's group and have to stay clear.
        const bool shown = i != 9 && i != 12 && i != 13;
        EXPECT_EQ(v.check_state(QStringLiteral("ssatt(%1)").arg(i)), shown ? 1 : 0) << i;
    }
    QTest::mouseDClick(control(w, QStringLiteral("Label1(3)")), Qt::LeftButton);
    QTest::mouseDClick(control(w, QStringLiteral("Label8(3)")), Qt::LeftButton);
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("locheck(10)"))->isChecked());
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("Check14(9)"))->isChecked());

    // These two headings have no group. The sslock boxes are still clear at this point, so a tick
    // in one of them could only come from these double clicks.
    QTest::mouseDClick(control(w, QStringLiteral("Label1(24)")), Qt::LeftButton);
    QTest::mouseDClick(control(w, QStringLiteral("Label1(20)")), Qt::LeftButton);
    for (int i = 0; i <= 14; ++i)
        EXPECT_EQ(v.check_state(QStringLiteral("sslock(%1)").arg(i)), 0) << i;
}

TEST_F(ConfigWindowTest, TabWalksCustomSearchRowsAndSameGroups)
{
    ConfigWindow w(options);
    w.show();
    w.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, and the walk
    // below uses its result unchecked. The assertion ends the test here instead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, test::patience_ms));
    // Each Tab goes to whichever widget holds the focus at that moment, so the names form the
    // chain a user would follow, without the starting box.
    const auto walk = [&](const QString &start, int steps) {
        QStringList names;
        w.control(start)->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names.append(QApplication::focusWidget()->objectName());
        }
        return names;
    };
    // A widget on a page that is not in front cannot take the focus, so the page has to be chosen
    // before the walk starts.
    control<QTabWidget>(w, QStringLiteral("SmartTab1"))->setCurrentIndex(1);
    // Eleven steps lead from the last box of row 1 through the whole of row 2, ending at its own
    // hold box.
    EXPECT_EQ(walk(QStringLiteral("holt(1)"), 11),
        QStringList({"Check15(2)", "Text1(2)", "Text2(2)", "Text3(2)", "Combo1(2)", "Combo2(2)",
            "attcheck(2)", "dlcombo(2)", "cccheck(2)", "locheck(2)", "holt(2)"}));
    control<QTabWidget>(w, QStringLiteral("SmartTab1"))->setCurrentIndex(2);
    // samel1 ends at index 8, so the second step has to cross over to samel2(0).
    const QStringList same = walk(QStringLiteral("samel1(7)"), 3);
    EXPECT_EQ(same, QStringList({"samel1(8)", "samel2(0)", "samel2(1)"}));
    w.reject();
}

// Checks both directions: values set by the program appear in the widgets, and clicks and keys on
// the widgets change the values.
TEST_F(ConfigWindowTest, ValuesShowInTheWidgetsAndWidgetsSetTheValues)
{
    ConfigWindow w(options);
    w.show();
    auto &v = w.values();
    // The store's numbers differ from Qt's: here 1 is ticked and 2 is the grey state, while
    // Qt::PartiallyChecked is 1 and Qt::Checked is 2. Passing one as the other would swap the two
    // states.
    v.set_check_state(QStringLiteral("chk_bs"), 2);
    v.set_position(QStringLiteral("Combo1(3)"), 2);
    v.set_text(QStringLiteral("Label4"), QStringLiteral("BCD396XT"));
    EXPECT_EQ(control<QCheckBox>(w, QStringLiteral("chk_bs"))->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(
        control<QComboBox>(w, QStringLiteral("Combo1(3)"))->currentText(), QLatin1String("FM"));
    EXPECT_EQ(control<QLabel>(w, QStringLiteral("Label4"))->text(), QLatin1String("BCD396XT"));
    // An untouched list has no choice, shown as index -1. It also proves that setting Combo1(3)
    // did not reach its neighbour.
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("Combo1(4)"))->currentIndex(), -1);

    control<QTabWidget>(w, QStringLiteral("SmartTab1"))->setCurrentIndex(9);
    // From the grey state the first click ticks the box and the second clears it, so the store
    // goes from 2 to 1 to 0.
    QTest::mouseClick(control<QCheckBox>(w, QStringLiteral("chk_bs")), Qt::LeftButton);
    EXPECT_EQ(v.check_state(QStringLiteral("chk_bs")), 1);
    QTest::mouseClick(control<QCheckBox>(w, QStringLiteral("chk_bs")), Qt::LeftButton);
    EXPECT_EQ(v.check_state(QStringLiteral("chk_bs")), 0);
    auto *combo = control<QComboBox>(w, QStringLiteral("Combo21"));
    // Combo21 starts at entry 15, so Down chooses entry 16, "-06.0". The entries are half a unit
    // apart: entry 30, fourteen further on, reads "01.0".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(v.list_text(QStringLiteral("Combo21")), QLatin1String("-06.0"));
    // Hidden controls are values only.
    EXPECT_EQ(w.control(QStringLiteral("athres(1)")), nullptr);
    // The window is asked directly because the fixture's control() would record a failure for the
    // null that is expected here.
    EXPECT_EQ(w.control(QStringLiteral("Text14")), nullptr);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("Command7"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("Command3"))->isEnabled());
    w.reject();
}

// Closing only hides the window, so the same object shown again has its page, lists and ticks as
// they were. Closing also writes the Check5 tick to the setting bcd325p2 as "1" or "0", and both
// the Command6 button and Escape have to do so.
TEST_F(ConfigWindowTest, CloseKeepsEverythingAndStoresP2Models)
{
    ConfigWindow w(options);
    auto *tabs = control<QTabWidget>(w, QStringLiteral("SmartTab1"));
    w.show();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(w.values().check_state(QStringLiteral("Check5")));
    QTest::mouseClick(control<QCheckBox>(w, QStringLiteral("Check5")), Qt::LeftButton);
    w.values().set_position(QStringLiteral("blcombo(1)"), 4);
    tabs->setCurrentIndex(7);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("Command6")), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(core::get_setting(QStringLiteral("bcd325p2"), QString(), QStringLiteral("config")),
        QLatin1String("1"));

    w.show();
    EXPECT_EQ(tabs->currentIndex(), 7);
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("blcombo(1)"))->currentIndex(), 4);
    // Showing the window again must not fill the list a second time, which would raise the count
    // above 7.
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("blcombo(1)"))->count(), 7);
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("Check5"))->isChecked());
    QTest::mouseClick(control<QCheckBox>(w, QStringLiteral("Check5")), Qt::LeftButton);
    // This time the box is cleared and the window left by Escape, so the stored "1" has to be
    // replaced by "0".
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(core::get_setting(QStringLiteral("bcd325p2"), QString(), QStringLiteral("config")),
        QLatin1String("0"));

    // A fresh window (a new run of the program) takes the flag from the settings.
    for (const char *stored : {"1", "0", "yes"}) {
        core::save_setting(
            QStringLiteral("bcd325p2"), QLatin1String(stored), QStringLiteral("config"));
        ConfigWindow next(options);
        next.show();
        // Only "1" ticks the box; "yes" counts as off. The QLatin1String makes this a comparison
        // of characters, where a plain literal would compare two pointers.
        EXPECT_EQ(next.values().check_state(QStringLiteral("Check5")), stored == QLatin1String("1"))
            << stored;
        next.hide();
    }
}

// A file saved by one window, opened in another and saved from there must come out byte for byte
// the same. The values set at the start differ from a fresh window's, so a setting lost in either
// direction would show.
TEST_F(ConfigWindowTest, SaveOpenAndSaveAgainGiveTheSameFile)
{
    ConfigWindow first(options);
    first.values().set_text(QStringLiteral("samel4(2)"), QStringLiteral("012345"));
    first.values().set_position(QStringLiteral("sswait(3)"), 2);
    first.values().set_check_state(QStringLiteral("Check17(1)"), 1); // never saved
    const QString one = env.path(QStringLiteral("one.cgf"));
    const QString two = env.path(QStringLiteral("two.cgf"));
    dialogs.file_names = {one};
    first.save_config_file();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls.at(0).kind, test::DialogCall::SaveFile);
    EXPECT_EQ(dialogs.calls.at(0).filter, QLatin1String("ZEDOZ Config Files (*.cgf)"));

    ConfigWindow second(options);
    // The names are used in order: Open takes the first and Save the second.
    dialogs.file_names = {one, two};
    second.open_config_file();
    second.save_config_file();
    // Saving under another name does not change the path the window reports; it remains the file
    // that was opened.
    EXPECT_EQ(second.config_file_path(), one);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(
        control<QLineEdit>(second, QStringLiteral("samel4(2)"))->text(), QLatin1String("012345"));
    const QByteArray a = core::read_text_file(one).bytes;
    // Each setting line and the section line end in "\r\n", so the count fixes the length of a
    // saved file at 691 lines.
    EXPECT_EQ(a.count("\r\n"), 691);
    EXPECT_EQ(core::read_text_file(two).bytes, a);
    // The second argument is what comes back when the file has no such key. Save wrote no BTHLD
    // line, so the next check gets "-".
    EXPECT_EQ(second.config_file_value(QStringLiteral("sam42"), QStringLiteral("-")),
        QLatin1String("012345"));
    EXPECT_EQ(
        second.config_file_value(QStringLiteral("BTHLD"), QStringLiteral("-")), QLatin1String("-"));
}

// Sets up three distinguishable states: "Home" in the good file, "Edited" in the window, and "x"
// or "y" in the files to be refused. Whatever a failed or cancelled command wrongly loads or saves
// is then visible in samel1(0) or in good.cgf.
TEST_F(ConfigWindowTest, FailedOrCancelledCommandsChangeNothing)
{
    ConfigWindow w(options);
    const QString good = write_file(QStringLiteral("good.cgf"), "[test]\r\nSAM10=Home\r\n");
    dialogs.file_names = {good};
    w.open_config_file();
    ASSERT_EQ(w.values().text(QStringLiteral("samel1(0)")), QLatin1String("Home"));
    w.values().set_text(QStringLiteral("samel1(0)"), QStringLiteral("Edited"));

    // The keys are ones Open knows, but no section line comes before them, so the file has to be
    // refused as a whole.
    const QString system_file = write_file(QStringLiteral("system.cgf"), "SAM10=x\r\nCSSTR1=1\r\n");
    // A section from which no setting could be read, with any line ends.
    const QString empty_section = write_file(QStringLiteral("empty.cgf"), "[test]\r");
    // Three near misses in one file: a key that is no setting, a known key without "=", and a
    // known key with a value in another section. None of them counts as a setting read from
    // [test].
    const QString other_keys =
        write_file(QStringLiteral("other.cgf"), "[test]\rNAME=x\rSAM10\r[other]\rSAM10=y\r");
    const QString missing = env.path(QStringLiteral("missing.cgf"));
    const QString folder = env.path(QString());
    // Larger than any configuration file: refused before it is read.
    const QString huge = write_file(
        QStringLiteral("huge.cgf"), "[test]\r\nSAM10=x\r\n" + QByteArray(1024 * 1024, '\n'));
    // A null in says marks the cancelled dialog, which must end without a message. The other rows
    // give words that have to appear in the one message shown.
    const struct
    {
        QString path;
        const char *says;
    } cases[] = {{QString(), nullptr}, {missing, "does not exist"},
        {system_file, "has no [test] section"}, {folder, "folder"}, {huge, "larger than 1 MB"},
        {empty_section, "holds none of the settings"}, {other_keys, "holds none of the settings"}};
    for (const auto &c : cases) {
        // Drops the messages of the row before, so that the count below belongs to this row alone.
        dialogs.clear();
        dialogs.file_names = {c.path};
        w.open_config_file();
        EXPECT_EQ(w.values().text(QStringLiteral("samel1(0)")), QLatin1String("Edited"));
        EXPECT_EQ(w.config_file_path(), good);
        if (!c.says) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.last_message().contains(core::shown_path(c.path)))
            << qPrintable(dialogs.last_message());
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(c.says)))
            << qPrintable(dialogs.last_message());
    }

    // A file that cannot be written keeps its old content and is named.
    dialogs.clear();
    // The parent folders do not exist, so the save fails before there is a file to write into.
    dialogs.file_names = {env.path(QStringLiteral("no/such/folder/x.cgf"))};
    w.save_config_file();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains(QLatin1String("x.cgf")));
    dialogs.clear();
    // An empty name stands for a cancelled Save dialog, which is not an error and is not reported.
    dialogs.file_names = {QString()};
    w.save_config_file();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The window still has this file as its own and holds an edited value, so a save that fell
    // back to the known path would show up here.
    EXPECT_EQ(core::read_text_file(good).bytes, QByteArray("[test]\r\nSAM10=Home\r\n"));

    // Nothing but a regular file is opened, and a save never takes the place of anything else.
    for (const test::NonRegularFile &special : test::make_non_regular_files(
             env.root(), QStringLiteral("special"), QStringLiteral(".cgf"))) {
        for (const bool saving : {false, true}) {
            dialogs.clear();
            dialogs.file_names = {special.path};
            if (saving)
                w.save_config_file();
            else
                w.open_config_file();
            ASSERT_EQ(dialogs.messages().size(), 1) << special.kind.toStdString();
            EXPECT_TRUE(dialogs.last_message().contains(core::shown_path(special.path)));
            // A save that writes a new file and renames it over the target would leave a regular
            // file here, even though the target's old content was never touched.
            EXPECT_TRUE(test::still_not_regular(special)) << special.kind.toStdString();
            EXPECT_EQ(w.values().text(QStringLiteral("samel1(0)")), QLatin1String("Edited"));
        }
    }
}

// Values that do not fit are named in one message while the rest of the file is still loaded.
// CSMOD4=abc is no entry of the list and CSATT4=7 is no tick state, so both controls keep what
// they had; CSSTR4=151.0 is taken.
TEST_F(ConfigWindowTest, OpenNamesTheValuesThatDidNotFit)
{
    ConfigWindow w(options);
    // Gives the list a choice, "AM", that the bad value must not clear. locheck(4) needs no such
    // step because it starts ticked.
    w.values().set_position(QStringLiteral("Combo1(4)"), 1);
    dialogs.file_names = {write_file(
        QStringLiteral("bad.cgf"), "[test]\r\nCSMOD4=abc\r\nCSATT4=7\r\nCSSTR4=151.0\r\n")};
    w.open_config_file();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().endsWith(QLatin1String("CSMOD4, CSATT4")))
        << qPrintable(dialogs.last_message());
    EXPECT_EQ(
        control<QComboBox>(w, QStringLiteral("Combo1(4)"))->currentText(), QLatin1String("AM"));
    EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("Text1(4)"))->text(), QLatin1String("151.0"));
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("locheck(4)"))->isChecked());
}

TEST_F(ConfigWindowTest, OpenReadsLinesEndedWithCrLfLfOrCrAlike)
{
    ConfigWindow first(options);
    auto &v = first.values();
    // These values differ from those of a fresh window, for instance Combo21 at 30 instead of 15,
    // so a file that was read as one long line could not pass by leaving the defaults in place.
    v.set_text(QStringLiteral("samel3(0)"), QStringLiteral("County"));
    v.set_position(QStringLiteral("Combo21"), 30);
    v.set_check_state(QStringLiteral("locheck(2)"), 0);
    v.set_text(QStringLiteral("Text1(10)"), QStringLiteral("462.5500"));
    const QString saved = env.path(QStringLiteral("saved.cgf"));
    dialogs.file_names = {saved};
    first.save_config_file();
    const QByteArray crlf = core::read_text_file(saved).bytes;
    ASSERT_EQ(crlf.count("\r\n"), 691);
    for (const char *ends : {"\r", "\n"}) {
        QByteArray other = crlf;
        // Replaces the line ends and nothing else, so the file holds the same 691 lines with a
        // lone "\r" or "\n" after each.
        other.replace("\r\n", ends);
        ConfigWindow second(options);
        dialogs.clear();
        dialogs.file_names = {write_file(QStringLiteral("ends.cgf"), other)};
        second.open_config_file();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.last_message());
        EXPECT_TRUE(scanner::config::same_file_controls(second.values(), v)) << ends;
        EXPECT_EQ(control<QComboBox>(second, QStringLiteral("Combo21"))->currentText(),
            QLatin1String("01.0"));
    }
}

TEST_F(ConfigWindowTest, ManyValuesThatDoNotFitAreCountedAndListedInTheDetails)
{
    // A file of another kind: every check box and list gets a word.
    QByteArray bytes("[test]\r\n");
    // The expected number is counted while the file is built from the key table, so the test
    // follows when keys are added or removed.
    int lists_and_checks = 0;
    for (const scanner::config::CgfKey &key : scanner::config::cgf_saved_keys()) {
        if (key.form != scanner::config::CgfForm::Check
            && key.form != scanner::config::CgfForm::List)
            continue;
        // "word" is neither a tick state nor a list entry, so each line written here has to be
        // reported.
        bytes += key.key.toLatin1() + "=word\r\n";
        ++lists_and_checks;
    }
    ConfigWindow w(options);
    const QStringList before = w.values().names();
    dialogs.file_names = {write_file(QStringLiteral("words.cgf"), bytes)};
    w.open_config_file();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Refers to the recorded call itself, so no further dialog may be raised while it is in use.
    const test::DialogCall &box = dialogs.calls.back();
    // The first few in the order Open reads them; both keys of one control (KEYBEEP, KEYBPL).
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("%1 settings of ").arg(lists_and_checks)))
        << qPrintable(box.text);
    // Five keys are named in the text and the rest only counted: with 200 bad values it would end
    // in "and 195 more".
    EXPECT_TRUE(box.text.endsWith(
        QStringLiteral("were: UIDSET0, UIDSET1, UIDSET2, BSBAND0, BSBAND1 and %1 more, all named "
                       "in the details.")
            .arg(lists_and_checks - 5)))
        << qPrintable(box.text);
    EXPECT_LT(box.text.size(), 300);
    // The details hold one key per line, so equal counts mean that no key was left out or merged
    // with another.
    const QStringList named = box.details.split(QLatin1Char('\n'));
    EXPECT_EQ(named.size(), lists_and_checks);
    for (const char *key : {"CCBND6", "KEYBEEP", "KEYBPL"})
        EXPECT_TRUE(named.contains(QLatin1String(key))) << key;
    // The refused word left the list at its starting entry, and the check after this one makes
    // sure that reading unknown values added no names to the store.
    EXPECT_EQ(w.values().position(QStringLiteral("Combo21")), 15);
    EXPECT_EQ(w.values().names(), before);
}

// These settings can be filled by a file but not by the user: BTMAX goes to Text5(0), BTPOL to
// Check17(0) and BTHLD to Text5(1).
TEST_F(ConfigWindowTest, BearTrackerSettingsShowWhatAFileHoldsAndTakeNoInput)
{
    ConfigWindow w(options);
    dialogs.file_names = {
        write_file(QStringLiteral("bt.cgf"), "[test]\r\nBTMAX=12\r\nBTPOL=1\r\nBTHLD=3\r\n")};
    w.open_config_file();
    w.show();
    // isVisible() is true only when the parents are visible too, so the note's page has to be in
    // front before it is checked.
    control<QTabWidget>(w, QStringLiteral("SmartTab1"))->setCurrentIndex(8);
    EXPECT_EQ(box(w, "Text5(0)")->text(), QLatin1String("12"));
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("Check17(0)"))->isChecked());
    auto *note = w.findChild<QLabel *>(QStringLiteral("bear_tracker_note"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QLatin1String("cannot be changed here")));
    for (const char *name : {"combobt(0)", "combobt(1)", "combobt(3)", "combobt(4)", "Text5(0)",
             "Text5(1)", "Check17(0)", "Check17(3)", "Check17(4)", "Check17(5)"})
        EXPECT_FALSE(control(w, QLatin1String(name))->isEnabled()) << name;
    // Input is sent to the disabled widgets as well, and the stored values must stay at 0 and "3".
    QTest::mouseClick(control<QCheckBox>(w, QStringLiteral("Check17(1)")), Qt::LeftButton);
    QTest::keyClicks(box(w, "Text5(1)"), QStringLiteral("45"));
    EXPECT_EQ(w.values().check_state(QStringLiteral("Check17(1)")), 0);
    EXPECT_EQ(w.values().text(QStringLiteral("Text5(1)")), QLatin1String("3"));
    w.reject();
}

TEST_F(ConfigWindowTest, NumberTagBoxesShowTheScannersNoneWhole)
{
    ConfigWindow w(options);
    w.show();
    for (const char *name : {"cstag(1)", "cstag(10)", "sstag(0)", "sstag(14)", "Text15"}) {
        QLineEdit *tag = box(w, name);
        w.values().set_text(QLatin1String(name), QStringLiteral("NONE"));
        // Confirms that no length limit or key rule shortened the word; otherwise the width check
        // below would measure a text the box does not show.
        ASSERT_EQ(tag->text(), QLatin1String("NONE"));
        // The room the box gives its text: its contents less its own margin of 2 a side.
        QStyleOptionFrame option;
        option.initFrom(tag);
        option.rect = tag->rect();
        // initFrom() does not fill in the frame width. Left at zero, the frame would be counted as
        // room for text and a box that is too narrow could pass.
        option.lineWidth = tag->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, tag);
        const int room =
            tag->style()->subElementRect(QStyle::SE_LineEditContents, &option, tag).width() - 4;
        EXPECT_GE(room, tag->fontMetrics().horizontalAdvance(QStringLiteral("NONE"))) << name;
    }
    w.reject();
}

// What a transfer did stays beside the bar in full, however long: the line wraps, and the window
// grows no wider for it.
TEST_F(ConfigWindowTest, ALongTransferSummaryWrapsWithinTheWindow)
{
    ConfigWindow w(options);
    w.show();
    // Measured before the text arrives, since a label that does not wrap would raise the window's
    // minimum width to the length of its line.
    const int width = w.minimumSizeHint().width();
    const QString summary = QStringLiteral("Sent 44 settings lines to the scanner; it refused 3 of "
                                           "them.")
        + QStringLiteral(" Lines 1, 2, 3 and 4 of the opening message were emptied and went as "
                         "\"_\", for the scanner keeps its own text where a line is sent empty.")
              .repeated(3);
    // The signal is raised by hand, so no scanner or running transfer is needed. The label is read
    // right after it, so the window has to update it during the call.
    Q_EMIT w.transfer().step_shown(summary);
    auto *step = w.findChild<QLabel *>(QStringLiteral("transfer_step"));
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->text(), summary);
    EXPECT_TRUE(step->isVisibleTo(&w));
    EXPECT_LE(w.minimumSizeHint().width(), width);
    // With ZOR_SCREENSHOT_DIR set, a picture of the window is also saved to that folder; the
    // result of saving has no effect on the test.
    if (const QByteArray folder = qgetenv("ZOR_SCREENSHOT_DIR"); !folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/config_summary.png"));
}
