/*
 * Imports older memory files into the workspace and compares the resulting tree, line by line,
 * with the nodes each sample should give. The import helper wraps the call in one edit, as the
 * File command does, so the tests also see which systems get marked as changed. Further tests save
 * an imported system and open it again, feed damaged files and oversized counts, and fill the tree
 * to its limit. After a refused import the tree has to be as it was before, so several tests take
 * a dump first and compare with it afterwards.
 */
#include "legacy_fixture.h"

#include "core/text_files.h"
#include "model/node_keys.h"
#include "model/node_ops.h"
#include "model/system_file.h"
#include "model/system_save.h"
#include "support/legacy_names_file.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The constants from here on are the parts the expected systems have in common. Those that stand
// for whole nodes start with two blanks because the dump indents a system's children by one level.
const QString system_tail = QStringLiteral(",0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
const QString trunk = QStringLiteral(
    "  TRN-001 TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,"
    "10,False,Off,On,,0");
const QString quick_groups = QStringLiteral("  QGL-001 QGL,type,1111111111");
// The band plan of a system whose file brings none. motorola_custom.m96 has its own for each site,
// so its expected nodes leave this one out.
const QString band_plan = QStringLiteral(
    "  MCP-001-001 MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,");
const QString abp = QStringLiteral("  ABP-001 ABP,type,");

// The nodes stand in the order the tree must hold them, since the dumps are compared as whole
// lists.
struct Fixture
{
    const char *name;
    QStringList nodes; // as system 1
};

// The order of sites, groups and the shared records differs between the samples: trunked.mem has
// its site before the trunk record, and edacs.m96 has its groups before the site. Gaps in the rows
// stay gaps, as with rows 1 and 3 of the Dispatch group.
const Fixture fixtures[] = {
    {"conventional.mem",
        {"SYS-001 SIN,Conventional,Fire,4" + system_tail, trunk, quick_groups, band_plan, abp,
            "  GRP-001-00 GIN,type,Engines,0,0,40123456N,074123456W,10,1",
            "    FRQ-001-00-0001 FRQ,154.1000,Engine 1,0,100.0,0",
            "    FRQ-001-00-0002 FRQ,154.2000,Engine 2,1,,0",
            "  GRP-001-02 GIN,type,Dispatch,.,0,40123456N,074123456W,10,1",
            "    FRQ-001-02-0001 FRQ,156.0000,Disp A,0,,0",
            "    FRQ-001-02-0003 FRQ,156.2000,Disp C,0,,0"}},
    {"motorola_custom.m96",
        {"SYS-001 SIN,Motorola,County," + system_tail, trunk, quick_groups, abp,
            "  SIT-001-001 SIF,type,Hill,0,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv,"
            "Custom,Wide(standard),400,",
            "    TFQ-001-001-001 TFQ,type,025.0000,5",
            "  MCP-001-001 MCP,type,851.0125,856,12.5,0,851.0250,860,25.0,400,,,,0",
            "  SIT-001-002 SIF,type,Valley,.,0,0,AUTO,0,1,rsv,rsv,None,33300000S,151150000E,20,1,"
            "rsv,Custom,Wide(standard),400,",
            "  MCP-001-002 MCP,type,806.0000,824.975,25.0,0,,,,0,,,,0",
            "  GRP-001-00 GIN,type,Ops,2,0,33300000S,151150000E,20,1",
            "    TID-001-00-0001 TID,1001,Ops A,0"}},
    {"standard.mem",
        {"SYS-001 SIN,Motorola,Metro," + system_tail, trunk, quick_groups, band_plan, abp,
            "  SIT-001-001 SIF,type,North,2,0,0,AUTO,0,1,rsv,rsv,None,40300000N,073150000W,3,1,rsv,"
            "800/900 Standard,Wide(standard),400,",
            "    TFQ-001-001-001 TFQ,type,0851.0125,1", "    TFQ-001-001-003 TFQ,type,0852.0250,3",
            "  SIT-001-002 "
            "SIF,type,South,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,50,0,rsv,"
            "800/900 Standard,Wide(standard),400,",
            "    TFQ-001-002-001 TFQ,type,0853.0000,1",
            "  GRP-001-00 GIN,type,Police,1,0,00000000N,000000000W,50,0",
            "    TID-001-00-0001 TID,100,Dispatch,0", "    TID-001-00-0002 TID,200,Tac 2,1"}},
    {"trunked.mem",
        {"SYS-001 SIN,LTR,Taxi," + system_tail,
            "  SIT-001-001 SIF,type,Taxi,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv,"
            "800/900 Standard,Wide(standard),400",
            "    TFQ-001-001-001 TFQ,type,851.0125,1", "    TFQ-001-001-002 TFQ,type,852.5000,2.5",
            trunk, quick_groups, band_plan, abp,
            "  GRP-001-00 GIN,type,Cabs,.,0,00000000N,000000000W,1,0",
            "    TID-001-00-0001 TID,00101,Cab 1,0"}},
    {"edacs.m96",
        {"SYS-001 SIN,Edacs Narrow/Wide,State," + system_tail, trunk, quick_groups, band_plan, abp,
            "  GRP-001-00 GIN,type,Empty,9,0,12300000S,130450000E,1,1",
            "  GRP-001-01 GIN,type,Troops,4,0,12300000S,130450000E,1,1",
            "    TID-001-01-0001 TID,0101,Troop,0",
            "  SIT-001-001 SIF,type,Ridge,1,0,0,AUTO,0,1,rsv,rsv,None,12300000S,130450000E,5,1,rsv,"
            "800/900 Standard,Wide(standard),400,",
            "    TFQ-001-001-001 TFQ,type,0866.0125,1"}},
};

// The lines with the system number of each key changed.
QStringList renumbered(const QStringList &lines, int system)
{
    QStringList out;
    for (QString line : lines) {
        // The first match is the key, as nothing but indentation stands before it. In "
        // GRP-001-00 GIN" it is found at 2, so the three digits from 6 on are replaced and system
        // 2 gives "  GRP-002-00 GIN". The record text after the key stays as it is.
        const qsizetype key = line.indexOf(QRegularExpression(QStringLiteral("[A-Z]{3}-")));
        line.replace(key + 4, 3, QStringLiteral("%1").arg(system, 3, 10, QLatin1Char('0')));
        out << line;
    }
    return out;
}

// The system's own lines of a tree dump.
QStringList lines_of_system(const QStringList &dump, int system)
{
    // Keys start with three letters, so the four characters after them are a dash and the system
    // number: "GRP-002-00" gives "-002" for system 2. The indentation has to be trimmed first, or
    // the position would depend on the node's depth.
    const QString mark = QStringLiteral("-%1").arg(system, 3, 10, QLatin1Char('0'));
    QStringList out;
    for (const QString &line : dump) {
        if (line.trimmed().mid(3, 4) == mark)
            out << line;
    }
    return out;
}

// The record lines as a system file keeps them, in key order: without the record's row or bank
// in its first fields and without empty fields at its end, which the file's reader renumbers and
// pads; without the ABP record and a conventional system's band plan, which no system file holds,
// and once each: a site without a band plan of its own is saved with the default one.
QStringList comparable_records(const model::DataTree &tree)
{
    QStringList out;
    for (const model::DataNode *node : tree.nodes()) {
        // The kind of system stands in the top node alone, so it is looked up from each record's
        // root.
        const bool conventional = tree.root_of(node)->text().startsWith("SIN,Conventional");
        if (node->key().startsWith("ABP") || (conventional && node->key().startsWith("MCP")))
            continue;
        QStringList fields = node->text().split(',');
        // "FRQ:1" and "FRQ" both become "FRQ", which takes the row number out of the comparison.
        fields[0] = fields[0].left(3);
        if (fields[0] == QLatin1String("GIN"))
            fields.removeAt(1);
        // A band plan ending in "25.0,0" and a run of commas is cut back to "25.0,0", so a
        // different number of padded fields does not count as a difference.
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        out << fields.join(',');
    }
    // Reading a saved file can give the records another order than the import did, so both sides
    // are sorted. Equal records then count once on either side.
    out.sort();
    out.removeDuplicates();
    return out;
}

// Holds the workspace under test with its file session, the scripted dialogs and a host that keeps
// the status lines. Clearing the tree does not clear the change marks, so a test that imports
// several files in turn resets both where it looks at the marks.
class LegacyImport : public ::testing::Test
{
protected:
    void SetUp() override { session.grids.setup(ws.constants(), ws.first_channel_number); }

    QString copy_fixture(const QString &name)
    {
        const QString target = env.path(name);
        // QFile::copy does not write over an existing file, so an earlier copy has to go first.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(test::fixture(QStringLiteral("legacy/") + name), target));
        return target;
    }
    // Imports as the File command does: one edit, a report when nothing was imported.
    files::LegacyImport import(const QString &path)
    {
        // The result lives outside the edit function because that function has to return the edit,
        // while the caller wants the import's status.
        files::LegacyImport result;
        ws.apply(
            [&]() -> std::optional<model::Edit> {
                result = files::import_legacy_memory_file(ws, path);
                if (result.status != files::LegacyImport::Imported) {
                    files::report_legacy_import(result, path, host);
                    // An empty edit names no system, so a refused import marks nothing as changed.
                    return model::Edit {};
                }
                // Naming the system in the edit is what marks it as changed.
                return model::Edit {{result.system}};
            },
            model::EditCommit::None);
        return result;
    }
    // Two systems with a gap between them, neither changed.
    void add_systems_1_and_3()
    {
        // Number 2 is left free between them, so an import has to fill the gap and not go on with
        // 4.
        for (int n : {1, 3}) {
            ws.tv_data.add_top(model::system_key(n), QStringLiteral("SIN,Conventional,Kept"));
            ws.tv_data.add_child(model::system_key(n), model::group_key(n, 0),
                QStringLiteral("GIN,type,G,.,0,00000000N,000000000W,1,0"));
        }
    }

    // Takes the place of the main window for status lines. Messages that need an answer or a click
    // go to the scripted dialogs instead, so a test can tell the two ways of reporting apart.
    struct Host : model::FileHost
    {
        void show_status(const QString &text) override { status << text; }
        QStringList status;
    };

    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    model::Workspace ws;
    model::FileSession session;
    Host host;
};

} // namespace

