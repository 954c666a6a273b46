/*
 * Checks how trunked and conventional selections become a staged system, how that system is added
 * to a workspace, and how county centres are fetched. Import245 owns the selection, inputs, state
 * and recording target; its family() hands them to the converters, which fill a Staged245 with
 * tree nodes and member files. The larger cases compare the result with a fixture folder, the
 * smaller ones look at single nodes or state fields. For a trunked system create_data245 has to
 * run before create_site245, and add_staged_245 takes what such an import left behind.
 */
#include "core/text_files.h"
#include "model/workspace.h"
#include "rr/client/rr_fixture.h"
#include "rr/import/fetch_job.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_245.h"
#include "support/loopback_http_server.h"
#include "support/recording_target.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/tree_dump.h"
#include "support/waits.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace rr::import;
using namespace rr::import::other;
using rr::BandPlanEntry;
using rr::CountyRecord;

namespace {

Row row(const QStringList &cells, bool ticked = true)
{
    // The converters address cells by index, so the helpers below must keep each value in its
    // place and fill the gaps with empty strings. value(0) gives an empty key for an empty list
    // instead of failing.
    Row r;
    r.key = cells.value(0);
    r.cells = cells;
    r.ticked = ticked;
    return r;
}

// A talkgroup of ListView1: id, description, display, category, subfleet, tag, mode, position.
Row talkgroup(const QString &id, const QString &description, const QString &display,
    const QString &category, const QString &tag, const QString &mode = {},
    const QString &position = QStringLiteral("0,0,0"), const QString &subfleet = {},
    bool ticked = true)
{
    // The parameters do not follow the cell order: subfleet is passed near the end but sits in
    // cell 5, before the tag in cell 6 and the mode in cell 7. The position is one "lat,lon,range"
    // text in cell 9.
    return row(
        {QString(), id, description, display, category, subfleet, tag, mode, QString(), position},
        ticked);
}

// A site of ListView4 at its position in the service's list.
Row site(int position, const QString &description, const QString &lat, const QString &lon,
    const QString &range, const QString &county = QStringLiteral("0"),
    const QString &rebanded = QStringLiteral("0"), const QString &splinter = QStringLiteral("0"))
{
    // The position fills cells 0 and 2, and the two flags are cells 4 and 5, which import_trunked
    // reads. The row ends at cell 10; cell 11 is there only after an import has written it.
    const QString p = QString::number(position);
    return row(
        {p, description, p, QString(), rebanded, splinter, lat, lon, range, county, QString()});
}

// A site frequency of ListView2.
Row site_freq(int position, const QString &site_name, const QString &mhz, const QString &lcn,
    const QString &use = {}, bool ticked = true, const QString &ran = {}, const QString &nac = {},
    const QString &channel_id = {})
{
    // The site's position goes into cell 6 and is what tells the frequencies of two sites with the
    // same name apart. The LCN in cell 3 and the channel id in cell 8 are separate values, and the
    // type of system decides which one is used.
    return row({QString(), site_name, mhz, lcn, use, QString(), QString::number(position),
                   QString(), channel_id, ran, QString(), nac},
        ticked);
}

// A conventional frequency of ListView3.
Row conv(const QString &mhz, const QString &description, const QString &display,
    const QString &tone, const QString &tag, const QString &group, const QString &mode = {},
    const QString &position = {}, const QString &colour = {}, bool ticked = true)
{
    // The frequency is cell 0 and so becomes the row's key as well. Tag and group are cells 5 and
    // 6, the position text is cell 8 and the colour code cell 10.
    return row(
        {mhz, description, display, tone, QString(), tag, group, mode, position, QString(), colour},
        ticked);
}

BandPlanEntry plan(const char *base, const char *spacing, const char *offset)
{
    return {QLatin1String(base), QLatin1String(spacing), QLatin1String(offset)};
}

// Owns everything one import works on. The FamilyImport made by family() refers to these members,
// so a test can read the results here after the call, and the object must outlive that
// FamilyImport.
struct Import245
{
    ImportSelection selection;
    FamilyInputs inputs;
    core::ModelConstants constants;
    FamilyState state;
    test::RecordingTarget target;
    model::DataTree tv_data;
    std::unique_ptr<Staged245> staged;
    test::ScriptedDialogs dialogs;

    explicit Import245(int max_system = 500)
    {
        target.add_table(QStringLiteral("new_system_settings"), {9, 0, 0});
        target.add_table(QStringLiteral("system_table"), {999, 25, 0});
        // Three of the 218 names are filled in. Rows with tag 0 or 99 are therefore in range but
        // find an empty name, unlike rows with tag 2, 3 or 8.
        inputs.service_tag_names = QStringList(218, QString());
        inputs.service_tag_names[2] = QStringLiteral("Law Dispatch");
        inputs.service_tag_names[3] = QStringLiteral("Fire Dispatch");
        inputs.service_tag_names[8] = QStringLiteral("EMS Dispatch");
        // Law Dispatch has three rows, one with its flag false and two with it true but different
        // colours, so for tag 2 it matters which row the converter picks.
        inputs.led_rows[0] = {
            true, QStringLiteral("Fire Dispatch"), QStringLiteral("Red"), QStringLiteral("Blink")};
        inputs.led_rows[1] = {
            false, QStringLiteral("Law Dispatch"), QStringLiteral("Cyan"), QStringLiteral("Slow")};
        inputs.led_rows[2] = {
            true, QStringLiteral("Law Dispatch"), QStringLiteral("Blue"), QStringLiteral("On")};
        inputs.led_rows[3] = {
            true, QStringLiteral("Law Dispatch"), QStringLiteral("Green"), QStringLiteral("Off")};
        selection.options.all_cc = true; // as the Import command leaves it without the others
        max_system_ = max_system;
    }

