/*
 * Runs an import from the user's selection to the workspace. run_import adjusts the options and
 * ticks, applies the common checks, and then either hands the work to another road or has
 * build_import fill a staging tree. finish checks that the staged nodes fit, trims their values
 * and lets add_staged_systems move them into the workspace, so a staged build that fails leaves
 * the workspace's tree as it was. run_dmr_import is a shorter way to the same finish.
 */
#include "rr/import/import_command.h"

#include "core/dialogs.h"
#include "model/data_tree.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/workspace.h"
#include "rr/import/import_build_conv.h"
#include "rr/import/import_build_site.h"
#include "rr/import/import_dmr.h"
#include "rr/import/other_family_road.h"

#include <algorithm>
#include <vector>

namespace rr::import {

namespace {

const QString storage_message =
    QStringLiteral("Out of storage space, reached storage limit (30000 objects).");

// What the common checks of the command refuse, with its message; "" when the import may go on.
QString refusal(const ImportSelection &s)
{
    const bool trunked = s.kind == Kind::TrunkSystems;
    const auto &lists = s.lists.list_view;
    if (trunked && count_checked(lists[4]) == 0)
        return QStringLiteral("Please select at least one site.");
    if (!trunked && count_checked(lists[3]) == 0 && count_checked(lists[7]) == 0)
        return QStringLiteral("Please select at least one frequency for import.");
    const auto &types = s.options.tg_types;
    if (trunked && std::none_of(types.cbegin(), types.cend(), [](bool on) { return on; }))
        return QStringLiteral("Error: all tg filters are disabled");
    return QString();
}

// Adds the staging if it fits beside the data tree; the outcome's result says what happened.
void finish(ImportOutcome &outcome, Staging &staging, model::Workspace &ws)
{
    // Everything the import adds takes the room the tree has beside what the editors hold.
    if (staging.tree.count() > ws.record_room()) {
        core::dialogs().message(storage_message);
        outcome.result = ImportResult::Refused;
        return;
    }
    if (staging.systems.isEmpty()) {
        outcome.result = ImportResult::NothingAdded;
        return;
    }
    // A value the web service gave that no record keeps (a control character, a character past
    // ASCII, more characters than a name holds) is added as its field keeps it, and named.
    model::ChangedTexts names;
    // The values are fitted while the nodes are still in the staging tree, because adopting moves
    // them into the workspace.
    for (const Staging::NewSystem &s : staging.systems)
        model::fit_system_records(staging.tree, s.number, names);
    add_staged_systems(ws, staging);
    for (const Staging::NewSystem &s : staging.systems)
        outcome.systems << s.number;
    outcome.result = ImportResult::Added;
    if (names.count > 0)
        core::dialogs().message(
            model::fitted_values_message(QStringLiteral("The imported data"), names));
}

} // namespace

// Stops at the first builder that fails and leaves in the staging what earlier steps put there, so
// after a false result the caller must drop the staging and not call finish.
bool build_import(ImportOutcome &outcome, const QString &gps, Staging &staging)
{
    ImportSelection &s = outcome.selection;
    if (s.kind != Kind::TrunkSystems) {
        if (count_checked(s.lists.list_view[3]) > 0
            && build_conventional_system(s, gps, staging) < 1)
            return false;
        if (s.options.dmr_one_freq
            && !add_dmr_one_freq(s, gps, staging, outcome.import_system_name))
            return false;
        if (!staging.systems.isEmpty())
            outcome.new_system_index = staging.systems.last().number;
        return true;
    }
    const int n =
        create_data396(s, outcome.import_system_name, gps, staging, outcome.trunk_effects);
    if (n < 1)
        return false;
    outcome.new_system_index = n;
    const bool motorola = s.trunk.type_id == rr_type::motorola;
    const Rows &sites = s.lists.list_view[4];
    // Worked out once for the whole loop. It holds pointers into the rows of s, so the row lists
    // must not change until the loop is done.
    const SiteFrequencies shared = site_frequencies(s);
    for (int i = 0; i < sites.size(); ++i) {
        const Row &site = sites[i];
        if (!site.ticked)
            continue;
        const bool rebanded = motorola && site.cell(4) == QLatin1String("1");
        const bool splinter = motorola && site.cell(5) == QLatin1String("1");
        // The position counts unticked sites too, because frequency rows name their site by its
        // place in the list: if the third site alone is ticked, it is added as 3 and takes the
        // rows whose column 6 is "2".
        create_site396(s, i + 1, site.cell(1), rebanded, splinter, n, gps, staging, &shared);
    }
    return true;
}

ImportOutcome run_import(ImportSelection selection, model::Workspace &ws, OtherFamilyRoad *road,
    WindowControls *controls)
{
    ImportOutcome outcome;
    // The selection is moved into the outcome first, so the ticks and options changed below go
    // back to the caller.
    outcome.selection = std::move(selection);
    ImportSelection &s = outcome.selection;
    ImportOptions &o = s.options;
    if (s.system_box_text.contains(QLatin1String("> Select"))
        && s.county_box_text.contains(QLatin1String(">  Select"))) {
        core::dialogs().beep();
        core::dialogs().beep();
        outcome.result = ImportResult::NothingChosen;
        return outcome;
    }

    o.source_name.clear();
    if (s.kind == Kind::Conventional)
        o.source_name = s.county_box_text;
    else if (s.kind != Kind::StateWide)
        o.source_name = s.system_box_text;
    o.source_name = record_field_text(o.source_name);
    outcome.import_system_name = system_name_by_option(o);
    // With neither option ticked all_cc is forced on, and a site in control-channel mode then
    // takes its rows whatever their use, up to the row limit.
    if (!o.primary_cc && !o.alternate_cc)
        o.all_cc = true;
    if (o.tag_filter_blocks_all) {
        o.tag_filter = false;
        o.tag_filter_blocks_all = false;
    }
    auto &lists = s.lists.list_view;
    // A system with one site leaves nothing to choose: the site and the whole frequency list are
    // ticked, even rows the user had unticked. This must come before refusal, which would
    // otherwise reject the import for want of a site.
    if (s.kind == Kind::TrunkSystems && lists[4].size() == 1) {
        lists[4][0].ticked = true;
        for (Row &row : lists[2])
            row.ticked = true;
    }

    QString refused = refusal(s);
    // The road is tried once the common checks have passed, and it replaces the staging path: the
    // storage checks here are skipped and outcome.systems stays empty.
    if (refused.isEmpty() && road && road->takes(ws.constants().model_code)) {
        WindowControls none;
        const bool went_through = road->run(s, controls ? *controls : none, ws);
        outcome.result = went_through ? ImportResult::Added : ImportResult::Refused;
        return outcome;
    }
    if (refused.isEmpty() && ws.record_room() < 0)
        refused = storage_message;
    if (!refused.isEmpty()) {
        core::dialogs().message(refused);
        outcome.result = ImportResult::Refused;
        return outcome;
    }

    model::DataTree staged;
    // The used numbers come from the workspace's tree, so new systems get numbers free there
    // although the staged tree starts out empty.
    Staging staging(staged, used_system_numbers(ws.tv_data, ws.constants().max_system_index));
    if (!build_import(outcome, ws.gps_settings_text, staging)) {
        outcome.result = ImportResult::Refused;
        return outcome;
    }
    finish(outcome, staging, ws);
    return outcome;
}

// Takes the DMR step alone, without the option changes, refusal checks or road of run_import;
// finish still checks the room.
ImportOutcome run_dmr_import(ImportSelection selection, model::Workspace &ws)
{
    ImportOutcome outcome;
    outcome.selection = std::move(selection);
    model::DataTree staged;
    Staging staging(staged, used_system_numbers(ws.tv_data, ws.constants().max_system_index));
    if (!add_dmr_one_freq(
            outcome.selection, ws.gps_settings_text, staging, outcome.import_system_name)) {
        outcome.result = ImportResult::Refused;
        return outcome;
    }
    if (!staging.systems.isEmpty())
        outcome.new_system_index = staging.systems.last().number;
    finish(outcome, staging, ws);
    return outcome;
}

void add_staged_systems(model::Workspace &ws, Staging &staging)
{
    ws.apply([&]() -> std::optional<model::Edit> {
        // The staged nodes move over as built; one whose key the tree holds already is refused,
        // and so is all below it.
        ws.tv_data.adopt(staging.tree);
        model::Edit edit;
        for (const Staging::NewSystem &s : staging.systems) {
            ws.system_table.set(s.number, model::SystemTable::used_col, QStringLiteral("1"));
            // An empty type code leaves the table's type cell as it was, while the number is
            // marked used in either case.
            if (!s.type_code.isEmpty())
                ws.system_table.set(s.number, model::SystemTable::type_col, s.type_code);
            edit.systems.push_back(s.number);
        }
        edit.refresh = model::EditRefresh::Browser;
        return edit;
    });
}

} // namespace rr::import
