// The Import command on a workspace: every refusal leaves the data as it was, an import adds its
// systems as one change, and an imported system survives its system file.
#include "import_rows.h"
#include "model/field_text.h"
#include "model/file_fixture.h"
#include "model/node_ops.h"
#include "model/records.h"
#include "model/system_file.h"
#include "model/system_save.h"
#include "rr/import/import_command.h"

#include <gtest/gtest.h>

using namespace rr::import;
using rrimport_test::conv_row;
using rrimport_test::dmr_row;
using rrimport_test::freq_row;
using rrimport_test::site_row;
using rrimport_test::tg_row;
using rrimport_test::ticked;

namespace {

class ImportCommand : public test::FileTest
{
protected:
    // What a refusal must leave alone.
    struct State
    {
        QStringList tree;
        QStringList order;
        std::vector<bool> changed;
        bool data_changed = false;
        int browser_builds = 0;
        QStringList table;
        bool operator==(const State &) const = default;
    };
    State state() const
    {
        State s {test::dump(ws.tv_data), test::keys_by_index(ws.tv_data), {}, ws.data_changed(),
            host.browser_builds, {}};
        for (int n = 0; n <= 500; ++n) {
            s.changed.push_back(ws.system_changed(n));
            s.table << ws.system_table.at(n, model::SystemTable::used_col)
                    + ws.system_table.at(n, model::SystemTable::type_col);
        }
        return s;
    }

    static ImportSelection trunked()
    {
        ImportSelection s;
        s.kind = Kind::TrunkSystems;
        s.system_box_text = "Metro";
        s.county_box_text = ">>>  Select  <<<";
        s.trunk.type_id = rr_type::motorola;
        s.trunk.type_name = "Motorola";
        s.lists.list_view[4] = {site_row(0, "North"), ticked(site_row(1, "South"), false)};
        s.lists.list_view[2] = {freq_row(0, "North", "851.0125", "1", "d")};
        s.lists.list_view[1] = {tg_row("100", "Fire", "", "Fire")};
        return s;
    }
    static ImportSelection conventional()
    {
        ImportSelection s;
        s.kind = Kind::Conventional;
        s.system_box_text = "   >>> Select <<<";
        s.county_box_text = "Butte";
        s.lists.list_view[3] = {conv_row("154.28000", "Fire", "", "", "Fire")};
        return s;
    }
};

// Lines as a system file keeps them: in any order, the tag without its row number, and the group
// record's second field, which the file fills with the group's number.
QStringList record_lines(const QStringList &dump)
{
    QStringList out;
    for (const QString &line : dump) {
        const qsizetype at = line.indexOf('=');
        QStringList fields = line.mid(at + 1).split(',');
        fields[0] = model::record_tag(fields[0]);
        if (fields[0] == "GIN")
            fields[1].clear();
        out << line.left(at + 1) + fields.join(',');
    }
    out.sort();
    return out;
}

} // namespace

