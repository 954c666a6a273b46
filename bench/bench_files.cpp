// System files at the data tree's size limit: a profile whose systems fill the tree to 30000
// nodes is written and read back. The load is paired with the least reader that keeps its lines:
// the same bytes read with the load's own system calls, each line kept once, as the load keeps
// its records, each side starting with the memory the last one freed given back to the system
// (goal: within 5x), and, without a goal, with the bare reader that keeps nothing; the
// save with one that writes the same bytes through as many QSaveFiles (goal: within 3x, in time
// and in processor time), and the save of the full tree with that of a sixteenth of it sixteen
// times over, the time a record takes at three sizes printed (goal: flat, within 1.25x); "save"
// as the only argument prints these alone. A small profile loaded in a
// fresh process tells the memory it leaves resident beside what the least reader leaves. A user
// meets the load first in a fresh process: a power user's profile loaded by a fresh process is
// paired with a fresh process that reads and splits the same bytes (goal: within 3x), each process
// timing its own work; and, since the load readies the memory its records take while that reader
// faults in each fresh page, with a fresh process that readies its heap as the load does before it
// reads and splits them.
#include "paired.h"
#include "power_profile.h"
#include "quiet_dialogs.h"
#include "support/process_memory.h"

#include "core/grid_columns.h"
#include "core/heap.h"
#include "core/locations.h"
#include "core/text_files.h"
#include "model/data_tree.h"
#include "model/node_keys.h"
#include "model/profiles.h"
#include "model/system_save.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

using model::KeyKind;
using model::make_key;

// Rebuilds its browser after every edit, as the main window does.
class Host : public model::FileHost
{
public:
    explicit Host(model::Workspace &ws)
        : ws_(ws)
        , listener_(
              ws.add_edit_listener({{}, [this](const model::Edit &) { create_browser_tree(); }}))
    { }
    ~Host() override { ws_.remove_edit_listener(listener_); }
    void create_browser_tree()
    {
        browser_.clear();
        for (const model::DataNode *node : ws_.tv_data.top_level())
            browser_.add_top(node->key(), node->text());
    }
    const model::DataTree *browser_tree() const override { return &browser_; }

private:
    model::Workspace &ws_;
    int listener_;
    model::DataTree browser_;
};

// Trunked and conventional systems by turns, each with a file in the folder: trunked ones with
// five sites of ten frequencies and a band plan, every system twenty groups of twenty rows.
void build(model::Workspace &ws, const QString &folder, int total)
{
    model::DataTree &tree = ws.tv_data;
    const auto add = [&](const QString &parent, const QString &key, const QString &text) {
        if (tree.count() < total)
            tree.add(parent, parent.isEmpty() ? model::Relation::Last : model::Relation::Child, key,
                text);
    };
    for (int s = 1; tree.count() < total; ++s) {
        const bool trunked = s % 2 == 1;
        const QString system = model::system_key(s);
        add(QString(), system,
            QStringLiteral("SIN,%1,System %2,.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400")
                .arg(trunked ? "Motorola" : "Conventional")
                .arg(s));
        add(system, make_key(KeyKind::Trunk, s),
            "TRN,type,False,0,Ignore,False,RSV1,RSV2,Off,Auto,Custom,00000000,1,2,3,4,5,6,7,8,9,"
            "10,False,Off,On,,0");
        add(system, make_key(KeyKind::QuickGroup, s), "QGL,type,1111111111");
        for (int site = 1; trunked && site <= 5; ++site) {
            const QString site_key = model::site_key(s, site);
            add(system, site_key,
                "SIF,type,Site,.,0,0,AUTO,0,1,rsv,rsv,None,00000000N,000000000W,1,0,rsv,"
                "800/900 Standard,Wide(standard),400,");
            add(system, make_key(KeyKind::BandPlan, s, site),
                "MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,");
            for (int f = 1; f <= 10; ++f)
                add(site_key, make_key(KeyKind::SiteFrequency, s, site, f),
                    QStringLiteral("TFQ,type,851.%1,,Off,Off,,,,").arg(f * 125, 4, 10, QChar('0')));
        }
        for (int g = 0; g < 20; ++g) {
            const QString group = model::group_key(s, g);
            add(system, group,
                QStringLiteral("GIN,type,Group %1,.,0,00000000N,000000000W,1,0").arg(g));
            for (int row = 1; row <= 20; ++row) {
                if (trunked)
                    add(group, make_key(KeyKind::Talkgroup, s, g, row),
                        QStringLiteral("TID:%1,%2,Dispatch %1,Off,Off,Off,On,Off,Auto,All,,,Off,")
                            .arg(row)
                            .arg(1000 + row));
                else
                    add(group, make_key(KeyKind::Channel, s, g, row),
                        QStringLiteral("FRQ:%1,154.%2,Fire %1,Off,156.7,Off,Off,FM,Off,Off,On,Off,"
                                       "Auto,All,,,,Off")
                            .arg(row)
                            .arg(row * 15, 4, 10, QChar('0')));
            }
        }
        ws.system_file_paths[size_t(s)] = folder + QStringLiteral("/system%1.rsf").arg(s);
    }
}

