/*
 * Carries an import for another scanner family from the window's controls to the workspace. The
 * controls arrive as maps keyed by control name, and family_inputs turns them into typed fields
 * for the converters. FamilyRoad::run joins these with a fresh state and the target, has the
 * planned converters work on them, and adds staged 245 nodes to the workspace only after the plan
 * went through. It then writes the hand-over file and copies changed values back to the controls.
 * The installed road forwards each converter call to its plain function and uses a target that
 * stands for no window.
 */
#include "rr/import/other_families/family_road.h"

#include "core/dialogs.h"
#include "core/folders.h"
#include "core/grid_columns.h"
#include "core/model_constants.h"
#include "model/workspace.h"
#include "rr/import/other_families/converters.h"
#include "rr/import/other_families/family_245.h"
#include "rr/import/other_families/family_330.h"

#include <QDir>
#include <algorithm>
#include <initializer_list>

namespace rr::import::other {

namespace {

// Builds the key of one member of a control array: name Check20 and index 1 give "Check20(1)". The
// maps in WindowControls are looked up by exactly this text.
QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

bool one_of(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Label5: "-" and the list number of every ticked scan-list box Check1, in order.
QString scanlist_text(const WindowControls &w)
{
    // Boxes count from 0 and lists from 1: with Check1(0) and Check1(4) ticked the result is
    // "-1-5", and with none ticked it is empty.
    QString text;
    for (int i = 0; i < 20; ++i) {
        if (w.ticked.value(indexed("Check1", i)))
            text += '-' + QString::number(i + 1);
    }
    return text;
}

// Row 0 of the group editor's first channel grid.
QStringList channel_grid_titles()
{
    QStringList titles {QStringLiteral("#")};
    // Starts at 1 because the number column's title is already in place, and stops at the first
    // empty title, so columns after a gap get none.
    for (size_t i = 1; i < core::channel_grid_columns.size(); ++i) {
        if (core::channel_grid_columns[i].isEmpty())
            break;
        titles << core::channel_grid_columns[i];
    }
    return titles;
}

// The converters of every family. No family window answers in this program, so the steps
// addressed to one have no effect whatever the converter does.
class BoundConverters final : public Converters
{
public:
    // The other:: prefix is needed in these forwarders: inside the class the bare name finds the
    // member itself, which would call itself without end.
    void create_data245(FamilyImport &f, int dmr) override { other::create_data245(f, dmr); }
    void create_site245(
        FamilyImport &f, int row, const QString &name, bool rebanded, bool splinter) override
    {
        other::create_site245(f, row, name, rebanded, splinter);
    }
    void import_conventional_245(FamilyImport &f) override { other::import_conventional_245(f); }
    // The system number is passed by reference here and in create_site330, so a number the
    // converter assigns reaches the caller; create_site330s takes it by value.
    void create_data330(FamilyImport &f, int &system) override { other::create_data330(f, system); }
    void import_conventional_330(FamilyImport &f) override { other::import_conventional_330(f); }
    void create_site330(FamilyImport &f, int &system, const QString &name) override
    {
        other::create_site330(f, system, name);
    }
    void create_site330s(FamilyImport &f, int system) override
    {
        other::create_site330s(f, system);
    }
    void create_site1030(FamilyImport &f) override { other::create_site1030(f); }
    void create_data500(FamilyImport &f, bool rebanded) override
    {
        other::create_data500(f, rebanded);
    }
    void count_cc_500(FamilyImport &f) override { other::count_cc_500(f); }
    void create_site500(FamilyImport &f, int first, int second, const QString &name) override
    {
        other::create_site500(f, first, second, name);
    }
    void import_conventional_500(FamilyImport &f) override { other::import_conventional_500(f); }
    void build_group_numbers_250(FamilyImport &f) override { other::build_group_numbers_250(f); }
    void create_site250(FamilyImport &f) override { other::create_site250(f); }
    void create_data250(FamilyImport &f) override { other::create_data250(f); }
    void import_conventional_250(FamilyImport &f) override { other::import_conventional_250(f); }
    void import_conventional_433(FamilyImport &f) override { other::import_conventional_433(f); }
    void create_data96(FamilyImport &f) override { other::create_data96(f); }
    void create_site96(FamilyImport &f) override { other::create_site96(f); }
    void import_conventional_into_banks(FamilyImport &f) override
    {
        other::import_conventional_into_banks(f);
    }
    void import_conventional_83(FamilyImport &f) override { other::import_conventional_83(f); }
    // The workspace's edit that adds the 245 family's nodes rebuilds the browser.
    void create_browser_tree() override { }
    // The main window has no object count.
    void count_objects() override { }
};

class InstalledRoad final : public OtherFamilyRoad
{
public:
    bool takes(int model_code) const override { return road_.takes(model_code); }
    bool run(ImportSelection &selection, WindowControls &controls, model::Workspace &ws) override
    {
        return road_.run(selection, controls, ws);
    }

private:
    // The target and the converters stand before road_, which is bound to both, so they are built
    // before it and destroyed after it.
    NullTarget target_;
    BoundConverters converters_;
    FamilyRoad road_ {converters_, target_};
};

} // namespace

// A control absent from the maps counts as unticked, empty or 0 unless a lookup names another
// default, so a window without some controls needs no special case.
FamilyInputs family_inputs(const WindowControls &w, const ImportSelection &selection,
    int model_code, int first_channel_number)
{
    FamilyInputs in;
    for (int k = 0; k < 20; ++k) {
        LedRow &row = in.led_rows[size_t(k)];
        row.enabled = w.ticked.value(indexed("Check13", k));
        row.tag_name = w.texts.value(indexed("Combo3", k));
        row.colour = w.texts.value(indexed("Combo4", k));
        row.pattern = w.texts.value(indexed("Combo5", k));
    }
    for (int i = 0; i < 2; ++i) {
        const QString name = indexed("Combo2", i);
        in.untagged[size_t(i)] = {w.texts.value(name), w.item_data.value(name, 0)};
    }
    // The default must be -1, not 0, since 0 is a real bank and the family 96 converters read a
    // negative index as no bank.
    in.bank_index = w.indexes.value(QStringLiteral("Combo7"), -1);
    in.bank_entries = w.entries.value(QStringLiteral("Combo7"));
    in.bank_list_offset = one_of(model_code, {75, 83, 95, 100, 125, 250, 260, 370}) ? 1 : 0;
    in.start_channel = w.texts.value(QStringLiteral("Text9"));
    in.multiple_banks = w.ticked.value(QStringLiteral("Check14"));
    in.lock_encrypted = w.ticked.value(QStringLiteral("Check21"));
    for (int i = 0; i < 3; ++i)
        in.auto_quick_keys[size_t(i)] = w.ticked.value(indexed("Check20", i));
    in.keep_short_tags = w.ticked.value(QStringLiteral("Check6"));
    in.tag_filters = w.ticked.value(QStringLiteral("Check2"));
    in.no_duplicate_check = w.ticked.value(QStringLiteral("check8(2)"));
    in.rename_scanlists = w.ticked.value(QStringLiteral("check8(4)"));
    in.quick_key_index = w.indexes.value(QStringLiteral("Combo8"), 0);
    // With several options ticked the highest index wins; with none the field keeps its 0.
    for (int i = 0; i < 3; ++i) {
        if (w.ticked.value(indexed("option2", i)))
            in.scanlist_option = i;
    }
    // A recorded Label5 wins even when its text is empty; the boxes are read only when the label
    // is absent.
    in.scanlist_text = w.texts.contains(QStringLiteral("Label5"))
        ? w.texts.value(QStringLiteral("Label5"))
        : scanlist_text(w);
    // An index of 2 gives an offset of 60. The lower bound of 0 keeps an index of -1, no
    // selection, from giving -30.
    in.tg_row_offset = 30 * std::max(w.indexes.value(QStringLiteral("Combo1"), 0), 0);
    in.frequency_only_import = one_of(model_code, {101, 125, 260, 705, 1030, 1031});
    in.site_names = w.entries.value(QStringLiteral("List2"));
    in.last_updated = w.texts.value(QStringLiteral("Label2(4)"));
    in.rr_system_id = w.rr_system_id;
    // One row with "1" in cell 4 is enough, whether or not that row is ticked; an empty list gives
    // false.
    const Rows &sites = selection.lists.list_view[4];
    in.site_rebanded = std::any_of(sites.cbegin(), sites.cend(),
        [](const Row &site) { return site.cell(4) == QLatin1String("1"); });
    in.service_tag_names = w.service_tag_names;
    in.first_channel_number = first_channel_number;
    in.channel_grid_titles = channel_grid_titles();
    return in;
}

FamilyRoad::FamilyRoad(Converters &converters, TargetFamily &target)
    : converters_(converters)
    , target_(target)
{ }

// Each code but this one is accepted, including codes no converter knows by name.
bool FamilyRoad::takes(int model_code) const
{
    return model_code != core::xt_model_code;
}

bool FamilyRoad::run(ImportSelection &selection, WindowControls &controls, model::Workspace &ws)
{
    const core::ModelConstants &model = ws.constants();
    FamilyInputs inputs =
        family_inputs(controls, selection, model.model_code, ws.first_channel_number);
    FamilyState state;
    // The name is worked out on a copy of the options, so nothing system_name_by_option changes in
    // it reaches the selection the converters read.
    ImportOptions named = selection.options;
    state.new_system_name = system_name_by_option(named);
    // The 245 family's nodes and member files are staged and added in one step at the end.
    Staged245 staged(ws.tv_data, model.max_system_index);
    // Holds references to the locals above, so what one converter changes in the inputs or the
    // state is seen by the next, and all of it ends with this call.
    FamilyImport f {selection, inputs, model, state, target_};
    f.staged245 = &staged;
    // The records the editors hold count as the tree's.
    bool went_through =
        run_road(road_plan(f, model::DataTree::node_limit - ws.record_room()), f, converters_);
    // When the plan did not go through, the staged systems are dropped with the local object and
    // the workspace gets none of them. Otherwise the result of adding them becomes the result of
    // the import.
    if (went_through && !staged.staging.systems.isEmpty())
        went_through = add_staged_245(ws, staged, core::app_data_folder());
    // Runs even when the import did not go through. A failed write is reported to the user but
    // does not change the returned result.
    const core::TextFileWrite temp_file = write_import_temp_file(core::app_data_folder(), state);
    if (!temp_file.ok)
        core::dialogs().message(temp_file.error_code == 0
                ? temp_file.error
                : QStringLiteral("Could not write %1: %2")
                      .arg(QDir::toNativeSeparators(
                               import_temp_path(core::app_data_folder(), state.import_temp_system)),
                          temp_file.error));
    // What the converters rewrite in the window.
    controls.texts.insert(QStringLiteral("Text9"), inputs.start_channel);
    // Lets the window show what a converter left behind: import_conventional_83 sets the bank
    // index to -1, so Combo7 then has no selection.
    controls.indexes.insert(QStringLiteral("Combo7"), inputs.bank_index);
    controls.entries.insert(QStringLiteral("Combo7"), inputs.bank_entries);
    return went_through;
}

std::unique_ptr<OtherFamilyRoad> installed_family_road()
{
    return std::make_unique<InstalledRoad>();
}

} // namespace rr::import::other