// Each sample is imported twice: into an empty tree, where it becomes system 1, and into a tree
// that has systems 1 and 3, where it must become system 2 with the same records under renumbered
// keys.
TEST_F(LegacyImport, FixturesImportIntoTheirKeysRecordsAndOrder)
{
    for (const Fixture &f : fixtures) {
        const QString path = copy_fixture(QLatin1String(f.name));
        SCOPED_TRACE(f.name);

        // Without this, the systems of the sample before would still hold their numbers and the
        // next one would not become system 1.
        ws.tv_data.clear();
        ws.clear_all_changes();
        ASSERT_EQ(import(path).status, files::LegacyImport::Imported);
        EXPECT_EQ(test::tree_lines(ws.tv_data), f.nodes);
        // Imported, the system has no file: it is marked changed.
        EXPECT_TRUE(ws.system_changed(1));
        EXPECT_EQ(ws.system_file_paths[1], QString());

        // Into a tree with a gap, the system takes the lowest free number.
        ws.tv_data.clear();
        ws.clear_all_changes();
        add_systems_1_and_3();
        const QStringList before = test::tree_lines(ws.tv_data);
        // A path left over from an earlier system 2. The import has to drop it, or saving the new
        // system would go to that old file.
        ws.system_file_paths[2] = QStringLiteral("old.rsf");
        ASSERT_EQ(import(path).system, 2);
        const QStringList after = test::tree_lines(ws.tv_data);
        EXPECT_EQ(lines_of_system(after, 2), renumbered(f.nodes, 2));
        // The systems already there keep their lines and their place at the front.
        EXPECT_EQ(after.mid(0, before.size()), before);
        // A new system goes to the end of the tree, so SYS-002 stands after SYS-003: the order is
        // that of adding, not of the numbers.
        EXPECT_EQ(ws.tv_data.top_level().back()->key(), QStringLiteral("SYS-002"));
        EXPECT_FALSE(ws.system_changed(1));
        EXPECT_TRUE(ws.system_changed(2));
        EXPECT_EQ(ws.system_file_paths[2], QString());
        // A clean import says nothing, in either of the two rounds.
        EXPECT_TRUE(dialogs.calls.empty());
    }
}