struct Setting
{
    Setting()
    {
        core::set_dialogs(&dialogs);
        overrides = {dir.path(), dir.path(), QString()};
        core::set_location_overrides(&overrides);
    }
    ~Setting() { core::set_location_overrides(nullptr); }
    bench::QuietDialogs dialogs {bench::QuietDialogs::OnMessage::Fail};
    QTemporaryDir dir;
    core::LocationOverrides overrides;
};

QString profile_path(const Setting &setting)
{
    return setting.dir.path() + QStringLiteral("/bench.pfl");
}

// A full tree saved as a profile with its system files, for the readers.
struct WrittenProfile
{
    WrittenProfile()
    {
        model::Workspace ws;
        session.grids.setup(ws.constants(), ws.first_channel_number);
        build(ws, setting.dir.path(), model::DataTree::node_limit);
        Host host(ws);
        host.create_browser_tree();
        model::quick_save(ws, session, host);
        QString path = profile_path(setting);
        model::save_profile(ws, session, path, host);
        files << path << session.profile_files;
    }
    Setting setting;
    model::FileSession session;
    QStringList files; // the profile and every system file
};

void BM_WriteProfile(benchmark::State &state)
{
    Setting setting;
    model::Workspace ws;
    model::FileSession session;
    session.grids.setup(ws.constants(), ws.first_channel_number);
    build(ws, setting.dir.path(), model::DataTree::node_limit);
    Host host(ws);
    host.create_browser_tree();
    for (auto _ : state) {
        model::quick_save(ws, session, host);
        QString path = profile_path(setting);
        benchmark::DoNotOptimize(model::save_profile(ws, session, path, host));
    }
    state.counters["nodes"] = ws.tv_data.count();
}
BENCHMARK(BM_WriteProfile)->Unit(benchmark::kMillisecond);

void BM_ReadProfile(benchmark::State &state)
{
    WrittenProfile written;
    int nodes = 0;
    for (auto _ : state) {
        model::Workspace ws;
        Host host(ws);
        model::load_profile(ws, written.session, profile_path(written.setting), host);
        nodes = ws.tv_data.count();
        state.PauseTiming();
        ws.tv_data.clear(); // the tree's teardown is not part of the load
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_ReadProfile)->Unit(benchmark::kMillisecond);

// The floor a reader cannot go below: the same bytes read and split into lines.
qint64 read_and_split(const QStringList &files)
{
    qint64 bytes = 0;
    int lines = 0;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        bytes += data.size();
        lines += int(QString::fromLatin1(data).split(QLatin1Char('\n')).size());
    }
    benchmark::DoNotOptimize(lines);
    return bytes;
}

// The least reader that keeps what it reads, as a load keeps its records: each file read with the
// load's own system calls, each line kept once as a text of its own, every line held till the
// last file is read, so that, like the load, it takes its memory fresh from the system each time
// (a load gives its records' memory back when they go). The time leaves out letting the lines go,
// as the load's leaves out its tree's teardown.
std::vector<QString> read_and_keep_lines(const QStringList &files)
{
    std::vector<QString> kept;
    for (const QString &path : files) {
        const core::TextFileRead read = core::read_text_file(path);
        const QByteArrayView bytes(read.bytes);
        for (qsizetype start = 0; start < bytes.size();) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0)
                end = bytes.size();
            kept.push_back(QString::fromLatin1(bytes.sliced(start, end - start)));
            start = end + 1;
        }
    }
    return kept;
}

