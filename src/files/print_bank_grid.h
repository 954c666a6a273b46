// The printed page of one group (bank): a header naming the system, the group and the system
// file, the column titles, a rule, one line per grid row and a footer, then a page break.
#pragma once

#include "core/text_grid.h"
#include "files/print_layout.h"
#include "model/workspace.h"

#include <QDate>
#include <QString>

namespace files {

// What the header of a group's page names, from the system and group tables and the file paths.
struct BankPageHeader
{
    QString system_name;
    QString system_quick_key; // "" when the system has no key
    int group = 0;
    QString group_name;
    QString group_quick_key; // "" when the group has no key
    QString file_path;
};
BankPageHeader bank_page_header(const model::Workspace &ws, int system, int group);

// The date as the header shows it (the user's short date) and the footer's notice.
QString print_short_date(const QDate &date);
QString print_footer_notice(const QDate &date);

// print_bank_grid: a page of channels, columns 1..8 of `grid` laid out by the titles of
// `titles` (the group editor's first channel grid). With `skip_empty` a grid without entries
// prints nothing.
void print_bank_grid(PrintLayout &out, const core::TextGrid &grid, const core::TextGrid &titles,
    bool skip_empty, const BankPageHeader &header, int alpha_tag_length, const QDate &date);
// print_bank_grid_with_type: a page of talkgroups, columns 1..4; a grid without entries prints
// nothing.
void print_bank_grid_with_type(PrintLayout &out, const core::TextGrid &grid,
    const core::TextGrid &titles, const BankPageHeader &header, int alpha_tag_length,
    const QDate &date);

} // namespace files
