// Rebuilding the system and group tables and the quick-key census from the data tree, and the
// state of the system quick keys.
#pragma once

#include "model/workspace.h"

#include <QChar>

namespace model {

// maak_arrays: names, quick keys and type codes of every system (rows 0..500 of the name column
// emptied first; the used column untouched) and the names, quick keys, lockouts and keys of their
// groups.
void rebuild_tables(Workspace &ws);

// Recounts quick_key_counts from the conventional systems and the sites of trunked systems and
// refreshes the names and conventional quick keys in system_table. A quick key that is not a
// whole number 0..99 is not counted; the result is false when there was one.
bool count_quick_keys(Workspace &ws);

// Every system quick key on.
void enable_all_quick_keys(Workspace &ws);
// Sets quick key 0..99 to "0", "1" or "2"; false (nothing changes) for anything else.
bool set_quick_key_flag(Workspace &ws, int key, QChar state);

// Rows 0..500 of system_table emptied in every column.
void clear_system_table(Workspace &ws);

} // namespace model