// The earlier baseline, printed beside the least reader without a goal: each whole file read
// through QFile, widened into one QString and split, two copies of its text where the load keeps
// one and reads with the system's calls; it flattered the load.
double time_widen_and_split(const QStringList &files)
{
    std::vector<QStringList> kept;
    kept.reserve(size_t(files.size()));
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            kept.push_back(QString::fromLatin1(file.readAll()).split(QLatin1Char('\n')));
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

double time_read_and_keep_lines(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    const std::vector<QString> kept = read_and_keep_lines(files);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(kept.size());
    return ms;
}

void BM_ReadLinesBaseline(benchmark::State &state)
{
    WrittenProfile written;
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = read_and_split(written.files);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ReadLinesBaseline)->Unit(benchmark::kMillisecond);

// The floor of a save: the same bytes, file by file, through as many QSaveFiles.
void write_through_save_files(const std::vector<std::pair<QString, QByteArray>> &files)
{
    for (const auto &[path, bytes] : files) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            qFatal("could not write %s", qPrintable(path));
    }
}

// --- the first load in a fresh process ---

// A child process: a small profile loaded (or its files read by the least reader that keeps its
// lines), the bytes it left resident printed.
int run_small_child(const char *mode, const QString &profile)
{
    Setting setting;
    model::Workspace ws;
    model::FileSession session;
    session.grids.setup(ws.constants(), ws.first_channel_number);
    Host host(ws);
    QStringList files;
    for (const QString &name : QDir(QFileInfo(profile).path()).entryList({"*.rsf"}, QDir::Files))
        files << QFileInfo(profile).path() + QLatin1Char('/') + name;
    std::vector<QString> kept;
    const qint64 before = test::resident_bytes_counted().value_or(0);
    if (std::strcmp(mode, "small-load") == 0)
        model::load_profile(ws, session, profile, host);
    else
        kept = read_and_keep_lines(files);
    std::printf("%lld\n", (long long)(test::resident_bytes_counted().value_or(0) - before));
    return 0;
}

// A child process: the profile loaded (or its files read and split) once, the time printed.
int run_cold_child(const char *mode, const QString &profile)
{
    Setting setting;
    model::Workspace ws;
    model::FileSession session;
    // The main window lays its record grids out at start-up, before any load.
    session.grids.setup(ws.constants(), ws.first_channel_number);
    QElapsedTimer timer;
    if (std::strcmp(mode, "cold-load") == 0) {
        Host host(ws);
        timer.start();
        model::load_profile(ws, session, profile, host);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (ws.tv_data.count() < 28000)
            qFatal("the profile loaded %d nodes", ws.tv_data.count());
        std::printf("%.3f\n", ms);
        return 0;
    }
    QStringList files(profile);
    QFile list(profile);
    if (!list.open(QIODevice::ReadOnly))
        qFatal("no profile");
    qint64 bytes = 0;
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (line.contains(".rsf")) {
            files << QString::fromLatin1(line.trimmed());
            bytes += QFileInfo(files.last()).size();
        }
    }
    timer.start();
    {
        // As the load readies its heap: four times the bytes of the files it reads.
        const bool readied = std::strcmp(mode, "cold-read-readied") == 0;
        core::FreeHeap free_heap;
        const core::ReadiedHeap heap(readied ? bytes * 4 : 0, free_heap);
        read_and_split(files);
    }
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

double cold_process(const char *mode, const QString &profile)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), profile});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        qFatal("the %s process failed", mode);
    bool ok = false;
    const double ms = process.readAllStandardOutput().trimmed().toDouble(&ok);
    if (!ok)
        qFatal("the %s process gave no time", mode);
    return ms;
}

void report_cold_load()
{
    QTemporaryDir folder;
    const bench::PowerProfile profile = bench::write_power_profile(folder.path());
    const std::string name = "first profile load in a fresh process ("
        + std::to_string(profile.records) + " records, " + std::to_string(profile.files.size() - 1)
        + " files) / a fresh process reading and splitting the same bytes";
    bench::print_ratio(name.c_str(),
        bench::paired_ratio(
            15, [&] { return cold_process("cold-read", profile.path); },
            [&] { return cold_process("cold-load", profile.path); }),
        3);
    bench::print_ratio((name + " in a heap readied as the load readies it").c_str(),
        bench::paired_ratio(
            15, [&] { return cold_process("cold-read-readied", profile.path); },
            [&] { return cold_process("cold-load", profile.path); }),
        3);
}

double small_child(const char *mode, const QString &profile)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), profile});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("the %s process failed", mode);
    return process.readAllStandardOutput().trimmed().toDouble() / 1048576.0;
}

