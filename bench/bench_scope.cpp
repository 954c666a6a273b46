// The band scope's drawing and reception. The waterfall's row (800 and 3200 steps into a
// 1200-pixel row) is paired with the plain work of such a row, aim <= 2x: each pixel looks its
// step's level up in a table of the same steps and takes its colour through the same palette. A
// reception tick of 3200 lines with both graphs drawn is paired with splitting the same bytes and
// one fill of the spectrum image. The times of a row and of a tick are printed beside the
// shortest reception interval, 250 ms.
#include "paired.h"
#include "scanner/scope/line_graph.h"
#include "scanner/scope/sweep_model.h"
#include "scanner/scope/waterfall.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace scanner::scope;

constexpr int row_width = 1200;
constexpr int repeats = 200;

int level_of_step(int step)
{
    return (step * 37) % 1024;
}

ScopeStatistics levels(int steps)
{
    ScopeStatistics s;
    s.resize(steps);
    for (int i = 0; i <= steps; ++i)
        s.set(2, i, level_of_step(i));
    return s;
}

// The baseline of a row: a plain loop over its pixels, each taking the level of its step from
// the table and its colour from the palette.
class PlainRow
{
public:
    explicit PlainRow(int steps)
        : image_(row_width, 2, QImage::Format_RGB32)
    {
        for (int k = 0; k < steps; ++k)
            levels_.push_back(level_of_step(k));
    }
    void draw(const Palette &palette)
    {
        QRgb *row = reinterpret_cast<QRgb *>(image_.scanLine(1));
        const size_t steps = levels_.size();
        for (int x = 0; x < row_width; ++x) {
            const int level = levels_[size_t(x) * steps / row_width];
            row[x] = palette[size_t(std::clamp(level / 4, 0, 255))];
        }
    }

private:
    QImage image_;
    std::vector<int> levels_;
};

// The stream of one tick: 3200 lines over 1440000.. at 12.5 kHz.
QByteArray tick_bytes()
{
    QByteArray out;
    for (int k = 0; k < 3200; ++k)
        out += QStringLiteral("CSC,%1,%2,%3\r")
                   .arg((k * 37) % 1024, 4, 10, QLatin1Char('0'))
                   .arg(1440000 + 125 * k, 8, 10, QLatin1Char('0'))
                   .arg(k % 3 == 0 ? 1 : 0)
                   .toLatin1();
    return out;
}

void BM_WaterfallRow(benchmark::State &state)
{
    const int steps = int(state.range(0));
    const ScopeStatistics stats = levels(steps);
    const Palette palette = build_palette();
    ScopeView view;
    Waterfall w;
    w.steps = steps;
    w.init(row_width);
    for (auto _ : state)
        w.draw(stats, view, palette);
}
BENCHMARK(BM_WaterfallRow)->Arg(800)->Arg(3200);

void BM_PlainPaletteRow(benchmark::State &state)
{
    const Palette palette = build_palette();
    PlainRow row(int(state.range(0)));
    for (auto _ : state)
        row.draw(palette);
}
BENCHMARK(BM_PlainPaletteRow)->Arg(800)->Arg(3200);

void report_ratios()
{
    constexpr int pairs = 15;
    const Palette palette = build_palette();
    double row_ms = 0;
    for (int steps : {800, 3200}) {
        PlainRow plain(steps);
        const auto plain_rows = [&] {
            for (int i = 0; i < repeats; ++i)
                plain.draw(palette);
        };
        const ScopeStatistics stats = levels(steps);
        ScopeView view;
        Waterfall w;
        w.steps = steps;
        w.init(row_width);
        const auto draw_rows = [&] {
            for (int i = 0; i < repeats; ++i)
                w.draw(stats, view, palette);
        };
        const QByteArray name =
            QStringLiteral("waterfall row (%1 steps, %2 px) / palette lookup of the row")
                .arg(steps)
                .arg(row_width)
                .toLatin1();
        const bench::PairedRatio r = bench::paired_ratio(pairs, plain_rows, draw_rows);
        bench::print_ratio(name.constData(), r, 2);
        row_ms = std::max(row_ms, r.subject_ms / repeats);
    }

    const QByteArray bytes = tick_bytes();
    QImage spectrum(800, 300, QImage::Format_RGB32);
    const auto split_and_fill = [&] {
        const QList<QByteArray> lines = bytes.split('\r');
        if (lines.size() < 3200)
            qFatal("short stream");
        spectrum.fill(Qt::black);
    };
    const auto tick = [&] {
        SweepModel model;
        model.reset(plan_sweep(1440000, 1840000, QStringLiteral("12.50")), QStringLiteral("12.50"));
        LineGraph graph;
        graph.item_count = model.step_count;
        graph.grid_visible = true;
        graph.border_size = 1;
        Waterfall waterfall;
        waterfall.steps = model.step_count;
        waterfall.init(800);
        ScopeView view;
        model.sweep_ended = [&] {
            waterfall.draw(model.statistics, view, palette);
            waterfall.shift_rows(1, QStringLiteral("12:00:00"));
        };
        const ScopeClock clock {12, 3, QStringLiteral("05-12-2026"), QStringLiteral("12:00:00")};
        QElapsedTimer timer;
        timer.start();
        model.receive(bytes, clock);
        QPainter p(&spectrum);
        int start = 1, end = 3200;
        graph.draw(p, spectrum.size(), model.statistics, view, 1, start, end);
        waterfall.draw(model.statistics, view, palette);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const bench::PairedRatio r = bench::paired_ratio(pairs, split_and_fill, tick);
    bench::print_ratio(
        "reception tick (3200 lines, both graphs) / split of the bytes and one fill", r, 0);
    std::printf("waterfall row: %.4f ms at most of the shortest interval, 250 ms\n", row_ms);
    std::printf("reception tick: %.2f ms of the shortest interval, 250 ms\n", r.subject_ms);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::run_benchmarks(argc, argv, report_ratios);
}
