// What the import window shows, as plain data: tree nodes in the order they are added and list
// rows keyed like their nodes. The display builders make them; the window puts them on screen.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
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

// The rows of an import lie cold in memory with each text two pointers away, so a loop over
// thousands of them, at each row, asks the cache for the cells first..last of a row `ahead` and
// for the texts of the given cells of a row half as far (whose cells it asked for before): both
// are there when it reaches them. A row outside the list is nullptr.
inline void prefetch_row_cells(
    const Row *ahead, const Row *nearer, int first, int last, std::initializer_list<int> texts);

// The loop over rows at(0), at(1) ... that calls prefetch_row_cells(at(i + 2 * distance),
// at(i + distance), ...) at row i asks for its first rows with this before it starts.
template<typename RowAt>
void prefetch_first_rows(
    RowAt at, qsizetype distance, int first, int last, std::initializer_list<int> texts)
{
    for (qsizetype i = -2 * distance; i < 0; ++i)
        prefetch_row_cells(at(i + 2 * distance), at(i + distance), first, last, texts);
}

inline void prefetch_row_cells(
    const Row *ahead, const Row *nearer, int first, int last, std::initializer_list<int> texts)
{
#if defined(__GNUC__) || defined(__clang__)
    if (ahead && ahead->cells.size() > last) {
        const char *from = reinterpret_cast<const char *>(ahead->cells.constData() + first);
        const char *to = reinterpret_cast<const char *>(ahead->cells.constData() + last + 1);
        for (; from < to; from += 64)
            __builtin_prefetch(from);
        __builtin_prefetch(to - 1);
    }
    if (nearer) {
        for (const int column : texts) {
            if (column < nearer->cells.size())
                __builtin_prefetch(nearer->cells.at(column).constData());
        }
    }
#else
    Q_UNUSED(ahead);
    Q_UNUSED(nearer);
    Q_UNUSED(first);
    Q_UNUSED(last);
    Q_UNUSED(texts);
#endif
}

// A row of `columns` cells, all empty but the text.
Row make_row(const QString &key, const QString &text, int columns);
// Sorts rows on one column as text, ascending; equal cells keep their order.
void sort_rows(Rows &rows, int column);

} // namespace rr::import