// Whatever the import writes must survive the system file format. Each sample is saved, opened in
// a second workspace, and compared after both sides are brought to the form that the file keeps.
TEST_F(LegacyImport, AnImportedSystemSavedAndOpenedAgainKeepsItsRecords)
{
    for (const Fixture &f : fixtures) {
        SCOPED_TRACE(f.name);
        ws.tv_data.clear();
        ASSERT_EQ(
            import(copy_fixture(QLatin1String(f.name))).status, files::LegacyImport::Imported);
        const QString saved = env.path(QStringLiteral("saved.rsf"));
        // The import leaves the system without a file, so the path is set by hand to tell the save
        // where to write.
        ws.system_file_paths[1] = saved;
        ASSERT_EQ(model::save_system(ws, session, host, 1, false), model::SaveResult::Saved);

        // A workspace of its own, so that nothing from the import can stand in for a record the
        // file failed to hold.
        model::Workspace reopened;
        model::FileSession reopened_session;
        reopened_session.grids.setup(reopened.constants(), reopened.first_channel_number);
        ASSERT_EQ(model::open_file(reopened, reopened_session.grids, saved, 1, host),
            model::FileResult::Done);
        EXPECT_EQ(comparable_records(reopened.tv_data), comparable_records(ws.tv_data));
    }
}

