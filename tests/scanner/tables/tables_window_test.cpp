// The table windows without a scanner: the converter's keys and copies, the quick-key rows and
// the users of a key, the lockout list's typed entries and files, the search events' presets,
// and pictures of the three main windows.
#include "core/file_dialogs.h"
#include "core/port.h"
#include "core/program_options.h"
#include "model/table_rebuild.h"
#include "model/workspace.h"
#include "scanner/tables/band_plan_editor.h"
#include "scanner/tables/lockout_list_window.h"
#include "scanner/tables/number_base_window.h"
#include "scanner/tables/search_events_window.h"
#include "scanner/tables/system_quick_key_editor.h"
#include "support/non_regular_files.h"
#include "support/qt_print.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace scanner::tables;

namespace {

// The windows here get default port settings and no scanner, so the tests use only what works
// without an exchange. Messages and file choices go through dialogs: a test puts the path to pick
// in file_names, calls the window, then reads the messages. Files are made under env, the scratch
// folder.
class TablesWindowTest : public ::testing::Test
{
protected:
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    core::PortSettings port;
    core::PortGuard guard;
};

TEST_F(TablesWindowTest, ConverterConvertsAsTypedAndCopiesOnEnter)
{
    NumberBaseWindow converter;
    QLineEdit *dec = converter.decimal_box(0);
    // Keys are typed one at a time, so the filter is tested on each character: a and x are
    // dropped, leaving 255, which is FF in hex.
    QTest::keyClicks(dec, QStringLiteral("2a5x5"));
    EXPECT_EQ(dec->text(), QStringLiteral("255")); // only digits go in
    EXPECT_EQ(converter.decimal_box(1)->text(), QStringLiteral("FF"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(dec, Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("FF"));
    EXPECT_EQ(dec->text(), QStringLiteral("255")); // no line break
    // Clearing the input must empty the result too. That empty result is also what copy_result(0)
    // finds further down.
    dec->clear();
    EXPECT_TRUE(converter.decimal_box(1)->text().isEmpty());

    QLineEdit *hex = converter.hex_box(0);
    // The letter g is refused, and the case is kept as typed. Either case counts the same: ff
    // gives 255.
    QTest::keyClicks(hex, QStringLiteral("fgf"));
    EXPECT_EQ(hex->text(), QStringLiteral("ff"));
    EXPECT_EQ(converter.hex_box(1)->text(), QStringLiteral("255"));
    // Two digits are already in, so only two of these three fit. That caps the value at ffFF,
    // which is 65535.
    QTest::keyClicks(hex, QStringLiteral("FFF"));
    EXPECT_EQ(hex->text(), QStringLiteral("ffFF")); // four digits at most
    EXPECT_EQ(converter.hex_box(1)->text(), QStringLiteral("65535"));

    // "Copy" with an empty result leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    converter.copy_result(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    // Index 1 is the hex row, whose result still stands, so this copy does replace the clipboard
    // text.
    converter.copy_result(1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("65535"));
}

TEST_F(TablesWindowTest, QuickKeyRowsMarksAndUsers)
{
    model::Workspace ws;
    model::enable_all_quick_keys(ws);
    ws.tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Conventional,County,0,0,0"));
    // This system has "." where the first one has key 0. It holds no key, and so it must not
    // appear among the users listed below.
    ws.tv_data.add_top(QStringLiteral("SYS-002"), QStringLiteral("SIN,Motorola,Metro,.,0,0"));
    ws.tv_data.add_child(QStringLiteral("SYS-002"), QStringLiteral("SIT-002-001"),
        QStringLiteral("SIF,Motorola,North,0,0"));
    // Run after all the rows are in the tree and before the window is made, since the window's
    // marks are checked without any later refresh.
    model::rebuild_tables(ws);
    SystemQuickKeyEditor window(ws, port);
    // Key 0 stands in box 9: used by a system and a site.
    EXPECT_EQ(window.box(9)->text(), QStringLiteral("0"));
    EXPECT_EQ(window.mark(9), SystemQuickKeyEditor::Mark::Used);
    EXPECT_EQ(window.mark(0), SystemQuickKeyEditor::Mark::White);
    // The argument is the key, not the box: key 0 is in box 9, while box 0 is White and has no
    // users.
    window.list_users(0);
    auto *list = window.findChild<QListWidget *>(QStringLiteral("List2"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("0:County"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("site: North"));

    // Rows count from 0 and hold ten boxes, so row 3 is boxes 30 to 39. Every other box must stay
    // ticked.
    window.set_row(3, false);
    for (int k = 0; k < quick_key_count; ++k)
        EXPECT_EQ(window.box(k)->isChecked(), k < 30 || k > 39) << k;
    // Ticks the keys in use and unticks the others. Only box 9 has users here, so it alone
    // remains.
    window.auto_enable();
    for (int k = 0; k < quick_key_count; ++k)
        EXPECT_EQ(window.box(k)->isChecked(), k == 9) << k;
    // Ticks live in the window until ok() stores them. Neither set_row() nor auto_enable() may
    // mark the workspace as changed.
    EXPECT_FALSE(ws.data_changed());
    window.ok();
    // Nine off, one on for box 9, ninety off: 100 flags, with an unticked box stored as '2'.
    EXPECT_EQ(ws.quick_key_flags,
        QString(9, QLatin1Char('2')) + QLatin1Char('1') + QString(90, QLatin1Char('2')));
    EXPECT_TRUE(ws.data_changed());
}

TEST_F(TablesWindowTest, LockoutListTypedEntriesAndFiles)
{
    core::ProgramOptions options;
    LockoutListWindow window(port, options);
    auto *frequency_box = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
    // An empty entry and a zero are not taken, so four entries leave two rows. 406.125 and
    // 154.4300 end up in the same eight-digit form.
    for (const char *typed : {"406.125", "", "0", "154.4300"}) {
        frequency_box->setText(QLatin1String(typed));
        QTest::keyClick(frequency_box, Qt::Key_Return);
    }
    ASSERT_EQ(window.list().size(), 2);
    EXPECT_EQ(window.list_view()->topLevelItem(0)->text(1), QStringLiteral("0406.1250"));
    EXPECT_EQ(window.list_view()->topLevelItem(0)->checkState(0), Qt::Checked);
    window.list_view()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);

    const QString path = env.path(QStringLiteral("list.lls"));
    dialogs.file_names = {path};
    window.save_file();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each row is the tick, a comma and the eight-digit code, ended by CR LF. Unticked rows are
    // saved as well, so no entry is lost.
    EXPECT_EQ(file.readAll(), QByteArray("True,04061250\r\nFalse,01544300\r\n"));
    file.close();

    // A file with lines it cannot read: the rest opens and the count is told.
    QFile bad(env.path(QStringLiteral("bad.lls")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Ended by LF alone, which must be read too. "rubbish" has no fields and the 12 in the third
    // line is no full code, which makes the two lines counted.
    bad.write("False,08510125\nrubbish\nTrue,12\n");
    bad.close();
    dialogs.file_names = {bad.fileName()};
    window.open_file();
    // Opening replaces the two typed rows rather than adding to them.
    ASSERT_EQ(window.list().size(), 1);
    EXPECT_EQ(window.list().rows()[0].code, QStringLiteral("08510125"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(QLatin1String("2 line(s)")));

    // A file that cannot be read leaves the list as it was.
    dialogs.file_names = {env.path(QStringLiteral("missing.lls"))};
    window.open_file();
    EXPECT_EQ(window.list().size(), 1);
    // Two because the messages were not cleared after the bad file: one from there and one from
    // this missing file.
    EXPECT_EQ(dialogs.messages().size(), 2);
    // The written list reads back as it was.
    dialogs.file_names = {path};
    window.open_file();
    EXPECT_EQ(lockout_file_bytes(window.list().rows()),
        QByteArray("True,04061250\r\nFalse,01544300\r\n"));

    // A tick other than "True" or "False" reads unticked, and the rows are counted.
    QFile shouting(env.path(QStringLiteral("shouting.lls")));
    ASSERT_TRUE(shouting.open(QIODevice::WriteOnly));
    // Ended by CR alone, the third line ending that is accepted. The tick is matched by exact
    // case: "TRUE" and "yes" open unticked and are counted, and only 01545000 stays ticked.
    shouting.write("TRUE,04061250\rTrue,01545000\ryes,08510125\r");
    shouting.close();
    dialogs.clear();
    dialogs.file_names = {shouting.fileName()};
    window.open_file();
    ASSERT_EQ(window.list().size(), 3);
    EXPECT_EQ(window.list().ticked_codes(), QStringList {QStringLiteral("01545000")});
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(QLatin1String("2 row(s) of ")))
        << dialogs.last_message().toStdString();
    EXPECT_TRUE(dialogs.last_message().endsWith(
        QLatin1String(" had a tick other than \"True\" or \"False\" and were opened unticked.")));
}

TEST_F(TablesWindowTest, LockoutListFilesThatAreNoListKeepTheListAndSayWhy)
{
    core::ProgramOptions options;
    LockoutListWindow window(port, options);
    auto *frequency_box = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
    frequency_box->setText(QStringLiteral("406.125"));
    QTest::keyClick(frequency_box, Qt::Key_Return);
    const QByteArray kept("True,04061250\r\n");
    // The kept list is compared as file bytes, so a change in the number of rows, a code or a tick
    // would show.
    ASSERT_EQ(lockout_file_bytes(window.list().rows()), kept);

    QFile large(env.path(QStringLiteral("large.lls")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // 16 bytes repeated 70000 times make 1,120,000. Every row is valid, so the size alone is the
    // reason to refuse the file.
    large.write(QByteArray("False,08510125\r\n").repeated(70000)); // past the 1 MB limit
    large.close();
    // The kind names the case when a check fails, and says is a piece of text that the message
    // must contain.
    struct Case
    {
        QString kind;
        QString path;
        const char *says;
    };
    // Files that open but hold no row: text in another encoding, no text, or another file.
    const auto written = [this](const char *name, const QByteArray &bytes) {
        QFile file(env.path(QLatin1String(name)));
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns nothing, and this one returns the path. The file is closed when it goes out of
        // scope, before a window opens it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // The byte-order mark FF FE, then each character followed by a zero byte: the same valid row
    // in little-endian UTF-16, which must not pass as a list.
    QByteArray utf16("\xff\xfe");
    for (const char c : QByteArray("False,08510125\r\n"))
        utf16 += QByteArray(1, c) + '\0';
    std::vector<Case> cases {
        {QStringLiteral("larger than the limit"), large.fileName(), "larger than 1 MB"},
        {QStringLiteral("UTF-16"), written("utf16.lls", utf16), "holds no lockout list"},
        {QStringLiteral("all NUL"), written("nul.lls", QByteArray(100, '\0')),
            "holds no lockout list"},
        {QStringLiteral("a configuration file"), written("config.lls", "[test]\rSAM10=x\r"),
            "holds no lockout list"}};
    // A file that opens and then cannot be read.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        cases.push_back({QStringLiteral("unreadable"), QStringLiteral("/proc/self/mem"), "("});
    // These carry the .lls ending too, so they have to be told apart by what they are and not by
    // their names.
    for (const test::NonRegularFile &special :
        test::make_non_regular_files(env.root(), QStringLiteral("special"), QStringLiteral(".lls")))
        cases.push_back({special.kind, special.path,
            special.kind == QLatin1String("folder") ? "it is a folder" : "not a regular file"});
    for (const Case &c : cases) {
        // Cleared for each case, so that exactly one message per refused file can be asked for.
        dialogs.clear();
        dialogs.file_names = {c.path};
        window.open_file();
        EXPECT_EQ(lockout_file_bytes(window.list().rows()), kept) << c.kind.toStdString();
        ASSERT_EQ(dialogs.messages().size(), 1) << c.kind.toStdString();
        EXPECT_TRUE(dialogs.last_message().contains(QLatin1String(c.says)))
            << c.kind.toStdString() << ": " << dialogs.last_message().toStdString();
        EXPECT_TRUE(dialogs.last_message().endsWith(QLatin1String("the list is unchanged.")));
    }

    // A save never takes the place of a device, a pipe or a folder.
    for (const test::NonRegularFile &special : test::make_non_regular_files(
             env.root(), QStringLiteral("target"), QStringLiteral(".lls"))) {
        dialogs.clear();
        dialogs.file_names = {special.path};
        window.save_file();
        ASSERT_EQ(dialogs.messages().size(), 1) << special.kind.toStdString();
        // The folder text is matched with its closing bracket. The other is left open, so the
        // message may go on to say more about the kind of file.
        EXPECT_TRUE(dialogs.last_message().contains(special.kind == QLatin1String("folder")
                ? QLatin1String("(it is a folder)")
                : QLatin1String("(it is not a regular file")))
            << dialogs.last_message().toStdString();
        // The message alone would not show that the target survived, so the thing on disk is
        // looked at again after the save.
        EXPECT_TRUE(test::still_not_regular(special)) << special.kind.toStdString();
    }
}

TEST_F(TablesWindowTest, SearchEventsPresetsAndOk)
{
    QFile presets(env.path(QStringLiteral("SRC.TXT")));
    ASSERT_TRUE(presets.open(QIODevice::WriteOnly));
    // The 0,0 line is no usable range and is left out of the list. Two presets remain, and index 1
    // is the 430 to 440 one.
    presets.write("144,148,2m\n0,0,nothing\n430,440,70cm amateur band all of it\n");
    presets.close();
    // Each row holds start, end and tag. Only row 0 is filled, so row 1 shows what a chosen preset
    // stores.
    core::SearchRangeTable table {};
    table[0][0] = QStringLiteral("0118.0000");
    table[0][1] = QStringLiteral("0137.0000");
    table[0][2] = QStringLiteral("Air");
    {
        SearchEventsWindow window(table, 16, presets.fileName());
        EXPECT_EQ(window.start_box(0)->text(), QStringLiteral("0118.0000"));
        ASSERT_EQ(window.preset_list(1)->count(), 2);
        window.choose_preset(1, 1);
        // The tag is cut to the 16 characters given to the window: "70cm amateur band all of it"
        // ends after "ban".
        EXPECT_EQ(window.tag_box(1)->text(), QStringLiteral("70cm amateur ban"));
        window.reject();
    }
    EXPECT_TRUE(table[1][0].isEmpty()); // Cancel stores nothing
    // A second window on the same table, because the choice made in the first went away with it.
    SearchEventsWindow window(table, 16, presets.fileName());
    window.choose_preset(1, 1);
    window.ok();
    // The preset's plain 430 is stored with four decimals, but without a leading zero such as the
    // one in row 0.
    EXPECT_EQ(table[1][0], QStringLiteral("430.0000"));
    EXPECT_EQ(table[1][2], QStringLiteral("70cm amateur ban"));
    // A row that was not edited comes through ok() as it was.
    EXPECT_EQ(table[0][2], QStringLiteral("Air"));
}

// Pictures of the windows, for a look: written where ZOR_SCREENSHOT_DIR names (else a scratch
// folder); each must show something.
TEST_F(TablesWindowTest, WindowsDrawThemselves)
{
    const QString dir = qEnvironmentVariableIsSet("ZOR_SCREENSHOT_DIR")
        ? qEnvironmentVariable("ZOR_SCREENSHOT_DIR")
        : env.root();
    model::Workspace ws;
    model::enable_all_quick_keys(ws);
    SystemQuickKeyEditor keys(ws, port);
    keys.set_row(2, false);
    LockoutListWindow lockouts(port, core::ProgramOptions {});
    for (const char *f : {"406.125", "154.43", "851.0125"}) {
        lockouts.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QLatin1String(f));
        lockouts.add_typed();
    }
    BandPlanEditor bands(port, guard);
    bands.load_preset(BandPreset::Default396);
    // The type is spelled out because the three addresses have different types, and a plain braced
    // list could not settle on one.
    for (QDialog *window : std::initializer_list<QDialog *> {&keys, &lockouts, &bands}) {
        window->show();
        // Lets the events from show() be handled, so that the window is laid out before its
        // picture is taken.
        QApplication::processEvents();
        const QPixmap picture = window->grab();
        EXPECT_FALSE(picture.isNull());
        // Each picture is named after the window's object name, so the names must differ or one
        // picture would overwrite another.
        EXPECT_TRUE(
            picture.save(dir + QLatin1Char('/') + window->objectName() + QStringLiteral(".png")));
        window->hide();
    }
}

} // namespace