    FamilyImport family()
    {
        // Staging is made on the first call and kept, so the system step and the site steps add to
        // the same result. Nodes that should count as existing systems have to be put into tv_data
        // before that.
        if (!staged)
            staged = std::make_unique<Staged245>(tv_data, max_system_);
        FamilyImport f {selection, inputs, constants, state, target};
        f.staged245 = staged.get();
        return f;
    }

    Rows &list(int n) { return selection.lists.list_view[size_t(n)]; }

    // The trunked road: the system, then each ticked site with its Motorola flags.
    void import_trunked()
    {
        // The system comes first because it sets the system number the sites hang under. If no
        // number is free the loop still runs, and each ticked site then reports its own error.
        FamilyImport f = family();
        create_data245(f, 0);
        const bool motorola = selection.trunk.type_name.toUpper() == QLatin1String("MOTOROLA");
        // The loop reads a copy, so what the import writes back into the rows of list 4 does not
        // change the rows being walked.
        const Rows sites = list(4);
        for (int i = 0; i < sites.size(); ++i) {
            if (!sites[i].ticked)
                continue;
            // The row number counts from 1 and includes unticked rows: with the second of three
            // sites unticked, the third is still passed as 3. The rebanded and splinter flags
            // count for Motorola only, whatever the case of the type name.
            create_site245(f, i + 1, sites[i].cell(1),
                motorola && sites[i].cell(4) == QLatin1String("1"),
                motorola && sites[i].cell(5) == QLatin1String("1"));
        }
    }

    // One line per node, indented two spaces for each level, such as "SYS-001 [1,1] SIN,...". The
    // numbers are the normal and the selected image. Staging must exist already, so family() has
    // to be called before this.
    QStringList nodes() const
    {
        return test::dump_lines(staged->tree, [](const model::DataNode &n, int depth) -> QString {
            return QString(depth * 2, QLatin1Char(' ')) + n.key()
                + QStringLiteral(" [%1,%2] ").arg(n.image()).arg(n.selected_image()) + n.text();
        });
    }

private:
    int max_system_ = 500;
};

// Sends the lines through core::LineWriter so that the line ends take part in the comparison too.
QByteArray file_bytes(const MemberFile &file)
{
    core::LineWriter writer;
    for (const QString &line : file.lines)
        writer.add(line);
    return writer.bytes();
}

// The marker text keeps a file that cannot be opened from comparing equal to an empty one.
QByteArray read_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Skipping empty parts drops the piece after the last line feed, and makes an empty file an empty
// list. A carriage return would stay on its line and spoil the comparison, so these text fixtures
// need plain line feeds.
QStringList read_lines(const QString &path)
{
    return QString::fromLatin1(read_bytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The staged nodes, the member files byte for byte and what the family target received, against
// the fixture folder of the case.
void expect_fixture(const QString &name, const Import245 &import)
{
    // The trace names the fixture folder when a comparison below fails.
    SCOPED_TRACE(name.toStdString());
    const QDir dir(test::fixture(QStringLiteral("rr/other_families/245/") + name));
    EXPECT_EQ(import.nodes(), read_lines(dir.filePath(QStringLiteral("nodes.txt"))));
    EXPECT_EQ(import.target.log, read_lines(dir.filePath(QStringLiteral("target.txt"))));
    QStringList names;
    for (const MemberFile &file : import.staged->member_files) {
        names << file.name;
        EXPECT_EQ(QString::fromLatin1(file_bytes(file)),
            QString::fromLatin1(read_bytes(dir.filePath(file.name))))
            << file.name.toStdString();
    }
    // This catches expected files that were not staged. The folder is listed in name order, so the
    // import has to stage its files in that order as well; nodes.txt and target.txt fall outside
    // the filter.
    EXPECT_EQ(names, dir.entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::Name));
}

void set_trunk(
    Import245 &i, const char *type, const char *flavor, int flavor_id, const char *band = "")
{
    i.selection.trunk.type_name = QLatin1String(type);
    i.selection.trunk.flavor_name = QLatin1String(flavor);
    i.selection.trunk.flavor_id = flavor_id;
    i.selection.trunk.band_label = QLatin1String(band);
}

} // namespace

TEST(Family245Trunked, MotorolaWithAnEmptyCategoryLedRowsAndThreeSites)
{
    Import245 i;
    // Number 1 is taken in the existing tree, so the new system has to become number 2.
    i.tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("SIN,Motorola,x"));
    set_trunk(i, "Motorola", "Type II", 1);
    // The plans go by site: the first and third sites have none of their own, the middle one has
    // two.
    i.selection.trunk.site_band_plans = {
        {}, {plan("851.0125", "6.25", "0"), plan("851.5125", "6.25", "80")}, {}};
    i.selection.county_location = {
        QStringLiteral("40.0"), QStringLiteral("-75.1"), QStringLiteral("25")};
    i.selection.options.short_alpha = true;
    i.inputs.rr_system_id = 1234;
    i.state.new_system_name = QStringLiteral("METRO");
    i.inputs.last_updated = QStringLiteral("2024-01-02 03:04:05");
    i.inputs.auto_quick_keys = {false, true, true};
    i.inputs.untagged[1].tag_id = 3;
    // North has zeros for its position and names county 12, so this record is the one that matches
    // it.
    CountyRecord county;
    county.lat = 40.25;
    county.lon = -75.5;
    county.range = 15;
    i.inputs.counties.insert(12, county);
    const QString police_at = QStringLiteral("40.1,-75.2,10");
    // The categories are interleaved on purpose of the count: both Police rows must end up in one
    // entry with count 2. In order of first appearance the entries are Police, Fire, the empty
    // category and Ems, which puts Ems at index 3 although its first row is unticked. The Fire
    // description holds an entity, a comma and quotes, which matter in comma-separated text.
    i.list(1) = {
        talkgroup("100", "Police Dispatch", "PD Disp", "Police", "2", "D", police_at),
        talkgroup("0", "Fire &amp; Rescue, \"Main\"", "", "Fire", "0", "A", "0,0,0", "200"),
        talkgroup("300", "Unsorted", "Unsrt", "", "8", "T", ""),
        talkgroup("101", "Police Tac 2", "PD Tac2", "Police", "2", "", police_at),
        talkgroup("500", "Ems Spare", "", "Ems", "8", "D", "", "", false),
        talkgroup("301", "Misc", "", "", "99", "a"),
        talkgroup("400", "Ems Main", "EMS", "Ems", "8", "D", ""),
    };
    i.list(4) = {site(0, "North", "0", "0", "0", "12"),
        site(1, "Tower", "40.3", "-75.3", "0", "0", "0", "1"),
        site(2, "Tower", "40.4", "-75.4", "12.5", "0", "1")};
    // "Tower" is first found at index 1, and the third site shares that index although its own
    // position is 2.
    i.inputs.site_names = {
        QStringLiteral("North"), QStringLiteral("Tower"), QStringLiteral("Tower")};
    i.list(2) = {site_freq(0, "North", "851.0125", "1"), site_freq(0, "North", "851.5125", "5"),
        site_freq(0, "North", "852.0", "7", {}, false),
        site_freq(1, "Tower", "852.5", "10", {}, true, "RAN=1"),
        site_freq(2, "Tower", "853.0375", "20")};

