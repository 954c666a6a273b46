// A name (of a system, site, group, channel or talkgroup) holds field characters only (printable
// ASCII but the comma), and at most 16 of them, and a number tag a number from 0 to 999, whatever
// road brings them into the records: a hand-made or older file, the scanner's answers, a paste
// into a cell, the edit bar, Replace, Fill Series, Easy Fill, a name box. Each road writes what
// the field holds, tells the user what it changed in one message, and the file saved and opened
// again holds those values and nothing else; a value that holds what its field may stays as it
// is.
#include "window_steps.h"

#include "core/fields.h"
#include "editors/group_editor.h"
#include "editors/system_editor.h"
#include "grid/grid_view.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "support/fake_scanner.h"
#include "support/legacy_names_file.h"
#include "support/test_environment.h"
#include "support/text_roads.h"
#include "support/waits.h"
#include "tools/easy_fill_window.h"
#include "tools/find_replace_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

const QString long_name = QStringLiteral("Forty characters of a name, 0123456789AB").remove(',');

// The names and number tags no record keeps as they stand that the file and the scanner both
// hold, from their row `first` on: a character past ASCII (an accented letter; a C1 control, a
// no-break space and a soft hyphen; the two bytes of a Cyrillic letter in UTF-8) in a name, and a
// control character in a number tag.
struct OutOfRule
{
    QByteArray name;
    QByteArray number_tag;
    QString fitted_name;
    QString fitted_tag;
};
const OutOfRule out_of_rule[] = {
    {"Caf\xe9", "7\t", "Caf", "7"},
    {"a\x85"
     "b\xa0"
     "c\xad"
     "d",
        "7\x01", "abcd", "7"},
    {"\xd0\x96", "", "", ""},
};

// The lines that name what those rows' values became.
QString fitted_out_of_rule(int first)
{
    QStringList lines;
    int row = first;
    for (const OutOfRule &value : out_of_rule) {
        const QString place = QStringLiteral("System 1, group 0, row %1, ").arg(row++);
        lines << place + QStringLiteral("Alpha Tag: \"") + QString::fromLatin1(value.name)
                + QStringLiteral("\" is written as \"") + value.fitted_name + QStringLiteral("\".");
        if (!value.number_tag.isEmpty())
            lines << place + QStringLiteral("NumberTag: \"") + QString::fromLatin1(value.number_tag)
                    + QStringLiteral("\" is written as \"") + value.fitted_tag
                    + QStringLiteral("\".");
    }
    return lines.join(QLatin1Char('\n'));
}

// A system file as a hand or an older build wrote it: control characters and a 39-character name
// in its names, one name that holds what a name may (the ";" a file keeps for a comma), rows
// whose empty tags the roads below fill, the rows out of rule from row 10 on, and a carriage
// return alone inside a name.
QByteArray hand_made_file()
{
    const auto channel = [](int row, const char *frequency, const QByteArray &tag,
                             const QByteArray &number_tag = {}) -> QByteArray {
        return "[C-CHAN]," + QByteArray::number(row) + ",\"" + frequency + "\",\"" + tag
            + "\",\"FM\",\"\",\"\",\"Off\",\"\",\"Off\",\"\",\"Off\",\"\",\"\",\"\",\"\",\"\","
              "\"Off\",\"\",\"All\",\""
            + number_tag
            + "\",\"\",\"Off\",\"On\",\"Off\",\"Auto\",\"Off\",\"\",\"\","
              "\"\",\"\",\"\"\r\n";
    };
    QByteArray out_of_rule_rows;
    int row = 10;
    for (const OutOfRule &value : out_of_rule)
        out_of_rule_rows += channel(row++, "156.1000", value.name, value.number_tag);
    return QByteArray("Korvo ZOR-XT system file\r\n[ZOR],ZOR-XT\r\n"
                      "[SYSDATA],SIN,Conventional,Sys\tTab,5,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,"
                      "0,400\r\n"
                      "[QGLDATA],QGL,type,1111111111\r\n"
                      "[C-BANK],0,Ba\x02nk,1,0,00000000N,000000000W,1,0\r\n")
        + channel(1, "154.4300",
            "a\x01"
            "b")
        + channel(2, "154.2800", long_name.toLatin1()) + channel(3, "154.3000", "Keep;Semicolon")
        + channel(4, "155.1000", "") + channel(5, "155.2000", "")
        + channel(6, "155.3000", "Mutual Aid") + channel(7, "155.4000", "ABCDEFGHIJKLMNO9")
        + channel(8, "155.5000", "") + channel(9, "155.6000", "") + out_of_rule_rows
        + channel(13, "156.2000",
            "a\r"
            "b")
        + channel(14, "156.3000", "");
}

