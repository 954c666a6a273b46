// The Import command with the other families' road installed: this program's own code imports
// exactly as without it, another family's code goes to its road after the common checks, and
// the window's controls reach the converters and come back.
#include "core/folders.h"
#include "model/file_fixture.h"
#include "recording_converters.h"
#include "rr/import/import_command.h"
#include "rr/import/import_rows.h"
#include "rr/import/other_families/family_road.h"
#include "support/recording_target.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace rr::import;
using rrimport_test::freq_row;
using rrimport_test::site_row;
using rrimport_test::tg_row;

namespace {

// Each site's index and name come back in its frequency row (0 "North", 1 "South"), so a change to
// a site here has to be made in list 4 and list 2 together. Three tests start from this selection.
ImportSelection trunked()
{
    ImportSelection s;
    s.kind = Kind::TrunkSystems;
    s.system_box_text = "Metro";
    s.county_box_text = ">>>  Select  <<<";
    s.trunk.type_id = rr_type::motorola;
    s.trunk.type_name = "Motorola";
    s.lists.list_view[4] = {site_row(0, "North"), site_row(1, "South", "0", "0", "0", "1")};
    s.lists.list_view[2] = {
        freq_row(0, "North", "851.0125", "1", "d"), freq_row(1, "South", "852.0125", "2", "a")};
    s.lists.list_view[1] = {tg_row("100", "Fire", "", "Fire"), tg_row("200", "Police", "", "Law")};
    return s;
}

// Lists full paths, hidden files included, at any depth. A folder that doesn't exist gives an
// empty list, not an error.
QStringList files_below(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order, so without the sort two listings of the same files could
    // compare as different.
    files.sort();
    return files;
}

// Members are built in the order they stand here: converters keeps a reference to log, and road is
// made from converters and target, so log must stay first and road last.
class HandOver : public test::FileTest
{
protected:
    QStringList log;
    test::RecordingConverters converters {log};
    test::RecordingTarget target;
    other::FamilyRoad road {converters, target};
};

} // namespace

// Imports each selection twice, into a plain workspace without the road and into a second one with
// it, and compares the two results piece by piece.
TEST_F(HandOver, OwnCodeImportsAsWithoutTheRoad)
{
    // Both workspaces are made anew for each selection, so the trunked import leaves nothing
    // behind for the conventional one.
    for (const ImportSelection &s : {trunked(), rrimport_test::conventional_selection()}) {
        model::Workspace plain;
        test::RecordingHost plain_host(plain);
        const ImportOutcome expected = run_import(s, plain);
        // Stops the test here, because two imports that both failed would also agree with each
        // other and prove nothing.
        ASSERT_EQ(expected.result, ImportResult::Added);

        model::Workspace with_road;
        test::RecordingHost host_with_road(with_road);
        // Taken after the plain import and before the one with the road, so files the plain run
        // may have left count as already there. The comparison at the end is by path, so it shows
        // added or removed files but not rewritten contents.
        const QStringList files = files_below(env.path(QString()));
        WindowControls controls;
        const ImportOutcome out = run_import(s, with_road, &road, &controls);
        EXPECT_EQ(out.result, expected.result);
        EXPECT_EQ(out.systems, expected.systems);
        EXPECT_EQ(rrimport_test::dump(with_road.tv_data), rrimport_test::dump(plain.tv_data));
        // Compares the change flags of the systems 0 to 500 inclusive; the number is printed on
        // failure because the flags alone wouldn't say which system differs.
        for (int n = 0; n <= 500; ++n)
            EXPECT_EQ(with_road.system_changed(n), plain.system_changed(n)) << n;
        EXPECT_EQ(host_with_road.browser_builds, plain_host.browser_builds);
        EXPECT_EQ(
            rrimport_test::dump(host_with_road.browser), rrimport_test::dump(plain_host.browser));
        EXPECT_TRUE(log.isEmpty());
        EXPECT_TRUE(target.log.isEmpty());
        EXPECT_EQ(files_below(env.path(QString())), files);
    }
}

