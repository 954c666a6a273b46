// Runs one reader of outside input once on one file, without the fuzz targets' property checks,
// and prints the time the reader itself took; run under /usr/bin/time -v for the whole process and
// its peak memory (scripts/measure-readers.sh).
//
//   measure_reader profile|system_file|src_txt|paste|paste_line|paste_frequencies|cell_rules FILE
#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/search_presets.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "model/file_session.h"
#include "model/profiles.h"
#include "model/system_file.h"
#include "model/workspace.h"
#include "support/fuzz_support.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

namespace {

// Counts the boxes and beeps of the run.
fuzz::QuietDialogs *quiet = nullptr;

struct Loaded
{
    Loaded() { session.grids.setup(ws.constants(), ws.first_channel_number); }
    model::Workspace ws;
    model::FileSession session;
    model::FileHost host;
};

// The file's bytes as a clipboard would hold them, one byte one character.
QString clipboard_text(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

// A paste into a channel grid of 10 rows from its first cell.
void paste(const QString &path, bool whole_lines)
{
    core::TextGrid grid;
    core::setup_grid(&grid, core::xt_constants(), 0);
    grid.select(1, 1, 1, 1);
    QGuiApplication::clipboard()->setText(clipboard_text(path));
    grid::GridContext ctx;
    const grid::ChangeMark mark = [] {};
    QElapsedTimer timer;
    timer.start();
    if (whole_lines)
        grid::paste_line(ctx, &grid, mark);
    else
        grid::paste_selection(ctx, &grid, mark);
    std::printf("reader %lld ms, grid rows %d\n", timer.elapsed(), grid.rows() - 1);
}

using Reader = std::function<void(const QString &)>;

const std::map<std::string, Reader> &readers()
{
    static const std::map<std::string, Reader> table {
        {"profile",
            [](const QString &path) {
                Loaded loaded;
                QElapsedTimer timer;
                timer.start();
                model::load_profile(loaded.ws, loaded.session, path, loaded.host);
                std::printf("reader %lld ms, nodes %d, messages %d\n", timer.elapsed(),
                    int(loaded.ws.tv_data.nodes().size()), quiet->messages);
            }},
        {"system_file",
            [](const QString &path) {
                Loaded loaded;
                QElapsedTimer timer;
                timer.start();
                const model::FileResult result =
                    model::open_file(loaded.ws, loaded.session.grids, path, 1, loaded.host);
                std::printf("reader %lld ms, %s, nodes %d\n", timer.elapsed(),
                    result == model::FileResult::Done ? "read" : "refused",
                    int(loaded.ws.tv_data.nodes().size()));
            }},
        {"src_txt",
            [](const QString &path) {
                core::SearchPresetTable table;
                QElapsedTimer timer;
                timer.start();
                const core::SearchPresetsLoad load = core::load_src_txt(path, table);
                std::printf("reader %lld ms, presets %d\n", timer.elapsed(), load.presets);
            }},
        {"paste", [](const QString &path) { paste(path, false); }},
        {"paste_line", [](const QString &path) { paste(path, true); }},
        {"paste_frequencies",
            [](const QString &path) {
                QGuiApplication::clipboard()->setText(clipboard_text(path));
                QStringList list;
                QElapsedTimer timer;
                timer.start();
                core::paste_frequencies_to_list(list);
                std::printf("reader %lld ms, listed %lld, beeps %d\n", timer.elapsed(),
                    static_cast<long long>(list.size()), quiet->beeps);
            }},
        {"cell_rules",
            [](const QString &path) {
                // The typed text committed into each ruled column in turn.
                const QString typed = clipboard_text(path);
                model::Workspace ws;
                QElapsedTimer timer;
                timer.start();
                for (const char *title : {"Frequency", "Alpha Tag", "Talkgroup", "P25NAC", "LCN",
                         "NumberTag", "ColorCode", "Mode"}) {
                    core::TextGrid grid(2, 2);
                    grid.set_title(1, QLatin1String(title));
                    grid.select(1, 1, 1, 1);
                    QString value = typed;
                    grid::commit_cell_value(&grid, value, ws, 1, grid::CellFill::Current);
                }
                std::printf("reader %lld ms\n", timer.elapsed());
            }},
    };
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    quiet = &fuzz::setup();
    const auto reader = argc == 3 ? readers().find(argv[1]) : readers().end();
    if (reader == readers().end()) {
        std::fprintf(stderr, "usage: %s READER FILE; readers:", argv[0]);
        for (const auto &entry : readers())
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    reader->second(QString::fromLocal8Bit(argv[2]));
    return 0;
}
