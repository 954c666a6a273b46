// The three graph classes and the palette, checked at chosen pixels of the images they draw.
#include "scanner/scope/line_graph.h"
#include "scanner/scope/scope_pictures.h"
#include "scanner/scope/strip_chart.h"
#include "scanner/scope/waterfall.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace scanner::scope;

TEST(Palette, RampsFromBlueToRed)
{
    const Palette p = build_palette();
    const struct
    {
        int entry, r, g, b;
    } samples[] = {{0, 0, 0, 255}, {1, 0, 0, 255}, {2, 0, 4, 255}, {8, 0, 27, 255},
        {63, 0, 243, 255}, {64, 0, 247, 255}, {65, 0, 255, 251}, {100, 0, 255, 114},
        {128, 0, 255, 4}, {129, 4, 255, 0}, {160, 126, 255, 0}, {192, 251, 255, 0},
        {193, 255, 251, 0}, {224, 255, 128, 0}, {255, 255, 4, 0}};
    for (const auto &s : samples)
        EXPECT_EQ(p[size_t(s.entry)], qRgb(s.r, s.g, s.b)) << s.entry;
}

TEST(Waterfall, RowFromLevelsThroughThePalette)
{
    const Palette palette = build_palette();
    ScopeStatistics stats;
    stats.resize(100);
    stats.set(2, 1, 1023); // 255.75 -> 256 -> capped at 255
    stats.set(2, 2, 2); // 0.5 -> 0
    stats.set(2, 3, 6); // 1.5 -> 2
    ScopeView view;
    Waterfall w;
    w.steps = 100;
    EXPECT_EQ(w.init(800), QString());
    EXPECT_EQ(w.draw(stats, view, palette), QString());
    // x runs 8, 16, ..; each step fills the seven pixels to its left.
    for (int x = 1; x <= 8; ++x)
        EXPECT_EQ(w.pixel(x, 1), palette[255]) << x;
    EXPECT_EQ(w.pixel(9, 1), palette[0]);
    EXPECT_EQ(w.pixel(24, 1), palette[2]);
    EXPECT_EQ(w.pixel(0, 1), qRgb(0, 0, 0)); // never painted
    EXPECT_EQ(w.pixel(799, 1), palette[0]); // the blue line to the right edge

    view.scope_shift = -200;
    stats.set(2, 1, 202);
    stats.set(2, 2, 203);
    w.draw(stats, view, palette);
    EXPECT_EQ(w.pixel(8, 1), palette[0]);
    EXPECT_EQ(w.pixel(16, 1), palette[1]);

    Waterfall none;
    EXPECT_EQ(none.init(800), QStringLiteral("set discrete steps"));
    EXPECT_EQ(none.draw(stats, view, palette), QStringLiteral("set discrete steps!"));
}

TEST(Waterfall, MoreStepsThanPixelsAndAShortLevelTable)
{
    const Palette palette = build_palette();
    ScopeStatistics stats;
    stats.resize(20); // the steps past 20 have no level
    stats.set(2, 2, 8);
    stats.set(2, 4, 400);
    stats.set(2, 5, 1023);
    ScopeView view;
    view.scope_shift = 40;
    Waterfall w;
    w.steps = 40; // four steps to a pixel: step k lands on column round(k / 4)
    w.init(10);
    w.draw(stats, view, palette);
    EXPECT_EQ(w.pixel(0, 1), palette[12]); // steps 1 and 2 land on 0; the later one shows
    EXPECT_EQ(w.pixel(1, 1), palette[255]); // steps 3, 4, 5: step 5
    EXPECT_EQ(w.pixel(9, 1), palette[10]); // step 37, past the table: level 0 plus the shift
}

TEST(Waterfall, ShiftMovesRowsDownAndGrows)
{
    const Palette palette = build_palette();
    ScopeStatistics stats;
    stats.resize(800);
    ScopeView view;
    Waterfall w;
    w.steps = 800;
    w.init(800);
    EXPECT_EQ(w.rows(), 1);
    stats.set(2, 400, 1023);
    w.draw(stats, view, palette);
    w.shift_rows(1, QStringLiteral("12:00:00"));
    EXPECT_EQ(w.rows(), 2);
    EXPECT_EQ(w.pixel(400, 2), palette[255]); // the finished row moved down
    EXPECT_EQ(w.pixel(400, 1), qRgb(0, 0, 0)); // row 0 (background) moved into row 1
    stats.set(2, 400, 0);
    w.draw(stats, view, palette);
    for (int i = 0; i < 97; ++i)
        w.shift_rows(1, QStringLiteral("12:00:00"));
    EXPECT_EQ(w.time_mark_count, 98);
    EXPECT_EQ(w.pixel(400, 2 + 97), palette[255]);
    EXPECT_EQ(w.image().height(), 99);
    EXPECT_EQ(w.image().pixel(400, 98), palette[0]); // the oldest row just below the picture
    w.shift_rows(1, QStringLiteral("12:00:00"));
    w.shift_rows(1, QStringLiteral("88:88:88"));
    EXPECT_EQ(w.time_mark_count, 0); // the 100th move wrote the time
    bool white = false;
    for (int y = 1; y < 16; ++y)
        for (int x = 15; x < 80; ++x)
            white = white || w.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(white);

    // The height stops growing at the limit; the ring keeps the newest rows.
    for (int i = 0; i < 6000; ++i)
        w.shift_rows(1, QString());
    EXPECT_GE(w.height_twips(), 80000);
    EXPECT_LT(w.height_twips(), 80000 + 15);
    w.clear();
    EXPECT_EQ(w.rows(), 1);
}

