// The searches over the group editor's grids as they stand (not the data tree): duplicate
// frequencies and talkgroups, frequencies sharing a tone, a text in the frequency column, and the
// review of locked-out channels and talkgroups with its unlock. Only the grids of the kind the
// pages show (channels or talkgroups) hold records of the loaded system; the others are passed
// over.
#pragma once

#include "core/group_pages.h"
#include "grid/grid_changes.h"
#include "tools/find_rows.h"

#include <QStringList>

namespace tools {

// What the rows show beside the cells: page names and numbers, and which pages are searched.
struct PageSearch
{
    QStringList bank_names;
    int first_channel_number = 0;
    int talkgroup_rows = 10;
    int bank_number_offset = 0;
    int last_page = 20; // `group_tab_count`: pages 0..last_page, those that exist
    int shown_page = 0; // `current_group_tab`
};

// The channel or talkgroup grid of a page when it holds records of the loaded system.
core::TextGrid *loaded_grid(core::GroupPages &pages, int page, bool talkgroup);

// find_frequency_duplicates: match_kind 0 numeric, 1 exact text, 2 numeric with an equal tone;
// every set of equal rows as its first row ("-*") followed by the others ("-b").
FindRows find_frequency_duplicates(
    core::GroupPages &pages, const PageSearch &search, int match_kind, bool all_groups);
// find_talkgroup_duplicates: match_kind 1 (exact text) only.
FindRows find_talkgroup_duplicates(
    core::GroupPages &pages, const PageSearch &search, int match_kind, bool all_groups);

// find_text_in_banks: the channels whose trimmed frequency text contains the text, ignoring case.
FindRows find_text_in_banks(core::GroupPages &pages, const PageSearch &search, const QString &text);
// find_tone_duplicates: channels whose padded frequency (and, with_tone, tone) equals another's,
// by frequency, then page, then row.
FindRows find_tone_duplicates(
    core::GroupPages &pages, const PageSearch &search, bool all_groups, bool with_tone);

enum class LockoutGrids { Channels, Talkgroups, Both };
// list_locked_out_channels: the rows whose "LockOut" cell is exactly "On", page by page, channels
// before talkgroups.
FindRows list_locked_out_channels(
    core::GroupPages &pages, const PageSearch &search, LockoutGrids which, bool all_pages);

// Unlocks the rows of the review (Command8) that still show what they listed in the system the
// pages hold; the number of rows passed over because they do not.
int unlock_listed_rows(core::GroupPages &pages, grid::GridContext &ctx, const FindRows &rows,
    const grid::ChangeMark &mark);

} // namespace tools
