// What the import window shows, as plain data: tree nodes in the order they are added and list
// rows keyed like their nodes. The display builders make them; the window puts them on screen.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace rr::import {

// A back colour as the service's tables give it: a colour reference, red in the lowest byte.
using ColourRef = quint32;

struct Node
{
    QString key;
    QString parent; // "" for a root
    QString text;
    std::optional<ColourRef> back_colour; // none: the tree's own colours
    bool expanded = false;
};

// One row of an import list: cells[0] is the row's own text, cells[n] its column n.
struct Row
{
    QString key;
    QStringList cells;
    bool ticked = false;
    // The text of a cell, "" past the last; read in place, since imports read thousands of rows.
    const QString &cell(int column) const
    {
        static const QString none;
        return column >= 0 && column < cells.size() ? cells.at(column) : none;
    }
};
using Rows = QList<Row>;

// A row of `columns` cells, all empty but the text.
Row make_row(const QString &key, const QString &text, int columns);
// Sorts rows on one column as text, ascending; equal cells keep their order.
void sort_rows(Rows &rows, int column);

} // namespace rr::import
