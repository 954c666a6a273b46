// The web page of one group's grid: a heading with the system's and the group's name, the file's
// path and the date, a table of the column titles and every row, and a footer. Names, cells and
// the path are escaped for HTML.
#pragma once

#include "core/text_grid.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace files {

enum class HtmlGridKind { Channels, Talkgroups };

// "<", ">", "&" and '"' as HTML entities.
QString html_escape(const QString &text);

// The page's lines, each to be ended by CR LF. Columns 0..12 that the grid has are written;
// a channel grid's frequency carries " MHz" when it is not empty.
QStringList html_grid_lines(const core::TextGrid &grid, HtmlGridKind kind,
    const QString &system_name, const QString &group_name, const QString &path, const QDate &date);

// Writes the page whole or not at all; a failure shows a message naming the file.
bool write_html_page(const QString &path, const QStringList &lines);

} // namespace files