// The lines that name what the hand-made file's group and channel names became, after the line
// of its system name.
QString fitted_names(const QString &system_line)
{
    return system_line
        + QStringLiteral("\nSystem 1, group 0, group name: \"Ba\x02nk\" is written as \"Bank\".\n"
                         "System 1, group 0, row 1, Alpha Tag: \"a\x01"
                         "b\" is written as \"ab\".\n"
                         "System 1, group 0, row 2, Alpha Tag: \"")
        + long_name + QStringLiteral("\" is written as \"") + long_name.left(16)
        + QStringLiteral("\".");
}

// A conventional system of the fake scanner (index 5) with one group (index 100) of the channels,
// which take the indexes from 101 on.
test::FakeSystem one_group_system(
    const QString &name, const QString &group_name, std::vector<test::FakeChannel> channels)
{
    test::FakeSystem system {5, name, QStringLiteral("CNV")};
    test::FakeGroup group;
    group.index = 100;
    group.name = group_name;
    for (size_t i = 0; i < channels.size(); ++i)
        channels[i].index = 101 + int(i);
    group.channels = std::move(channels);
    system.groups = {group};
    return system;
}

class NameRoadsJourney : public WindowTest
{
protected:
    void start_program() { open_program(QSize(1024, 768)); }
    QString line(const QString &key) const
    {
        const model::DataNode *node = w->workspace().tv_data.node(key);
        return node ? node->text() : QStringLiteral("<none>");
    }
    QString name_of(const QString &key) const { return core::field_of(line(key), 2); }
    QString channel_name(int row) const
    {
        return name_of(model::make_key(model::KeyKind::Channel, 1, 0, row));
    }
    // The message the step before gave, its head left out.
    QString told() const { return dialogs.last_message().section(QLatin1Char('\n'), 1); }
    // Save Profile (each system into its own file), Close All, Open Profile: nothing said.
    void save_close_and_open_profile(const QString &name)
    {
        const QString profile = env.path(name);
        dialogs.clear();
        dialogs.file_names.push_back(profile);
        ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(1)")));
        ASSERT_FALSE(w->workspace().data_changed());
        ASSERT_TRUE(w->run_command(QStringLiteral("mnu_close(0)")));
        dialogs.file_names.push_back(profile);
        ASSERT_TRUE(w->run_command(QStringLiteral("mnu_profile(0)")));
        EXPECT_EQ(dialogs.messages(), QStringList {}) << qPrintable(dialogs.last_message());
    }
    // Starts the program on the fake scanner and downloads from it ("Read All Systems", "Read
    // from Scanner"; the window closes itself): one message, the read's, which names what it held
    // to the rules.
    void read_from(const test::FakeScanner &fake)
    {
        start_program();
        w->port_settings().port_path = fake.device();
        w->port_settings().baud_rate = 57600;
        ASSERT_NO_FATAL_FAILURE(journey::read_all_systems(*w));
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join('|').toStdString();
        EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 0, 0),
            "The scanner holds values that no record keeps as they stand.");
    }
    void open_file(const QString &path)
    {
        dialogs.file_names.push_back(path);
        menu("mnu_system(0)");
    }
};

} // namespace