// The memory a small profile's load leaves resident in a fresh process, the readying included,
// beside what the least reader that keeps the same lines leaves: the load keeps its records as
// nodes and keys beside their texts, a few times the lines, and the readying no more.
void report_small_load_memory()
{
    Setting setting;
    model::Workspace ws;
    model::FileSession session;
    session.grids.setup(ws.constants(), ws.first_channel_number);
    constexpr int nodes = 6000;
    build(ws, setting.dir.path(), nodes);
    Host host(ws);
    host.create_browser_tree();
    model::quick_save(ws, session, host);
    QString path = profile_path(setting);
    model::save_profile(ws, session, path, host);
    std::vector<double> load, read;
    for (int i = 0; i < 5; ++i) {
        load.push_back(small_child("small-load", path));
        read.push_back(small_child("small-read", path));
    }
    std::sort(load.begin(), load.end());
    std::sort(read.begin(), read.end());
    std::printf("resident memory a small profile's load (%d nodes) leaves in a fresh process, its "
                "heap readying included: %.1f MB (least reader keeping the same lines: %.1f MB; "
                "aim: within the data it made, a few times the lines, plus 4 MB)\n",
        nodes, load[2], read[2]);
    std::fflush(stdout);
}

// A tree of `nodes` records with its system files in a folder of its own, saved as Save All
// and Save Profile save it.
class SaveRun
{
public:
    SaveRun(const Setting &setting, int nodes)
        : folder_(setting.dir.path() + QStringLiteral("/save%1").arg(nodes))
    {
        QDir().mkpath(folder_);
        session_.grids.setup(ws_.constants(), ws_.first_channel_number);
        build(ws_, folder_, nodes);
        host_.create_browser_tree();
        path_ = folder_ + QStringLiteral("/bench.pfl");
    }
    void operator()()
    {
        model::quick_save(ws_, session_, host_);
        model::save_profile(ws_, session_, path_, host_);
    }
    int records() const { return ws_.tv_data.count(); }
    // The profile and its system files, each with the bytes the save wrote, under a name beside
    // it.
    std::vector<std::pair<QString, QByteArray>> copies() const
    {
        std::vector<std::pair<QString, QByteArray>> files;
        QStringList saved = session_.profile_files;
        saved << path_;
        for (const QString &file : saved) {
            QFile written(file);
            if (!written.open(QIODevice::ReadOnly))
                qFatal("no file %s", qPrintable(file));
            files.emplace_back(file + QStringLiteral(".copy"), written.readAll());
        }
        return files;
    }

private:
    QString folder_;
    model::Workspace ws_;
    model::FileSession session_;
    Host host_ {ws_};
    QString path_;
};

