// The plan of a system file: what its lines give, checked and made into the nodes they give
// before anything reaches the data tree, and the adding of those nodes to the tree. The reader of
// system files is its one user.
#pragma once

#include "model/field_text.h"
#include "model/record_grids.h"
#include "model/system_file.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace core {
struct ModelConstants;
} // namespace core

namespace model {

struct Problem
{
    int line = 0; // 1.., 0 for the file as a whole
    QString reason;
};

// One node the file gives: its parent is an earlier node of the plan, or the system (-1).
struct PlannedNode
{
    int parent = -1;
    QString key;
    QString text;
    bool group = false; // a bank line's group: the status bar names it when it is added
};

// A channel or talkgroup line read: the record of its row, or a null text when its first cell is
// empty (a later line of the same row replaces an earlier one, as it overwrote its cells).
struct PlannedRow
{
    int line = 0; // its line of the file, 1..
    qint16 row = 0; // 1..9999: with the line and the kind in the room of two numbers
    bool channel = false; // a channel line; else a talkgroup line
    // Its first cell holds only characters no field holds: it gives no record, and is named.
    bool unkept_first_cell = false;
    // Its first cell is empty while other values are not: it gives no record, and is named.
    bool values_without_first_cell = false;
    // It holds values past the last a line carries, which no record keeps: they are named.
    bool values_past_line = false;
    QString text;
};

// A row that a group's lines of the system's kind list more than once: the lines that list it, in
// file order. The last of them gives the row its record; the others are dropped.
struct RepeatedRow
{
    int group = 0;
    QString group_name;
    int row = 0;
    std::vector<int> lines;
    bool last_line_empty = false; // the last line's first cell is empty: the row has no record
};

struct PlannedGroup
{
    int node = 0; // its place in the plan
    int bank = -1; // the number on its bank line and the name it gives, when in 0..100
    QString bank_name;
    // Where its lines begin among the plan's rows: they follow its bank line in the file, so
    // each group's rows stand together, up to where the next group's begin.
    size_t first_row = 0;
    // What a count keeps instead: whether the last line of each row gives a record.
    std::vector<bool> channel_records;
    std::vector<bool> talkgroup_records;
};

// What the whole file gives, or the problem that refuses it.
struct Plan
{
    std::optional<Problem> problem;
    // The record of the first system line, held to its rules (what they changed in `fitted`),
    // since its type decides which rows the system keeps; a default when there is none.
    QString system;
    ChangedTexts fitted;
    bool system_read = false;
    std::optional<int> type_code;
    std::optional<QString> quick_group; // the last quick-key line's record
    int quick_group_lines = 0;
    std::optional<QString> trunk;
    std::vector<PlannedNode> nodes; // sites, band plans, site frequencies and groups
    std::vector<PlannedGroup> groups;
    std::vector<PlannedRow> rows; // the channel and talkgroup lines of every group, in file order
    // Lines left out: channel and talkgroup lines whose row fits no key, banks (with their
    // lines) beyond the last group, and lines no section takes (unknown lines, site lines before
    // the first site, channel lines before the first bank, a quick-key line without a system).
    int skipped_rows = 0;
    int skipped_banks = 0;
    int passed_over = 0;
    // Rows of the system's kind whose line (the last that lists the row) has a first cell of
    // only characters no field holds.
    int unkept_rows = 0;
    // Rows of the system's kind whose line has an empty first cell but other values.
    int rows_without_first_cell = 0;
    // Rows of the system's kind whose line holds values past the last a line carries.
    int rows_past_line = 0;
    // The rows listed more than once, in group and row order (found only when the nodes are
    // made).
    std::vector<RepeatedRow> repeated_rows;
    // The channel and talkgroup records a count found (their nodes are not in `nodes`).
    int counted_rows = 0;
    // Every record holds printable ASCII only: the file has no other byte than those and its line
    // ends, and no carriage return inside a line.
    bool printable_only = false;

    // The system node, its quick-group node (given with a system line) and trunk node, and
    // the rest; each key is new, so each becomes a node.
    int node_count() const
    {
        return 1 + int(system_read) + int(trunk.has_value()) + int(nodes.size()) + counted_rows;
    }
};

// What the planner makes of the lines: every node, or only how many there are.
enum class PlanWork { Nodes, CountOnly };

// Reads the file's bytes into the plan of system `system`: every node, or with CountOnly only
// their number; a file that is damaged gives its problem instead. `path` names the system of a
// file without a system line.
Plan plan_system_file(QByteArrayView bytes, const QString &path, const RecordGrids &grids,
    int system, const core::ModelConstants &constants, PlanWork work = PlanWork::Nodes);

// Adds the planned nodes to the data tree (which has room for them) and sets what the file
// names beside them: the type code and the bank names.
void add_plan(Workspace &ws, Plan &plan, int system, FileHost &host);

} // namespace model