    i.import_trunked();

    expect_fixture(QStringLiteral("motorola"), i);
    EXPECT_TRUE(i.inputs.tag_filters);
    EXPECT_EQ(i.state.new_system_index, 2);
    // The count belongs to the last site, which has one frequency; the ticked ones of the three
    // sites together would be 4.
    EXPECT_EQ(i.state.site_freq_count, 1);
    EXPECT_EQ(i.state.category_table[0].name, QStringLiteral("Police"));
    EXPECT_EQ(i.state.category_table[0].count, 2);
    EXPECT_EQ(i.state.category_table[3].name, QStringLiteral("Ems"));
    // Each site's position in List2 is written back into its row; sites of one name share it.
    EXPECT_EQ(i.list(4)[2].cell(11), QStringLiteral("1"));
    ASSERT_EQ(i.staged->staging.systems.size(), 1);
    EXPECT_EQ(i.staged->staging.systems[0].number, 2);
    EXPECT_TRUE(i.staged->staging.systems[0].type_code.isEmpty());
    EXPECT_TRUE(i.dialogs.messages().isEmpty());
}

TEST(Family245Trunked, LtrPadsIdsAndKeepsTheListsLcns)
{
    Import245 i;
    set_trunk(i, "LTR", "Standard", 0);
    i.selection.trunk.band_plan = {plan("851.025", "25", "0"), plan("851.0125", "12.5", "380")};
    i.selection.options.remove_spaces = true;
    i.selection.options.upper_case = true;
    i.inputs.keep_short_tags = true;
    // Set to true beforehand so that the check after the import shows an LTR system switching it
    // off.
    i.inputs.tag_filters = true;
    i.inputs.rr_system_id = 77;
    // The ids have four, five and six digits, to cover both sides of the width they are padded to.
    i.list(1) = {talkgroup("1234", "Main Dispatch", "MD", "Dispatch", "0"),
        talkgroup("12345", "County Road Department North", "", "Dispatch", "0"),
        talkgroup("123456", "Fire  Ops", "", "Dispatch", "0")};
    i.list(4) = {site(0, "Hill", "41.1", "-76.2", "30")};
    i.inputs.site_names = {QStringLiteral("Hill")};
    i.list(2) = {site_freq(0, "Hill", "453.1", "3", "d"), site_freq(0, "Hill", "453.35", "7")};

    i.import_trunked();

    expect_fixture(QStringLiteral("ltr"), i);
    EXPECT_FALSE(i.inputs.tag_filters);
    // No update time was given, so the import fills in this fixed text and writes it back to the
    // inputs.
    EXPECT_EQ(i.inputs.last_updated, QStringLiteral("10-10-2001 10:10:10"));
}

