// The quick-key printouts: the overview of every system quick key in use with the systems and
// sites on it, the overview of one system's group keys, and the layout page of the ten key lists.
#pragma once

#include "files/print_layout.h"
#include "files/qk_view.h"
#include "model/workspace.h"

#include <QDate>
#include <QString>

namespace files {

// Lines counted per page of the system overview before it breaks to the next page.
inline constexpr int overview_lines_per_page = 70;

// The system overview ("Print Overview" on "All Systems QuickKeys"). Recounts the quick keys.
void print_system_key_overview(PrintLayout &out, model::Workspace &ws, const QDate &date);
// The group overview: the names of key lists 0..9 that hold any, list by list.
void print_group_key_overview(PrintLayout &out, const QuickKeyLists &lists, const QDate &date);
// print_qgroup: the ten key lists as two blocks of five columns under the selector's text.
void print_key_lists_page(
    PrintLayout &out, const QuickKeyLists &lists, const QString &selector_text, const QDate &date);

} // namespace files