// Damage is told with the number of the line it stands on, and a file with more than one damaged
// line has them all named, as the sample with two further system lines shows. Nothing of such a
// file goes into the tree, not even the parts before the damage.
TEST_F(LegacyImport, AMalformedFileAddsNothingAndNamesItsLines)
{
    // The limits follow from the keys: a row number has four digits, so 9999 channels are accepted
    // as a count and 10000 are not.
    const struct
    {
        const char *name;
        QString message; // after "File error: <path> "
    } cases[] = {
        {"no_system.mem",
            "is damaged; nothing was imported.\nit holds no system line (\"SYSDATA#\")"},
        {"two_systems.mem",
            "is damaged; nothing was imported.\nline 4: a second system line; a file holds one "
            "system\nline 5: a second system line; a file holds one system"},
        {"unknown_type.mem",
            "is damaged; nothing was imported.\nline 2: the system type code \"14\" is unknown"},
        {"groups21.mem",
            "is damaged; nothing was imported.\nline 23: group line 21; a system holds 20 groups"},
        {"count_10000.mem",
            "is damaged; nothing was imported.\nline 25: group 3 counts 10000 channels; a group "
            "holds 9999"},
        {"count_negative.mem",
            "is damaged; nothing was imported.\nline 25: group 3 counts -1 channels; a count is 0 "
            "or more"},
        {"count_not_whole.mem",
            "is damaged; nothing was imported.\nline 25: group 3 counts \"2.5\" channels; a count "
            "is a whole number in digits"},
    };
    add_systems_1_and_3();
    // One system is marked and the other is not, so the checks below would notice a refused import
    // that sets a mark as well as one that clears it.
    ws.mark_changed(3);
    const QStringList before = test::tree_lines(ws.tv_data);
    for (const auto &c : cases) {
        dialogs.clear();
        const QString path = copy_fixture(QLatin1String(c.name));
        EXPECT_EQ(import(path).status, files::LegacyImport::Malformed) << c.name;
        EXPECT_EQ(dialogs.messages(),
            QStringList {"File error: " + QDir::toNativeSeparators(path) + ' ' + c.message})
            << c.name;
        EXPECT_EQ(test::tree_lines(ws.tv_data), before) << c.name;
        EXPECT_FALSE(ws.system_changed(1));
        // Number 2 is the one the import would have taken, so it must not be left marked either.
        EXPECT_FALSE(ws.system_changed(2));
        EXPECT_TRUE(ws.system_changed(3));
    }

    // The refused format keeps its message.
    dialogs.clear();
    // A file of another format is not called damaged: it has its own status, and its message names
    // neither the path nor a line.
    EXPECT_EQ(import(copy_fixture(QStringLiteral("not_compatible.mem"))).status,
        files::LegacyImport::NotCompatible);
    EXPECT_EQ(dialogs.messages(), QStringList {"File not compatible, or saved in newer format"});
    EXPECT_EQ(test::tree_lines(ws.tv_data), before);
}