TEST(Family245Trunked, Flavor36SplitsIdsAndNxdnSitesTakeChannelIds)
{
    Import245 i;
    set_trunk(i, "NXDN", "NXDN48", 36);
    i.selection.options.short_alpha = true;
    i.inputs.rr_system_id = 9;
    i.state.new_system_name = QStringLiteral("NX");
    i.inputs.last_updated = QStringLiteral("2023-05-05");
    i.inputs.auto_quick_keys = {false, true, false};
    // The ids have five, six and four digits, so the split is tried on different lengths.
    i.list(1) = {talkgroup("12345", "Ops One", "Ops 1", "Ops", "0", "D"),
        talkgroup("123456", "Ops Two", "Ops 2", "Ops", "0", "D"),
        talkgroup("1234", "Ops Three", "Ops 3", "Ops", "0", "D")};
    // Brackets and an equals sign are characters the import replaces or drops in a custom system
    // name; here they stand in a site name, which must still match its entry in site_names.
    i.list(4) = {site(0, "Site [A]=1", "0", "0", "0")};
    i.inputs.site_names = {QStringLiteral("Site [A]=1")};
    i.list(2) = {site_freq(0, "Site [A]=1", "935.0125", "1", {}, true, "RAN=99", {}, "101"),
        site_freq(0, "Site [A]=1", "935.5", "2", {}, true, "RAN=5", {}, "102")};

    i.import_trunked();

    expect_fixture(QStringLiteral("flavor36"), i);
}

TEST(Family245Trunked, EdacsWithAfsIdsWritesNoAnyAndNarrowSites)
{
    Import245 i;
    set_trunk(i, "Edacs", "Narrowband", 10);
    i.selection.options.short_alpha = true;
    i.selection.options.edacs_afs = true;
    i.inputs.rr_system_id = 55;
    i.state.new_system_name = QStringLiteral("EDX");
    i.inputs.last_updated = QStringLiteral("2022-02-02");
    // 2047 is the largest 11-bit number, the top of what an agency, fleet and subfleet id can
    // hold.
    i.list(1) = {talkgroup("1234", "Patrol Units", "Patrol", "Police", "2", "D"),
        talkgroup("2047", "Detective Unit", "Detectives", "Police", "0")};
    i.list(4) = {site(0, "Ridge", "42", "-71", "10")};
    i.inputs.site_names = {QStringLiteral("Ridge")};
    i.list(2) = {
        site_freq(0, "Ridge", "866.0375", "1", "d"), site_freq(0, "Ridge", "867.0375", "2")};

    i.import_trunked();

    expect_fixture(QStringLiteral("edacs"), i);
}

TEST(Family245Trunked, Project25WithoutTalkgroupsInControlChannelMode)
{
    Import245 i;
    set_trunk(i, "Project 25", "Phase I", 0, "VHF");
    // 851.2625 lies 19 steps of 12.5 kHz above the first base, and 852.0 lies exactly on the
    // second base with its offset of 100. Alpha's own plan list is empty, while Beta has one.
    i.selection.trunk.band_plan = {plan("851.0250", "12.5", "0"), plan("852.0", "6.25", "100")};
    i.selection.trunk.site_band_plans = {{}, {plan("769.00625", "12.5", "0")}};
    i.selection.options.primary_cc = true;
    // The constructor turns all_cc on, so it has to be switched off for primary_cc to be the one
    // mode in force.
    i.selection.options.all_cc = false;
    i.inputs.rr_system_id = 800;
    i.state.new_system_name = QStringLiteral("STATEWIDE");
    i.inputs.last_updated = QStringLiteral("2021-07-07");
    i.inputs.default_gps_on = true;
    i.inputs.auto_quick_keys = {false, true, false};
    // The one talkgroup is unticked, which is why no member file is staged at the end.
    i.list(1) = {talkgroup("1", "Spare", "", "Ops", "0", "D", "", "", false)};
    i.list(4) = {site(0, "Alpha", "39.5", "-76.5", "20"), site(1, "Beta", "39.6", "-76.6", "20")};
    i.inputs.site_names = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    const QString nac = QStringLiteral("293H");
    i.list(2) = {site_freq(0, "Alpha", "851.2625", "12", "d", true, {}, nac),
        site_freq(0, "Alpha", "851.5", "13", "a", true, {}, nac),
        site_freq(0, "Alpha", "852.0", "14", {}, true, {}, nac),
        site_freq(0, "Alpha", "853.0", "15", "d", false, {}, nac),
        site_freq(1, "Beta", "770.0", "1", "a")};

    i.import_trunked();

    expect_fixture(QStringLiteral("p25"), i);
    EXPECT_TRUE(i.staged->member_files.isEmpty());
}

