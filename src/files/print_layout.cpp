/*
 * Turns print statements and rules into pages of plain data, and renders such a page back into
 * lines of characters. print() and line() move one shared position, x_ and y_, and add their
 * output through page(), which appends a page only when none is open. new_page() merely closes the
 * current page, so pages_ grows with the next output. page_lines() needs only a page and a font
 * size: it divides positions by the cell size to get rows and columns.
 */
#include "files/print_layout.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace files {

PrintLayout::PrintLayout(double width, double height)
    : width_(width)
    , height_(height)
{ }

PrintedPage &PrintLayout::page()
{
    if (!page_open_) {
        pages_.emplace_back();
        page_open_ = true;
    }
    return pages_.back();
}

void PrintLayout::print(const std::vector<PrintItem> &items)
{
    const double cell = char_width(font_size_);
    const double line = line_height(font_size_);
    for (const PrintItem &item : items) {
        if (item.tab > 0) {
            const double column = (item.tab - 1) * cell;
            // A small tolerance keeps a position exactly at the column on its line.
            if (x_ > column + 0.5)
                y_ += line;
            x_ = column;
        }
        if (item.text.isEmpty())
            continue;
        // y_ counts from the print origin, so origin_y is added before the comparison with the
        // page height. At 9 points a line is 216 high: with a height of 1000, y_ 216 still fits
        // (932) and y_ 432 breaks (1148). At y_ 0 a break would gain no room.
        if (y_ + origin_y + line > height_ && y_ > 0) {
            const double x = x_;
            new_page();
            x_ = x;
        }
        page().texts.push_back(PrintedText {x_, y_, font_size_, item.text});
        x_ += cell * double(item.text.size());
    }
    if (items.empty())
        page();
    y_ += line;
    x_ = 0;
}

void PrintLayout::line(double x1, double y1, double x2, double y2)
{
    page().rules.push_back(PrintedRule {x1, y1, x2, y2});
    x_ = x2;
    y_ = y2;
}

void PrintLayout::new_page()
{
    page_open_ = false;
    x_ = 0;
    y_ = 0;
}

QStringList page_lines(const PrintedPage &page, double point_size)
{
    const double line = PrintLayout::line_height(point_size);
    std::map<int, QString> lines;
    // Rules first: a text overwrites the dashes of a rule drawn through its line.
    const auto place = [&lines](int row, int column, const QString &text) {
        QString &target = lines[row];
        if (target.size() < column + text.size())
            target = target.leftJustified(column + text.size(), QLatin1Char(' '));
        target.replace(column, text.size(), text);
    };
    const double cell = PrintLayout::char_width(point_size);
    for (const PrintedRule &rule : page.rules) {
        // The small addition keeps a quotient that rounding left just under a whole number on its
        // own row instead of the row above.
        const int row = int(std::floor(std::min(rule.y1, rule.y2) / line + 1e-9));
        const int first = int(std::lround(std::min(rule.x1, rule.x2) / cell));
        const int count = int(std::lround(std::abs(rule.x2 - rule.x1) / cell));
        place(row, first, QString(count, QLatin1Char('-')));
    }
    for (const PrintedText &text : page.texts) {
        place(int(std::floor(text.y / line + 1e-9)),
            int(std::lround(text.x / PrintLayout::char_width(text.point_size))), text.text);
    }
    QStringList result;
    if (lines.empty())
        return result;
    const int last = lines.rbegin()->first;
    for (int row = 0; row <= last; ++row) {
        auto found = lines.find(row);
        QString text = found == lines.end() ? QString() : found->second;
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        result << text;
    }
    return result;
}

} // namespace files
