// The print layer: a print job laid out as plain data before anything reaches a printer. Pages
// hold texts at positions in twips and rules; positions are counted from the print origin, 1000
// twips right of and 500 below the printable area's top-left corner. Text is laid out in the
// character cells of a fixed-pitch font, so Tab(n) is column n of the current font size.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace files {

struct PrintedText
{
    double x = 0;
    double y = 0; // top of the text's line
    double point_size = 0;
    QString text;
};

struct PrintedRule
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PrintedPage
{
    std::vector<PrintedText> texts;
    std::vector<PrintedRule> rules;
};

// One item of a print statement: the text, moved first to print column `tab` (from 1) when given.
struct PrintItem
{
    int tab = 0; // 0: where the position stands
    QString text;
};

class PrintLayout
{
public:
    static constexpr double origin_x = 1000;
    static constexpr double origin_y = 500;

    // The printable area in twips.
    PrintLayout(double width, double height);

    // The cell of the fixed-pitch font: 0.6 of the size wide, 1.2 of it high (in twips).
    static double char_width(double point_size) { return point_size * 12.0; }
    static double line_height(double point_size) { return point_size * 24.0; }

    double width() const { return width_; }
    double height() const { return height_; }

    double font_size() const { return font_size_; }
    void set_font_size(double point_size) { font_size_ = point_size; }
    double x() const { return x_; }
    double y() const { return y_; }
    void set_x(double x) { x_ = x; }
    void set_y(double y) { y_ = y; }

    // A print statement: the items in turn, then the line ends. An item whose column lies left
    // of the position goes to that column of the next line. A text that would pass the bottom
    // of the printable area starts a new page.
    void print(const std::vector<PrintItem> &items);
    void print(const QString &text) { print({PrintItem {0, text}}); }
    // A statement without items: an empty line.
    void print() { print(std::vector<PrintItem> {}); }
    // A straight line; the position ends at its far end.
    void line(double x1, double y1, double x2, double y2);
    // The rule across the page at the current height: (0, y) to (width - 2000, y).
    void rule() { line(0, y_, width_ - 2000, y_); }
    // Ends the page; output continues at the origin of the next one. A page break with nothing
    // after it adds no page.
    void new_page();

    const std::vector<PrintedPage> &pages() const { return pages_; }

private:
    PrintedPage &page();

    double width_;
    double height_;
    double font_size_ = 9;
    double x_ = 0;
    double y_ = 0;
    bool page_open_ = false;
    std::vector<PrintedPage> pages_;
};

// A page as lines of characters: each text at its column in its own font, each rule as "-"
// across its columns, lines counted in the line height of `point_size` from the origin. Trailing
// blanks and empty lines at the end are left out.
QStringList page_lines(const PrintedPage &page, double point_size);

} // namespace files