TEST(Family245Trunked, TypeRulesChooseTheSystemLineAndTheFamilysTypeCode)
{
    struct Case
    {
        const char *type, *flavor;
        int flavor_id;
        const char *band;
        int dmr_one_freq;
        const char *prefix, *family, *code;
        bool tag_filters;
    };
    // The band or the one-frequency argument can override the type: Edacs on VHF becomes Motorola
    // with code 1, and -1 turns a Motorola system into DMR One Frequency with code 9. The tag
    // filters still follow the original type name, on for Motorola and Project 25 and off for the
    // others, so those two rows keep false and true.
    const Case cases[] = {
        {"Motorola", "Type II", 1, "", 0, "Motorola", "Motorola", "1", true},
        {"Motorola", "Type II", 1, "UHF", 0, "Motorola", "Motorola", "1", true},
        {"Edacs", "Standard", 0, "VHF", 0, "Motorola", "Motorola", "1", false},
        {"Edacs", "Networked", 11, "", 0, "Edacs Narrow/Wide", "Edacs Narrow/Wide", "2", false},
        {"Project 25", "Phase II", 33, "", 0, "P25 X2 TDMA", "P25 X2 TDMA", "7", true},
        {"DMR", "Tier 3 Standard", 0, "", 0, "MotoTRBO", "DMR", "8", false},
        {"DMR", "Conventional Networked", 0, "", 0, "DMR One Frequency", "DMR", "9", false},
        {"NXDN", "Conventional Networked", 0, "", 0, "Nxdn One Frequency", "Nxdn", "11", false},
        {"Motorola", "Type II", 1, "", -1, "DMR One Frequency", "DMR", "9", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.flavor + " " + c.band);
        Import245 i;
        set_trunk(i, c.type, c.flavor, c.flavor_id, c.band);
        i.inputs.rr_system_id = 5;
        i.state.new_system_name = QStringLiteral("N");
        i.inputs.last_updated = QStringLiteral("U");
        FamilyImport f = i.family();
        create_data245(f, c.dmr_one_freq);
        EXPECT_EQ(i.staged->tree.node(QStringLiteral("SYS-001"))->text(),
            QStringLiteral("SIN,%1,5,StateId=0,N,Off,U,%2,,,,,,,,,,,,,,,,0")
                .arg(c.prefix, c.family));
        // The code goes to the family target under system 1; the staged system keeps an empty type
        // code, as the Motorola test checks.
        EXPECT_EQ(i.target.cell(QStringLiteral("system_table"), {1, 10, 0}), QLatin1String(c.code));
        EXPECT_EQ(i.inputs.tag_filters, c.tag_filters);
    }
}

TEST(Family245Trunked, SiteFrequencyLinesByTypeAndFlavor)
{
    struct Case
    {
        const char *type, *flavor, *lcn, *channel_id, *ran, *line;
    };
    // Motorola does not take the list's LCN 9 and writes 1 here. DMR Tier 2 keeps LCN 4, whereas
    // both Tier 3 flavors and IDAS take the channel id, with 0 for an empty one on IDAS. The last
    // field is "Srch" for RAN>99 and 99, and IDAS turns RAN=2 into Area=2.
    const Case cases[] = {
        {"Motorola", "Type II", "9", "", "RAN>99", "TFQ,851.01250,1,,Srch"},
        {"DMR", "Tier 2", "4", "7", "99", "TFQ,851.01250,4,,Srch"},
        {"DMR", "Tier 3 Standard", "4", "7", "RAN=3", "TFQ,851.01250,7,,RAN=3"},
        {"DMR", "Tier 3 Capacity Max", "4", "7", "", "TFQ,851.01250,7,,"},
        {"NXDN", "Icom IDAS Type D", "4", "", "RAN=2", "TFQ,851.01250,0,,Area=2"},
        {"NXDN", "Icom IDAS Type C", "4", "8", "RAN=2", "TFQ,851.01250,8,,Area=2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.flavor);
        Import245 i;
        set_trunk(i, c.type, c.flavor, 0);
        i.list(4) = {site(0, "S", "1", "2", "3")};
        i.list(2) = {site_freq(0, "S", "851.0125", QLatin1String(c.lcn), {}, true,
            QLatin1String(c.ran), {}, QLatin1String(c.channel_id))};
        i.import_trunked();
        // The key is made of the system, site and frequency numbers, each counted from 1 and
        // padded to three digits.
        const model::DataNode *node = i.staged->tree.node(QStringLiteral("TFQ-001-001-001"));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(), QLatin1String(c.line));
    }
}