TEST(Spectrum, FrameGridAndTrace)
{
    ScopeStatistics stats;
    stats.resize(800);
    stats.set(2, 400, 512);
    ScopeView view;
    LineGraph g;
    g.border_color = QColor(255, 0, 0);
    g.grid_color = QColor(0, 0, 128);
    g.grid_visible = true;
    g.border_size = 1;
    g.item_count = 800;
    QImage image(800, 300, QImage::Format_RGB32);
    int start = 0, end = 0;
    {
        QPainter p(&image);
        g.draw(p, image.size(), stats, view, 1, start, end);
    }
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 800);
    EXPECT_EQ(g.visible_count, 800);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(799, 150), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(80, 50), qRgb(0, 0, 128)); // (W - 2b) / 10 = 79.8 -> x 80
    EXPECT_EQ(image.pixel(40, 30), qRgb(0, 0, 128)); // (H - 2b) / 10 = 29.8 -> y 30
    EXPECT_EQ(image.pixel(40, 50), qRgb(0, 0, 0));
    // Level 512 at step 400: y = 298 - 300/1024*512 = 148, x = 399 (step 1 at x 0).
    EXPECT_EQ(image.pixel(399, 148), qRgb(0, 255, 255));
    EXPECT_EQ(image.pixel(200, 298), qRgb(0, 255, 255)); // the flat trace of level 0

    // Gain 2 and shift -10 draw 110 where gain 1 draws 200.
    ScopeStatistics a, b;
    a.resize(10);
    b.resize(10);
    for (int i = 0; i <= 10; ++i) {
        a.set(2, i, 110);
        b.set(2, i, 200);
    }
    ScopeView boosted {2, -10};
    ScopeView plain;
    QImage ia(100, 100, QImage::Format_RGB32), ib(100, 100, QImage::Format_RGB32);
    LineGraph small;
    small.item_count = 10;
    {
        QPainter p(&ia);
        int s = 1, e = 3200;
        small.draw(p, ia.size(), a, boosted, 1, s, e);
        EXPECT_EQ(e, 10);
    }
    {
        QPainter p(&ib);
        int s = 1, e = 3200;
        small.draw(p, ib.size(), b, plain, 1, s, e);
    }
    EXPECT_EQ(ia, ib);

    ScopeView zero {0, 0};
    QPainter p(&ia);
    int s = 0, e = 0;
    small.draw(p, ia.size(), a, zero, 1, s, e);
    EXPECT_EQ(zero.scope_gain, 1);
}

TEST(Spectrum, LinesAndClearing)
{
    LineGraph g;
    g.item_count = 800;
    g.visible_count = 800;
    g.place_marker(400, QSize(800, 300));
    EXPECT_EQ(g.marker_x, 400);
    g.max_value = 100;
    g.place_threshold(512, QSize(800, 300));
    EXPECT_EQ(g.threshold_y, 150);

    ScopeStatistics stats;
    stats.resize(800);
    for (int c = 0; c < 4; ++c)
        stats.set(c, 800, 7);
    g.clear(stats);
    EXPECT_EQ(stats.at(0, 800), 0);
    EXPECT_EQ(stats.at(1, 800), 7);
    g.clear_all(stats);
    EXPECT_EQ(stats.at(3, 800), 0);
}

TEST(ActivityGraph, TrimsAndDrawsTheStrip)
{
    StripChart g;
    g.border_size = 2;
    g.border_color = QColor(255, 0, 0);
    g.grid_visible = true;
    g.grid_color = QColor(0, 128, 128);
    g.foreground = QColor(0, 255, 0);
    g.resolution = 720;
    QList<double> values(725, 50.0);
    QImage image(724, 204, QImage::Format_RGB32);
    {
        QPainter p(&image);
        g.draw(p, image.size(), values);
    }
    EXPECT_EQ(values.size(), 720);
    // Three nested rectangles; the grid's left edge lies on the innermost.
    EXPECT_EQ(image.pixel(0, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(2, 50), qRgb(0, 128, 128));
    EXPECT_EQ(image.pixel(723, 50), qRgb(255, 0, 0)); // the second one's right edge at W - 1
    EXPECT_EQ(image.pixel(3, 110), qRgb(0, 0, 0));
    // 50 % sits at y = 200 - 2 * 50 = 100.
    EXPECT_EQ(image.pixel(360, 100), qRgb(0, 255, 0));

    QList<double> few {100, 100, 100};
    QImage small(724, 204, QImage::Format_RGB32);
    g.border_size = 0;
    g.grid_visible = false;
    {
        QPainter p(&small);
        g.draw(p, small.size(), few);
    }
    EXPECT_EQ(small.pixel(2, 0), qRgb(0, 255, 0)); // from the left edge at the top
    EXPECT_EQ(small.pixel(400, 0), qRgb(0, 0, 0)); // the line stops after the third value

    QList<double> none;
    QImage empty(100, 100, QImage::Format_RGB32);
    g.border_size = 1;
    {
        QPainter p(&empty);
        g.draw(p, empty.size(), none);
    }
    EXPECT_EQ(empty.pixel(0, 50), qRgb(255, 0, 0));
    EXPECT_EQ(empty.pixel(50, 50), qRgb(0, 0, 0));
}

TEST(ColourKey, PaletteFromBottomToTop)
{
    const Palette palette = build_palette();
    QImage key(14, 255, QImage::Format_RGB32);
    draw_colour_key(key, palette);
    EXPECT_EQ(key.pixel(5, 254), palette[1]);
    EXPECT_EQ(key.pixel(5, 0), palette[255]);
    EXPECT_EQ(key.pixel(5, 127), palette[128]);
}