// Site and frequency numbers have three digits in their keys, so 999 is the last that fits. The
// reader is called directly here, without a workspace, and the problems it lists are checked by
// line.
TEST_F(LegacyImport, KeyNumbersPastTheirWidthAreRefused)
{
    // After the channel-count line, so that line 25 stays a count line: the lines from 26 on.
    const QStringList head {QStringLiteral("SYSDATA#,Wide,,,,,,,,,3")};
    QStringList sites;
    for (int n = 1; n <= 1000; ++n)
        sites << QStringLiteral("SITESET#,S%1").arg(n);
    files::LegacyMemoryFile file =
        files::read_legacy_memory_file(test::memory_file(head, {}, sites));
    // This has to be an ASSERT, as the next lines read the first entry and there may be none.
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 1025);
    EXPECT_EQ(file.problems[0].reason, QStringLiteral("site line 1000; a system holds 999 sites"));

    QStringList frequencies {QStringLiteral("SITESET#,S")};
    for (int n = 1; n <= 1001; ++n)
        frequencies << QStringLiteral("SITEFR#,08510000,%1").arg(n);
    // A new site counts its frequencies from 1 again.
    frequencies << QStringLiteral("SITESET#,T") << QStringLiteral("SITEFR#,08510000,1");
    file = files::read_legacy_memory_file(test::memory_file(head, {}, frequencies));
    // Two problems and not three: the frequency of the second site is accepted, which shows that
    // the count starts again there.
    ASSERT_EQ(file.problems.size(), 2u);
    EXPECT_EQ(file.problems[0].line, 1026);
    EXPECT_EQ(file.problems[1].line, 1027);

    QStringList trunk_frequencies;
    for (int n = 1; n <= 1000; ++n)
        trunk_frequencies << QStringLiteral("TRKFR#,851.0000,,%1").arg(n);
    file = files::read_legacy_memory_file(test::memory_file(head, {}, trunk_frequencies));
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(file.problems[0].line, 1025);
}