TEST(Family245Trunked, ASiteTakesAtMost99PlainOr100ControlChannelFrequencies)
{
    struct Case
    {
        bool control_mode;
        int records;
    };
    for (const Case c : {Case {false, 99}, Case {true, 100}}) {
        Import245 i;
        set_trunk(i, "Motorola", "Type II", 1);
        i.list(4) = {site(0, "S", "1", "2", "3")};
        // QString::number keeps six significant digits by default. Steps of 0.025 from 851 up to
        // 853.975 fit into that, so the 120 frequencies stay distinct.
        for (int k = 0; k < 120; ++k)
            i.list(2) << site_freq(0, "S", QString::number(851 + k * 0.025), QString::number(k),
                k == 5 ? QStringLiteral("d") : QString());
        i.selection.options.all_cc = c.control_mode;
        i.import_trunked();
        const model::DataNode *site_node = i.staged->tree.node(QStringLiteral("SIT-001-001"));
        ASSERT_NE(site_node, nullptr);
        EXPECT_EQ(site_node->child_count(), c.records);
        // The number is padded to three digits, giving "099" or "100". With the child count
        // checked above, this shows the numbering has no gap at its end.
        const QString last =
            QStringLiteral("TFQ-001-001-%1").arg(c.records, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(site_node->children().back()->key(), last);
        // The counter reaches 100 in both modes, so in plain mode it is one more than the nodes
        // written.
        EXPECT_EQ(i.state.site_freq_count, 100);
    }
}

TEST(Family245Trunked, SiteQuickKeysFromTheListOfSiteNames)
{
    Import245 i;
    set_trunk(i, "Motorola", "Type II", 1);
    i.inputs.auto_quick_keys = {false, true, false};
    // The 101 names run from "Site 0" to "Site 100", so a name's number is also its index in the
    // list.
    for (int k = 0; k < 101; ++k)
        i.inputs.site_names << QStringLiteral("Site %1").arg(k);
    i.list(4) = {site(0, "Site 100", "1", "2", "3"), site(1, "Site 7", "1", "2", "3"),
        site(2, "Elsewhere", "1", "2", "3")};
    i.import_trunked();
    // Field 17, counted from 0, of the comma-separated site line holds the quick key.
    const auto quick_key = [&](const char *key) {
        return i.staged->tree.node(QLatin1String(key))->text().split(QLatin1Char(','))[17];
    };
    // Index 100 is held at 99, the highest key expected here. "Site 7" gets its index 7, and a
    // name that is not in the list leaves the field empty.
    EXPECT_EQ(quick_key("SIT-001-001"), QStringLiteral("99"));
    EXPECT_EQ(quick_key("SIT-001-002"), QStringLiteral("7"));
    EXPECT_EQ(quick_key("SIT-001-003"), QString());
}

TEST(Family245Conventional, EveryToneKindLedRowsAndAnEmptyGroupOfItsOwn)
{
    Import245 i;
    i.selection.kind = Kind::Conventional;
    // A reference, so the name the import writes back is visible in the check at the end.
    ImportOptions &o = i.selection.options;
    o.name_option = SystemNameOption::AgencyOrCounty;
    o.source_name = QStringLiteral("Bucks County, PA, USA");
    o.short_alpha = true;
    o.upper_case = true;
    o.remove_spaces = true;
    i.inputs.keep_short_tags = true;
    i.inputs.auto_quick_keys = {true, false, false};
    i.inputs.untagged[0].tag_id = 8;
    i.selection.county_location = {
        QStringLiteral("40.3"), QStringLiteral("-75.1"), QStringLiteral("25")};
    const QString long_name = QStringLiteral("ABCDEFGHIJ").repeated(7);
    // The rows pair each tone suffix with awkward values: an empty group, a 70-character group,
    // tags 99 and empty, and positions that are empty, zero or just commas. Police and Fire come
    // back after other groups, so their rows have to be gathered.
    i.list(3) = {
        conv("155.475", "Police Dispatch North", "PD North", "127.3 PL", "2", "Police", "",
            "40.1,-75.2,5"),
        conv("154.25", "Fire Ground", "", "023 DPL", "3", "Fire", "", "0,0,0"),
        conv("453.1", "County Public Works Department", "", "CSQ", "0", "Fire"),
        conv("460.0", "P25 Ops", "P25 Ops", "293 NAC", "2", ""),
        conv("462.5", "DMR Yard", "", "", "3", long_name, "6", ",,"),
        conv("463.0", "DMR CC", "", "1 CC", "8", "", "", "", "1"),
        conv("464.0", "Nx Site", "", "5 RAN", "99", "Police"),
        conv("465.0", "Dmr tone", "", "7 DMR", "", "Police", "", "", "3"),
        conv("466.0", "Unticked", "", "", "2", "Other", "", "", "", false),
    };

    FamilyImport f = i.family();
    import_conventional_245(f);

    expect_fixture(QStringLiteral("conventional"), i);
    // The first 16 characters are "Bucks County, PA"; without spaces and with a semicolon for the
    // comma they give this text. Removing the spaces before the cut would have kept ";U" as well.
    // The upper-case option does not touch this name.
    EXPECT_EQ(o.source_name, QStringLiteral("BucksCounty;PA"));
    EXPECT_EQ(i.staged->staging.systems.size(), 1);
}

TEST(Family245Conventional, SystemLineByNameOption)
{
    struct Case
    {
        SystemNameOption option;
        const char *line;
    };
    // In the custom name the brackets are dropped and "=" becomes "_" before the cut to 16
    // characters, which leaves "My Sys_1 long na". The default name has a shorter line that ends
    // after the family.
    const Case cases[] = {
        {SystemNameOption::Default,
            "SIN,Conventional,0,StateId=0,New System,Off,01/01/2010 10:00:00,Conventional"},
        {SystemNameOption::Custom,
            "SIN,Conventional,0,StateId=0,My Sys_1 long na,Off,01/01/2010 "
            "10:00:00,Conventional,,,,,,,,,,,,,,,,0"},
    };
    for (const Case &c : cases) {
        Import245 i;
        i.selection.options.name_option = c.option;
        i.selection.options.custom_name = QStringLiteral("My [Sys]=1 long name here");
        // With its only frequency unticked the import still stages the system node, but no groups
        // and no member files.
        i.list(3) = {conv("155.0", "x", "", "", "0", "G", "", "", "", false)};
        FamilyImport f = i.family();
        import_conventional_245(f);
        EXPECT_EQ(
            i.nodes(), QStringList {QStringLiteral("SYS-001 [1,1] ") + QLatin1String(c.line)});
        EXPECT_TRUE(i.staged->member_files.isEmpty());
    }
}

TEST(Family245, NoFreeSystemNumberStopsWithItsMessage)
{
    for (const int kind : {0, 1}) {
        // Two numbers are allowed and both are taken, so the search for a free one yields -1,
        // which shows up in the message and in the state.
        Import245 i(2);
        i.tv_data.add_top(QStringLiteral("SYS-001"), QStringLiteral("a"));
        i.tv_data.add_top(QStringLiteral("SYS-002"), QStringLiteral("b"));
        i.list(1) = {talkgroup("1", "A", "", "G", "0")};
        i.list(3) = {conv("155.0", "x", "", "", "0", "G")};
        i.list(4) = {site(0, "S", "1", "2", "3")};
        QStringList expected {QStringLiteral("Error, can not create new system: -1")};
        if (kind == 0) {
            // The site step runs even though the system failed, so the trunked import reports a
            // second message for its one ticked site.
            i.import_trunked();
            expected << QStringLiteral("error , can not add site.");
        } else {
            FamilyImport f = i.family();
            import_conventional_245(f);
        }
        EXPECT_EQ(i.dialogs.messages(), expected);
        EXPECT_EQ(i.staged->tree.count(), 0);
        EXPECT_TRUE(i.staged->staging.systems.isEmpty());
        EXPECT_TRUE(i.staged->member_files.isEmpty());
        EXPECT_EQ(i.state.new_system_index, -1);
    }
}

TEST(Family245, CountiesToFetchAreThoseOfTickedSitesWithoutAPosition)
{
    ImportSelection s;
    s.lists.list_view[4] = {site(0, "A", "0", "0", "0", "12"), site(1, "B", "0", "0", "0", "12"),
        site(2, "C", "40", "0", "0", "13"), site(3, "D", "0", "0", "0", "0"),
        site(4, "E", "0", "0", "0", "14"), site(5, "F", "0", "0", "0", "15")};
    s.lists.list_view[4][5].ticked = false;
    // A and B share county 12, which is listed once. C has a latitude, which is enough to count as
    // a position, D has county 0, and F is unticked.
    EXPECT_EQ(county_ids_to_fetch(s), (QList<int> {12, 14}));
}

TEST(Family245Apply, AddsTheSystemInOneChangeAndWritesEachMemberFileAnew)
{
    test::TempEnvironment env;
    Import245 i;
    i.selection.trunk.type_name = QStringLiteral("Motorola");
    i.list(1) = {talkgroup("1", "A", "", "G", "0"), talkgroup("2", "B", "", "H", "0")};
    i.import_trunked();
    model::Workspace ws;
    int changes = 0;
    // Counts edit notices, to show that the whole system arrives as one change and not node by
    // node.
    ws.add_edit_listener({[] {}, [&](const model::Edit &) { ++changes; }});
    const QString folder = env.app_data();
    QDir().mkpath(folder);
    // The old file is longer than the new one and has a second row, so appending or overwriting
    // without truncation would leave old text behind.
    QFile old(folder + QStringLiteral("/GRP-999-001-000.tmp"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("1,999,Older system,Off,All,,2,0,Off,Auto,,,,,Any\r\n2,998,x\r\n");
    old.close();

    ASSERT_TRUE(add_staged_245(ws, *i.staged, folder));

    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ws.tv_data.count(), 4);
    // Group files and nodes are numbered from 000, so this is the second group, H.
    const model::DataNode *group = ws.tv_data.node(QStringLiteral("GRP-999-001-001"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->parent()->key(), QStringLiteral("SYS-001"));
    EXPECT_EQ(group->selected_image(), 2);
    EXPECT_EQ(ws.system_table.at(1, model::SystemTable::used_col), QStringLiteral("1"));
    EXPECT_TRUE(ws.system_table.at(1, model::SystemTable::type_col).isEmpty());
    EXPECT_EQ(read_bytes(folder + QStringLiteral("/GRP-999-001-000.tmp")),
        QByteArray("1,1,A,Off,All,,2,0,Off,Auto,,,,,Any\r\n"));
    // Row numbers start again at 1 in each file, while the talkgroup id 2 follows in the next
    // field.
    EXPECT_EQ(read_bytes(folder + QStringLiteral("/GRP-999-001-001.tmp")),
        QByteArray("1,2,B,Off,All,,2,0,Off,Auto,,,,,Any\r\n"));
}

TEST(Family245Apply, TreeAndStagingMustFitTheNodeLimitTogether)
{
    for (const int spare : {0, -1}) {
        test::TempEnvironment env;
        Import245 i;
        i.list(1) = {talkgroup("1", "A", "", "G", "0")};
        i.import_trunked();
        model::Workspace ws;
        // Filler and staged nodes together make exactly the limit when spare is 0, and one more
        // when it is -1. The first must be accepted and the second refused as a whole, with
        // neither a system node nor a file left behind.
        const int filler =
            model::DataTree::node_limit - i.staged->tree.count() + (spare < 0 ? 1 : 0);
        for (int k = 0; k < filler; ++k)
            ws.tv_data.add_top(QStringLiteral("X-%1").arg(k), QString());
        const bool added = add_staged_245(ws, *i.staged, env.app_data());
        EXPECT_EQ(added, spare == 0);
        EXPECT_EQ(ws.tv_data.contains(QStringLiteral("SYS-001")), spare == 0);
        EXPECT_EQ(
            QFile::exists(env.app_data() + QStringLiteral("/GRP-999-001-000.tmp")), spare == 0);
        EXPECT_EQ(i.dialogs.messages(),
            spare == 0 ? QStringList()
                       : QStringList {QStringLiteral(
                           "Out of storage space, reached storage limit (30000 objects).")});
    }
}

TEST(Family245Apply, AFileThatCannotBeWrittenIsNamed)
{
    test::TempEnvironment env;
    Import245 i;
    i.list(1) = {talkgroup("1", "A", "", "G", "0")};
    i.import_trunked();
    model::Workspace ws;
    // A file stands where the folder should be.
    const QString folder = env.path(QStringLiteral("blocked"));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The result is true because the nodes were added; a file that cannot be written shows up only
    // in the message, and the tree keeps its node.
    EXPECT_TRUE(add_staged_245(ws, *i.staged, folder));
    ASSERT_EQ(i.dialogs.messages().size(), 1);
    EXPECT_TRUE(i.dialogs.last_message().startsWith(QStringLiteral("Could not write ")));
    EXPECT_TRUE(i.dialogs.last_message().contains(QStringLiteral("GRP-999-001-000.tmp")));
    EXPECT_TRUE(ws.tv_data.contains(QStringLiteral("GRP-999-001-000")));
}

TEST(Family245, CountyCentresComeFromTheClientAndAFaultEndsTheFetch)
{
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    test::LoopbackHttpServer server;
    server.set_fixture_page(QStringLiteral("/soap2/?wsdl&v=15"), QStringLiteral("rr/service.wsdl"));
    const auto county = [](int id, const char *lat, const char *lon,
                            const char *range) -> QByteArray {
        return rrtest::answer("getCountyInfo",
            "<ctid>" + QByteArray::number(id) + "</ctid><lat>" + lat + "</lat><lon>" + lon
                + "</lon><range>" + range + "</range>");
    };
    const auto marker = [](int id) -> QByteArray {
        // The closing and opening tags are part of the marker, so 12 cannot match inside a longer
        // id.
        return "<ctid xsi:type=\"xsd:int\">" + QByteArray::number(id) + "</ctid>";
    };
    server.set_soap_answer_when(
        QStringLiteral("getCountyInfo"), marker(12), county(12, "40.25", "-75.5", "15"));
    server.set_soap_answer_when(
        QStringLiteral("getCountyInfo"), marker(14), county(14, "41", "-76.125", "0"));
    // This answers the ids without a marker of their own, which makes 99 fail with a fault.
    server.set_soap_answer(
        QStringLiteral("getCountyInfo"), rrtest::fault("SOAP-ENV:Server", "No county"), 500);
    rr::Client client;
    client.set_endpoint(server.url(QStringLiteral("/soap2/")));
    client.set_app_key(QStringLiteral("12345678"));
    client.set_account(QStringLiteral("tester"), QStringLiteral("pw"));
    client.set_timeouts(test::patience_ms, test::patience_ms);
    bool described = false;
    QObject::connect(&client, &rr::Client::init_finished, [&](bool ok) { described = ok; });
    // The client reports that it is ready through a signal, so the test waits for that before a
    // job uses it.
    ASSERT_TRUE(client.rr_init_soap());
    ASSERT_TRUE(QTest::qWaitFor([&] { return described; }, test::patience_ms));

    struct Case
    {
        QList<int> ids;
        bool ok;
        QList<int> kept;
    };
    // The steps run in the order of the ids. In the second case 14 is stored, 99 faults and 12 is
    // not reached, so the map keeps what came before the fault. The expected ids are ascending
    // because QMap sorts its keys.
    for (const Case &c : {Case {{12, 14}, true, {12, 14}}, Case {{14, 99, 12}, false, {14}}}) {
        FetchJob job(client);
        auto counties = std::make_shared<QMap<int, CountyRecord>>();
        add_county_fetch_steps(job, c.ids, counties);
        // An empty optional means the job is still running, which a plain bool could not tell from
        // a failed one.
        std::optional<bool> ok;
        QObject::connect(&job, &FetchJob::finished, [&](bool done, const QString &) { ok = done; });
        job.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ok.has_value(); }, test::patience_ms));
        EXPECT_EQ(*ok, c.ok);
        EXPECT_EQ(counties->keys(), c.kept);
        // County 14 is stored in both cases, and -76.125 has an exact binary form, so comparing
        // for equality holds.
        EXPECT_EQ(counties->value(14).lon, -76.125);
    }
}