// The processor time the thread spends on the work, in milliseconds.
template<typename Work>
double cpu_ms(Work work)
{
    const auto now = [] {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const double start = now();
    work();
    return now() - start;
}

// The save of the full tree against the same bytes written through as many QSaveFiles (goal:
// within 3x); then, as the tree grows from a sixteenth of it to all of it, the time a record
// takes, the full tree's paired with the sixteenth's saved sixteen times over (goal: flat, within
// 1.25x).
void report_save(const Setting &setting)
{
    constexpr int pairs = 15;
    constexpr int full = model::DataTree::node_limit;
    SaveRun whole(setting, full);
    whole();
    const std::vector<std::pair<QString, QByteArray>> copies = whole.copies();
    bench::print_ratio("profile save (30000 nodes) / the same bytes through as many QSaveFiles",
        bench::paired_ratio(
            pairs, [&] { write_through_save_files(copies); }, [&] { whole(); }),
        3);
    // Where the disk takes long to sync, the wait for it makes most of both times: the time
    // the processor spends on each tells the save's own work apart.
    bench::print_ratio("  the same, processor time (the waits for the disk left out)",
        bench::paired_ratio(
            pairs, [&] { return cpu_ms([&] { write_through_save_files(copies); }); },
            [&] { return cpu_ms([&] { whole(); }); }),
        3);

    std::vector<std::unique_ptr<SaveRun>> sizes;
    for (const int nodes : {full / 16, full / 4})
        sizes.push_back(std::make_unique<SaveRun>(setting, nodes));
    std::vector<double> per_record[3];
    std::vector<double> sixteenth_times, full_times;
    const auto time = [](SaveRun &run) {
        QElapsedTimer timer;
        timer.start();
        run();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (SaveRun *run : {sizes[0].get(), sizes[1].get()})
        (*run)(); // the files exist, as they do for every timed save after
    for (int i = 0; i < pairs; ++i) {
        SaveRun *runs[] = {sizes[0].get(), sizes[1].get(), &whole};
        // The order changes every repetition, as in a pair.
        if (i % 2 == 1)
            std::swap(runs[0], runs[2]);
        double ms[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int at = runs[k] == &whole ? 2 : runs[k] == sizes[1].get() ? 1 : 0;
            ms[at] = time(*runs[k]);
            per_record[at].push_back(ms[at] * 1000.0 / runs[k]->records());
        }
        sixteenth_times.push_back(ms[0] * 16);
        full_times.push_back(ms[2]);
    }
    std::printf("profile save per record:");
    const int records[] = {sizes[0]->records(), sizes[1]->records(), whole.records()};
    for (int k = 0; k < 3; ++k)
        std::printf("%s %.2f us at %d records", k ? "," : "",
            bench::detail::quantile(per_record[k], 0.5), records[k]);
    std::printf("\n");
    bench::print_ratio("profile save of 30000 nodes / of 1875 nodes sixteen times (per record at "
                       "16x against 1x)",
        bench::ratio_of_pairs(sixteenth_times, full_times), 1.25);
}

void report_ratios()
{
    report_small_load_memory();
    report_cold_load();
    constexpr int pairs = 15;
    WrittenProfile written;
    const QString profile = profile_path(written.setting);
    // Each side starts where a user's next load starts once Close All's wait is over: the memory
    // the last one freed given back to the system. Left to chance (a load gives it back only when
    // it leaves much of it untaken), a reader ran in memory still mapped in after one load and in
    // fresh memory after the next, and the ratio's upper quartile was three times its lower.
    const auto memory_given_back = [] { core::FreeHeap().give_back(); };
    const auto load = [&] {
        memory_given_back();
        model::Workspace ws;
        Host host(ws);
        QElapsedTimer timer;
        timer.start();
        model::load_profile(ws, written.session, profile, host);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (ws.tv_data.count() != model::DataTree::node_limit)
            qFatal("the profile loaded %d nodes", ws.tv_data.count());
        return ms;
    };
    // Once a load gave its records' memory back, the bare reader, which keeps nothing, runs in
    // memory it has used before while the load takes its own fresh from the system: that
    // pairing is printed without its goal, beside the one with a reader that keeps its lines.
    bench::print_ratio("profile load (30000 nodes) / read and split of the same bytes",
        bench::paired_ratio(
            pairs, [&] { read_and_split(written.files); }, load),
        0);
    bench::print_ratio("profile load (30000 nodes) / the least reader that keeps its lines (the "
                       "same bytes, the same system calls, each line kept once)",
        bench::paired_ratio(
            pairs,
            [&] {
                memory_given_back();
                return time_read_and_keep_lines(written.files);
            },
            load),
        5);
    // As after Close All and a load before its wait is over: the last records let go a moment ago.
    const auto load_as_left = [&] {
        model::Workspace ws;
        ws.free_heap.data_let_go();
        Host host(ws);
        QElapsedTimer timer;
        timer.start();
        model::load_profile(ws, written.session, profile, host);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    bench::print_ratio("  old pairing, each side in the memory as the one before left it",
        bench::paired_ratio(
            pairs, [&] { return time_read_and_keep_lines(written.files); }, load_as_left),
        0);
    bench::print_ratio("  old pairing, a baseline that widened each whole file into a QString and "
                       "split it, read through QFile (two copies of the text, which the load does "
                       "not make)",
        bench::paired_ratio(
            pairs, [&] { return time_widen_and_split(written.files); }, load),
        0);

    report_save(written.setting);
}
} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strncmp(argv[1], "small-", 6) == 0) {
        QCoreApplication application(argc, argv);
        return run_small_child(argv[1], QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::strncmp(argv[1], "cold-", 5) == 0) {
        QCoreApplication application(argc, argv);
        return run_cold_child(argv[1], QString::fromLocal8Bit(argv[2]));
    }
    // "write-profile FOLDER" leaves the power user's profile there, for a profiler run of a child.
    if (argc == 3 && std::strcmp(argv[1], "write-profile") == 0) {
        QCoreApplication application(argc, argv);
        std::printf(
            "%s\n", qPrintable(bench::write_power_profile(QString::fromLocal8Bit(argv[2])).path));
        return 0;
    }
    // "save" prints the save's ratios alone.
    if (argc == 2 && std::strcmp(argv[1], "save") == 0) {
        QCoreApplication application(argc, argv);
        const Setting setting;
        report_save(setting);
        return 0;
    }
    QCoreApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report_ratios);
}