TEST_F(NameRoadsJourney, EveryRoadIntoTheRecordsHoldsANameToItsCharactersAndLength)
{
    const QString path = env.path(QStringLiteral("hand.rsf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hand_made_file());
    }
    start_program();

    // The file: each value that no record keeps is named, with what it became.
    open_file(path);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("holds values that no record keeps as they stand"))
        << qPrintable(dialogs.last_message());
    EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 2),
        fitted_names(
            QStringLiteral("System 1, system name: \"Sys\tTab\" is written as \"SysTab\"."))
            + QLatin1Char('\n') + fitted_out_of_rule(10)
            + "\nSystem 1, group 0, row 13, Alpha Tag: \"a\rb\" is written as \"ab\".");
    EXPECT_TRUE(w->workspace().system_changed(1));

    grid::GridView *view = show_first_group();
    editors::GroupEditorWindow *groups = w->group_editor_window();
    const QString ten_thousand = QStringLiteral("0123456789").repeated(1000);

    // Ctrl+V of 10,000 characters into an Alpha Tag cell.
    click_cell(view, 4, "Alpha Tag");
    QApplication::clipboard()->setText(ten_thousand);
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told().section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("Row 4, Alpha Tag: \"") + ten_thousand.left(40)
            + QStringLiteral("...\" is written as \"0123456789012345\"."));

    // The edit bar, the same text pasted into its box, then Enter.
    click_cell(view, 5, "Alpha Tag");
    auto *edit_text = w->findChild<QLineEdit *>(QStringLiteral("edit_text"));
    ASSERT_NE(edit_text, nullptr);
    QTest::mouseClick(edit_text, Qt::LeftButton);
    QTest::keyClick(edit_text, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(edit_text, Qt::Key_Return);
    EXPECT_EQ(told(),
        QStringLiteral("Row 5, Alpha Tag: \"") + ten_thousand.left(20)
            + QStringLiteral("\" is written as \"0123456789012345\"."));

    // Ctrl+V of a name past ASCII into row 14's Alpha Tag, and of a number tag with a control
    // character into its NumberTag.
    click_cell(view, 14, "Alpha Tag");
    QApplication::clipboard()->setText(QStringLiteral("Caf\u00e9"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told(), "Row 14, Alpha Tag: \"Caf\u00e9\" is written as \"Caf\".");
    click_cell(view, 14, "NumberTag");
    QApplication::clipboard()->setText(QStringLiteral("12\x01"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told(), "Row 14, NumberTag: \"12\x01\" is written as \"12\".");

    // Replace: a tag longer than a name holds is refused, and the cell keeps its text.
    click_cell(view, 6, "Alpha Tag");
    menu("mnu_edit(20)");
    auto *replace = w->findChild<tools::FindReplaceDialog *>();
    ASSERT_NE(replace, nullptr);
    replace->findChild<QComboBox *>(QStringLiteral("Combo1"))
        ->setCurrentText(QStringLiteral("Alpha Tag"));
    replace->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Aid"));
    replace->findChild<QLineEdit *>(QStringLiteral("Text2"))
        ->setText(QStringLiteral("Aid and Assistance"));
    QTest::mouseClick(
        replace->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_EQ(dialogs.last_message(),
        "1 cell(s) would not hold a valid Alpha Tag after the replace and keep their text:\n"
        "bank 1, row 6: \"Mutual Aid and Assistance\"");
    replace->close();

    // Fill Series counts on past the tag width.
    click_cell(view, 7, "Alpha Tag");
    shift_click_cell(view, 8, view->grid()->column_of(QStringLiteral("Alpha Tag")));
    menu("mnu_options1(14)");
    EXPECT_EQ(
        told(), "Row 8, Alpha Tag: \"ABCDEFGHIJKLMNO10\" is written as \"ABCDEFGHIJKLMNO1\".");

    // Easy Fill: into row 9 the tag of 17 characters its box holds, typed.
    menu("mnu_options1(10)"); // Easy Fill Channels
    auto *fill = w->findChild<tools::EasyFillWindow *>();
    ASSERT_NE(fill, nullptr);
    const auto fill_box = [fill](const char *name) {
        return fill->findChild<QLineEdit *>(QLatin1String(name));
    };
    for (const char *range : {"Text1", "Text2"}) {
        fill_box(range)->selectAll();
        QTest::keyClicks(fill_box(range), QStringLiteral("9"));
    }
    fill->findChild<QAbstractButton *>(QStringLiteral("ef(2)"))->click(); // Alpha Tag
    QTest::keyClicks(fill_box("Text3"), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    fill->findChild<QAbstractButton *>(QStringLiteral("Command4"))->click(); // Ok
    EXPECT_EQ(told(), "The alpha tag: \"ABCDEFGHIJKLMNOPQ\" is written as \"ABCDEFGHIJKLMNOP\".");

    // The group's name box, a long name through its context menu.
    auto *group_name = groups->findChild<QLineEdit *>(QStringLiteral("grp_text(0)"));
    QApplication::clipboard()->setText(QStringLiteral("Dispatch\tNorth Side East"));
    test::enter_text(
        group_name, test::TextRoad::ContextMenu, QStringLiteral("Dispatch\tNorth Side East"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(group_name->text(), "DispatchNorth Si");
    EXPECT_EQ(told(),
        "The group name: \"Dispatch\tNorth Side East\" is written as \"DispatchNorth Si\".");

    // The system's name box, a long name by Ctrl+V: the message says what the box holds, and
    // names no comma, since none was pasted.
    click_node(model::system_key(1));
    auto *system_editor = w->findChild<editors::SystemEditorWindow *>();
    ASSERT_NE(system_editor, nullptr);
    auto *system_name = system_editor->findChild<QLineEdit *>(QStringLiteral("txt_sysname"));
    test::enter_text(system_name, test::TextRoad::CtrlV, long_name);
    EXPECT_EQ(system_name->text(), long_name.left(16));
    EXPECT_EQ(dialogs.last_message(),
        QStringLiteral("These texts were written otherwise than given: a name holds at most 16 "
                       "characters.\nThe name: \"")
            + long_name + QStringLiteral("\" is written as \"") + long_name.left(16)
            + QStringLiteral("\"."));

    // Saved, and opened again in a new run: every name as its road wrote it, nothing more to say.
    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    // No control character but the line ends, and nothing past ASCII.
    QByteArray lines = bytes;
    lines.replace("\r\n", "\n");
    for (const char control : {'\t', '\x01', '\x02', '\r'})
        EXPECT_FALSE(lines.contains(control)) << int(control);
    EXPECT_TRUE(std::all_of(lines.begin(), lines.end(), [](char c) { return uchar(c) < 128; }));
    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    dialogs.clear();
    open_file(path);
    EXPECT_EQ(dialogs.messages(), QStringList {});

    const auto channel_key = [](int row) {
        return model::make_key(model::KeyKind::Channel, 1, 0, row);
    };
    const struct
    {
        const char *road;
        QString key;
        QString name;
        int field = 2;
    } names[] = {
        {"file: system name", model::system_key(1), long_name.left(16)},
        {"file: group name, then the name box", model::group_key(1, 0), "DispatchNorth Si"},
        {"file: a control character", model::make_key(model::KeyKind::Channel, 1, 0, 1), "ab"},
        {"file: a long name", model::make_key(model::KeyKind::Channel, 1, 0, 2),
            long_name.left(16)},
        {"file: a name as it may be", model::make_key(model::KeyKind::Channel, 1, 0, 3),
            "Keep;Semicolon"},
        {"cell paste", model::make_key(model::KeyKind::Channel, 1, 0, 4), "0123456789012345"},
        {"edit bar", model::make_key(model::KeyKind::Channel, 1, 0, 5), "0123456789012345"},
        {"replace", model::make_key(model::KeyKind::Channel, 1, 0, 6), "Mutual Aid"},
        {"fill series, first", model::make_key(model::KeyKind::Channel, 1, 0, 7),
            "ABCDEFGHIJKLMNO9"},
        {"fill series", model::make_key(model::KeyKind::Channel, 1, 0, 8), "ABCDEFGHIJKLMNO1"},
        {"easy fill", model::make_key(model::KeyKind::Channel, 1, 0, 9), "ABCDEFGHIJKLMNOP"},
        {"file: an accent", channel_key(10), "Caf"},
        {"file: a number tag with a TAB", channel_key(10), "7", 15},
        {"file: C1 control, no-break space, soft hyphen", channel_key(11), "abcd"},
        {"file: a number tag with \\x01", channel_key(11), "7", 15},
        {"file: UTF-8 bytes", channel_key(12), ""},
        {"file: a carriage return alone", channel_key(13), "ab"},
        {"cell paste: an accent", channel_key(14), "Caf"},
        {"cell paste: a number tag with \\x01", channel_key(14), "12", 15},
    };
    for (const auto &n : names) {
        SCOPED_TRACE(n.road);
        EXPECT_EQ(core::field_of(line(n.key), n.field), n.name) << line(n.key).toStdString();
    }
}

// A scanner whose memory holds names with control characters and a name longer than 16: the read
// names each, the records hold them as a name does, and the profile saved and opened again holds
// them so.
TEST_F(NameRoadsJourney, TheScannerReadHoldsNamesToTheRule)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    std::vector<test::FakeChannel> channels(2);
    channels[0].name = QStringLiteral("a\x01"
                                      "b");
    channels[0].frequency = QStringLiteral("01544300");
    channels[1].name = long_name;
    channels[1].frequency = QStringLiteral("01542800");
    for (const OutOfRule &value : out_of_rule) {
        test::FakeChannel &channel = channels.emplace_back();
        channel.name = QString::fromLatin1(value.name);
        channel.number_tag = value.number_tag.isEmpty() ? QStringLiteral("NONE")
                                                        : QString::fromLatin1(value.number_tag);
        channel.frequency = QStringLiteral("01561000");
    }
    fake.systems = {
        one_group_system(QStringLiteral("Fi\x01re"), QStringLiteral("Ba\x02nk"), channels)};

    ASSERT_NO_FATAL_FAILURE(read_from(fake));
    EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 2),
        fitted_names(QStringLiteral("System 1, system name: \"Fi\x01re\" is written as \"Fire\"."))
            + QLatin1Char('\n') + fitted_out_of_rule(3));

    // Save Profile (each system into its own file), Close All, Open Profile.
    save_close_and_open_profile(QStringLiteral("read.pfl"));
    EXPECT_EQ(name_of(model::system_key(1)), "Fire");
    EXPECT_EQ(name_of(model::group_key(1, 0)), "Bank");
    EXPECT_EQ(channel_name(1), "ab");
    EXPECT_EQ(channel_name(2), long_name.left(16));
    int row = 3;
    for (const OutOfRule &value : out_of_rule) {
        const QString record = line(model::make_key(model::KeyKind::Channel, 1, 0, row++));
        EXPECT_EQ(core::field_of(record, 2), value.fitted_name) << record.toStdString();
        EXPECT_EQ(core::field_of(record, 15),
            value.number_tag.isEmpty() ? QStringLiteral("NONE") : value.fitted_tag)
            << record.toStdString();
    }
}

// The import of an older program's memory file through the File menu: its names are held to the
// rule and named in the import's message, and the profile saved and opened again holds them so.
TEST_F(NameRoadsJourney, TheImportOfAnOlderFileHoldsNamesToTheRule)
{
    const QString path = env.path(QStringLiteral("names.mem"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::legacy_file_with_names_to_fit());
    }
    start_program();
    dialogs.file_names.push_back(path);
    ASSERT_TRUE(w->run_command(QStringLiteral("mnu_ex_csv(0)")));
    EXPECT_EQ(told().section(QLatin1Char('\n'), 1), test::legacy_names_fitted())
        << qPrintable(dialogs.last_message());

    save_close_and_open_profile(QStringLiteral("imported.pfl"));
    EXPECT_EQ(name_of(model::system_key(1)), "Fire");
    EXPECT_EQ(name_of(model::group_key(1, 0)), "Engines of the c");
    EXPECT_EQ(channel_name(1), "Engine 1");
    EXPECT_EQ(channel_name(2), "Engine 2");
    EXPECT_EQ(channel_name(3), "Caf");
    EXPECT_EQ(core::field_of(line(model::make_key(model::KeyKind::Channel, 1, 0, 2)), 3), "");
}

namespace {

// A channel line of a system file: the row, then the file's columns from 1 on, "" where not
// given (1 Frequency, 2 Alpha Tag, 3 Mode, 8 LockOut, 20 Volume Offset, 23 Alert Tone, 24 Alert
// Level, ...).
QByteArray channel_line(int row, const std::map<int, QByteArray> &cells)
{
    QByteArray line = "[C-CHAN]," + QByteArray::number(row);
    for (int c = 1; c <= 30; ++c) {
        const auto cell = cells.find(c);
        line += ",\"" + (cell == cells.end() ? QByteArray() : cell->second) + "\"";
    }
    return line + "\r\n";
}

} // namespace

// Every field that keeps a list or a range holds to it, whatever road brings it in: a hand-made
// file, the scanner's answers, a paste into a cell, Fill Series. Each road names what it changed
// and what the field takes; a value the field keeps (an editor's word, a scanner's code, a blank)
// stays; the file saved and opened again holds what the roads wrote and says nothing.
TEST_F(NameRoadsJourney, ListsAndRangesHoldEveryFieldWhereverItEnters)
{
    const QString path = env.path(QStringLiteral("lists.rsf"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Korvo ZOR-XT system file\r\n[ZOR],ZOR-XT\r\n"
                              "[SYSDATA],SIN,Conventional,Sys,.,1.5,0,3,r,r,r,r,r,.,r,r,r,r,r,r,"
                              "NONE,0,0,400\r\n"
                              "[QGLDATA],QGL,type,1111111111\r\n"
                              "[C-BANK],0,Bank,12,0,00000000N,000000000W,1,0\r\n")
            + channel_line(1,
                {{1, "154.4300"}, {2, "Out"}, {3, "XYZ"}, {8, "Yes"}, {19, "999"}, {20, "9"},
                    {23, "12"}, {24, "Auto"}})
            + channel_line(2,
                {{1, "154.2800"}, {2, "Kept"}, {3, "fm"}, {8, "On"}, {20, "-3"}, {23, "Off"},
                    {24, "15"}}));
    }
    start_program();

    // The file.
    open_file(path);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString opened = dialogs.last_message();
    EXPECT_TRUE(opened.contains("holds values that no record keeps as they stand"))
        << qPrintable(opened);
    EXPECT_TRUE(opened.contains("a field of a list or a range holds only a value of it"));
    for (const char *told_line : {
             "System 1, hold time: \"1.5\" is written as \"1\" (it takes 0 to 255).",
             "System 1, delay time: \"3\" is written as \"\" (it takes -10, -5, -2, 0, 1, 2, 5, "
             "10 or 30).",
             "System 1, group 0, quick key: \"12\" is written as \"\" (it takes None, NONE, . or "
             "0 to 9).",
             "System 1, group 0, row 1, LockOut: \"Yes\" is written as \"\" (it takes Off, On or "
             "0 to 1).",
             "System 1, group 0, row 1, Mode: \"XYZ\" is written as \"\" (it takes Auto, FM, "
             "NFM, AM, WFM or FMB).",
             "System 1, group 0, row 1, Alert Tone: \"12\" is written as \"\" (it takes Off or 0 "
             "to 9).",
             "System 1, group 0, row 1, Volume Offset: \"9\" is written as \"3\" (it takes -3 to "
             "3).",
         })
        EXPECT_TRUE(opened.contains(QString::fromLatin1(told_line))) << told_line;
    EXPECT_FALSE(opened.contains("row 2")) << qPrintable(opened);

    // A paste into a cell of a list and of a range.
    grid::GridView *view = show_first_group();
    click_cell(view, 2, "LockOut");
    QApplication::clipboard()->setText(QStringLiteral("Maybe"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told(), "Row 2, LockOut: \"Maybe\" is written as \"\" (it takes Off, On or 0 to 1).");
    click_cell(view, 2, "Volume Offset");
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(told(), "Row 2, Volume Offset: \"7\" is written as \"3\" (it takes -3 to 3).");

    // Fill Series counting a number tag on past 999.
    click_cell(view, 1, "NumberTag");
    shift_click_cell(view, 2, view->grid()->column_of(QStringLiteral("NumberTag")));
    menu("mnu_options1(14)");
    EXPECT_EQ(
        told(), "Row 2, NumberTag: \"1000\" is written as \"999\" (it takes none or 0 to 999).");

    // Saved, and opened again in a new run: nothing more to say.
    menu("mnu_system(5)"); // Quick Save All Systems
    ASSERT_FALSE(w->workspace().data_changed());
    ASSERT_TRUE(w->close());
    w.reset();
    start_program();
    dialogs.clear();
    open_file(path);
    EXPECT_EQ(dialogs.messages(), QStringList {});

    const QString system = line(model::system_key(1));
    const QString group = line(model::group_key(1, 0));
    const QString first = line(model::make_key(model::KeyKind::Channel, 1, 0, 1));
    const QString second = line(model::make_key(model::KeyKind::Channel, 1, 0, 2));
    const struct
    {
        const char *road;
        const QString &record;
        int field;
        const char *value;
    } fields[] = {
        {"file: hold time cut to a whole", system, 4, "1"},
        // The system editor writes its default for a delay its list does not hold.
        {"file: delay time out of its list", system, 6, "2"},
        {"file: quick key out of its range", group, 3, "None"},
        {"file: lockout out of its list", first, 3, ""},
        {"file: mode out of its list", first, 7, ""},
        {"file: alert tone out of its range", first, 11, ""},
        {"file: alert level kept", first, 12, "Auto"},
        {"file: volume offset held to its range", first, 16, "3"},
        {"file: a mode in any case kept", second, 7, "fm"},
        {"file: alert level kept", second, 12, "15"},
        {"cell paste: lockout", second, 3, ""},
        {"cell paste: volume offset", second, 16, "3"},
        {"fill series: number tag", second, 15, "999"},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.road);
        EXPECT_EQ(core::field_of(f.record, f.field), QString::fromLatin1(f.value))
            << f.record.toStdString();
    }
}

// A scanner that answers a channel out of its fields' ranges: the read names each value it
// held, and the profile saved and opened again holds them so.
TEST_F(NameRoadsJourney, TheScannerReadHoldsEveryFieldToItsRange)
{
    test::FakeScanner fake;
    ASSERT_TRUE(fake.ok());
    test::FakeChannel channel;
    channel.name = QStringLiteral("Engine");
    channel.frequency = QStringLiteral("01544300");
    channel.volume_offset = QStringLiteral("9");
    channel.alert_level = QStringLiteral("20");
    fake.systems = {one_group_system(QStringLiteral("Fire"), QStringLiteral("Bank"), {channel})};

    ASSERT_NO_FATAL_FAILURE(read_from(fake));
    EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 2),
        "System 1, group 0, row 1, Alert Level: \"20\" is written as \"\" (it takes Auto, AUTO "
        "or 0 to 15).\n"
        "System 1, group 0, row 1, Volume Offset: \"9\" is written as \"3\" (it takes -3 to 3).");

    save_close_and_open_profile(QStringLiteral("read.pfl"));
    const QString record = line(model::make_key(model::KeyKind::Channel, 1, 0, 1));
    EXPECT_EQ(core::field_of(record, 12), "") << record.toStdString();
    EXPECT_EQ(core::field_of(record, 16), "3") << record.toStdString();
}