// Runs three imports on one workspace: one refused by the common checks, one that reaches a
// converter, and one that the road itself refuses.
TEST_F(HandOver, AnotherFamilysCodeTakesItsRoadAfterTheCommonChecks)
{
    core::ModelConstants family83;
    family83.model_code = 83;
    model::Workspace ws83(family83);
    test::RecordingHost host83(ws83);
    WindowControls controls;
    // Combo7 becomes the bank index of the family inputs. The road for 83 refuses an import
    // without a bank, so with this left out the second import would end in a message.
    controls.indexes.insert(QStringLiteral("Combo7"), 3);

    ImportSelection nothing = rrimport_test::conventional_selection();
    // With no frequency ticked the command refuses before it hands over, which the empty converter
    // log below confirms.
    for (Row &row : nothing.lists.list_view[3])
        row.ticked = false;
    EXPECT_EQ(run_import(nothing, ws83, &road, &controls).result, ImportResult::Refused);
    EXPECT_EQ(dialogs.messages(), QStringList {"Please select at least one frequency for import."});
    EXPECT_TRUE(log.isEmpty());

    // Drops the message of the refused import, so that the later checks speak of their own import
    // alone.
    dialogs.clear();
    const ImportOutcome out =
        run_import(rrimport_test::conventional_selection(), ws83, &road, &controls);
    EXPECT_EQ(out.result, ImportResult::Added);
    EXPECT_EQ(log, QStringList {"maak_detemp83"});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The recording converters add no nodes, so an empty tree and no commit show that the command
    // didn't also run its own import after the road.
    EXPECT_EQ(ws83.tv_data.count(), 0);
    EXPECT_EQ(host83.commits, 0);
    // The command's own steps before the road: the county name in Text1.
    EXPECT_EQ(out.selection.options.source_name, QStringLiteral("Butte"));

    // A trunked import for a family without trunking stops in the road.
    EXPECT_EQ(run_import(trunked(), ws83, &road, &controls).result, ImportResult::Refused);
    EXPECT_EQ(dialogs.messages(), QStringList {"Not supported by this scanner model"});
}

// First checks how window controls turn into converter inputs, then runs the installed road to see
// which controls it changes in the caller's copy.
TEST_F(HandOver, ControlsReachTheConvertersByNameAndComeBack)
{
    WindowControls w;
    // Controls are found by name, with the index of a control array in brackets. Indexes count
    // from 0 and the scanlist text from 1: Check1(0) and Check1(2) ticked give "-1-3".
    w.ticked = {{"Check14", true}, {"Check21", true}, {"Check20(2)", true}, {"check8(2)", true},
        {"Check1(0)", true}, {"Check1(2)", true}, {"option2(1)", true}, {"Check13(4)", true}};
    w.texts = {{"Text9", "5"}, {"Combo2(1)", "Fire Dispatch"}, {"Combo4(4)", "Red"},
        {"Label2(4)", "2024-01-02"}};
    w.indexes = {{"Combo7", 2}, {"Combo8", 7}, {"Combo1", 2}};
    w.entries = {{"Combo7", {"Bank 1: A", "Bank 2: B", "Bank 3: C"}}, {"List2", {"N", "S"}}};
    w.item_data = {{"Combo2(1)", 3}};
    w.rr_system_id = 4321;
    const ImportSelection s = trunked();
    // The last argument comes back as bank_list_offset: 1 here, 0 in the call for the bare window
    // further down.
    const other::FamilyInputs in = other::family_inputs(w, s, 250, 1);
    EXPECT_TRUE(in.multiple_banks);
    EXPECT_TRUE(in.lock_encrypted);
    // The outer brackets are needed: without them the macro would take the commas inside the array
    // as separators of its own arguments.
    EXPECT_EQ(in.auto_quick_keys, (std::array<bool, 3> {false, false, true}));
    EXPECT_TRUE(in.no_duplicate_check);
    EXPECT_FALSE(in.rename_scanlists);
    EXPECT_EQ(in.scanlist_text, QStringLiteral("-1-3"));
    EXPECT_EQ(in.scanlist_option, 1);
    EXPECT_TRUE(in.led_rows[4].enabled);
    EXPECT_EQ(in.led_rows[4].colour, QStringLiteral("Red"));
    EXPECT_EQ(in.start_channel, QStringLiteral("5"));
    EXPECT_EQ(in.untagged[1].text, QStringLiteral("Fire Dispatch"));
    EXPECT_EQ(in.untagged[1].tag_id, 3);
    EXPECT_EQ(in.bank_index, 2);
    EXPECT_EQ(in.bank_entries.size(), 3);
    EXPECT_EQ(in.bank_list_offset, 1);
    EXPECT_EQ(in.quick_key_index, 7);
    EXPECT_EQ(in.tg_row_offset, 60);
    EXPECT_FALSE(in.frequency_only_import);
    EXPECT_EQ(in.site_names, QStringList({"N", "S"}));
    EXPECT_EQ(in.last_updated, QStringLiteral("2024-01-02"));
    EXPECT_EQ(in.rr_system_id, 4321);
    EXPECT_TRUE(in.site_rebanded);
    EXPECT_EQ(in.first_channel_number, 1);
    EXPECT_EQ(in.channel_grid_titles.value(4), QStringLiteral("PL/DPL"));
    // A window without the controls: their defaults; the start values follow the code.
    const other::FamilyInputs bare =
        other::family_inputs({}, rrimport_test::conventional_selection(), 1030, 0);
    // A missing list index reads as -1, the same value the road's bank checks treat as no bank
    // chosen.
    EXPECT_EQ(bare.bank_index, -1);
    EXPECT_EQ(bare.bank_list_offset, 0);
    EXPECT_TRUE(bare.frequency_only_import);
    EXPECT_EQ(bare.scanlist_text, QString());

    // The installed road runs this program's converters against no family window; what they
    // rewrite in the window comes back: Text9 normalised, the bank choice cleared.
    const std::unique_ptr<OtherFamilyRoad> installed = other::installed_family_road();
    // A code the road doesn't take stays with the command's own import.
    EXPECT_FALSE(installed->takes(396));
    EXPECT_TRUE(installed->takes(96));
    core::ModelConstants family96;
    family96.model_code = 96;
    model::Workspace ws96(family96);
    WindowControls controls;
    controls.texts.insert(QStringLiteral("Text9"), QStringLiteral("27"));
    controls.indexes.insert(QStringLiteral("Combo7"), 1);
    ImportSelection conv = rrimport_test::conventional_selection();
    EXPECT_TRUE(installed->run(conv, controls, ws96));
    EXPECT_EQ(controls.texts.value(QStringLiteral("Text9")), QStringLiteral("7"));
    // The converter for 96 leaves the bank choice alone, so index 1 is still there for the run for
    // 83 below, which needs a bank to get past its check.
    EXPECT_EQ(controls.indexes.value(QStringLiteral("Combo7")), 1);
    core::ModelConstants family83;
    family83.model_code = 83;
    model::Workspace ws83(family83);
    EXPECT_TRUE(installed->run(conv, controls, ws83));
    // run() still returned true: the bank check comes before the converter, and the converter
    // cleared the choice afterwards.
    EXPECT_EQ(controls.indexes.value(QStringLiteral("Combo7")), -1);
}