TEST_F(ImportCommand, RefusalsLeaveEverythingAsItWas)
{
    test::fill_nodes(ws.tv_data, 40);
    ws.mark_changed(2);
    struct Case
    {
        const char *name;
        std::function<void(ImportSelection &, model::Workspace &)> set_up;
        const char *message;
    };
    const Case cases[] = {
        {"no site",
            [](ImportSelection &s, model::Workspace &) {
                for (Row &r : s.lists.list_view[4])
                    r.ticked = false;
            },
            "Please select at least one site."},
        {"no frequency",
            [](ImportSelection &s, model::Workspace &) {
                s = conventional();
                s.lists.list_view[3][0].ticked = false;
            },
            "Please select at least one frequency for import."},
        {"no talkgroup type",
            [](ImportSelection &s, model::Workspace &) { s.options.tg_types.fill(false); },
            "Error: all tg filters are disabled"},
        {"tree past the limit",
            [](ImportSelection &, model::Workspace &w) { test::fill_nodes(w.tv_data, 30001); },
            "Out of storage space, reached storage limit (30000 objects)."},
        {"import past the limit",
            [](ImportSelection &, model::Workspace &w) { test::fill_nodes(w.tv_data, 29995); },
            "Out of storage space, reached storage limit (30000 objects)."},
        // Room for ten records, five of them taken by rows the editors hold: the eight records
        // of the import do not fit.
        {"import past the room the editors leave",
            [](ImportSelection &, model::Workspace &w) {
                test::fill_nodes(w.tv_data, 29990);
                w.held_records = [] { return 5; };
            },
            "Out of storage space, reached storage limit (30000 objects)."},
        {"no system number",
            [](ImportSelection &, model::Workspace &w) {
                for (int n = 3; n <= 500; ++n)
                    w.tv_data.add_top(model::system_key(n), "SIN,Motorola,S");
            },
            "Error, can not create new system: -1"},
        {"no number for a DMR system",
            [](ImportSelection &s, model::Workspace &w) {
                s = conventional();
                s.options.dmr_one_freq = true;
                s.lists.list_view[7] = {dmr_row("d1", "453.12500", "DMR", "1", "1", "5", 0)};
                for (int n = 3; n <= 499; ++n)
                    w.tv_data.add_top(model::system_key(n), "SIN,Motorola,S");
            },
            "Error, can not create new DMR OFT system -1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        while (ws.tv_data.count() > 40)
            ws.tv_data.remove(ws.tv_data.nodes().back());
        ws.held_records = nullptr;
        ImportSelection s = trunked();
        c.set_up(s, ws);
        const State before = state();
        dialogs.clear();
        const ImportOutcome out = run_import(s, ws);
        EXPECT_EQ(out.result, ImportResult::Refused);
        EXPECT_EQ(dialogs.messages(), QStringList {c.message});
        EXPECT_TRUE(state() == before);
    }
}

TEST_F(ImportCommand, BothPromptsBeepTwiceAndDoNothing)
{
    ImportSelection s = trunked();
    s.system_box_text = "   >>> Select <<<";
    s.county_box_text = ">>>  Select  <<<";
    const State before = state();
    EXPECT_EQ(run_import(s, ws).result, ImportResult::NothingChosen);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 2);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(state() == before);
}

TEST_F(ImportCommand, AnImportThatJustFitsIsAddedAsOneChange)
{
    // System, trunk, quick keys, group, talkgroup, site with its band plan and its frequency:
    // eight nodes.
    test::fill_nodes(ws.tv_data, 30000 - 8);
    ImportSelection s = trunked();
    s.options.tag_filter_blocks_all = true;
    s.options.tag_filter = true;
    const ImportOutcome out = run_import(s, ws);
    ASSERT_EQ(out.result, ImportResult::Added);
    EXPECT_EQ(ws.tv_data.count(), 30000);
    EXPECT_EQ(out.systems, QList<int> {3});
    EXPECT_EQ(out.new_system_index, 3);
    EXPECT_TRUE(ws.system_changed(3));
    EXPECT_TRUE(ws.data_changed());
    EXPECT_EQ(ws.system_table.at(3, model::SystemTable::type_col), "1");
    EXPECT_EQ(ws.system_table.at(3, model::SystemTable::used_col), "1");
    EXPECT_EQ(host.browser_builds, 1);
    EXPECT_EQ(host.browser.top_level().back()->key(), "SYS-003");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Steps before the checks: the name box, all control channels, the filter switched off.
    EXPECT_EQ(out.selection.options.source_name, "Metro");
    EXPECT_TRUE(out.selection.options.all_cc);
    EXPECT_FALSE(out.selection.options.tag_filter);
    // With all control channels the primary channel is kept in full.
    EXPECT_EQ(model::get_node_text("TFQ-003-001-001", ws.tv_data), "TFQ,type4,0851.0125,1,,,,,");
    EXPECT_FALSE(ws.tv_data.contains("SIT-003-002"));
}

TEST_F(ImportCommand, OneSiteIsImportedWholeAndNothingTickedAddsNothing)
{
    ImportSelection s = trunked();
    s.lists.list_view[4] = {ticked(site_row(0, "North"), false)};
    s.lists.list_view[2] = {ticked(freq_row(0, "North", "851.0125", "1"), false),
        ticked(freq_row(0, "North", "852.0125", "2"), false)};
    s.kind = Kind::TrunkSystems;
    ASSERT_EQ(run_import(s, ws).result, ImportResult::Added);
    EXPECT_TRUE(ws.tv_data.contains("TFQ-001-001-002"));

    // Only DMR rows ticked without the one-frequency option: the checks pass, nothing is made.
    ImportSelection dmr = conventional();
    dmr.lists.list_view[3][0].ticked = false;
    dmr.lists.list_view[7] = {dmr_row("d1", "453.12500", "DMR", "1", "1", "5", 0)};
    ws.clear_all_changes();
    const int before = ws.tv_data.count();
    EXPECT_EQ(run_import(dmr, ws).result, ImportResult::NothingAdded);
    EXPECT_EQ(ws.tv_data.count(), before);
    EXPECT_FALSE(ws.data_changed());
}

