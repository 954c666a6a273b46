/*
 * Opens system files into the data tree and writes them back, comparing the tree, the file bytes
 * and the messages shown to the user. Input comes from fixture files or from lines that a test
 * writes into a temporary folder, and a dump of the tree as "parent>key=text" lines is the usual
 * yardstick. The fixture object holds the workspace, the session with its grids, the host and the
 * recorded dialogs, so loops clear the tree and the dialogs between cases. Opening needs a free
 * system number, which is why a tree is cleared or another number is used before a file is opened
 * again. Direct writes take their rows from the session's grids, so these are filled before the
 * writer is called.
 */
#include "model/system_file.h"

#include "core/text_files.h"
#include "file_fixture.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/system_save.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using model::FileResult;
using test::dump;
using test::list;

namespace {

// The expected dump of fire.rsf, parents before their children, with an empty parent for the
// system itself. The last part of a channel key is its row number in four digits and matches the
// number after "FRQ:", so the gaps in rows 1, 2, 5 and 9 have to survive an open.
const char *const fire_tree[] = {
    ">SYS-001=SIN,Conventional,County Fire,5,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
    "SYS-001>QGL-001=QGL,type,1101111111",
    "SYS-001>TRN-001=TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,"
    "6,7,8,9,10,False,Off,On,,0",
    "SYS-001>GRP-001-00=GIN,0,Dispatch,1,0,00000000N,000000000W,1,0",
    "GRP-001-00>FRQ-001-00-0001=FRQ:1,154.4300,Fire Dispatch,Off,156.7,Off,Off,FM,On,Off,On,Off,"
    "Auto,All,,,,Off",
    "GRP-001-00>FRQ-001-00-0002=FRQ:2,154.2800,Engine 5;Rescue,Off,,Off,Off,FM,Off,Off,On,Off,"
    "Auto,All,,,,Off",
    "GRP-001-00>FRQ-001-00-0005=FRQ:5,453.1000,P25 Ops,Off,,Off,On,NFM,Off,Red,Slow,3,7,Digital,"
    "293,12,-1,On",
    "GRP-001-00>FRQ-001-00-0009=FRQ:9,155.7450,Mutual Aid,On,023,On,Off,FM,Off,Off,On,Off,Auto,"
    "Analog,,,2,Off",
    "SYS-001>GRP-001-01=GIN,1,Tactical,2,0,401234.50N,0735959.00W,10,1",
    "GRP-001-01>FRQ-001-01-0001=FRQ:1,153.8300,Tac 1,Off,127.3,Off,Off,FM,Off,Off,On,Off,Auto,"
    "All,,,,Off",
    "SYS-001>GRP-001-02=GIN,2,Spare,.,1,00000000N,000000000W,1,0",
};

// The expected dump of metro.rsf. Site frequencies hang below their site, but a band plan hangs
// below the system and is tied to its site only by number: MCP-001-002 belongs to SIT-001-002. In
// the dump it therefore comes after the frequencies of that site.
const char *const metro_tree[] = {
    ">SYS-001=SIN,Motorola,Metro Transit,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
    "SYS-001>QGL-001=QGL,type,1111111112",
    "SYS-001>TRN-001=TRN,type,True,1,Analog,False,RSV1,RSV2,3,3,Custom,00000000,1,2,3,4,5,6,"
    "7,8,9,10,False,Off,On,,1",
    "SYS-001>SIT-001-001=SIF,type,North,12,0,0,AUTO,0,1,rsv,rsv,None,401234.50N,0735959.00W,25,"
    "1,rsv,Custom,Wide(standard),400,",
    "SIT-001-001>TFQ-001-001-001=TFQ,type,851.0125,1,Off,Off,,,,",
    "SIT-001-001>TFQ-001-001-002=TFQ,type,851.5125,2,Off,Off,,,,",
    "SIT-001-001>TFQ-001-001-003=TFQ,type,852.0125,3,On,Off,,,,",
    "SYS-001>MCP-001-001=MCP,type,806.0000,809.9875,12.5,380,851.0000,854.9875,12.5,0,935.0125,"
    "939.9875,12.5,0,,,,,,,,,,,,,",
    "SYS-001>SIT-001-002=SIF,type,South,13,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,"
    "rsv,800/900 Standard,Wide(standard),400,",
    "SIT-001-002>TFQ-001-002-001=TFQ,type,856.2375,,Off,Off,,,,",
    "SIT-001-002>TFQ-001-002-002=TFQ,type,857.2375,,Off,Off,,,,",
    "SYS-001>MCP-001-002=MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,"
    ",,,,,,",
    "SYS-001>GRP-001-00=GIN,0,Police,1,0,00000000N,000000000W,1,0",
    "GRP-001-00>TID-001-00-0001=TID:1,1001,PD Dispatch,Off,On,Off,On,Off,Auto,All,,,Off,",
    "GRP-001-00>TID-001-00-0002=TID:2,1002,PD Tac;Ops,Off,Off,Red,Slow,5,9,Digital,7,3,On,",
    "GRP-001-00>TID-001-00-0003=TID:3,1003,PD Car-Car,On,Off,Off,On,Off,Auto,All,,,Off,",
    "SYS-001>GRP-001-01=GIN,1,Fire,2,0,00000000N,000000000W,1,0",
    "GRP-001-01>TID-001-01-0001=TID:1,2001,FD Dispatch,Off,On,Off,On,Off,Auto,All,,,Off,",
    "GRP-001-01>TID-001-01-0004=TID:4,2004,FD Fireground,Off,Off,Off,On,Off,Auto,Analog,,,Off,",
};

// Taking the array by reference lets the compiler deduce N, so the trees above need no separate
// count. Neighbouring string literals were already joined into one entry, so a record spread over
// two source lines still gives one line.
template<size_t N>
QStringList lines_of(const char *const (&texts)[N])
{
    QStringList out;
    for (const char *text : texts)
        out << QString::fromLatin1(text);
    return out;
}

class SystemFile : public test::FileTest
{
protected:
    // Opens into the shared workspace. A second call with the same system number is refused unless
    // the tree was cleared in between.
    FileResult open(const QString &path, int system = 1)
    {
        return model::open_file(ws, session.grids, path, system, host);
    }
    // A file of the given lines in the temporary folder.
    QString write_lines(const QString &name, const QStringList &lines, const char *end = "\r\n")
    {
        // The line end goes between the lines and once more after the last. An empty list with an
        // empty line end therefore gives a file of zero bytes, which the "is empty" case needs.
        const QString path = env.path(name);
        EXPECT_TRUE(test::write_bytes(path, (lines.join(end) + end).toLatin1()));
        return path;
    }
    // The same without a line end after the last line.
    QString write_unended(const QString &name, const QStringList &lines)
    {
        const QString path = env.path(name);
        // Without the final line end the reader can no longer tell by the line end that the last
        // line is whole, which is the state of a file that was cut short.
        EXPECT_TRUE(test::write_bytes(path, lines.join("\r\n").toLatin1()));
        return path;
    }
    // A named pipe: opening it would wait for a writer that never comes. None where there are
    // no pipes.
    QString fifo()
    {
#ifdef Q_OS_UNIX
        const QString path = env.path("pipe.rsf");
        // The pipe is created but never opened here. If it cannot be made, the function falls
        // through to the empty path below.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
            return path;
#endif
        // An empty path names no existing file, so the loop over damaged files skips the case.
        return QString();
    }
    // A link named `name` to `target` (itself for a loop).
    QString link_to(const QString &target, const QString &name)
    {
        // The link is created at this path and points to the target, which need not exist. That
        // makes dangling links and, with the same path on both sides, loops possible.
        const QString path = env.path(name);
        EXPECT_TRUE(QFile::link(target, path));
        return path;
    }
    // A file of the size, without writing its bytes.
    QString sized(const QString &name, qint64 size)
    {
        QFile file(env.path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    }
    // save_system takes no path argument: the destination is read from the workspace, so it has to
    // be stored there for the system before the call.
    model::SaveResult save(int system, const QString &path)
    {
        ws.system_file_paths[size_t(system)] = path;
        return model::save_system(ws, session, host, system, false);
    }
};

} // namespace

TEST_F(SystemFile, FixturesOpenIntoTheirRecords)
{
    // The tree checks parents and text, while the added list checks a different order: groups are
    // all added before the first channel or talkgroup row, although the dump shows the rows below
    // their groups.
    struct Case
    {
        const char *file;
        QStringList tree;
        const char *type_code;
        QStringList banks;
        QStringList added; // the keys in the order they were added
    };
    const Case cases[] = {
        {"fire.rsf", lines_of(fire_tree), "0", list({"Dispatch", "Tactical", "Spare"}),
            list({"SYS-001", "QGL-001", "TRN-001", "GRP-001-00", "GRP-001-01", "GRP-001-02",
                "FRQ-001-00-0001", "FRQ-001-00-0002", "FRQ-001-00-0005", "FRQ-001-00-0009",
                "FRQ-001-01-0001"})},
        {"metro.rsf", lines_of(metro_tree), "1", list({"Police", "Fire", "Bank 2"}),
            list({"SYS-001", "QGL-001", "TRN-001", "SIT-001-001", "MCP-001-001", "TFQ-001-001-001",
                "TFQ-001-001-002", "TFQ-001-001-003", "SIT-001-002", "MCP-001-002",
                "TFQ-001-002-001", "TFQ-001-002-002", "GRP-001-00", "GRP-001-01", "TID-001-00-0001",
                "TID-001-00-0002", "TID-001-00-0003", "TID-001-01-0001", "TID-001-01-0004"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // A new workspace for each case lets both files open as system 1 and keeps the bank names
        // of the first file out of the second.
        model::Workspace fresh;
        ASSERT_EQ(model::open_file(fresh, session.grids, test::fixture(c.file), 1, host),
            FileResult::Done);
        EXPECT_EQ(dump(fresh.tv_data), c.tree);
        EXPECT_EQ(test::keys_by_index(fresh.tv_data), c.added);
        EXPECT_EQ(fresh.system_table.at(1, model::SystemTable::type_col), c.type_code);
        // Only three names are compared. metro.rsf has two groups, so the third place must still
        // hold the default name "Bank 2".
        EXPECT_EQ(fresh.bank_names.mid(0, 3), c.banks);
        // Filling the tree from a file is not an edit, so nothing may be left waiting to be saved.
        EXPECT_FALSE(fresh.data_changed());
    }
    // The progress text starts at -1 and trails the group by one: three groups in fire.rsf give
    // -1, 0 and 1, two groups in metro.rsf give -1 and 0. The texts of both opens pile up in the
    // same host.
    EXPECT_EQ(host.status_bar,
        list({"Open bank: -1", "Open bank: 0", "Open bank: 1", "Load Ok.", "Open bank: -1",
            "Open bank: 0", "Load Ok."}));
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(SystemFile, WrittenFilesOpenAndSaveAgainByteForByte)
{
    // The fixtures as they are, and with rows far down the grids (four-digit rows, the last row).
    struct Case
    {
        const char *name;
        std::vector<std::pair<QByteArray, QByteArray>> renumbered;
    };
    // Each pair is a search text and its replacement within the fixture's bytes. In the third case
    // row 9 moves to 9999 and the row with 153.8300 moves from 1 to 1000, so row numbers of full
    // width pass through both directions.
    const Case cases[] = {{"fire.rsf", {}}, {"metro.rsf", {}},
        {"fire.rsf",
            {{"[C-CHAN],9,", "[C-CHAN],9999,"},
                {"[C-CHAN],1,\"153.8300\"", "[C-CHAN],1000,\"153.8300\""}}},
        {"metro.rsf", {{"[T-CHAN],3,", "[T-CHAN],9999,"}, {"[T-CHAN],4,", "[T-CHAN],1234,"}}}};
    for (const Case &c : cases) {
        // The prefix keeps the files of the renumbered cases apart from those of the plain ones,
        // since both are made from the same fixture name.
        const QString name = (c.renumbered.empty() ? "" : "far_") + QLatin1String(c.name);
        SCOPED_TRACE(name.toStdString());
        QByteArray original = test::file_bytes(test::fixture(c.name));
        for (const auto &[from, to] : c.renumbered) {
            // A search text that is not there would make the replacement do nothing, and the case
            // would quietly repeat the plain one.
            ASSERT_TRUE(original.contains(from));
            original.replace(from, to);
        }
        const QString source = env.path("source_" + name);
        ASSERT_TRUE(test::write_bytes(source, original));
        // System number 3 here and 4 below: equal bytes from both saves show that the number a
        // system has in the workspace leaves no trace in its file.
        ASSERT_EQ(open(source, 3), FileResult::Done);
        const QString first = env.path("first_" + name);
        ASSERT_EQ(save(3, first), model::SaveResult::Saved);
        EXPECT_EQ(test::file_bytes(first), original);

        // Opens what was just saved rather than the source, so the writer's own output is proved
        // readable too.
        ASSERT_EQ(open(first, 4), FileResult::Done);
        const QString second = env.path("second_" + name);
        ASSERT_EQ(save(4, second), model::SaveResult::Saved);
        EXPECT_EQ(test::file_bytes(second), original);
        // Frees numbers 3 and 4 for the next case, because an open into a taken number is refused.
        ws.tv_data.clear();
    }
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(host.status.last(), QStringLiteral("Done"));
}

TEST_F(SystemFile, HeaderFollowsTheModelConstants)
{
    struct Case
    {
        int first_channel_number;
        int bank_number_offset;
        QStringList after_numchan;
    };
    // A zero leaves its header line out altogether instead of writing a 0. With both values at 1,
    // the two lines follow [NUMCHAN] in this order.
    const Case cases[] = {
        {0, 0, {}},
        {1, 0, list({"[NUMOFFS],1"})},
        {1, 1, list({"[NUMOFFS],1", "[NUM_BANK_OFFS],1"})},
    };
    for (const Case &c : cases) {
        core::ModelConstants constants;
        // The offset must be set before the workspace is built from the constants. The first
        // channel number is a member of the workspace itself and can be set afterwards.
        constants.bank_number_offset = c.bank_number_offset;
        model::Workspace family(constants);
        family.first_channel_number = c.first_channel_number;
        test::add_lines(family.tv_data, {{"SYS-002", "SIN,LTR,Short"}});
        // Not const, because the writer takes the path by reference and may replace it.
        QString path = env.path("header.rsf");
        // The two empty texts after the system line add no lines to the file, as the expected list
        // shows.
        ASSERT_EQ(model::write_system_file(
                      path, 2, {"SIN,LTR,Short", "", ""}, family, session.grids, host),
            FileResult::Done);
        QStringList expected = list({"Korvo ZOR-XT system file", "[MDL],x2a", "[ZOR],ZOR-XT",
            "[NUMBANKS],20", "[NUMCHAN],10"});
        // The empty last entry stands for the end of the file: it closes with a line end, and the
        // split yields one empty part behind it. The comparison thus also proves that nothing
        // follows the system line.
        expected << c.after_numchan
                 << "[HASFLAGS],True,True,True,False,True,False,False,False,True,True,False,True,"
                    "True"
                 << "[SYSDATA],SIN,LTR,Short"
                 << "";
        EXPECT_EQ(QString::fromLatin1(test::file_bytes(path)).split("\r\n"), expected);
    }
}

TEST_F(SystemFile, CommasAndSemicolonsNeverAddFields)
{
    // The existing name already uses ";" and must pass through as it is, next to a name that is
    // typed with a real comma below.
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Conventional,Names"}, {"GRP-001-00", "GIN,type,G,.,0,N,W,1,0"},
            {"FRQ-001-00-0001", "FRQ:1,151.0000,North;South"}});
    QString path = env.path("names.rsf");
    // A cell typed with a comma reaches the file as ";".
    core::TextGrid &grid = session.grids.channel_layout_grids[0];
    // Copies the rows of system 1, group 0 from the tree into the grid. This has to come before
    // the cells are set, as the writer takes the rows from the grid: row 1 then comes from the
    // tree and row 2 from the typing.
    model::fill_data_grid(ws.tv_data, 1, 0, grid, "FRQ");
    grid.set_text(2, 1, "152.0000");
    grid.set_text(2, 2, "Fire, EMS");
    ASSERT_EQ(model::write_system_file(
                  path, 1, {"SIN,Conventional,Names", "", ""}, ws, session.grids, host),
        FileResult::Done);
    const QString text = QString::fromLatin1(test::file_bytes(path));
    // The check runs on into the next quoted value, so a name that spilled over into another field
    // would be noticed.
    EXPECT_TRUE(text.contains("[C-CHAN],1,\"151.0000\",\"North;South\",\"\""));
    EXPECT_TRUE(text.contains("[C-CHAN],2,\"152.0000\",\"Fire; EMS\",\"\""));

    // Number 1 is still held by the system set up above, so the file is opened as system 2 and the
    // keys below start with FRQ-002.
    ASSERT_EQ(open(path, 2), FileResult::Done);
    // The records hold ";" and all their fields.
    const QString one = model::get_node_text("FRQ-002-00-0001", ws.tv_data);
    const QString two = model::get_node_text("FRQ-002-00-0002", ws.tv_data);
    EXPECT_EQ(one, "FRQ:1,151.0000,North;South,,,,,,,,,,,,,,,");
    // A channel record has 18 fields. Had the typed comma come through, the split would give 19
    // and every later field would sit one place too far to the right.
    EXPECT_EQ(two.split(',').size(), 18);
    EXPECT_EQ(two.section(',', 2, 2), "Fire; EMS");
}

// Each character reaches the file as a line holds it: a comma as ";", no line end, a character
// past Latin-1 as "?", in the group's lines and in the records alike.
TEST_F(SystemFile, EveryCharacterIsWrittenAsTheFileHoldsIt)
{
    const struct
    {
        const char16_t *value;
        QByteArray stored;
    } cases[] = {{u"Fire, EMS", "Fire; EMS"}, {u"two\r\nlines", "twolines"}, {u"cr\rlf\n", "crlf"},
        {u"caf\u00e9 \u00ff", "caf\xe9 \xff"}, {u"\u20ac5", "?5"}, {u"\U0001F600", "??"},
        {u"\u0100", "?"}, {u"\"quoted\"", "\"quoted\""}};
    // The system line carries one character that Latin-1 holds and one that it does not, so the
    // same rule is checked outside the quoted rows.
    const QString system = QStringLiteral("SIN,Conventional,Caf\u00e9 \u20ac");
    ws.tv_data.add_top(QStringLiteral("SYS-001"), system);
    test::add_lines(ws.tv_data, {{"GRP-001-00", "GIN,type,G,.,0,N,W,1,0"}});
    core::TextGrid &grid = session.grids.channel_layout_grids[0];
    model::fill_data_grid(ws.tv_data, 1, 0, grid, "FRQ");
    // Grid row r takes case r - 1, since the records start at row 1. Both loops depend on this
    // pairing.
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        grid.set_text(r, 1, "151.0000");
        grid.set_text(r, 2, QString::fromUtf16(cases[r - 1].value));
    }
    QString path = env.path("characters.rsf");
    ASSERT_EQ(model::write_system_file(path, 1, {system, "", ""}, ws, session.grids, host),
        FileResult::Done);
    const QByteArray bytes = test::file_bytes(path);
    // The line ends on both sides are part of the search text, so the system line is proved to
    // stand alone and whole.
    EXPECT_TRUE(bytes.contains("\r\n[SYSDATA],SIN,Conventional,Caf\xe9 ?\r\n"));
    for (int r = 1; r <= int(std::size(cases)); ++r) {
        // The search text starts with the previous line end and runs to the comma after the next,
        // empty value. A line break left inside a tag would split the row and the search would
        // fail.
        const QByteArray line = "\r\n[C-CHAN]," + QByteArray::number(r) + ",\"151.0000\",\""
            + cases[r - 1].stored + "\",\"\",";
        EXPECT_TRUE(bytes.contains(line)) << line.constData();
    }
}

// The reader finds a line's commas eight characters at a time and the last few one by one: a
// comma at every place of those blocks, and a stray carriage return beside them, read as written.
TEST_F(SystemFile, EveryCommaIsFoundWhereverItFalls)
{
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Conventional,Commas"}, {"GRP-001-00", "GIN,type,G,.,0,N,W,1,0"}});
    QStringList records;
    // The tag grows by one letter a row, from none in row 1 to 23 letters in row 24. Every comma
    // behind it moves along by one place each time and so falls on every position of an eight
    // character block.
    for (int row = 1; row <= 24; ++row) {
        // Four digits with leading zeros serve both as the end of the key and as the decimals of
        // the frequency, so each row's frequency is its own.
        const QString number = QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0'));
        records << QStringLiteral("FRQ:%1,151.%2,%3,,,,,,,,,,,,,,,")
                       .arg(row)
                       .arg(number)
                       .arg(QString(row - 1, QLatin1Char('A')));
        ASSERT_TRUE(ws.tv_data.add(
            "GRP-001-00", model::Relation::Child, "FRQ-001-00-" + number, records.last()));
    }
    QString path = env.path("commas.rsf");
    model::fill_data_grid(ws.tv_data, 1, 0, session.grids.channel_layout_grids[0], "FRQ");
    ASSERT_EQ(model::write_system_file(
                  path, 1, {"SIN,Conventional,Commas", "", ""}, ws, session.grids, host),
        FileResult::Done);
    // A carriage return inside a line is dropped as the line is read, wherever it falls: one in
    // each alpha tag at a place that moves along the line, two in the longest.
    QByteArray bytes = test::file_bytes(path);
    // Starts at row 2 because row 1 has an empty tag: there the remainder below would be taken by
    // zero.
    for (int row = 2; row <= 24; ++row) {
        // With both quotes included, the search matches only the tag of exactly this length and
        // not a part of a longer one.
        const QByteArray quoted = '"' + QByteArray(row - 1, 'A') + '"';
        const qsizetype tag = bytes.indexOf(quoted);
        ASSERT_GT(tag, 0) << bytes.constData();
        // Row 5 shows the place: 35 % 4 is 3, so the carriage return goes in after three of its
        // four letters. The remainder stays below the tag's length, which keeps the insertion
        // inside the quotes.
        bytes.insert(tag + 1 + (row * 7) % (row - 1), '\r');
        // By now one carriage return sits after the seventh letter, since 168 % 23 is 7. The
        // second goes in after the nineteenth, so the line holds two of them well apart.
        if (row == 24)
            bytes.insert(tag + 21, '\r');
    }
    ASSERT_TRUE(test::write_bytes(path, bytes));

    // Opened under number 2 because system 1 is still in the tree. No carriage return may show in
    // the records. Rows 18 to 24 have tags of 17 to 23 letters, and these come back as 16.
    ASSERT_EQ(open(path, 2), FileResult::Done);
    // A name holds 16 characters: a longer tag is read cut to them.
    for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(
            model::get_node_text(
                QStringLiteral("FRQ-002-00-%1").arg(row, 4, 10, QLatin1Char('0')), ws.tv_data),
            QStringLiteral("FRQ:%1,151.%2,%3,,,,,,,,,,,,,,,")
                .arg(row)
                .arg(row, 4, 10, QLatin1Char('0'))
                .arg(QString(std::min(row - 1, 16), QLatin1Char('A'))));
}

TEST_F(SystemFile, LinesEndedByLineFeedAloneReadTheSame)
{
    // The empty part behind the final line end is skipped because write_lines adds its own end
    // after the last line. Otherwise the file would close with a blank line.
    const QStringList lines = QString::fromLatin1(test::file_bytes(test::fixture("metro.rsf")))
                                  .split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(open(write_lines("lf.rsf", lines, "\n")), FileResult::Done);
    EXPECT_EQ(dump(ws.tv_data), lines_of(metro_tree));
}

TEST_F(SystemFile, DamagedFilesAreReportedAndLoadNothing)
{
    // One system is loaded before the failing opens, so that a reader which clears or changes
    // other records on its way to an error is caught by the dump.
    test::add_lines(ws.tv_data, {{"SYS-001", "SIN,Motorola,Kept"}, {"GRP-001-00", "GIN,type,G"}});
    const QStringList before = dump(ws.tv_data);
    const QString folder = env.path("folder.rsf");
    // A folder with the extension of a system file, which an open has to recognise by its kind and
    // not by its name.
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case
    {
        QString path;
        const char *reason;
    };
    const Case cases[] = {
        {test::fixture("truncated.rsf"),
            "is damaged at line 13: the file ends inside this line, so it was cut short."},
        {write_unended("cut_bank.rsf", {"[MDL],x2a", "[C-BANK],0,G", "[C-CHAN],1,\"150.0000\""}),
            "is damaged at line 3: the file ends inside this line, so it was cut short."},
        {"/dev/zero", "could not be read: it is not a regular file (a character device)."},
        {fifo(), "could not be read: it is not a regular file (a FIFO)."},
        {link_to(env.path("loop.rsf"), "loop.rsf"),
            "could not be read: it is a symbolic link loop."},
        {link_to(env.path("nowhere.rsf"), "dangling.rsf"),
            "could not be read: it is a link to a file that does not exist."},
        {sized("huge.rsf", model::system_file_size_limit + 1),
            "could not be read: it is larger than 16 MB, more than any file of its kind holds."},
        {test::fixture("notes.txt"), "is not a ZOR-XT system file."},
        {write_lines("empty.rsf", {}, ""), "is empty."},
        {folder, "could not be read: it is a folder."},
        {write_lines("letters.rsf", {"[MDL],x2a", "[C-BANK],0,G", "[C-CHAN],1a,\"1\""}),
            "is damaged at line 3: its row number is not a whole number."},
        {write_lines("short.rsf", {"[MDL],x2a", "[T-CHAN],4,\"1\",\"2\""}),
            "is damaged at line 2: it holds 2 values where 18 are expected."},
        {write_lines("quotes.rsf",
             {"[MDL],x2a", "[T-CHAN],4,\"1\",\"a,b\"" + QString(",\"\"").repeated(16)}),
            "is damaged at line 2: value 2 is not in double quotes."},
        // A system of no type cannot be told what its rows are.
        {write_lines("type.rsf", {"[MDL],x2a", "[SYSDATA],SIN,XYZ,Metro,.,0", "[T-BANK],0,G"}),
            "is damaged at line 2: the system type \"XYZ\" is none of the types a system takes "
            "(Conventional, Motorola, Edacs Narrow/Wide, Edacs Scat, LTR, P25 Standard, P25 One "
            "Freq Trunk, Mototrbo, DMR One Freq Trunk, NXDN, NXDN One Freq Trunk)."},
        {write_lines("blank_type.rsf", {"[MDL],x2a", "[SYSDATA],SIN,,Metro,.,0"}),
            "is damaged at line 2: the system line names no system type (a system takes one of "
            "Conventional, Motorola, Edacs Narrow/Wide, Edacs Scat, LTR, P25 Standard, P25 One "
            "Freq Trunk, Mototrbo, DMR One Freq Trunk, NXDN, NXDN One Freq Trunk)."},
        {write_lines("control.rsf", {"[MDL],x2a", "[SYSDATA],\x01", "[T-BANK],0,G"}),
            "is damaged at line 2: the system line names no system type (a system takes one of "
            "Conventional, Motorola, Edacs Narrow/Wide, Edacs Scat, LTR, P25 Standard, P25 One "
            "Freq Trunk, Mototrbo, DMR One Freq Trunk, NXDN, NXDN One Freq Trunk)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // exists() follows links and is false for the dangling link and the loop, so isSymLink()
        // is needed to keep these two cases. What remains to be skipped is a path that the
        // platform does not have, such as the device or the pipe.
        if (!QFileInfo::exists(c.path) && !QFileInfo(c.path).isSymLink())
            continue; // no such device here
        dialogs.clear();
        // Number 2 is free, so a failure here comes from the file itself and not from the number
        // being taken.
        EXPECT_EQ(open(c.path, 2), FileResult::Failed);
        EXPECT_EQ(dialogs.messages(),
            QStringList {"File error: " + QDir::toNativeSeparators(c.path) + ' '
                + QLatin1String(c.reason) + "\nNothing was loaded."});
        EXPECT_EQ(dump(ws.tv_data), before);
        // The type code lives in the system table and not in the tree, so the dump would not show
        // a code left behind by a failed open.
        EXPECT_EQ(ws.system_table.at(2, model::SystemTable::type_col), QString());
    }
    EXPECT_FALSE(host.status_bar.contains("Load Ok."));

    dialogs.clear();
    // A path with nothing at it has its own result and its own wording, unlike a link whose target
    // is missing, which fails as a file that could not be read.
    const QString missing = env.path("missing.rsf");
    EXPECT_EQ(open(missing, 2), FileResult::NotFound);
    EXPECT_EQ(dialogs.messages(), QStringList {"File error: check if file exists:    " + missing});

    // A number that is taken is refused rather than merged into the system that holds it.
    EXPECT_EQ(open(test::fixture("fire.rsf"), 1), FileResult::Failed);
    EXPECT_EQ(dump(ws.tv_data), before);
}

TEST_F(SystemFile, ReadingRules)
{
    // The end of a bank line after its number and name. With it a group record has nine fields,
    // tag included.
    const QString bank = ",.,0,N,W,1,0";
    // 29 blank cells behind one filled cell make the 30 values of a channel row. One blank cell
    // takes three characters, so left(51) keeps 17 of them for the 18 values of a talkgroup row,
    // and mid(3) drops one to make room for a name.
    const QString cells = QString(",\"\"").repeated(29);
    QStringList banks {"[MDL],x2a", "[SYSDATA],SIN,NXDN,Many,.,0"};
    // Two groups more than the twenty that are kept. Row 1 of group g has ID 100 + g, so a row
    // that landed in the wrong group can be told by its ID.
    for (int g = 0; g < 22; ++g) {
        banks << "[T-BANK]," + QString::number(g) + ",B" + QString::number(g) + bank;
        banks << "[T-CHAN],1,\"" + QString::number(100 + g) + '"' + QString(",\"\"").repeated(17);
    }
    // At most one of the last two members is set: a count is put into the shared sentence below,
    // while left_out gives a text of its own.
    struct Case
    {
        const char *name;
        QStringList lines;
        QStringList tree; // keys and lines of system 1, in order; all when empty
        const char *type_code;
        int passed_over = 0; // lines the load message counts as passed over
        const char *left_out = ""; // or else what it says was left out, if anything
    };
    const QString passed_over = "%1 line(s) passed over that have no place in a system file (an "
                                "unknown section, or a site's line before the first site, a "
                                "channel line before the first bank or of the other system kind)";
    // In the first case groups 0, 2 and 5 get the keys 00, 01 and 02, while their lines keep the
    // numbers from the file. Its three lines passed over are the channel row before a bank, the
    // site frequency before a site and the channel row in a trunked system. In the second case the
    // quick group line has no system line before it and is counted as well.
    const Case cases[] = {
        {"system line brought up to date, groups renumbered, stray lines passed over",
            {"[MDL],x2a", "[C-CHAN],1,\"150.0000\"" + cells, "[SITETFQ],TFQ,type,1",
                "[SYSDATA],SIN,DMR,Old,.,0,0,2,0,rsv,rsv,rsv,rsv,.,All "
                "On,rsv,rsv,rsv,rsv,rsv,,0,0,400,0",
                "[C-BANK],0,Zero" + bank, "[C-BANK],2,Two" + bank,
                "[C-CHAN],3,\"151.0000\",\"A;B\"" + cells.mid(3), "[C-BANK],5,Five" + bank},
            list({">SYS-001=SIN,DMR One Freq Trunk,Old,.,0,0,2,0,rsv,rsv,rsv,rsv,.,All "
                  "On,rsv,rsv,rsv,rsv,rsv,,0,0,400",
                "SYS-001>QGL-001=QGL,type,1111111111", "SYS-001>GRP-001-00=GIN,0,Zero,.,0,N,W,1,0",
                "SYS-001>GRP-001-01=GIN,2,Two,.,0,N,W,1,0",
                "SYS-001>GRP-001-02=GIN,5,Five,.,0,N,W,1,0"}),
            "8", 3}, // the channel row of a trunked system is passed over too
        {"no system line: a conventional system named after the file",
            {"[MDL],x2a", "[QGLDATA],QGL,type,2222222222", "[C-BANK],0,G" + bank},
            list({">SYS-001=SIN,Conventional,New System: rule,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,"
                  "0,0,400",
                "SYS-001>TRN-001=Trunk1", "SYS-001>GRP-001-00=GIN,0,G,.,0,N,W,1,0"}),
            "0", 1},
        {"a second system line only sets the type code",
            {"[MDL],x2a",
                "[SYSDATA],SIN,Motorola,A,.,0,0,2,0,rsv,rsv,rsv,rsv,.,All "
                "On,rsv,rsv,rsv,rsv,rsv,,0,0,400,1",
                "[SYSDATA],SIN,P25 Standard,B", "[SITEDATA],SIF,type,S", "[PLANDATA],MCP,type,0",
                "[SITEDATA],SIF,type,T"},
            list({">SYS-001=SIN,Motorola,A,.,0,0,2,0,rsv,rsv,rsv,rsv,.,All "
                  "On,rsv,rsv,rsv,rsv,rsv,,0,0,400",
                "SYS-001>QGL-001=QGL,type,1111111111", "SYS-001>SIT-001-001=SIF,type,S",
                "SYS-001>MCP-001-001=MCP,type,0", "SYS-001>SIT-001-002=SIF,type,T",
                "SYS-001>MCP-001-002=MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,"
                "0,,,,,,,,,,,,,,,,,"}),
            "5"},
        {"a trunk line before the system line is kept",
            {"[MDL],x2a", "[TRNDATA],TRN,type,True", "[SYSDATA],SIN,LTR,Late"},
            list({">SYS-001=SIN,LTR,Late", "SYS-001>QGL-001=QGL,type,1111111111",
                "SYS-001>TRN-001=TRN,type,True"}),
            "4"},
        {"an empty trunk line is no trunk record; a later one is taken",
            {"[MDL],x2a", "[SYSDATA],SIN,LTR,X", "[TRNDATA]x", "[TRNDATA],", "[TRNDATA],TRN,t"},
            list({">SYS-001=SIN,LTR,X", "SYS-001>QGL-001=QGL,type,1111111111",
                "SYS-001>TRN-001=TRN,t"}),
            "4"},
        {"an empty system line is no system record; a later one is taken",
            {"[MDL],x2a", "[SYSDATA],", "[SYSDATA],SIN,LTR,X"},
            list({">SYS-001=SIN,LTR,X", "SYS-001>QGL-001=QGL,type,1111111111"}), "4"},
        {"an empty plan line leaves the site its usual band plan",
            {"[MDL],x2a", "[SYSDATA],SIN,Motorola,A,5", "[SITEDATA],SIF,type,S", "[PLANDATA],"},
            list({">SYS-001=SIN,Motorola,A,5", "SYS-001>QGL-001=QGL,type,1111111111",
                "SYS-001>SIT-001-001=SIF,type,S",
                "SYS-001>MCP-001-001=MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,"
                "0,,,,,,,,,,,,,,,,,"}),
            "1"},
        {"a trunk line without a system line is kept", {"[MDL],x2a", "[TRNDATA],TRN,type,True"},
            list({">SYS-001=SIN,Conventional,New System: rule,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,"
                  "0,0,400",
                "SYS-001>TRN-001=TRN,type,True"}),
            "0"},
        {"rows out of order are put in order",
            {"[MDL],x2a", "[SYSDATA],SIN,LTR,X", "[T-BANK],0,G" + bank,
                "[T-CHAN],3,\"103\"" + cells.left(51), "[T-CHAN],1,\"111\"" + cells.left(51),
                "[T-CHAN],2,\"102\"" + cells.left(51)},
            list({">SYS-001=SIN,LTR,X", "SYS-001>QGL-001=QGL,type,1111111111",
                "SYS-001>GRP-001-00=GIN,0,G,.,0,N,W,1,0",
                "GRP-001-00>TID-001-00-0001=TID:1,111,,,,,,,,,,,,",
                "GRP-001-00>TID-001-00-0002=TID:2,102,,,,,,,,,,,,",
                "GRP-001-00>TID-001-00-0003=TID:3,103,,,,,,,,,,,,"}),
            "4"},
        {"bank lines past the twentieth group are ignored with their rows", banks, {}, "9", 0,
            "2 group(s) beyond group 19, with their lines"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens as system 1, so the records of the case before have to go first.
        // Clearing the dialogs keeps the message count below about this case alone.
        ws.tv_data.clear();
        dialogs.clear();
        ASSERT_EQ(open(write_lines("rules.rsf", c.lines)), FileResult::Done);
        if (!c.tree.isEmpty()) {
            EXPECT_EQ(dump(ws.tv_data), c.tree);
        }
        EXPECT_EQ(ws.system_table.at(1, model::SystemTable::type_col), c.type_code);
        // A count above zero selects the shared sentence; otherwise the case's own text is used,
        // which is empty when no message may appear.
        const QString left_out =
            c.passed_over > 0 ? passed_over.arg(c.passed_over) : QLatin1String(c.left_out);
        if (left_out.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        // Only the end is compared, so the folder in front of the file name does not matter.
        EXPECT_TRUE(
            dialogs.last_message().endsWith("rules.rsf was loaded without " + left_out + '.'))
            << dialogs.last_message().toStdString();
    }
    // The last case: groups 0..19, each with its own talkgroup.
    EXPECT_TRUE(ws.tv_data.contains("GRP-001-19"));
    // These checks read what the last pass of the loop left in the tree, so the case with 22
    // groups has to stay last in the table.
    EXPECT_FALSE(ws.tv_data.contains("GRP-001-20"));
    // 119 is 100 + 19. Had the rows of groups 20 and 21 been read into group 19, their row 1 would
    // have replaced this one with 120 or 121.
    EXPECT_EQ(model::get_node_text("TID-001-19-0001", ws.tv_data), "TID:1,119,,,,,,,,,,,,");
    EXPECT_EQ(ws.tv_data.node("GRP-001-19")->child_count(), 1);
    EXPECT_EQ(ws.bank_names.at(19), "B19");
    // Place 20 still has its default name, so the extra bank lines did not rename anything past
    // the twentieth group either.
    EXPECT_EQ(ws.bank_names.at(20), "Bank 20");
}

// A row listed more than once keeps its last line, and the open names each such row by its
// group, with the lines that list it and the one kept: one message for the file.
TEST_F(SystemFile, RowsListedTwiceAreNamedWithTheLineKept)
{
    // Builds a whole row of 18 values, the ID and 17 blanks. The row number is a text so that a
    // case can write the same row in two ways.
    const auto talkgroup = [](const char *row, const char *id) -> QString {
        return "[T-CHAN]," + QLatin1String(row) + ",\"" + QLatin1String(id) + '"'
            + QString(",\"\"").repeated(17);
    };
    const QString bank = ",.,0,N,W,1,0";
    const QStringList head {"[MDL],x2a", "[SYSDATA],SIN,LTR,X", "[T-BANK],0,Police" + bank};
    QStringList many_times = head;
    for (int i = 0; i < 6; ++i)
        many_times << talkgroup("7", QByteArray::number(700 + i).constData());
    QStringList many_rows = head;
    for (int row = 1; row <= 22; ++row)
        many_rows << talkgroup(QByteArray::number(row).constData(), "1")
                  << talkgroup(QByteArray::number(row).constData(), "2");
    struct Case
    {
        const char *name;
        QStringList lines;
        QStringList kept; // the talkgroups read, key and ID
        QString message; // behind the file's name; "" for none
    };
    // Rows are compared as numbers, so "09999" repeats 9999. The last line wins even when its ID
    // is blank: it then removes the row, and the message adds that the row is left empty. Three
    // lines are listed one by one, while six are given as a count with the first and last line. A
    // row that appears once in each of two groups is no repeat, which the last case checks.
    const Case cases[] = {
        {"a row twice, out of order",
            head
                + QStringList {talkgroup("5", "105"), talkgroup("6", "106"), talkgroup("5", "115"),
                    talkgroup("1", "101")},
            {"TID-001-00-0001 101", "TID-001-00-0005 115", "TID-001-00-0006 106"},
            " lists rows more than once, and each row keeps its last line: group 0 \"Police\": "
            "row 5 on lines 4 and 6 (line 6 kept)."},
        {"9999 and 09999 are one row",
            head + QStringList {talkgroup("9999", "1"), talkgroup("09999", "2")},
            {"TID-001-00-9999 2"},
            " lists rows more than once, and each row keeps its last line: group 0 \"Police\": "
            "row 9999 on lines 4 and 5 (line 5 kept)."},
        {"two groups, each with a row twice",
            head
                + QStringList {talkgroup("1", "1"), talkgroup("2", "2"), talkgroup("1", "11"),
                    "[T-BANK],1,Fire" + bank, talkgroup("1", "21"), talkgroup("2", "22"),
                    talkgroup("2", "32"), "[T-BANK],2," + bank, talkgroup("3", "3")},
            {"TID-001-00-0001 11", "TID-001-00-0002 2", "TID-001-01-0001 21", "TID-001-01-0002 32",
                "TID-001-02-0003 3"},
            " lists rows more than once, and each row keeps its last line: group 0 \"Police\": "
            "row 1 on lines 4 and 6 (line 6 kept); group 1 \"Fire\": row 2 on lines 9 and 10 "
            "(line 10 kept)."},
        {"a row three times, the last line without its talkgroup",
            head + QStringList {talkgroup("3", "3"), talkgroup("3", "33"), talkgroup("3", "")}, {},
            " lists rows more than once, and each row keeps its last line: group 0 \"Police\": "
            "row 3 on lines 4, 5 and 6 (line 6 kept, which leaves the row empty)."},
        {"a row six times", many_times, {"TID-001-00-0007 705"},
            " lists rows more than once, and each row keeps its last line: group 0 \"Police\": "
            "row 7 on 6 lines from line 4 to line 9 (line 9 kept)."},
        {"lines left out and a row twice, in one message",
            head
                + QStringList {"[C-CHAN],1,\"150.0000\"" + QString(",\"\"").repeated(29),
                    talkgroup("1", "1"), talkgroup("1", "2")},
            {"TID-001-00-0001 2"},
            " was loaded without 1 line(s) passed over that have no place in a system file (an "
            "unknown section, or a site's line before the first site, a channel line before the "
            "first bank or of the other system kind). It lists rows more than once, and each row "
            "keeps its last line: group 0 \"Police\": row 1 on lines 5 and 6 (line 6 kept)."},
        {"no row twice: no message",
            head
                + QStringList {talkgroup("2", "2"), talkgroup("1", "1"), "[T-BANK],1,Fire" + bank,
                    talkgroup("1", "21")},
            {"TID-001-00-0001 1", "TID-001-00-0002 2", "TID-001-01-0001 21"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.tv_data.clear();
        dialogs.clear();
        const QString path = write_lines("rows.rsf", c.lines);
        ASSERT_EQ(open(path), FileResult::Done);
        QStringList kept;
        // The dump is cut down to the key and the ID: the part behind ">" up to "=" is the key,
        // and the second field of the record is the ID. A line such as
        // "GRP-001-00>TID-001-00-0001=TID:1,101,..." becomes "TID-001-00-0001 101".
        for (const QString &line : dump(ws.tv_data)) {
            if (line.contains(">TID-"))
                kept << line.section('>', 1).section('=', 0, 0) + ' '
                        + line.section('=', 1).section(',', 1, 1);
        }
        EXPECT_EQ(kept, c.kept);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(dialogs.messages().isEmpty())
                << dialogs.messages().join('\n').toStdString();
            continue;
        }
        // Comparing the whole list, not just its last entry, proves that left out lines and
        // repeated rows share one message.
        EXPECT_EQ(dialogs.messages(), QStringList {core::shown_path(path) + c.message});
    }

    // Many rows twice: the first 20 are named, the others counted.
    ws.tv_data.clear();
    dialogs.clear();
    // 22 rows are listed twice and 20 of them are named, so the message has to end with a count of
    // 2.
    ASSERT_EQ(open(write_lines("rows.rsf", many_rows)), FileResult::Done);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("row 20 on lines 42 and 43 (line 43 kept)"));
    // The space after the number keeps the search to row 21 as a row, so that line numbers in the
    // text cannot match.
    EXPECT_FALSE(dialogs.last_message().contains("row 21 "));
    EXPECT_TRUE(dialogs.last_message().endsWith("(line 43 kept); and 2 more rows."))
        << dialogs.last_message().toStdString();
}

TEST_F(SystemFile, RowNumbersOutsideTheKeysSkipTheirLines)
{
    // A hostile row number among good ones: the file loads without it, and says so.
    ASSERT_EQ(open(test::fixture("huge_row.rsf")), FileResult::Done);
    // The remaining records have to equal those of fire.rsf, so skipping the one row may not
    // disturb the rows around it.
    EXPECT_EQ(dump(ws.tv_data), lines_of(fire_tree));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().endsWith("huge_row.rsf was loaded without 1 channel or "
                                                "talkgroup line(s) whose row number lies outside "
                                                "1 to 9999."))
        << dialogs.last_message().toStdString();
    dialogs.clear();

    const QString cells = QString(",\"\"").repeated(17);
    QStringList lines {"[MDL],x2a", "[SYSDATA],SIN,LTR,Rows", "[T-BANK],0,G,.,0,N,W,1,0"};
    // The first four lie outside 1 to 9999, and the last of them does not even fit into 64 bits.
    // "0007" and "9999" are valid. The same text is used as the ID, so each record left in the
    // tree shows which line it came from.
    for (const char *row : {"0", "-3", "10000", "99999999999999999999", "0007", "9999"})
        lines << "[T-CHAN]," + QLatin1String(row) + ",\"" + QLatin1String(row) + '"' + cells;
    ws.tv_data.clear();
    ASSERT_EQ(open(write_lines("rows.rsf", lines)), FileResult::Done);
    const model::DataNode *group = ws.tv_data.node("GRP-001-00");
    // Must be an ASSERT, because the loop below reads the children through this pointer.
    ASSERT_NE(group, nullptr);
    QStringList keys;
    for (const model::DataNode *child : group->children())
        keys << child->key() + '=' + child->text().section(',', 1, 1);
    // The leading zeros do not matter to the row number, so the key ends in 0007 for row 7, but
    // the ID is text and keeps them.
    EXPECT_EQ(keys, list({"TID-001-00-0007=0007", "TID-001-00-9999=9999"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("without 4 channel or talkgroup line(s)"));
}

TEST_F(SystemFile, FailedWritesKeepTheOldFile)
{
    test::add_lines(ws.tv_data,
        {{"SYS-001", "SIN,Conventional,Kept"}, {"GRP-001-00", "GIN,type,G,.,0,N,W,1,0"},
            {"FRQ-001-00-0001", "FRQ:1,151.0000,One"}});
    // The system has to count as changed before the save, or the checks on the marks after the
    // failure would prove nothing.
    ws.mark_changed(1);

    // The folder of the file cannot be made: a file stands in its place.
    ASSERT_TRUE(test::write_bytes(env.path("blocker"), "x"));
    const QString unreachable = env.path("blocker/kept.rsf");
    EXPECT_EQ(save(1, unreachable), model::SaveResult::Failed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().startsWith(
        "File error: could not save " + QDir::toNativeSeparators(unreachable) + '\n'));
    EXPECT_TRUE(dialogs.last_message().endsWith("\nThe file on disk was left as it was."));
    // The changed marks may only go once the data is on disk. If a failed save cleared them, the
    // user's edits would look saved.
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_TRUE(ws.data_changed());
    EXPECT_FALSE(host.status.contains("Done"));

    // A group the copy cannot number stops the write before the old file is touched.
    QString path = env.path("kept.rsf");
    // Known bytes at the destination, so that a write which empties or replaces the file before it
    // fails would be seen.
    ASSERT_TRUE(test::write_bytes(path, "old contents\r\n"));
    core::TextGrid &grid = session.grids.channel_layout_grids[3];
    // Rows count from 0, so a row with index 10000 needs 10001 rows: that is last_record_row,
    // 9999, plus 2. The row set next is the first one that a four digit key cannot number.
    grid.set_rows(model::last_record_row + 2);
    grid.set_text(model::last_record_row + 1, 1, "151.0000");
    // The overlong row sits in the grid of group 3, and the group record added here makes that
    // group part of the system being written.
    test::add_lines(ws.tv_data, {{"GRP-001-03", "GIN,type,H"}});
    dialogs.clear();
    EXPECT_EQ(model::write_system_file(
                  path, 1, {"SIN,Conventional,Kept", "", ""}, ws, session.grids, host),
        FileResult::Failed);
    EXPECT_EQ(test::file_bytes(path), "old contents\r\n");
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.last_message().contains("Group 3 holds a row beyond 9999."));
    // The grid used for saving must be back at a single row even after the failure, so that no
    // rows of this write are left for the next one.
    EXPECT_EQ(session.grids.savegrid.rows(), 1);
}

TEST_F(SystemFile, PathsOfAnExtensionAloneOrNone)
{
    const QString previous = QDir::currentPath();
    // A path without a folder is resolved against the current folder, so the test moves into the
    // temporary one to keep the written file there.
    ASSERT_TRUE(QDir::setCurrent(env.root()));
    test::add_lines(ws.tv_data, {{"SYS-001", "SIN,Motorola,X"}});
    QString path = ".rsf";
    EXPECT_EQ(
        model::write_system_file(path, 1, {"SIN,Motorola,X", "", ""}, ws, session.grids, host),
        FileResult::Done);
    // The writer replaces a name that is only an extension and hands the name it used back through
    // the path argument.
    EXPECT_EQ(path, "xtsystem.rsf");
    EXPECT_TRUE(QFile::exists(env.path("xtsystem.rsf")));
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The checks since the first write are EXPECT, which go on after a failure and so
    // still reach this line.
    QDir::setCurrent(previous);

    QString none;
    host.status.clear();
    // An empty path is neither an error nor a success: the result is Skipped, and the status stays
    // empty.
    EXPECT_EQ(
        model::write_system_file(none, 1, {"SIN,Motorola,X", "", ""}, ws, session.grids, host),
        FileResult::Skipped);
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(SystemFile, OpeningLeavesTheChangedMarksOfOtherSystems)
{
    test::add_lines(ws.tv_data, {{"SYS-001", "SIN,Motorola,Edited"}});
    // System 1 has unsaved edits while system 2 is loaded. Loading may set its own system to
    // unchanged, but clearing the marks as a whole would lose the reminder to save system 1.
    ws.mark_changed(1);
    ASSERT_EQ(open(test::fixture("fire.rsf"), 2), FileResult::Done);
    EXPECT_TRUE(ws.data_changed());
    EXPECT_TRUE(ws.system_changed(1));
    EXPECT_FALSE(ws.system_changed(2));
}

TEST_F(SystemFile, OpenLastLinesAndLinesWithoutPlace)
{
    const auto unended = [](const char *name) {
        QByteArray bytes = test::file_bytes(test::fixture(name));
        // Takes off the two bytes of the final line end and nothing of the line itself.
        bytes.chop(2);
        return bytes;
    };
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList tree;
        int passed_over;
        QString told = {}; // the lines a message names the values it changed in
    };
    // A last line that is whole is accepted without its line end, unlike one that breaks off among
    // its values. In the last case three lines are passed over: the site frequency and the band
    // plan that come before any site, and the unknown section. The same kind of site frequency
    // line after the site becomes its first row.
    const Case cases[] = {
        {"a bank line without its line end", unended("fire.rsf"), lines_of(fire_tree), 0},
        {"a whole talkgroup line without its line end", unended("metro.rsf"), lines_of(metro_tree),
            0},
        {"a line of no known section", test::file_bytes(test::fixture("garbage.rsf")),
            lines_of(fire_tree), 1},
        // A save writes only the rows of the system's own kind: the others are told, not kept.
        {"a talkgroup line in a conventional system",
            test::file_bytes(test::fixture("fire.rsf"))
                + "[T-CHAN],3,\"1001\",\"PD\",\"Off\",\"\",\"\",\"On\",\"\",\"Off\",\"On\","
                  "\"Off\",\"Auto\",\"All\",\"\",\"\",\"Off\",\"\",\"\",\"\"\r\n",
            lines_of(fire_tree), 1},
        // One in a tag is dropped, so the line is read; one in a field is named.
        {"a carriage return inside a line", "free\r\n[SYS\rDATA],SIN,LTR,X\rY\r\n",
            list({">SYS-001=SIN,LTR,XY", "SYS-001>QGL-001=QGL,type,1111111111"}), 0,
            "System 1, system name: \"X\rY\" is written as \"XY\"."},
        {"site lines before the first site",
            "free\r\n[SITETFQ],TFQ,type,1\r\n[PLANDATA],MCP,type,2\r\n[SYSDATA],SIN,LTR,X\r\n"
            "[SITEDATA],SIF,type,S\r\n[SITETFQ],TFQ,type,851.0125\r\n[junk]\r\n",
            list({">SYS-001=SIN,LTR,X", "SYS-001>QGL-001=QGL,type,1111111111",
                "SYS-001>SIT-001-001=SIF,type,S", "SIT-001-001>TFQ-001-001-001=TFQ,type,851.0125",
                "SYS-001>MCP-001-001=MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,"
                "0,,,,,,,,,,,,,,,,,"}),
            3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.tv_data.clear();
        dialogs.clear();
        const QString path = env.path("open.rsf");
        ASSERT_TRUE(test::write_bytes(path, c.bytes));
        ASSERT_EQ(open(path), FileResult::Done);
        EXPECT_EQ(dump(ws.tv_data), c.tree);
        if (!c.told.isEmpty()) {
            ASSERT_EQ(dialogs.messages().size(), 1);
            // Skips the first two lines of the message and compares the rest, which lists the
            // changed values.
            EXPECT_EQ(dialogs.last_message().section(QLatin1Char('\n'), 2), c.told);
            continue;
        }
        // A count of zero means silence: a missing final line end alone is not worth a message.
        if (c.passed_over == 0) {
            EXPECT_TRUE(dialogs.messages().isEmpty());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        // Only the start is compared, up to the count; the wording behind it is covered by the
        // reading rules.
        EXPECT_TRUE(dialogs.last_message().startsWith(QDir::toNativeSeparators(path)
            + QStringLiteral(" was loaded without %1 line(s) passed over").arg(c.passed_over)))
            << dialogs.last_message().toStdString();
    }
}

// What the open makes of a file is what the save writes: a file opened, saved and opened again
// gives the same records, and the second open has nothing to say. A value no record keeps is named
// by the first open with what it became; a damaged record tag gives way to its section's tag, so
// the record is neither lost nor read as another.
TEST_F(SystemFile, OpenSaveAndOpenAgainGiveTheSameRecords)
{
    // A fixture with each line that begins with one of the texts replaced by its own.
    using Lines = std::initializer_list<std::pair<QByteArray, QByteArray>>;
    // The split is at the line feed alone, so a line keeps its carriage return and a replacement
    // must get one back. Only the first line that begins with the text is replaced: for
    // "[PLANDATA]" in metro.rsf that is the plan of site 1, and site 2 keeps its own.
    const auto fixture_with = [](const char *name, Lines lines) {
        QList<QByteArray> file = test::file_bytes(test::fixture(name)).split('\n');
        for (const auto &[begins, line] : lines) {
            const auto at = std::find_if(file.begin(), file.end(),
                [&begins](const QByteArray &l) { return l.startsWith(begins); });
            // Reports a text that no line begins with, while the check below keeps the end of the
            // list from being written to.
            EXPECT_NE(at, file.end()) << begins.toStdString();
            if (at != file.end())
                *at = line + '\r';
        }
        return file.join('\n');
    };
    const auto metro_with = [&](Lines lines) { return fixture_with("metro.rsf", lines); };
    const auto fire_with = [&](Lines lines) { return fixture_with("fire.rsf", lines); };
    // The text of channel row 9 without its line end, kept apart so that a case can add more
    // values behind it and still expect the very same record.
    const QByteArray nine =
        "[C-CHAN],9,\"155.7450\",\"Mutual Aid\",\"FM\",\"023\",\"\",\"Off\",\"\","
        "\"On\",\"\",\"Off\",\"\",\"\",\"\",\"\",\"\",\"On\",\"\",\"Analog\",\"\",\"2\",\"Off\","
        "\"On\",\"Off\",\"Auto\",\"Off\",\"\",\"\",\"\",\"\",\"\"";
    const char *const nine_record = "FRQ-001-00-0009=FRQ:9,155.7450,Mutual Aid,On,023,On,Off,FM,"
                                    "Off,Off,On,Off,Auto,Analog,,,2,Off";
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList records; // "key=text" of the first open; "key" alone for none
        QStringList told; // lines of the first open's message
    };
    // Five lines are passed over in the first case because metro.rsf has five talkgroup rows,
    // three in one group and two in the other. A field number in a message counts from 0, so field
    // 23 is the 24th, which the upgrade then cuts. Where "\x02" is followed by "0" the literal is
    // split in two, as the escape would otherwise take the digit in.
    const Case cases[] = {
        // The type is Conventional once the byte is out: a conventional system keeps channels,
        // so the talkgroup lines are passed over and said.
        {"a type with a character past ASCII, over talkgroup groups",
            metro_with({{"[SYSDATA]",
                "[SYSDATA],SIN,Conventional\x80,Metro Transit,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,"
                "0,0,400"}}),
            list({"SYS-001=SIN,Conventional,Metro Transit,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,"
                  "400",
                "TID-001-00-0002", "GRP-001-00=GIN,0,Police,1,0,00000000N,000000000W,1,0"}),
            list({"damaged.rsf was loaded without 5 line(s) passed over",
                "System 1, system type: \"Conventional\x80\" is written as \"Conventional\"."})},
        {"a band plan line of control characters",
            metro_with({{"[PLANDATA]", "[PLANDATA],\x01\x02\x1f"}}), list({"MCP-001-001=MCP"}),
            list({"System 1, site 1, band plan, record tag: \"\x01\x02\x1f\" is written as "
                  "\"MCP\"."})},
        {"a band plan line of characters past ASCII",
            metro_with({{"[PLANDATA]", "[PLANDATA],\xe9\xff"}}), list({"MCP-001-001=MCP"}),
            list({"System 1, site 1, band plan, record tag: \"\xe9\xff\" is written as \"MCP\"."})},
        {"trunk, site and site frequency lines of one such character",
            metro_with({{"[TRNDATA]", "[TRNDATA],\x7f"}, {"[SITEDATA]", "[SITEDATA],\xa0"},
                {"[SITETFQ]", "[SITETFQ],\t"}}),
            list({"TRN-001=TRN", "SIT-001-001=SIF", "TFQ-001-001-001=TFQ"}),
            list({"System 1, trunk settings, record tag: \"\x7f\" is written as \"TRN\".",
                "System 1, site 1, record tag: \"\xa0\" is written as \"SIF\".",
                "System 1, site 1, row 1, record tag: \"\t\" is written as \"TFQ\"."})},
        // A row without its talkgroup is no row: the line gives no record, and is said.
        {"a talkgroup of one control character",
            metro_with({{"[T-CHAN],2,",
                "[T-CHAN],2,\"\x01\",\"PD Tac;Ops\",\"Off\",\"\",\"\",\"Off\",\"\",\"Red\","
                "\"Slow\",\"5\",\"9\",\"Digital\",\"7\",\"3\",\"On\",\"\",\"\",\"\""}}),
            list({"TID-001-00-0001=TID:1,1001,PD Dispatch,Off,On,Off,On,Off,Auto,All,,,Off,",
                "TID-001-00-0002"}),
            list(
                {"damaged.rsf was loaded without 1 channel or talkgroup line(s) whose frequency or "
                 "talkgroup holds nothing a record keeps"})},
        // A row without its frequency or talkgroup is no row either, whatever else its line
        // holds: the line gives no record, and is said.
        {"a talkgroup line without its ID",
            metro_with({{"[T-CHAN],2,",
                "[T-CHAN],2,\"\",\"PD Tac;Ops\",\"Off\",\"\",\"\",\"Off\",\"\",\"Red\","
                "\"Slow\",\"5\",\"9\",\"Digital\",\"7\",\"3\",\"On\",\"\",\"\",\"\""}}),
            list({"TID-001-00-0001=TID:1,1001,PD Dispatch,Off,On,Off,On,Off,Auto,All,,,Off,",
                "TID-001-00-0002"}),
            list({"damaged.rsf was loaded without 1 channel or talkgroup line(s) that hold values "
                  "but no frequency or talkgroup"})},
        {"a channel line without its frequency",
            fire_with({{"[C-CHAN],2,",
                "[C-CHAN],2,\"\",\"Engine 5;Rescue\",\"FM\"" + QByteArray(",\"\"").repeated(27)}}),
            list({"FRQ-001-00-0002", nine_record}),
            list({"damaged.rsf was loaded without 1 channel or talkgroup line(s) that hold values "
                  "but no frequency or talkgroup"})},
        // A line of more values than a line holds keeps those it holds, and the others are said.
        {"a channel line with twenty values more",
            fire_with({{"[C-CHAN],9,", nine + QByteArray(",\"x\"").repeated(20)}}),
            list({nine_record}),
            list(
                {"damaged.rsf was loaded without the values of 1 channel or talkgroup line(s) past "
                 "the ones a line holds (30 for a channel, 18 for a talkgroup)"})},
        // The record is held first and then brought to the current form: what a taken-out
        // character leaves of an old form is brought up to date at once.
        {"an old form that a taken-out character leaves",
            metro_with({{"[SYSDATA]",
                "[SYSDATA],SIN,DM\x01R,Old,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400,\x02"
                "0"}}),
            list({"SYS-001=SIN,DMR One Freq Trunk,Old,2,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
                "TID-001-00-0001=TID:1,1001,PD Dispatch,Off,On,Off,On,Off,Auto,All,,,Off,"}),
            list({"System 1, system type: \"DM\x01R\" is written as \"DMR\".",
                "System 1, field 23: \"\x02"
                "0\" is written as \"0\"."})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ws.tv_data.clear();
        // The type code stays in the system table when the tree is cleared, so it is blanked here
        // to make sure that the code read later was set by this open.
        ws.system_table.set(1, model::SystemTable::type_col, QString());
        dialogs.clear();
        const QString path = env.path("damaged.rsf");
        ASSERT_TRUE(test::write_bytes(path, c.bytes));
        ASSERT_EQ(open(path), FileResult::Done);
        for (const QString &record : c.records) {
            const QString key = record.section(QLatin1Char('='), 0, 0);
            // A text without "=" comes back whole as the key, which marks a record that must not
            // exist.
            if (record == key)
                EXPECT_FALSE(ws.tv_data.contains(key)) << key.toStdString();
            else
                EXPECT_EQ(key + '=' + model::get_node_text(key, ws.tv_data), record);
        }
        ASSERT_EQ(dialogs.messages().size(), 1);
        const QStringList told = dialogs.last_message().split(QLatin1Char('\n'));
        for (const QString &line : c.told) {
            // A line of the message only has to contain the expected text, since the first one
            // starts with the path of the file.
            EXPECT_TRUE(std::any_of(
                told.begin(), told.end(), [&line](const QString &t) { return t.contains(line); }))
                << line.toStdString() << "\nin: " << dialogs.last_message().toStdString();
        }
        // The state after the first open is the measure for the second one. It is taken before the
        // save, so a save that changed records would show up as a difference too.
        const QStringList opened = dump(ws.tv_data);
        const QString type_code = ws.system_table.at(1, model::SystemTable::type_col);

        const QString saved = env.path("saved.rsf");
        ASSERT_EQ(save(1, saved), model::SaveResult::Saved);
        // Number 1 has to be free again, and the code blank, so that whatever the second open
        // shows can only come from the saved file.
        ws.tv_data.clear();
        ws.system_table.set(1, model::SystemTable::type_col, QString());
        dialogs.clear();
        ASSERT_EQ(open(saved), FileResult::Done);
        EXPECT_EQ(dump(ws.tv_data), opened);
        EXPECT_EQ(ws.system_table.at(1, model::SystemTable::type_col), type_code);
        // The saved file holds the corrected values, so there is nothing left to report. A message
        // here would mean that the writer had stored something the reader changes again.
        EXPECT_EQ(dialogs.messages(), QStringList {});
    }
}

TEST_F(SystemFile, FileThatWouldPassTheNodeLimitAddsNothing)
{
    // fire.rsf gives as many records as its expected tree has entries, which is 11.
    const int fire_nodes = int(std::size(fire_tree));
    // Filler nodes leave room for one record less than the file needs: 30000 - 11 + 1 is 29990
    // nodes, so 10 are free. The loop starts from the present count in case the tree is not empty.
    for (int i = ws.tv_data.count(); i < model::DataTree::node_limit - fire_nodes + 1; ++i)
        ws.tv_data.add_child(nullptr, "X-" + QString::number(i), QString());
    const int before = ws.tv_data.count();

    const QString path = test::fixture("fire.rsf");
    EXPECT_EQ(open(path, 2), FileResult::Failed);
    // The count must not move at all: the file is refused as a whole rather than read until the
    // tree is full.
    EXPECT_EQ(ws.tv_data.count(), before);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"File error: " + QDir::toNativeSeparators(path)
            + QStringLiteral(" holds %1 records, more than the data tree has room for: %2 of its "
                             "30000 are free.\nNothing was loaded.")
                  .arg(fire_nodes)
                  .arg(fire_nodes - 1)});
    // Bank names are kept outside the tree, so they are checked separately for traces of the
    // refused file.
    EXPECT_EQ(ws.bank_names.at(0), "Bank 0");

    // Exactly full is still within the limit.
    ws.tv_data.remove(ws.tv_data.node("X-0"));
    // With one filler gone there are 11 free places for 11 records, and the limit itself may be
    // reached.
    EXPECT_EQ(open(path, 2), FileResult::Done);
    EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);
}

// A file of many short lines that each give two records (a site and its band plan) is measured as
// closely as one of long lines: it loads into exactly the room it needs, and one record less
// refuses it whole.
TEST_F(SystemFile, AFileOfShortSiteLinesFitsExactlyTheRoomItNeeds)
{
    QStringList lines {"[MDL],x2a", "[SYSDATA],SIN,LTR,Sites"};
    // The bare tag is enough for a site record, and each site without a plan line is given a band
    // plan, so a line of ten characters adds two records.
    for (int site = 0; site < 900; ++site)
        lines << "[SITEDATA]";
    const QString path = write_lines("sites.rsf", lines);
    ASSERT_EQ(open(path), FileResult::Done);
    const int nodes = ws.tv_data.count();
    // Two records for the system and its quick group line, plus 900 sites and 900 band plans, make
    // 1802.
    EXPECT_EQ(nodes, 2 + 2 * 900);
    // With 0 the free room is exactly what the file needs. With -1 one more filler node goes in,
    // and the file is one place short.
    for (const int spare : {0, -1}) {
        SCOPED_TRACE(spare);
        ws.tv_data.clear();
        dialogs.clear();
        // The measuring open has left its records behind, so the tree was cleared above and the
        // filler starts from nothing: 28198 nodes for a spare of 0 and 28199 for -1.
        for (int i = 0; i < model::DataTree::node_limit - nodes - spare; ++i)
            ws.tv_data.add_child(nullptr, "X-" + QString::number(i), QString());
        const int before = ws.tv_data.count();
        if (spare == 0) {
            EXPECT_EQ(open(path), FileResult::Done);
            EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);
            // The band plan of the last site is there, so the file was read to its end and not
            // just up to a count.
            EXPECT_TRUE(ws.tv_data.contains("MCP-001-900"));
        } else {
            EXPECT_EQ(open(path), FileResult::Failed);
            EXPECT_EQ(ws.tv_data.count(), before);
            // The message gives the full need, 1802, next to the 1801 free places, so the need has
            // to be worked out for the whole file and not only up to the point where room runs
            // out.
            EXPECT_TRUE(dialogs.last_message().contains(
                QStringLiteral(" holds %1 records, more than the data tree has room for: %2 of "
                               "its 30000 are free.")
                    .arg(nodes)
                    .arg(nodes - 1)))
                << dialogs.last_message().toStdString();
        }
    }
}

TEST_F(SystemFile, HighRowNumbersTakeNoGridRows)
{
    const QString cells = QString(",\"\"").repeated(17);
    QStringList lines {"[MDL],x2a", "[SYSDATA],SIN,LTR,Far"};
    // All twenty groups use row 9999, the highest that a key can hold. Sizing a grid by row number
    // would cost some ten thousand rows for each group.
    for (int g = 0; g < 20; ++g) {
        lines << "[T-BANK]," + QString::number(g) + ",B,.,0,N,W,1,0";
        lines << "[T-CHAN],9999,\"" + QString::number(g) + '"' + cells;
        lines << "[C-CHAN],9998,\"150.0000\"" + QString(",\"\"").repeated(29);
    }
    ASSERT_EQ(open(write_lines("far.rsf", lines)), FileResult::Done);
    // The row number is held only in the key and after the tag, so a single record stands for row
    // 9999 and no blank rows come before it.
    EXPECT_EQ(model::get_node_text("TID-001-19-9999", ws.tv_data), "TID:9999,19,,,,,,,,,,,,");
    // Channel rows have no place in a trunked system: passed over, never kept.
    EXPECT_FALSE(ws.tv_data.contains("FRQ-001-19-9998"));
    model::RecordGrids &grids = session.grids;
    // An open makes its records without growing the shared grids: each one checked here still has
    // a single row. Code that routes the rows through a grid has to bring it back to this size.
    EXPECT_EQ(grids.opengrid.rows(), 1);
    EXPECT_EQ(grids.topengrid.rows(), 1);
    for (int g = 0; g < model::RecordGrids::group_grid_count; ++g) {
        EXPECT_EQ(grids.channel_layout_grids[g].rows(), 1);
        EXPECT_EQ(grids.talkgroup_layout_grids[g].rows(), 1);
    }
}