// Goes through the reasons an import can fail with a file that is not damaged: no such file, a
// folder in its place, no room for the nodes, and no free system number. The first two are told in
// a dialog and the last two in the status line.
TEST_F(LegacyImport, MissingUnreadableAndFullTreesAddNothing)
{
    add_systems_1_and_3();
    const QStringList before = test::tree_lines(ws.tv_data);
    const QString missing = env.path(QStringLiteral("gone.mem"));
    EXPECT_EQ(import(missing).status, files::LegacyImport::NotFound);
    EXPECT_EQ(dialogs.messages(), QStringList {"File error: check if file exists:    " + missing});

    dialogs.clear();
    const QString folder = env.path(QStringLiteral("folder.mem"));
    // The folder has the ending of a memory file, so its name alone gives no reason to refuse it.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(import(folder).status, files::LegacyImport::Unreadable);
    EXPECT_EQ(dialogs.messages(),
        QStringList {"File error: " + QDir::toNativeSeparators(folder)
            + " could not be read: it is a folder.\nNothing was imported."});
    EXPECT_EQ(test::tree_lines(ws.tv_data), before);

    // A tree with room for fewer nodes than the file adds (a system of 11 nodes).
    dialogs.clear();
    const QString path = copy_fixture(QStringLiteral("conventional.mem"));
    // A group numbers at most 9999 rows, so the channels fill as many groups as they take.
    for (int i = 0; ws.tv_data.count() < model::DataTree::node_limit - 10; ++i) {
        // Counts i from 0: 0 to 9998 are rows 1 to 9999 of group 0, and 9999 is row 1 of group 1.
        const int group = i / 9999;
        const int row = i % 9999 + 1;
        // Group 0 was added together with system 3, so a group node is made from group 1 on,
        // before its first channel needs it as a parent.
        if (row == 1 && group > 0)
            ws.tv_data.add_child(
                model::system_key(3), model::group_key(3, group), QStringLiteral("GIN,C,G"));
        ws.tv_data.add_child(model::group_key(3, group),
            model::make_key(model::KeyKind::Channel, 3, group, row), QStringLiteral("FRQ"));
    }
    const QStringList full = test::tree_lines(ws.tv_data);
    // The loop stops with room for 10 nodes, one fewer than the file's 11. The import must refuse
    // it as a whole and not add the part that would fit.
    EXPECT_EQ(import(path).status, files::LegacyImport::NoRoom);
    EXPECT_EQ(host.status, QStringList {"out of storage space, reached system limit."});
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(test::tree_lines(ws.tv_data), full);
    // With room for exactly its nodes it goes in.
    model::remove_node(ws.tv_data, ws.tv_data.nodes().back()->key());
    // Removing one channel leaves room for 11 nodes, so the system goes in and the tree ends up
    // exactly at its limit. Reaching the limit is allowed; passing it is not.
    EXPECT_EQ(import(path).status, files::LegacyImport::Imported);
    EXPECT_EQ(ws.tv_data.count(), model::DataTree::node_limit);

    // Every system number in use.
    host.status.clear();
    // An emptied tree has plenty of room for nodes, so the refusal below can come from the system
    // numbers alone.
    ws.tv_data.clear();
    for (int n = 1; n <= 500; ++n)
        ws.tv_data.add_top(model::system_key(n), QStringLiteral("SIN,Conventional,S"));
    // The status line is the same as for a tree without room, so the two cases are told apart by
    // the returned status.
    EXPECT_EQ(import(path).status, files::LegacyImport::NoFreeNumber);
    EXPECT_EQ(host.status, QStringList {"out of storage space, reached system limit."});
    EXPECT_EQ(ws.tv_data.count(), 500);
}

// A memory file whose names hold control characters or more characters than a name holds, and a
// lockout none of its list: the import writes them as their fields hold them and its report names
// each one.
TEST_F(LegacyImport, NamesTheFileHoldsAreHeldToTheNameRuleAndNamed)
{
    const QString path = env.path(QStringLiteral("names.mem"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::legacy_file_with_names_to_fit());
    }
    const files::LegacyImport result = import(path);
    // The first problem is streamed for the failure message. The list may be empty, so it is
    // looked at before its first entry is read.
    ASSERT_EQ(result.status, files::LegacyImport::Imported)
        << (result.problems.empty() ? QString() : result.problems.front().reason).toStdString()
        << (result.problems.empty() ? 0 : result.problems.front().line);
    EXPECT_EQ(
        model::get_node_text(QStringLiteral("SYS-001"), ws.tv_data).section(',', 2, 2), "Fire");
    // The name is cut after 16 characters, in the middle of a word.
    EXPECT_EQ(model::get_node_text(QStringLiteral("GRP-001-00"), ws.tv_data).section(',', 2, 2),
        "Engines of the c");
    EXPECT_EQ(
        model::get_node_text(QStringLiteral("FRQ-001-00-0001"), ws.tv_data).section(',', 2, 2),
        "Engine 1");
    EXPECT_EQ(
        model::get_node_text(QStringLiteral("FRQ-001-00-0002"), ws.tv_data).section(',', 2, 2),
        "Engine 2");
    // The import helper reports refused files alone, so the report of a successful import is asked
    // for here.
    files::report_legacy_import(result, path, host);
    // Taking the section from 2 on skips the first two lines of the message and leaves the list of
    // changed values.
    EXPECT_EQ(dialogs.last_message().section('\n', 2), test::legacy_names_fitted());
    EXPECT_TRUE(dialogs.last_message().startsWith(
        core::shown_path(path) + " holds values that no record keeps as they stand.\n"));
}