// Uses the real converters in place of the recording ones, so what counts here is the nodes and
// files they leave behind.
TEST_F(HandOver, InstalledRoadAddsThe245NodesAndFilesAndWritesThe330HandOverFile)
{
    const std::unique_ptr<OtherFamilyRoad> installed = other::installed_family_road();
    // No control is set, so no bank is chosen; neither 245 nor 330 asks for one, as the empty
    // message list at the end shows.
    WindowControls controls;

    core::ModelConstants family245;
    family245.model_code = 245;
    model::Workspace ws245(family245);
    test::RecordingHost host245(ws245);
    const ImportOutcome out245 =
        run_import(rrimport_test::conventional_selection(), ws245, installed.get(), &controls);
    EXPECT_EQ(out245.result, ImportResult::Added);
    EXPECT_GT(ws245.tv_data.count(), 1);
    EXPECT_EQ(host245.commits, 1);
    QStringList member_files;
    // files_below gives full paths, so the folder has to be cut off before the start of the name
    // can be compared.
    for (const QString &file : files_below(core::app_data_folder()))
        if (QFileInfo(file).fileName().startsWith(QLatin1String("GRP-999-")))
            member_files << file;
    EXPECT_FALSE(member_files.isEmpty());

    core::ModelConstants family330;
    family330.model_code = 330;
    family330.software_code = 1396;
    model::Workspace ws330(family330);
    test::RecordingHost host330(ws330);
    run_import(rrimport_test::conventional_selection(), ws330, installed.get(), &controls);
    // Unlike 245, this family adds no nodes to the workspace; its result is the one file in the
    // temp folder. That count also covers the 245 import before it, which must leave no file
    // there.
    EXPECT_EQ(ws330.tv_data.count(), 0);
    EXPECT_EQ(files_below(core::app_data_folder() + QStringLiteral("/temp")).size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
