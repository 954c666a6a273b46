/*
 * Checks the scanner family whose talkgroups and channels leave the program as lines of a
 * temporary text file, while system, group and site data go to target tables and tree nodes.
 * create_data330 and import_conventional_330 put the lines into the state, two header lines first
 * and then CHN lines, and write_import_temp_file later writes them to disk. The conventional file
 * tests call build_group_numbers_250 beforehand, since the import takes its groups from the state.
 * create_site330s numbers frequencies straight into a table; create_site330 adds a single site and
 * hands its frequencies to a SiteStore330.
 */
#include "core/text_files.h"
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_330.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rr::import::other;

namespace {

// The file is opened without text mode, so line ends stay as they are on disk and can be compared
// byte by byte. A file that cannot be opened gives empty bytes.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The hand-over file as the road writes it into a fresh application-data folder.
QByteArray written_file(const FamilyState &state, int system)
{
    // The folder is removed when this function returns, which is why the content is read here and
    // returned instead of a path. The system number passed in must be the one in the state, or the
    // path names another file.
    QTemporaryDir dir;
    const core::TextFileWrite written = write_import_temp_file(dir.path(), state);
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    return file_bytes(import_temp_path(dir.path(), system));
}

QByteArray fixture330(const QString &name)
{
    const QByteArray bytes =
        file_bytes(test::fixture(QStringLiteral("rr/other_families/330/") + name));
    // An unreadable fixture would come back empty and could match an empty result, so it is
    // reported here.
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

// Talkgroups of a Motorola system: categories Fire, none, Law (two without a category, one
// unticked), with entities, quotes and a comma in the descriptions.
void add_talkgroups(test::FamilyFixture &fx)
{
    // The second and third rows have an empty id and an id of 0, each with a subfleet in the last
    // column, so the file also covers the replacement of the id.
    fx.add_row(1, {"1", "100", "Fire &quot;Main&quot; Disp, North", "FD Main", "Fire"});
    fx.add_row(1, {"2", "", "Air Ops", "", "", "2003"});
    fx.add_row(1, {"3", "0", "Say \"hi\" &amp; bye", "", "Law", "7"});
    fx.add_row(1, {"4", "400", "Other", "", "Other"}, false);
    fx.add_row(1, {"5", "205", "Twenty characters xy", "", ""});
    fx.add_row(1, {"6", "301", "Law Tac", "LT", "Law"});
}

void add_frequencies(test::FamilyFixture &fx)
{
    fx.add_row(3, {"154.43000", "County Fire Dispatch", "FD Disp", "127.3 PL", "Fire Dept"});
    fx.add_row(3, {"155.01000", "Sheriff West", "SO W", "023 DPL", "Law"});
    fx.add_row(3, {"460.12500", "Fire Tac", "", "CSQ", "Fire Dept"});
    fx.add_row(3, {"453.10000", "Untitled", "", "293 NAC", ""});
    fx.add_row(3, {"460.55000", "Not ticked", "", "", "Law"}, false);
}

// Names the expected files for one program variant. The variant decides the columns of a line, so
// the same input is written in several forms.
struct LayoutCase
{
    int software_code;
    const char *trunked;
    const char *conventional;
};

// 1230 and 1246 share a talkgroup layout but differ for conventional channels. Code 2 belongs to
// no known variant and covers what is written in that case.
const LayoutCase layouts[] = {
    {1230, "trunked_1230.txt", "conventional_1230.txt"},
    {1246, "trunked_1230.txt", "conventional_1246.txt"},
    {1396, "trunked_1396.txt", "conventional_1396.txt"},
    {1996, "trunked_1996.txt", "conventional_1996.txt"},
    {2, "trunked_other.txt", "conventional_other.txt"},
};

} // namespace

// One set of talkgroups is converted for each variant and compared with a fixture as bytes, so
// order, quoting and line ends all count. Groups are numbered by first appearance among the ticked
// rows: Fire is 1, the talkgroups without a category come second, and Law is 3.
TEST(Family330TempFile, TrunkedTalkgroupsByCategoryInEveryLayout)
{
    for (const LayoutCase &c : layouts) {
        SCOPED_TRACE(c.software_code);
        test::ScriptedDialogs dialogs;
        test::FamilyFixture fx;
        fx.model.software_code = c.software_code;
        fx.selection.trunk.type_name = QStringLiteral("Motorola");
        fx.selection.options.remove_spaces = true;
        // Entry 21 lies beyond the twenty groups that the header lines have columns for, so a name
        // placed there must survive the import.
        fx.state.category_table[21].name = QStringLiteral("kept");
        add_talkgroups(fx);
        int system = 3;
        create_data330(fx.import, system);
        // The number is passed as a variable and checked afterwards: a system chosen by the caller
        // has to come back unchanged.
        EXPECT_EQ(system, 3);
        EXPECT_EQ(written_file(fx.state, 3), fixture330(QLatin1String(c.trunked)));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(fx.state.category_table[1].name, QStringLiteral("Fire"));
        EXPECT_EQ(fx.state.category_table[3].name, QStringLiteral("Law"));
        EXPECT_EQ(fx.state.category_table[21].name, QStringLiteral("kept"));
    }
}

// Conventional channels are written for system 0, grouped by category. A variant without a known
// layout still gives a file, but it reports each ticked channel.
TEST(Family330TempFile, ConventionalChannelsGroupByGroupInEveryLayout)
{
    for (const LayoutCase &c : layouts) {
        SCOPED_TRACE(c.software_code);
        test::ScriptedDialogs dialogs;
        test::FamilyFixture fx;
        fx.model.software_code = c.software_code;
        fx.selection.options.short_alpha = true;
        fx.selection.options.remove_spaces = true;
        add_frequencies(fx);
        // The groups must be numbered before the import, which looks up the channels of a group in
        // what this call leaves in the state.
        build_group_numbers_250(fx.import);
        import_conventional_330(fx.import);
        EXPECT_EQ(written_file(fx.state, 0), fixture330(QLatin1String(c.conventional)));
        const bool known = c.software_code != 2;
        // Four channels are ticked, so the unknown variant shows four messages. The talkgroup
        // import above stays silent for the same code.
        EXPECT_EQ(dialogs.messages(),
            known ? QStringList() : QStringList(4, QStringLiteral("not defined")));
    }
}

// Talkgroups are gone through twice, once to count them per group and once to write them. Each
// pass stops at 500 and shows its own message, so 501 ticked rows give two messages and the same
// lines as 500.
TEST(Family330TempFile, TalkgroupLimitShowsOncePerPass)
{
    for (const int ticked : {500, 501}) {
        SCOPED_TRACE(ticked);
        test::ScriptedDialogs dialogs;
        test::FamilyFixture fx;
        fx.model.software_code = 1230;
        for (int i = 1; i <= ticked; ++i)
            fx.add_row(1, {"", QString::number(i), "TG", "", "A"});
        int system = 0;
        create_data330(fx.import, system);
        // 500 talkgroup lines and the two header lines before them.
        EXPECT_EQ(fx.state.import_temp_lines.size(), 502);
        EXPECT_TRUE(fx.state.import_temp_lines[1].startsWith(QStringLiteral("T,\"500\",\"0\"")));
        EXPECT_EQ(fx.state.import_temp_lines.last(),
            QStringLiteral("CHN,\"500\",\"TG\",\"\",\"\",\"TG\""));
        EXPECT_EQ(dialogs.messages(),
            ticked == 500 ? QStringList() : QStringList(2, QStringLiteral("TG Limit reached")));
        for (const test::DialogCall &call : dialogs.calls) {
            EXPECT_EQ(call.buttons, core::Buttons::Ok);
            EXPECT_TRUE(call.title.isEmpty());
        }
    }
}

// The tag is cut to 16 characters and follows the options, while the description at the end of the
// line is cleaned but neither cut nor upper-cased. "Display Tag Twenty X" gives the tag "Display
// Tag Twen" next to the full description.
TEST(Family330TempFile, TalkgroupTagsFollowTheTagOptions)
{
    struct Case
    {
        const char *name;
        const char *type;
        QStringList cells; // ListView1 sub-items 0..5
        bool short_alpha, keep_short, remove_spaces, upper;
        QString line;
    };
    // Padding of ids depends on the type: 2003 becomes 002003 for LTR in any letter case, but
    // stays 2003 for EDACS.
    const Case cases[] = {
        {"display tag cut, blanks kept", "Motorola",
            {"", "1", "Long description here", "Display Tag Twenty X", "A"}, true, false, true,
            false, R"(CHN,"1","Display Tag Twen","","","","","Long description here")"},
        {"no display tag: the description", "Motorola", {"", "1", "Ops", "", "A"}, true, false,
            false, false, R"(CHN,"1","Ops","","","","","Ops")"},
        {"short tag kept with its blanks", "Motorola", {"", "1", "Short one here", "S", "A"}, false,
            true, true, false, R"(CHN,"1","Short one here","","","","","Short one here")"},
        {"upper case after cleaning", "Motorola", {"", "1", "Fire &amp; Rescue", "", "A"}, false,
            false, false, true, R"(CHN,"1","FIRE & RESCUE","","","","","Fire & Rescue")"},
        {"LTR four digits", "LTR", {"", "2003", "T", "", "A"}, false, false, false, false,
            R"(CHN,"002003","T","","","","","T")"},
        {"LTR five digits", "Ltr", {"", "12003", "T", "", "A"}, false, false, false, false,
            R"(CHN,"012003","T","","","","","T")"},
        {"LTR six digits", "LTR", {"", "102003", "T", "", "A"}, false, false, false, false,
            R"(CHN,"102003","T","","","","","T")"},
        {"other systems keep four digits", "EDACS", {"", "2003", "T", "", "A"}, false, false, false,
            false, R"(CHN,"2003","T","","","","","T")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        fx.model.software_code = 1396;
        fx.selection.trunk.type_name = QLatin1String(c.type);
        fx.selection.options.short_alpha = c.short_alpha;
        fx.inputs.keep_short_tags = c.keep_short;
        fx.selection.options.remove_spaces = c.remove_spaces;
        fx.selection.options.upper_case = c.upper;
        fx.add_row(1, c.cells);
        int system = 0;
        create_data330(fx.import, system);
        // This has to stop the test on failure, because the next line reads the third entry of the
        // list.
        ASSERT_EQ(fx.state.import_temp_lines.size(), 3);
        EXPECT_EQ(fx.state.import_temp_lines[2], c.line);
    }
}

// Besides the file lines, the import fills the system's row in the tables and adds tree nodes. The
// first part checks type code and icons for several types, the second follows a complete row with
// its groups.
TEST(Family330System, TrunkedRowTypeCodeAndOffersGoToTheTarget)
{
    struct Case
    {
        const char *type, *flavor, *band;
        QString code;
        int image, selected_image;
    };
    // The code depends on flavor and band as well as on type, whereas the pair of images follows
    // the type alone. Motorola Type IIi gives 1 and Type II gives 3, so the two flavors must not
    // be matched by a common beginning. For LTR the flavor "Type I" does not lead to a Motorola
    // code.
    const Case cases[] = {
        {"Motorola", "Type II", "", "3", 12, 13},
        {"Motorola", "Type IIi", "", "1", 12, 13},
        {"Motorola", "Type I", "VHF", "6", 12, 13},
        {"LTR", "Type I", "", "11", 10, 11},
        {"Edacs", "Narrowband", "", "9", 14, 15},
        {"Project 25", "", "UHF", "13", 20, 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        test::FamilyFixture fx;
        fx.target.add_table(QStringLiteral("system_table"), {999, 25, 0});
        fx.selection.trunk.type_name = QLatin1String(c.type);
        fx.selection.trunk.flavor_name = QLatin1String(c.flavor);
        fx.selection.trunk.band_label = QLatin1String(c.band);
        int system = 7;
        create_data330(fx.import, system);
        EXPECT_EQ(fx.target.cell(QStringLiteral("system_table"), {7, 10, 0}), c.code);
        ASSERT_FALSE(fx.target.calls.empty());
        // The arguments are relative node, relationship, key, text and the two images. The text is
        // empty because no system name was set up.
        EXPECT_EQ(fx.target.calls[0].second,
            QVariantList(
                {QString(), 0, QStringLiteral("SYSTEM7"), QString(), c.image, c.selected_image}));
        EXPECT_EQ(fx.state.new_system_index, -1);
    }

    // The whole row, the trunk table and the group table of one system.
    test::FamilyFixture fx;
    fx.model.software_code = 1396;
    fx.target.add_table(QStringLiteral("system_table"), {999, 25, 0});
    fx.target.add_table(QStringLiteral("trunk_system_table"), {20, 999, 0});
    fx.target.add_table(QStringLiteral("table_editor_cells"), {5, 20, 999});
    fx.selection.trunk.type_name = QStringLiteral("Motorola");
    fx.selection.trunk.flavor_name = QStringLiteral("Type I");
    fx.selection.trunk.band_label = QStringLiteral("UHF");
    // The eight fleet map entries are joined into one string, 12345670. The band plan fills three
    // rows of three fields from field 9 on; only two rows are given here, so fields 15 to 17 are
    // written empty.
    fx.selection.trunk.fleet_map = {"1", "2", "3", "4", "5", "6", "7", "0"};
    fx.selection.trunk.band_plan = {{"453.0125", "12.5", "380"}, {"460.5", "25", "0"}};
    fx.selection.options.name_option = rr::import::SystemNameOption::AgencyOrCounty;
    fx.selection.options.source_name = QStringLiteral("Metro Area");
    fx.inputs.quick_key_index = 3;
    fx.selection.options.quick_key = QStringLiteral("2");
    fx.add_row(1, {"", "1", "A", "", "Fire"});
    fx.add_row(1, {"", "2", "B", "", ""});
    int system = 7;
    create_data330(fx.import, system);

    // Group cells and tree calls are taken out of the log and checked separately below, so that
    // the list holds only the system's own fields in the order they are written.
    QStringList rows;
    for (const QString &entry : fx.target.log)
        if (!entry.startsWith(QLatin1String("table_editor_cells"))
            && !entry.startsWith(QLatin1String("call ")))
            rows << entry;
    // The two tables are indexed in opposite ways: system_table by system and then column,
    // trunk_system_table by field and then system. System 7 therefore comes first in one and
    // second in the other. The type code is written first, before the name and the quick key.
    EXPECT_EQ(rows,
        QStringList({"system_table[7,10,0]=7", "trunk_system_table[7,7,0]=17",
            "trunk_system_table[8,7,0]=12345670", "trunk_system_table[9,7,0]=453.0125",
            "trunk_system_table[10,7,0]=12.5", "trunk_system_table[11,7,0]=380",
            "trunk_system_table[12,7,0]=460.5", "trunk_system_table[13,7,0]=25",
            "trunk_system_table[14,7,0]=0", "trunk_system_table[15,7,0]=",
            "trunk_system_table[16,7,0]=", "trunk_system_table[17,7,0]=",
            "system_table[7,1,0]=MetroArea", "system_table[7,2,0]=3", "system_table[7,3,0]=0",
            "system_table[7,4,0]=2", "system_table[7,5,0]=2", "system_table[7,6,0]=0",
            "system_table[7,7,0]=0", "system_table[7,8,0]=0", "system_table[7,9,0]=0",
            "system_table[7,11,0]=2", "system_table[7,13,0]=10", "system_table[7,14,0]=1111111111",
            "system_table[7,17,0]=8", "trunk_system_table[3,7,0]=1", "trunk_system_table[4,7,0]=0",
            "trunk_system_table[6,7,0]=1"}));
    const QString cells = QStringLiteral("table_editor_cells");
    QStringList groups;
    // Group 3 has no talkgroups and shows how an unused group is stored. Group 2 has an empty name
    // too, because its talkgroup has no category, so only the other fields tell them apart: field
    // 2 is 10 for a group in use and 0 for an unused one.
    for (int g : {1, 2, 3})
        for (int field = 1; field <= 5; ++field)
            groups << fx.target.cell(cells, {field, g, 7});
    EXPECT_EQ(groups,
        QStringList({"Fire", "10", "0", "0", "1", "", "10", "0", "0", "1", "", "0", "", "0", "0"}));
    ASSERT_EQ(fx.target.calls.size(), 3u);
    EXPECT_EQ(
        fx.target.calls[0].second, QVariantList({QString(), 0, "SYSTEM7", "MetroArea", 12, 13}));
    // Group nodes are added beneath the system's node by its key, so the system node has to be
    // added first. The blank before the group number belongs to the key.
    EXPECT_EQ(fx.target.calls[1].second, QVariantList({"SYSTEM7", 4, "group-7- 1", "Fire", 7, 8}));
    EXPECT_EQ(fx.target.calls[2].second, QVariantList({"SYSTEM7", 4, "group-7- 2", "", 7, 8}));
    EXPECT_EQ(fx.target.calls[0].first, QStringLiteral("TreeView1.Nodes.add"));
}

// The name is built in steps whose order shows in the result. A description of 16 characters is
// left alone; a longer one loses its blanks if asked and then has some words shortened, so
// "Westfield Police2" becomes "WestfieldPolice2" and then "WfieldPD2".
TEST(Family330TempFile, ChannelDescriptionsTagsAndTones)
{
    struct Case
    {
        const char *name;
        QStringList cells; // ListView3 columns 0..4
        bool short_alpha, remove_spaces, upper;
        QString line;
    };
    // Upper case is applied to the tag before cleaning. "Fire &amp; Rescue" becomes "FIRE &AMP;
    // RESCUE", whose entity is no longer recognised, and is then cut to "FIRE &AMP; RESCU". The
    // talkgroup import works the other way round. The last field joins tag and description with a
    // slash, and a PL tone of 0 gives the same empty tone fields as no tone at all.
    const Case cases[] = {
        {"16 characters keep words and blanks", {"1", "Westfield Police", "", "", "A"}, false, true,
            false,
            R"(CHN,"1","Westfield Police","","","","","","","","","","","","Westfield Police/Westfield Police")"},
        {"17 characters lose blanks, then words", {"1", "Westfield Police2", "", "", "A"}, false,
            true, false,
            R"(CHN,"1","WfieldPD2","","","","","","","","","","","","WfieldPD2/WfieldPD2")"},
        {"words match their case only", {"1", "EAST Side Channel", "", "", "A"}, false, false,
            false,
            R"(CHN,"1","EAST Side Ch.","","","","","","","","","","","","EAST Side Ch./EAST Side Ch.")"},
        {"quotes dropped", {"1", "The \"Main\"", "", "", "A"}, false, false, false,
            R"(CHN,"1","The Main","","","","","","","","","","","","The Main/The Main")"},
        {"tag upper-cased before cleaning", {"1", "Rescue", "Fire &amp; Rescue", "", "A"}, true,
            false, true,
            R"(CHN,"1","FIRE &AMP; RESCU","","","","","","","","","","","","FIRE &AMP; RESCU/Rescue")"},
        {"PL tone of 0: no tone, no mode", {"1", "X", "", "0 PL", "A"}, false, false, false,
            R"(CHN,"1","X","","","","","","","","","","","","X/X")"},
        {"no tone text", {"1", "X", "", "", "A"}, false, false, false,
            R"(CHN,"1","X","","","","","","","","","","","","X/X")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        fx.model.software_code = 1996;
        fx.selection.options.short_alpha = c.short_alpha;
        fx.selection.options.remove_spaces = c.remove_spaces;
        fx.selection.options.upper_case = c.upper;
        fx.add_row(3, c.cells);
        build_group_numbers_250(fx.import);
        import_conventional_330(fx.import);
        ASSERT_EQ(fx.state.import_temp_lines.size(), 3);
        EXPECT_EQ(fx.state.import_temp_lines[2], c.line);
    }
}

// The conventional system uses slot 0 and takes its name from the source name even though the
// option asks for a custom one. The groups are put into the state by hand here, so
// build_group_numbers_250 is not needed.
TEST(Family330System, ConventionalRowAndGroupsGoToTheTarget)
{
    test::FamilyFixture fx;
    fx.model.software_code = 1230;
    fx.target.add_table(QStringLiteral("system_table"), {999, 25, 0});
    fx.target.add_table(QStringLiteral("table_editor_cells"), {5, 20, 999});
    fx.selection.options.name_option = rr::import::SystemNameOption::Custom;
    fx.selection.options.custom_name = QStringLiteral("Custom");
    fx.selection.options.source_name = QStringLiteral("Springfield County Sheriff");
    fx.inputs.quick_key_index = 1;
    fx.selection.options.quick_key = QStringLiteral("0");
    for (int g = 1; g <= 12; ++g)
        fx.state.scanlist_category_table[size_t(g)] = {QStringLiteral("G %1").arg(g), 1};
    import_conventional_330(fx.import);

    // The shortened name is written back to the selection. Unlike the name of a trunked system, it
    // keeps its blank.
    EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("Springfield Coun"));
    QStringList row;
    for (int column = 0; column <= 18; ++column)
        row << fx.target.cell(QStringLiteral("system_table"), {0, column, 0});
    // The quick key in column 2 is 10, because under this variant the entry "0" stands for key 10.
    EXPECT_EQ(row,
        QStringList({"", "Springfield Coun", "10", "0", "2", "2", "0", "0", "0", "0", "0", "1", "",
            "10", "1111111111", "", "0", "8", ""}));
    const QString cells = QStringLiteral("table_editor_cells");
    QStringList groups;
    for (int g : {1, 10, 11, 12, 13})
        for (int field = 1; field <= 5; ++field)
            groups << fx.target.cell(cells, {field, g, 0});
    // Field 3 is the group's own key and starts again after ten: groups 1 and 10 get 1 and 10,
    // groups 11 and 12 get 1 and 2. Group 13 is unused and is stored with an empty name and zeros.
    EXPECT_EQ(groups,
        QStringList({"G1", "10", "1", "0", "1", "G10", "10", "10", "0", "1", "G11", "10", "1", "0",
            "1", "G12", "10", "2", "0", "1", "", "0", "", "0", "0"}));
    // One node for the system and one for each of the twelve groups, with the system first.
    ASSERT_EQ(fx.target.calls.size(), 13u);
    EXPECT_EQ(fx.target.calls[0].second,
        QVariantList({QString(), 0, "SYSTEM0", "Springfield Coun", 1, 2}));
    EXPECT_EQ(fx.target.calls[12].second, QVariantList({"SYSTEM0", 4, "group-0- 12", "G12", 7, 8}));
}

// Variant 1396 stores the position in the quick key list, the others checked here store the entry
// itself. Position 3 with entry "2" is stored as 3 under 1396, while position 4 with entry "3" is
// stored as 3 under 1246.
TEST(Family330System, QuickKeyByProgramVariant)
{
    struct Case
    {
        int software_code, index;
        const char *entry;
        QString stored;
    };
    // No choice, whether given as "None" or as position -1, is stored as an empty key, and the
    // entry "0" becomes 10.
    const Case cases[] = {
        {1396, 0, "None", ""},
        {1396, -1, "", ""},
        {1396, 3, "2", "3"},
        {1230, 1, "0", "10"},
        {1246, 4, "3", "3"},
        {1230, 0, "None", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.software_code * 100 + c.index);
        test::FamilyFixture fx;
        fx.model.software_code = c.software_code;
        fx.target.add_table(QStringLiteral("system_table"), {999, 25, 0});
        fx.inputs.quick_key_index = c.index;
        fx.selection.options.quick_key = QLatin1String(c.entry);
        int system = 4;
        create_data330(fx.import, system);
        EXPECT_EQ(fx.target.cell(QStringLiteral("system_table"), {4, 2, 0}), c.stored);
        // An unwritten cell reads as empty too, so the log has to prove that the empty key was
        // really stored and would replace an older one.
        EXPECT_TRUE(fx.target.log.contains(QStringLiteral("system_table[4,2,0]=") + c.stored));
    }
}

// Covers the disk side of the hand-over: no lines, a normal write, and a folder that cannot be
// created.
TEST(Family330TempFile, TheRoadCreatesTheFolderAndReportsWhatFails)
{
    QTemporaryDir dir;
    FamilyState state;
    // A state without lines counts as success, and not even the temp folder is created.
    EXPECT_TRUE(write_import_temp_file(dir.path(), state).ok);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/temp")));

    state.import_temp_system = 12;
    // The accented letter has to end up as the single byte E9, which a UTF-8 writer would turn
    // into two bytes. Each line ends in carriage return and line feed, the last one included.
    state.import_temp_lines = {QStringLiteral("T"), QStringLiteral("CHN,\"") + QChar(0xe9) + '"'};
    EXPECT_TRUE(write_import_temp_file(dir.path(), state).ok);
    EXPECT_EQ(file_bytes(dir.path() + QStringLiteral("/temp/temp12.txt")),
        QByteArray("T\r\nCHN,\"\xe9\"\r\n"));

    QTemporaryDir blocked;
    // A plain file named temp takes the place of the folder, so creating the folder fails. The
    // caller must then get a failed result with an error text.
    QFile in_the_way(blocked.path() + QStringLiteral("/temp"));
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const core::TextFileWrite failed = write_import_temp_file(blocked.path(), state);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.isEmpty());
}

namespace {

// Site frequencies of sites A and B: ListView2 columns 0..4 (position, site, MHz, LCN, use).
void add_site_frequencies(test::FamilyFixture &fx, bool control_channels_ticked = true)
{
    // The flag controls the two control-channel rows that can be ticked, one of use "d" at site A
    // and one of use "a" at site B. Without them only voice rows stay ticked, and the converters
    // have to fall back to plain mode.
    fx.add_row(2, {"0", "A", "851.0125", "7", "d"}, control_channels_ticked);
    fx.add_row(2, {"1", "A", "852.5", "12", ""});
    fx.add_row(2, {"2", "A", "853", "3", "a"}, false);
    fx.add_row(2, {"3", "B", "854.25", "1", "a"}, control_channels_ticked);
    // A ticked row without a frequency: it must be neither written nor counted.
    fx.add_row(2, {"4", "B", "", "2", ""});
    fx.add_row(2, {"5", "B", "855.1", "4", ""});
}

struct ModeCase
{
    const char *name;
    const char *type;
    bool primary, alternate, all, control_channels_ticked;
    QStringList written;
    int count; // site_freq_count afterwards
};

} // namespace

// Frequencies of both sites share one running number, which is the second index; the last index is
// the slot passed to the call. Frequencies are stored with four digits before and four after the
// point, so 852.5 becomes 0852.5000.
TEST(Family330Sites, FrequencyListNumbersTheTickedFrequenciesOfAllSites)
{
    const QString t = QStringLiteral("site_frequency_table");
    // Plain mode can be told from the control-channel modes by the writes to field 3, which only
    // plain mode makes. The LCN goes there with three digits for EDACS and stays empty for the
    // other types. Asking for all control channels takes the ticked voice rows as well, but with
    // no control channel ticked it gives way to plain mode.
    const ModeCase cases[] = {
        {"plain", "Motorola", false, false, false, true,
            {"[1,1,2]=0851.0125", "[3,1,2]=", "[1,2,2]=0852.5000", "[3,2,2]=", "[1,3,2]=0854.2500",
                "[3,3,2]=", "[1,4,2]=0855.1000", "[3,4,2]="},
            4},
        {"EDACS is plain with LCNs", "EDACS", true, false, false, true,
            {"[1,1,2]=0851.0125", "[3,1,2]=007", "[1,2,2]=0852.5000", "[3,2,2]=012",
                "[1,3,2]=0854.2500", "[3,3,2]=001", "[1,4,2]=0855.1000", "[3,4,2]=004"},
            4},
        {"NXDN is plain without", "NXDN", true, false, false, true,
            {"[1,1,2]=0851.0125", "[3,1,2]=", "[1,2,2]=0852.5000", "[3,2,2]=", "[1,3,2]=0854.2500",
                "[3,3,2]=", "[1,4,2]=0855.1000", "[3,4,2]="},
            4},
        {"primary", "Motorola", true, false, false, true, {"[1,1,2]=0851.0125"}, 1},
        {"alternate", "Project 25", false, true, false, true, {"[1,1,2]=0854.2500"}, 1},
        {"primary and alternate", "Motorola", true, true, false, true,
            {"[1,1,2]=0851.0125", "[1,2,2]=0854.2500"}, 2},
        {"all control channels", "Motorola", false, false, true, true,
            {"[1,1,2]=0851.0125", "[1,2,2]=0852.5000", "[1,3,2]=0854.2500", "[1,4,2]=0855.1000"},
            4},
        {"all, but none ticked: plain", "Motorola", false, false, true, false,
            {"[1,1,2]=0852.5000", "[3,1,2]=", "[1,2,2]=0855.1000", "[3,2,2]="}, 2},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        fx.target.add_table(t, {20, 200, 20});
        fx.selection.trunk.type_name = QLatin1String(c.type);
        fx.selection.options.primary_cc = c.primary;
        fx.selection.options.alternate_cc = c.alternate;
        fx.selection.options.all_cc = c.all;
        add_site_frequencies(fx, c.control_channels_ticked);
        create_site330s(fx.import, 2);
        QStringList expected;
        for (const QString &w : c.written)
            expected << t + w;
        EXPECT_EQ(fx.target.log, expected);
        EXPECT_EQ(fx.state.site_freq_count, c.count);
    }
}

// The limits differ by one although both counts end at 100: in plain mode the hundredth frequency
// is counted but no longer stored, while in control-channel mode it still gets its row.
TEST(Family330Sites, AtMost99PlainOr100ControlChannelFrequencies)
{
    for (const bool all_cc : {false, true}) {
        SCOPED_TRACE(all_cc);
        test::FamilyFixture fx;
        fx.target.add_table(QStringLiteral("site_frequency_table"), {3, 200, 0});
        fx.selection.options.all_cc = all_cc;
        for (int i = 0; i < 120; ++i)
            fx.add_row(2, {"", "A", QString::number(851 + i * 0.0125), "", "d"});
        create_site330s(fx.import, 0);
        const int last = all_cc ? 100 : 99;
        EXPECT_EQ(fx.state.site_freq_count, 100);
        EXPECT_FALSE(
            fx.target.cell(QStringLiteral("site_frequency_table"), {1, last, 0}).isEmpty());
        EXPECT_TRUE(
            fx.target.cell(QStringLiteral("site_frequency_table"), {1, last + 1, 0}).isEmpty());
    }
}

namespace {

// A site store that gives the site slot a test chooses and keeps the frequencies it takes.
struct RecordingSiteStore : SiteStore330
{
    // Where the sites folder is to be placed: a node key puts the folder before that node, an
    // empty key puts it under the system.
    QString anchor;
    int site = 0;
    int folder_flag = 0;
    QStringList taken;

    // The overrides give the same answers for any system, so a test decides the outcome by setting
    // the fields before the call.
    QString folder_anchor_key(int) override { return anchor; }
    int new_site_number(int) override { return site; }
    int site_folder_flag(int) override { return folder_flag; }
    void take_site_frequency(
        int system, int site_number, int number, const QString &record) override
    {
        // Kept as system/site/number=record, for example 7/3/1=0854250000000.
        taken << QStringLiteral("%1/%2/%3=%4").arg(system).arg(site_number).arg(number).arg(record);
    }
};

void add_site_tables(test::FamilyFixture &fx)
{
    // The site tables are indexed by field, site and system, whereas system_table starts with the
    // system.
    fx.target.add_table(QStringLiteral("system_table"), {999, 25, 0});
    fx.target.add_table(QStringLiteral("site_table"), {20, 100, 999});
    fx.target.add_table(QStringLiteral("site_band_plan_table"), {1, 100, 999});
    fx.target.add_table(QStringLiteral("site_conversion_table"), {8, 100, 999});
}

} // namespace

// Called without a store, the import has no slot to put the site in. It must then leave the
// tables, the tree and the frequency count as they were, so the count is set to 5 to show a reset.
TEST(Family330Sites, WithoutASiteStoreNothingIsAdded)
{
    test::FamilyFixture fx;
    add_site_tables(fx);
    add_site_frequencies(fx);
    fx.state.site_freq_count = 5;
    int system = 7;
    create_site330(fx.import, system, QStringLiteral("A"));
    EXPECT_TRUE(fx.target.log.isEmpty());
    EXPECT_EQ(fx.state.site_freq_count, 5);
}

// Follows one site through the whole import: tree nodes, site fields, band plan, conversion
// values, and finally the frequencies. Only rows whose site name matches are used, so the row of
// "Other" and the one without a frequency leave three records.
TEST(Family330Sites, SiteNodesTablesAndRecordsOfOneSite)
{
    test::FamilyFixture fx;
    add_site_tables(fx);
    fx.target.set_cell(QStringLiteral("system_table"), {7, 10, 0}, QStringLiteral("3"));
    // The seeded type code must not appear in the log that is compared as a whole below.
    fx.target.log.clear();
    fx.selection.trunk.type_name = QStringLiteral("EDACS");
    fx.selection.trunk.band_plan = {{"851.0125", "12.5", "1"}};
    fx.selection.options.primary_cc = true;
    fx.inputs.tag_filters = true;
    fx.inputs.bank_index = 2;
    const QString name = QStringLiteral("North County Simulcast");
    fx.add_row(2, {"0", name, "851.0125", "12", "d"});
    fx.add_row(2, {"1", "Other", "852.5", "1", ""});
    fx.add_row(2, {"2", name, "935", "3", ""});
    fx.add_row(2, {"3", name, "", "4", ""});
    fx.add_row(2, {"4", name, "935.0125", "5", "a"});
    RecordingSiteStore store;
    store.site = 3;
    create_site330(fx.import, 7, name, store);

    // The tree shows the full site name but field 1 keeps 16 characters of it. The band plan
    // string has room for three rows of three values and leaves the unused ones empty. Field 10 is
    // written twice: it starts as 3, like the code seeded in system_table, and ends as 5 once the
    // site's frequencies around 935 have been handled, so the order of these writes matters.
    EXPECT_EQ(fx.target.log,
        QStringList({"call TreeView1.Nodes.add(SYSTEM7,4,sitetree7-,sites,1,2)",
            "call TreeView1.Nodes.add(sitetree7-,4,sites-7-  3,North County Simulcast,23,23)",
            "site_table[1,3,7]=North County Sim", "site_table[0,3,7]=1", "site_table[7,3,7]=1",
            "site_table[9,3,7]=8", "site_table[10,3,7]=3", "site_table[15,3,7]=0",
            "site_table[2,3,7]=2", "site_band_plan_table[1,3,7]=MBP,851.0125,12.5,1,,,,,,",
            "site_conversion_table[1,3,7]=851.025", "site_conversion_table[2,3,7]=854.000",
            "site_conversion_table[3,3,7]=25.0", "site_conversion_table[4,3,7]=440",
            "site_conversion_table[5,3,7]=851.0125", "site_conversion_table[6,3,7]=868.9875",
            "site_conversion_table[7,3,7]=25.0", "site_conversion_table[8,3,7]=0",
            "site_table[10,3,7]=5"}));
    // A record is the frequency in ten-thousandths of a megahertz with eight digits, then for
    // EDACS the LCN with three digits, then zeros. 851.0125 with LCN 12 gives 08510125, 012 and
    // 000. The primary option is set but has no effect on EDACS, so all three frequencies are
    // taken.
    EXPECT_EQ(store.taken,
        QStringList({"7/3/1=08510125012000", "7/3/2=09350000003000", "7/3/3=09350125005000"}));
    EXPECT_EQ(fx.state.site_freq_count, 3);
}

// The sites folder must be added once per system. Its place depends on what the store answers,
// while the site's own node is added beneath the folder in all cases.
TEST(Family330Sites, SiteFolderPlaceAndControlChannelRecords)
{
    struct Case
    {
        const char *name;
        QString anchor;
        int folder_flag;
        const char *type;
        bool alternate, all, control_channels_ticked;
        QStringList calls; // relative and relationship of each node added
        QStringList taken;
    };
    // Relationship 3 puts the folder before the anchor node and 4 makes a node a child. With the
    // folder flag set, only the site node is added. The records show that the choice of control
    // channels follows the same rules as in the frequency list.
    const Case cases[] = {
        {"before the anchor", "site9", 0, "Motorola", true, false, true,
            {"site9/3", "sitetree7-/4"}, {"7/3/1=0854250000000"}},
        {"folder already there", "", 1, "Motorola", false, true, true, {"sitetree7-/4"},
            {"7/3/1=0854250000000", "7/3/2=0855100000000"}},
        {"all, no ticked control channel: plain", "", 0, "Motorola", false, true, false,
            {"SYSTEM7/4", "sitetree7-/4"}, {"7/3/1=0855100000000"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        add_site_tables(fx);
        fx.selection.trunk.type_name = QLatin1String(c.type);
        fx.selection.options.alternate_cc = c.alternate;
        fx.selection.options.all_cc = c.all;
        add_site_frequencies(fx, c.control_channels_ticked);
        RecordingSiteStore store;
        store.site = 3;
        store.anchor = c.anchor;
        store.folder_flag = c.folder_flag;
        create_site330(fx.import, 7, QStringLiteral("B"), store);
        QStringList calls;
        // Only the first two arguments of a call are compared, since keys, texts and images are
        // covered by the test of one complete site.
        for (const auto &[method, args] : fx.target.calls)
            calls << args[0].toString() + QLatin1Char('/') + args[1].toString();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(store.taken, c.taken);
    }
}

// Covers the edges of the twenty groups: imports with nothing ticked, a category too many, and
// channels without a category.
TEST(Family330TempFile, GroupsBeyondTwentyAndEmptyImports)
{
    const QString zeros = QStringLiteral(",\"0\"").repeated(20);
    {
        SCOPED_TRACE("no ticked talkgroup");
        test::FamilyFixture fx;
        fx.add_row(1, {"", "1", "A", "", "A"}, false);
        int system = 0;
        create_data330(fx.import, system);
        // Even with nothing ticked both header lines are written, with twenty columns each, so a
        // reader finds the same frame as in a full file.
        EXPECT_EQ(fx.state.import_temp_lines,
            QStringList({QStringLiteral("T") + QStringLiteral(",\"250\"").repeated(20),
                QStringLiteral("T") + zeros}));
    }
    {
        SCOPED_TRACE("no ticked frequency");
        test::FamilyFixture fx;
        build_group_numbers_250(fx.import);
        import_conventional_330(fx.import);
        EXPECT_EQ(fx.state.import_temp_lines,
            QStringList({QStringLiteral("C") + QStringLiteral(",\"5\"").repeated(20),
                QStringLiteral("C") + zeros}));
    }
    {
        SCOPED_TRACE("a 21st category: counted nowhere, written all the same");
        test::FamilyFixture fx;
        fx.model.software_code = 1230;
        for (int i = 1; i <= 21; ++i)
            fx.add_row(1, {"", QString::number(i), "T", "", QStringLiteral("C%1").arg(i)});
        int system = 0;
        create_data330(fx.import, system);
        // The header has columns for twenty groups, so the 21st category is left out of the
        // counts. Its talkgroup is still written, which makes 2 header lines and 21 talkgroups, 23
        // lines in all.
        EXPECT_EQ(fx.state.import_temp_lines[1],
            QStringLiteral("T") + QStringLiteral(",\"1\"").repeated(20));
        EXPECT_EQ(fx.state.import_temp_lines.size(), 23);
        EXPECT_EQ(fx.state.import_temp_lines.last(), QStringLiteral(R"(CHN,"21","T","","","T")"));
    }
    {
        // Channels without a category do not share a group here; each one opens its own. A is
        // group 1, channel 2 is group 2, B is group 3 and channel 4 is group 4, after which N6 to
        // N21 take groups 5 to 20.
        SCOPED_TRACE("channels without a category: each in the group that counts it");
        test::FamilyFixture fx;
        fx.model.software_code = 1396;
        fx.add_row(3, {"1", "a", "", "", "A"});
        fx.add_row(3, {"2", "x", "", "", ""});
        fx.add_row(3, {"3", "b", "", "", "B"});
        fx.add_row(3, {"4", "y", "", "", ""});
        fx.add_row(3, {"5", "a2", "", "", "A"});
        for (int i = 6; i <= 22; ++i)
            fx.add_row(3, {QString::number(i), "n", "", "", QStringLiteral("N%1").arg(i)});
        build_group_numbers_250(fx.import);
        import_conventional_330(fx.import);
        QStringList written;
        for (const QString &line : fx.state.import_temp_lines.mid(2))
            written << line.section(QLatin1Char('"'), 1, 1);
        // Channel 5 moves up behind channel 1 because both are in A. Channel 22 would need a 21st
        // group and is not written, unlike a talkgroup in the same position.
        QStringList expected {"1", "5", "2", "3", "4"};
        for (int i = 6; i <= 21; ++i)
            expected << QString::number(i);
        EXPECT_EQ(written, expected);
    }
}
