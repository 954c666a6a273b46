// The memory manager's work on whole banks of the system the group editor shows: bank i is the
// channel grid and the talkgroup grid of group page i with bank name i. Copy, Move, Swap and
// Insert; the bank list items; the check-box choices kept in section "bankedit".
#pragma once

#include "core/group_pages.h"
#include "grid/grid_context.h"
#include "model/data_tree.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;

namespace tools {

// `option3d1`(0..3).
enum class BankOperation { Copy = 0, Move = 1, Swap = 2, Insert = 3 };

// What Apply reads from the dialog.
struct BankChoice
{
    int source = 0; // "Load Bank:"
    int target = 0; // "Save Bank:"; Insert does not use it
    BankOperation operation = BankOperation::Copy;
    bool frequencies = false;
    bool talkgroups = false;
    bool trunk_settings = false; // counts as a choice; changes nothing here
    bool tag = false; // "Include Bank Tag"
};

enum class BankApplyResult {
    Done, // the operation ran (an Insert the user declined included)
    SameBank, // "From and To bank are the same."
    NoData, // "Please select data to copy"
    Failed, // a bank is missing: nothing changed
    NoRoom, // the records it adds would pass the data tree's limit: nothing changed
};

// What one Apply did.
struct BankApplyOutcome
{
    BankApplyResult result = BankApplyResult::Done;
    bool grids_changed = false; // a cell or a row count of a grid differs
};

// The name of a bank made by Insert.
inline const QString empty_bank_name = QStringLiteral("Empty Bank");

// bank_empty_marks: " " for a bank whose channel grid holds a frequency, "  -  EMPTY" otherwise.
QString bank_empty_mark(const core::TextGrid *channels);
// The items of both bank lists: "<i>: <name><mark>" for banks 0..last_group_index.
QStringList bank_list_items(
    core::GroupPages &pages, const QStringList &names, int last_group_index);

// The stored line of the record a row of bank `bank` was filled from, by the number the row
// carries (TextGrid::row_record), of a channel or a talkgroup row; none when there is none.
using BankRecordLine = std::function<std::optional<QString>(int bank, bool talkgroups, int record)>;
// The records of the groups of the pages' loaded system in the tree, for the grids of the pages'
// kind, which those groups filled; none for the grids of the other kind.
BankRecordLine bank_record_lines(const model::DataTree &tree, core::GroupPages &pages);

// Apply (`Command1`): the refusals and the Insert question through the dialogs service, then the
// channel step (`process_bank_channels`) and the talkgroup step (`process_bank_talkgroups`). An
// operation completes or changes nothing; a swap goes through a scratch grid of its own. One that
// would add more records to the groups than the data tree has `room` for is refused and told.
// A row that lands in another bank carries no record number of its own group there; a refused row
// carries the line of its record (`records`), which the commit keeps for it.
BankApplyOutcome apply_bank_operation(core::GroupPages &pages, QStringList &names,
    const BankChoice &choice, int group_count, const grid::RecordRoom &room = {},
    const BankRecordLine &records = {});

// The four check boxes ("opt1".."opt4": Frequencies, Talkgroups, Trunk Settings, Include Bank
// Tag), ticked when the stored value's leading number is 1.
struct BankEditTicks
{
    bool frequencies = false;
    bool talkgroups = false;
    bool trunk_settings = false;
    bool tag = false;
};
BankEditTicks load_bank_edit_ticks();
void save_bank_edit_ticks(const BankEditTicks &ticks);

// The band across the top of the dialog: from white at 30 % of the height to light cyan at the
// top edge, its colour stepping once per twip. Sizes in pixels.
void paint_bank_edit_gradient(QPainter &painter, int width_px, int height_px);
// The colour of the top line of that band.
QColor bank_edit_gradient_top(int height_twips);

} // namespace tools
