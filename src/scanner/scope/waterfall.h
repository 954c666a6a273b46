// clswaterfall: the band scope's waterfall, one pixel row per sweep coloured from the 256-entry
// palette, the newest at the top. The history is a ring of rows: moving the image down one row
// moves the ring's origin, not the pixels. The picture grows one row per sweep up to 80000 twips.
#pragma once

#include "scanner/scope/line_graph.h"

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <vector>

namespace scanner::scope {

using Palette = std::array<QRgb, 256>;

// build_palette: blue, cyan, green, yellow, red in four ramps of 64.
Palette build_palette();

class Waterfall
{
public:
    static constexpr int twips_per_row = 15;
    static constexpr int height_limit_twips = 80000;

    int steps = 0;
    int time_mark_count = 0;
    double divide_factor = 0;

    // Prepares a picture `width` pixels wide, one row high. "set discrete steps" when no step
    // count is set yet; "" otherwise.
    QString init(int width);
    // Paints row 1 from the latest levels; "set discrete steps!" and nothing painted when no step
    // count is set.
    QString draw(const ScopeStatistics &statistics, const ScopeView &view, const Palette &palette);
    // Moves the image n rows down (the top rows keep what they held), grows the picture, and every
    // hundredth time writes the time text at the top.
    void shift_rows(int n, const QString &time_text);
    // Clears the picture to one row.
    void clear();

    int width() const { return width_; }
    int height_twips() const { return height_twips_; }
    int rows() const { return height_twips_ / twips_per_row; }
    // Pixel (x, y) of the picture as it shows.
    QRgb pixel(int x, int y) const;
    // The rows first .. first+count-1 as one image (rows past the picture black).
    QImage rows_image(int first, int count) const;
    // The whole picture, top row first: what "waterfall.bmp" holds.
    QImage image() const { return rows_image(0, rows()); }
    // Takes a saved picture back (cut to the width and to the height limit).
    void load(const QImage &picture);

private:
    QRgb *row(int y);
    const QRgb *row(int y) const;
    void write_text(const QString &text);
    // Works out which step each pixel column shows, once per step count and width.
    void map_columns();

    int width_ = 0;
    int capacity_ = 0; // rows of the ring
    int origin_ = 0; // the ring's row that shows as row 0
    int height_twips_ = twips_per_row;
    QImage ring_;
    std::vector<int> column_steps_; // per pixel column its step, -1 none
    int first_mapped_ = 0; // the run of columns that show a step
    int last_mapped_ = -1;
    int mapped_steps_ = -1;
    int mapped_width_ = -1;
};

} // namespace scanner::scope