TEST_F(ImportCommand, ImportedSystemsSaveAndOpenToTheSameLines)
{
    ImportSelection trunk = trunked();
    trunk.options.import_gps = true;
    trunk.lists.list_view[4][0] = site_row(0, "North", "45.5", "-122.25", "12");
    trunk.trunk.band_plan = {{"851.0125", "6.25", "0"}};
    ImportSelection conv = conventional();
    conv.options.conv_groups = true;
    conv.lists.list_view[3] << conv_row("155.10000", "Police", "", "131.8 PL", "Police");
    ASSERT_EQ(run_import(trunk, ws).result, ImportResult::Added);
    ASSERT_EQ(run_import(conv, ws).result, ImportResult::Added);
    // A site the service gives no band plan: the file gives it the standard one when it is read.
    ASSERT_EQ(run_import(trunked(), ws).result, ImportResult::Added);

    for (const int system : {1, 2, 3}) {
        SCOPED_TRACE(system);
        // The system's lines: from its own top-level line to the next one.
        const QStringList all = test::dump(ws.tv_data);
        const QString top = '>' + model::system_key(system) + '=';
        qsizetype from = 0;
        while (from < all.size() && !all[from].startsWith(top))
            ++from;
        qsizetype to = from + 1;
        while (to < all.size() && !all[to].startsWith('>'))
            ++to;
        const QStringList imported = all.mid(from, to - from);
        ws.system_file_paths[size_t(system)] = env.path(QStringLiteral("s%1.rsf").arg(system));
        ASSERT_EQ(model::save_system(ws, session, host, system, false), model::SaveResult::Saved);
        model::Workspace fresh;
        ASSERT_EQ(model::open_file(
                      fresh, session.grids, ws.system_file_paths[size_t(system)], system, host),
            model::FileResult::Done);
        EXPECT_EQ(record_lines(test::dump(fresh.tv_data)), record_lines(imported));
    }
}

// The web service's texts are the last road in: the import writes a name as a record keeps it
// (its own conversion takes the printable ASCII characters only), and the system file saves and
// opens it so, with nothing left for the open to hold to the rule.
TEST_F(ImportCommand, NamesPastAsciiReachNoRecordAndSaveAsImported)
{
    const QString soft_hyphen = QStringLiteral("a") + QChar(0xAD) + QStringLiteral("b");
    const QString accented = QStringLiteral("Caf") + QChar(0xE9);
    ImportSelection trunk = trunked();
    trunk.lists.list_view[1] = {tg_row("100", soft_hyphen, soft_hyphen, "Fire")};
    ImportSelection conv = conventional();
    conv.lists.list_view[3] = {conv_row("154.28000", accented, accented, "", "Fire")};
    ASSERT_EQ(run_import(trunk, ws).result, ImportResult::Added);
    ASSERT_EQ(run_import(conv, ws).result, ImportResult::Added);
    for (const QString &line : test::dump(ws.tv_data))
        EXPECT_TRUE(model::is_field_text(line.mid(line.indexOf('=') + 1).remove(',')))
            << line.toStdString();
    for (const int system : {1, 2}) {
        SCOPED_TRACE(system);
        ws.system_file_paths[size_t(system)] = env.path(QStringLiteral("n%1.rsf").arg(system));
        ASSERT_EQ(model::save_system(ws, session, host, system, false), model::SaveResult::Saved);
        model::Workspace fresh;
        dialogs.clear();
        ASSERT_EQ(model::open_file(
                      fresh, session.grids, ws.system_file_paths[size_t(system)], system, host),
            model::FileResult::Done);
        EXPECT_TRUE(dialogs.messages().filter("no record keeps").isEmpty());
        const QString opened = test::dump(fresh.tv_data).join('\n');
        EXPECT_TRUE(opened.contains(system == 1 ? QStringLiteral(",ab,") : QStringLiteral(",Caf,")))
            << opened.toStdString();
    }
}
