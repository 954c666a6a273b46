/*
 * Copies, moves, swaps or inserts whole banks in the channel and talkgroup grids of the group
 * pages. An operation is first checked for valid banks and for record room, then run as a channel
 * pass and a talkgroup pass while watches note whether a grid changed. Bank names are altered by
 * the channel pass alone, so an operation on talkgroups only leaves them as they were. The rest
 * builds the bank list texts, keeps the dialog's ticks in the settings and paints its gradient.
 */
#include "tools/bank_edit.h"

#include "core/dialogs.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "editors/refused_rows.h"
#include "grid/grid_access.h"
#include "grid/grid_changes.h"
#include "grid/record_room.h"
#include "model/node_keys.h"
#include "model/record_limit.h"

#include <QPainter>
#include <cmath>
#include <memory>
#include <vector>

namespace tools {

namespace {

using core::TextGrid;

// The data rows only: titles and row numbers of the target stay.
void copy_bank_grid(TextGrid *source, TextGrid *target)
{
    grid::copy_grid(source, target, false, false);
}

void empty_bank_grid(TextGrid *grid)
{
    grid::GridContext ctx;
    grid::clear_grid(ctx, grid);
}

void exchange_grids(TextGrid *a, TextGrid *b)
{
    // The rows of a must be set aside first, as the second copy overwrites them.
    TextGrid scratch;
    copy_bank_grid(a, &scratch);
    copy_bank_grid(b, a);
    copy_bank_grid(&scratch, b);
}

// The grids of one kind of the banks. A row that goes to another bank stands in another group,
// whose records its number would name: it takes no number along, and a refused row (one no record
// line can hold) takes the line of the record it was filled from, which the commit keeps for it.
struct BankGrids
{
    core::GroupPages &pages;
    bool talkgroups;
    const BankRecordLine &records;

