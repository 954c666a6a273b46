// A logging tick of the virtual control on a full history of 500 rows: the hit-count lookup, the
// row moved to the top and the grid shown by a table view told of the change; paired with a bare
// baseline that does a hash lookup and a row move in a plain vector of 500 rows. The tick should
// stay within 3x of it; its time is printed beside the 250 ms tick it has to fit in.
#include "grid/text_grid_model.h"
#include "paired.h"
#include "scanner/vc/activity_log.h"

#include <QApplication>
#include <QHash>
#include <QTableView>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int batch = 200; // ticks per timed sample

scanner::vc::ReceptionState *g_reception = nullptr;
scanner::vc::ActivityLog *g_log = nullptr;
int g_next = 0;

using Row = std::array<QString, scanner::vc::log_field_count>;
std::vector<Row> g_rows;
std::vector<int> g_ids; // the id of each row
QHash<QString, int> g_index; // key -> id
int g_bare_next = 0;

QString talkgroup(int i)
{
    return QString::number(1000 + i);
}

// A transmission of a talkgroup somewhere in the history: looked up, counted, moved to the top.
void logging_ticks()
{
    for (int n = 0; n < batch; ++n) {
        g_reception->set_busy(false);
        g_log->transmission_ended();
        g_reception->set_call_field(scanner::vc::CallField::Talkgroup, talkgroup(g_next));
        g_next = (g_next + 37) % scanner::vc::log_row_count;
        g_reception->set_busy(true);
        g_log->tick();
    }
}

void bare_moves()
{
    for (int n = 0; n < batch; ++n) {
        const QString key = talkgroup(g_bare_next);
        g_bare_next = (g_bare_next + 37) % scanner::vc::log_row_count;
        const int id = g_index.value(key, -1);
        // The row holding the id, moved to the top.
        const auto at = std::find(g_ids.begin(), g_ids.end(), id);
        if (at == g_ids.end())
            continue;
        const auto row = g_rows.begin() + (at - g_ids.begin());
        std::rotate(g_rows.begin(), row, row + 1);
        std::rotate(g_ids.begin(), at, at + 1);
    }
}

void BM_LoggingTick(benchmark::State &state)
{
    for (auto _ : state)
        logging_ticks();
}
BENCHMARK(BM_LoggingTick)->Unit(benchmark::kMillisecond);

void report()
{
    const bench::PairedRatio r = bench::paired_ratio(41, bare_moves, logging_ticks);
    bench::print_ratio("logging tick on a full history (lookup, move to top, grid refresh), "
                       "against a hash lookup and a row move in a plain vector",
        r, 3.0);
    std::printf("  one tick: %.4f ms, against the logging tick of 250 ms\n", r.subject_ms / batch);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    scanner::vc::Clock clock;
    scanner::vc::ReceptionState reception;
    scanner::vc::ActivityLog log(reception, clock);
    reception.set_call_field(scanner::vc::CallField::SystemName, QStringLiteral("Metro"));
    reception.set_call_field(scanner::vc::CallField::GroupName, QStringLiteral("Police"));
    reception.set_call_field(scanner::vc::CallField::ChannelName, QStringLiteral("Dispatch"));
    for (int i = scanner::vc::log_row_count - 1; i >= 0; --i) {
        const QString line =
            QStringLiteral("LOG,Metro/Police,,%1,,,NONE,1,Dispatch,FM,12,t,d").arg(talkgroup(i));
        log.add_log_record(line);
        Row row;
        const QStringList cells = line.split(QLatin1Char(','));
        for (int c = 0; c < scanner::vc::log_field_count; ++c)
            row[size_t(c)] = cells[c];
        g_rows.insert(g_rows.begin(), row);
        g_ids.insert(g_ids.begin(), i);
        g_index.insert(talkgroup(i), i);
    }
    grid::TextGridModel model;
    model.set_grid(&log.rows());
    QTableView view;
    view.setModel(&model);
    view.resize(700, 300);
    view.show();
    g_reception = &reception;
    g_log = &log;
    return bench::run_benchmarks(argc, argv, report);
}