    TextGrid *grid(int bank) const
    {
        return talkgroups ? pages.talkgroup_grid(bank) : pages.channel_grid(bank);
    }
    // Collects the record lines of the refused rows while they still stand in their own bank.
    // Without a lookup function no lines are found.
    editors::CarriedRecords carried(int bank) const
    {
        return editors::refused_row_records(
            *grid(bank), [this, bank](int record) -> std::optional<QString> {
                return records ? records(bank, talkgroups, record) : std::nullopt;
            });
    }
    void copy(int from, int to) const
    {
        // The lines are gathered before the copy and then replace whatever the target grid
        // carried, so they match its new rows.
        const editors::CarriedRecords rows = carried(from);
        copy_bank_grid(grid(from), grid(to));
        editors::carry_row_records(*grid(to), rows);
    }
    void empty(int bank) const
    {
        empty_bank_grid(grid(bank));
        // The carried lines go with the rows; otherwise lines of removed rows would stay attached
        // to an empty grid.
        editors::carry_row_records(*grid(bank), {});
    }
    void swap(int a, int b) const
    {
        // Both sets are read before the exchange, because each is looked up by the bank the rows
        // come from. They are then handed over crosswise.
        const editors::CarriedRecords rows_a = carried(a);
        const editors::CarriedRecords rows_b = carried(b);
        exchange_grids(grid(a), grid(b));
        editors::carry_row_records(*grid(a), rows_b);
        editors::carry_row_records(*grid(b), rows_a);
    }
};

void process_bank_channels(
    const BankGrids &banks, QStringList &names, const BankChoice &c, int group_count)
{
    switch (c.operation) {
    case BankOperation::Copy:
        // Without the tag the target keeps its own name although its rows are replaced.
        if (c.tag)
            names[c.target] = names[c.source];
        banks.copy(c.source, c.target);
        break;
    case BankOperation::Move:
        // The source keeps its name.
        if (c.tag)
            names[c.target] = names[c.source];
        banks.copy(c.source, c.target);
        banks.empty(c.source);
        break;
    case BankOperation::Swap:
        if (c.tag)
            names.swapItemsAt(c.source, c.target);
        banks.swap(c.source, c.target);
        break;
    case BankOperation::Insert: {
        const int last = group_count - 1;
        // The last bank has nowhere to move to, so its rows are lost. The question comes up only
        // if it has rows, and an answer other than Yes returns before this pass has changed a grid
        // or a name.
        if (!grid::grid_is_empty(banks.grid(last))
            && core::dialogs().message(
                   QStringLiteral("Last bank not empty, data will be lost! Continue?"),
                   core::Buttons::YesNo, core::Icon::Warning, QString(), core::Answer::No)
                != core::Answer::Yes)
            return;
        // The names move up with their banks whether or not the tag is ticked.
        for (int i = last - 1; i >= c.source; --i) {
            // Going down from the top copies each bank before it is overwritten. With 5 groups and
            // source 2, bank 3 goes to 4 and 2 to 3, then 2 is emptied. If the source is the last
            // bank, the loop does not run and that bank is just emptied.
            banks.copy(i, i + 1);
            names[i + 1] = names[i];
        }
        banks.empty(c.source);
        names[c.source] = empty_bank_name;
        break;
    }
    }
}

void process_bank_talkgroups(const BankGrids &banks, const BankChoice &c)
{
    switch (c.operation) {
    case BankOperation::Copy:
        banks.copy(c.source, c.target);
        break;
    case BankOperation::Move:
        banks.copy(c.source, c.target);
        banks.empty(c.source);
        break;
    case BankOperation::Swap:
        banks.swap(c.source, c.target);
        break;
    // Insert shifts channel banks only, and records_added counts nothing for talkgroups in this
    // case to agree with that.
    case BankOperation::Insert:
        break;
    }
}

// The records the operation adds to the groups of the pages (less those it drops): the rows of
// the banks of the pages' kind that it fills or empties, on the pages whose groups exist.
int records_added(core::GroupPages &pages, const BankChoice &c, int group_count)
{
    // Works out the result on row counts alone, without touching a grid, so that it can be
    // compared with the free room beforehand. Its cases have to mirror the two process functions.
    // The result may be negative.
    const bool talkgroups = pages.talkgroup_pages();
    if ((talkgroups ? !c.talkgroups : !c.frequencies)
        || (talkgroups && c.operation == BankOperation::Insert))
        return 0;
    std::vector<int> rows(size_t(group_count), 0);
    for (int i = 0; i < group_count; ++i) {
        // A bank without a grid counts as having no rows.
        if (const TextGrid *grid = talkgroups ? pages.talkgroup_grid(i) : pages.channel_grid(i))
            rows[size_t(i)] = grid::record_rows(*grid);
    }
    std::vector<int> after = rows;
    const auto source = size_t(c.source);
    const auto target = size_t(c.target);
    switch (c.operation) {
    case BankOperation::Copy:
        // The target's old rows are replaced, not added to: copying 10 rows over 4 adds 6, while
        // moving them gives 6 - 10 = -4.
        after[target] = rows[source];
        break;
    case BankOperation::Move:
        after[target] = rows[source];
        after[source] = 0;
        break;
    case BankOperation::Swap:
        // A swap adds nothing when both pages are visible. If 10 rows leave a visible page for a
        // hidden one and 4 come back, the result is -6.
        std::swap(after[source], after[target]);
        break;
    case BankOperation::Insert:
        // Reads from the untouched counts, so the direction of this loop does not matter, unlike
        // that of the copying loop. With all pages visible the net change is minus the rows of the
        // last bank.
        for (int i = group_count - 1; i > c.source; --i)
            after[size_t(i)] = rows[size_t(i - 1)];
        after[source] = 0;
        break;
    }
    int added = 0;
    for (int i = 0; i < group_count; ++i) {
        if (pages.page_visible(i))
            added += after[size_t(i)] - rows[size_t(i)];
    }
    return added;
}

} // namespace

QString bank_empty_mark(const core::TextGrid *channels)
{
    return grid::grid_is_empty(channels) ? QStringLiteral("  -  EMPTY") : QStringLiteral(" ");
}

// The last index is included. A bank beyond the end of the names gets an empty name, and the EMPTY
// mark looks at the channel grid only.
QStringList bank_list_items(core::GroupPages &pages, const QStringList &names, int last_group_index)
{
    QStringList items;
    for (int i = 0; i <= last_group_index; ++i) {
        items << QString::number(i) + QStringLiteral(": ") + names.value(i)
                + bank_empty_mark(pages.channel_grid(i));
    }
    return items;
}

BankRecordLine bank_record_lines(const model::DataTree &tree, core::GroupPages &pages)
{
    // The returned function holds references to the tree and the pages, so both must outlive it.
    // It looks the node up at each call and therefore gives the text the tree has at that moment.
    return [&tree, &pages](int bank, bool talkgroups, int record) -> std::optional<QString> {
        // The grids of the other kind hold what another system left in them.
        if (talkgroups != pages.talkgroup_pages())
            return std::nullopt;
        const model::DataNode *node = tree.node(
            model::make_key(talkgroups ? model::KeyKind::Talkgroup : model::KeyKind::Channel,
                pages.loaded_system(), bank, record));
        return node ? std::optional<QString>(node->text()) : std::nullopt;
    };
}

BankApplyOutcome apply_bank_operation(core::GroupPages &pages, QStringList &names,
    const BankChoice &choice, int group_count, const grid::RecordRoom &room,
    const BankRecordLine &records)
{
    BankApplyOutcome outcome;
    // Insert does not use the target, so equal banks are no obstacle there.
    if (choice.source == choice.target && choice.operation != BankOperation::Insert) {
        core::dialogs().message(QStringLiteral("From and To bank are the same."));
        outcome.result = BankApplyResult::SameBank;
        return outcome;
    }
    if (!choice.frequencies && !choice.talkgroups && !choice.trunk_settings) {
        core::dialogs().message(QStringLiteral("Please select data to copy"));
        outcome.result = BankApplyResult::NoData;
        return outcome;
    }
    // Every bank the operation may touch must be there before anything changes.
    const bool banks_valid = [&] {
        // Both grids of a bank are required, even if only one kind of data is ticked.
        const auto valid = [&](int bank) {
            return bank >= 0 && bank < group_count && bank < names.size()
                && pages.channel_grid(bank) && pages.talkgroup_grid(bank);
        };
        if (!valid(choice.source)
            || (choice.operation != BankOperation::Insert && !valid(choice.target)))
            return false;
        // Insert may shift banks up to the last one, so it needs all of them and not just the
        // source.
        for (int i = 0; i < group_count; ++i) {
            if (choice.operation == BankOperation::Insert && !valid(i))
                return false;
        }
        return true;
    }();
    if (!banks_valid) {
        core::dialogs().message(QStringLiteral("Error: 9 Subscript out of range"));
        outcome.result = BankApplyResult::Failed;
        return outcome;
    }
    // Where no room figure is given, the check is skipped. It stands ahead of the watches and both
    // passes, so a refusal leaves grids and names as they were.
    if (const std::optional<int> left = grid::pages_room(room, pages); left
        && !model::admit_records(
            records_added(pages, choice, group_count), *left, QStringLiteral("copied"))) {
        outcome.result = BankApplyResult::NoRoom;
        return outcome;
    }

    const grid::ChangeMark changed = [&outcome] { outcome.grids_changed = true; };
    {
        // The watches live only in this block. Their callback writes to the local outcome, so they
        // have to end before it is returned.
        std::vector<std::unique_ptr<grid::ChangeWatch>> watches;
        for (int i = 0; i < group_count; ++i) {
            watches.push_back(std::make_unique<grid::ChangeWatch>(pages.channel_grid(i), changed));
            watches.push_back(
                std::make_unique<grid::ChangeWatch>(pages.talkgroup_grid(i), changed));
        }
        if (choice.frequencies)
            process_bank_channels({pages, false, records}, names, choice, group_count);
        if (choice.talkgroups)
            process_bank_talkgroups({pages, true, records}, choice);
    }
    return outcome;
}

BankEditTicks load_bank_edit_ticks()
{
    const auto ticked = [](const char *name) {
        return core::leading_number(core::get_setting(
                   QLatin1String(name), QStringLiteral("0x"), QStringLiteral("bankedit")))
            == 1;
    };
    // The order must follow the fields of BankEditTicks, and save_bank_edit_ticks pairs the same
    // names with them. A tick counts only if the stored number is 1.
    return {ticked("opt1"), ticked("opt2"), ticked("opt3"), ticked("opt4")};
}

void save_bank_edit_ticks(const BankEditTicks &ticks)
{
    const auto save = [](const char *name, bool on) {
        core::save_setting(QLatin1String(name), on ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("bankedit"));
    };
    save("opt1", ticks.frequencies);
    save("opt2", ticks.talkgroups);
    save("opt3", ticks.trunk_settings);
    save("opt4", ticks.tag);
}

namespace {
// R after each line, from 255 down by 127 / H per line; the lines run from 0.3 H up to 0.
template<typename Line>
void gradient_lines(int height_twips, Line line)
{
    // Guards the division below; with no height no line is produced.
    if (height_twips <= 0)
        return;
    double red = 255;
    // Red drops before each line, so the first one is already below 255. With a height of 300
    // twips y runs from 90 to 0, which is 91 lines, and red ends at 255 - 91 * 127 / 300, about
    // 216.5, passed on as 216.
    for (double y = 0.3 * height_twips; y >= 0; y -= 1) {
        red -= 127.0 / height_twips;
        line(y, int(std::nearbyint(red)));
    }
}
} // namespace

void paint_bank_edit_gradient(QPainter &painter, int width_px, int height_px)
{
    // Many one-twip lines fall into one pixel row; the row shows the last of them.
    std::vector<int> row_red(size_t(height_px) + 1, -1);
    // A pixel is taken as 15 twips. At 20 pixels the lines start at y = 90, which is row 6, and
    // later lines with a smaller y overwrite the value of their row.
    gradient_lines(height_px * 15, [&](double y, int red) { row_red[size_t(y / 15)] = red; });
    for (int row = 0; row <= height_px; ++row) {
        // Rows still at -1 got no line. They lie below the gradient and keep what was painted
        // there before.
        if (row_red[size_t(row)] < 0)
            continue;
        painter.setPen(QColor(row_red[size_t(row)], 255, 255));
        painter.drawLine(0, row, width_px, row);
    }
}

// The lines end at the top edge, so the last red passed is the colour there. A height of zero or
// less gives 255, which is white.
QColor bank_edit_gradient_top(int height_twips)
{
    int top = 255;
    gradient_lines(height_twips, [&](double, int red) { top = red; });
    return QColor(top, 255, 255);
}

} // namespace tools
