// Runs one reader of outside input once on one file, without the fuzz targets' property checks,
// and prints the time the reader itself took; run under /usr/bin/time -v for the whole process and
// its peak memory (scripts/measure-readers.sh).
//
//   measure_reader READER FILE; the readers are listed when none is named.
#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/search_presets.h"
#include "core/text_files.h"
#include "files/legacy_import.h"
#include "gps/geocode.h"
#include "gps/location_list.h"
#include "grid/cell_rules.h"
#include "grid/clipboard.h"
#include "model/file_session.h"
#include "model/profiles.h"
#include "model/system_file.h"
#include "model/workspace.h"
#include "rr/client/parsers.h"
#include "rr/client/wsdl.h"
#include "scanner/config/cgf_file.h"
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "scanner/config/settings_codecs.h"
#include "scanner/link/line_buffer.h"
#include "scanner/scope/sweep_model.h"
#include "scanner/scope/sweep_values.h"
#include "scanner/tables/band_plan.h"
#include "scanner/tables/lockout_list.h"
#include "scanner/tables/quick_key_table.h"
#include "scanner/transfer/scanner_answers.h"
#include "scanner/vc/log_files.h"
#include "scanner/vc/poll_answers.h"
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

// What a profile or a system file is loaded into. Each run builds its own before its timer starts,
// so laying out the grids is not part of the printed time.
struct Loaded
{
    // The body runs once all three members exist, so the grids can take their layout from the
    // constants and first channel number of this same workspace.
    Loaded() { session.grids.setup(ws.constants(), ws.first_channel_number); }
    model::Workspace ws;
    model::FileSession session;
    model::FileHost host;
};

// The file's bytes as a clipboard would hold them, one byte one character.
QString clipboard_text(const QString &path)
{
    QFile file(path);
    // A file that does not open gives an empty text and no error, so the run goes on and times a
    // paste of nothing.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Latin-1 maps each byte to the code point of the same value, so no byte is refused or merged:
    // the UTF-8 pair C3 A9 arrives as two characters.
    return QString::fromLatin1(file.readAll());
}

// A paste into a channel grid of 10 rows from its first cell.
void paste(const QString &path, bool whole_lines)
{
    core::TextGrid grid;
    core::setup_grid(&grid, core::xt_constants(), 0);
    // Row 0 holds the titles, so 1,1 is the first data cell. Cursor and far corner are the same
    // cell, which makes the selection a single cell.
    grid.select(1, 1, 1, 1);
    // The paste calls are given no text, so it has to be on the clipboard before them. Placing it
    // ahead of the timer keeps the file read out of the time.
    QGuiApplication::clipboard()->setText(clipboard_text(path));
    grid::GridContext ctx;
    // The paste calls take a callback to report a change. This run has no use for the report, so
    // the callback does nothing.
    const grid::ChangeMark mark = [] {};
    QElapsedTimer timer;
    timer.start();
    if (whole_lines)
        grid::paste_line(ctx, &grid, mark);
    else
        grid::paste_selection(ctx, &grid, mark);
    // The title row is left out of the count: a grid of 11 rows prints 10.
    std::printf("reader %lld ms, grid rows %d\n", timer.elapsed(), grid.rows() - 1);
}

// The file's bytes, as a reader of network answers or of the serial link gets them.
QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    // An unopened file gives an empty array, which the reader then gets as its input like any
    // other bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the reader on the bytes and prints its time and what it says of them.
template<class Read>
void timed(Read read)
{
    // The clock spans just the call to read. What an entry prepares before calling timed is not
    // counted, so entries that load their bytes first measure the parse alone, while those that
    // pass a path measure the disk read too.
    QElapsedTimer timer;
    timer.start();
    // The summary text is built inside the call, so its cost counts as well; keep it to a short
    // line. Times are whole milliseconds, and a quick reader prints 0.
    const QString said = read();
    std::printf("reader %lld ms, %s\n", timer.elapsed(), qPrintable(said));
}

QString read_or_refused(bool read)
{
    return read ? QStringLiteral("read") : QStringLiteral("refused");
}

using Reader = std::function<void(const QString &)>;

// Maps the name given on the command line to the code that runs that reader. A new reader needs
// only an entry here, since the usage text is made from the same table.
const std::map<std::string, Reader> &readers()
{
    // Built on the first call and kept, so each call returns the same map. The lambdas look at
    // quiet when they run, not when the table is built, so main only has to set it before running
    // one.
    static const std::map<std::string, Reader> table {
        {"profile",
            [](const QString &path) {
                Loaded loaded;
                QElapsedTimer timer;
                timer.start();
                model::load_profile(loaded.ws, loaded.session, path, loaded.host);
                // The return value of load_profile is not used; the outcome shows in the node and
                // message counts. One process runs one reader, so the messages are not mixed with
                // those of another.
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
                // Any result other than Done prints as refused. The node count is printed either
                // way.
                std::printf("reader %lld ms, %s, nodes %d\n", timer.elapsed(),
                    result == model::FileResult::Done ? "read" : "refused",
                    int(loaded.ws.tv_data.nodes().size()));
            }},
        {"src_txt",
            [](const QString &path) {
                core::SearchPresetTable table;
                QElapsedTimer timer;
                timer.start();
                const core::SearchPresetsLoad load = core::load_search_presets(path, table);
                std::printf("reader %lld ms, presets %d\n", timer.elapsed(), load.presets);
            }},
        {"paste", [](const QString &path) { paste(path, false); }},
        {"paste_line", [](const QString &path) { paste(path, true); }},
        {"paste_frequencies",
            [](const QString &path) {
                // The call below passes only the list, where the fuzz target for the same function
                // also passes a text, so the clipboard must hold the text first.
                QGuiApplication::clipboard()->setText(clipboard_text(path));
                QStringList list;
                QElapsedTimer timer;
                timer.start();
                core::paste_frequencies_to_list(list);
                // The list started empty, so its size is the number of frequencies the paste put
                // in.
                std::printf("reader %lld ms, listed %lld, beeps %d\n", timer.elapsed(),
                    static_cast<long long>(list.size()), quiet->beeps);
            }},
        {"lls",
            [](const QString &path) {
                timed([&]() -> QString {
                    const auto read = scanner::tables::read_lockout_file(path);
                    return read.opened ? QStringLiteral("rows %1").arg(read.rows.size())
                                       : QStringLiteral("refused: ") + read.error;
                });
            }},
        {"cgf",
            [](const QString &path) {
                // Open: the file read within its limit and put into the controls.
                scanner::config::ConfigValues values;
                // The controls are added before the timed part, so that apply_cgf finds them in
                // place and their setup is not measured.
                scanner::config::add_config_controls(values);
                timed([&]() -> QString {
                    // The read is given the size limit for this kind of file. Any status but Ok
                    // ends the run here, before read_cgf sees any bytes.
                    const core::TextFileRead read =
                        core::read_text_file(path, scanner::config::cgf_size_limit);
                    if (read.status != core::TextFileRead::Ok)
                        return QStringLiteral("refused: ") + read.error;
                    // The result lists the keys that were not taken, so a file can be read and
                    // still print a count above zero.
                    const auto refused =
                        scanner::config::apply_cgf(values, scanner::config::read_cgf(read.bytes));
                    return QStringLiteral("keys refused %1").arg(refused.size());
                });
            }},
        {"wsdl",
            [](const QString &path) {
                const QByteArray bytes = file_bytes(path);
                timed([&]() -> QString {
                    const auto parsed = rr::parse_wsdl(bytes);
                    // A failure's message is cut to its first 100 characters to keep the printed
                    // line short.
                    return parsed.ok() ? QStringLiteral("read")
                                       : parsed.failure().message.left(100);
                });
            }},
        {"rr_answer",
            [](const QString &path) {
                const QByteArray bytes = file_bytes(path);
                timed([&]() -> QString {
                    const auto parsed = rr::parse_trs_talkgroups(bytes, QString());
                    return parsed.ok() ? QStringLiteral("talkgroups %1").arg(parsed.value().size())
                                       : parsed.failure().message.left(100);
                });
            }},
        {"legacy_memory_file",
            [](const QString &path) {
                model::Workspace ws;
                timed([&]() -> QString {
                    // The status is printed as the number of its enum value, so its meaning
                    // depends on the order in which the enum is declared.
                    return QStringLiteral("status %1, nodes %2")
                        .arg(int(files::import_legacy_memory_file(ws, path).status))
                        .arg(ws.tv_data.count());
                });
            }},
        {"location_list",
            [](const QString &path) {
                timed([&]() -> QString {
                    return QStringLiteral("lines %1")
                        .arg(gps::read_location_list(path).lines.size());
                });
            }},
        {"geocode",
            [](const QString &path) {
                const QByteArray bytes = file_bytes(path);
                timed([&]() -> QString {
                    return QStringLiteral("status %1")
                        .arg(int(gps::parse_geocode_answer(bytes).status));
                });
            }},
        {"scanner_answers",
            [](const QString &path) {
                // The whole file as one answer of each record kind.
                const QString text = QString::fromLatin1(file_bytes(path));
                timed([&]() -> QString {
                    int read = 0;
                    // Nine prefixes meet nine readers, so one run makes 81 calls, and each reader
                    // also gets the file under the prefixes of the other kinds.
                    for (const char *name :
                        {"SIN,", "TRN,", "QGL,", "SIF,", "TFQ,", "MCP,", "GIN,", "CIN,", "TIN,"}) {
                        const QString answer = QLatin1String(name) + text;
                        // Each has_value is a bool and adds 0 or 1, so the sum counts the answers
                        // accepted.
                        read += scanner::read_system_answer(answer).has_value()
                            + scanner::read_trunk_answer(answer).has_value()
                            + scanner::read_quick_group_answer(answer).has_value()
                            + scanner::read_site_answer(answer, {}).has_value()
                            + scanner::read_site_frequency_answer(answer, {}).has_value()
                            + scanner::read_band_plan_answer(answer).has_value()
                            + scanner::read_group_answer(answer).has_value()
                            + scanner::read_channel_answer(answer, {}).has_value()
                            + scanner::read_talkgroup_answer(answer, {}).has_value();
                    }
                    return QStringLiteral("answers read %1").arg(read);
                });
            }},
        {"vc_answers",
            [](const QString &path) {
                const QString text = QString::fromLatin1(file_bytes(path));
                timed([&]() -> QString {
                    // Both results are worked out before they are joined. Written straight into
                    // the && below, the second reader would be skipped, and not timed, whenever
                    // the first refused.
                    const bool status =
                        scanner::vc::read_status(QStringLiteral("STS,") + text, false).has_value();
                    const bool reception =
                        scanner::vc::read_reception(QStringLiteral("GLG,") + text).has_value();
                    return read_or_refused(status && reception);
                });
            }},
        {"table_answers",
            [](const QString &path) {
                const QString text = QString::fromLatin1(file_bytes(path));
                timed([&]() -> QString {
                    int read = 0;
                    // Each parser gets the text under its own prefix only, so the count runs from
                    // 0 to 3.
                    read += scanner::tables::parse_qsl_answer(QStringLiteral("QSL,") + text)
                                .has_value();
                    read += scanner::tables::parse_glf_answer(QStringLiteral("GLF,") + text)
                                .has_value();
                    read += scanner::tables::parse_dbc_answer(QStringLiteral("DBC,") + text)
                                .has_value();
                    return QStringLiteral("answers read %1").arg(read);
                });
            }},
        {"settings_answers",
            [](const QString &path) {
                // The file as an answer to each settings record in turn.
                const QString text = QString::fromLatin1(file_bytes(path));
                scanner::config::ConfigValues values;
                scanner::config::add_config_controls(values);
                timed([&]() -> QString {
                    // All records are applied to the same values, so each one meets what the
                    // earlier ones left there. Records without an apply function are passed over.
                    for (const scanner::config::SettingsRecord &record :
                        scanner::config::settings_records())
                        if (record.apply)
                            record.apply(
                                values, record.first_row, record.name + QLatin1Char(',') + text);
                    // This is the size of the whole table, with the passed-over records included,
                    // and not a count of answers accepted.
                    return QStringLiteral("records %1")
                        .arg(scanner::config::settings_records().size());
                });
            }},
        {"scope_csc",
            [](const QString &path) {
                // The stream in reads of 4 kB, as a tick takes it from the port.
                const QByteArray bytes = file_bytes(path);
                scanner::scope::SweepModel model;
                // The model gets its sweep plan before any bytes arrive, outside the timed part.
                // The step text goes to both the plan and the model, so change the two together.
                model.reset(scanner::scope::plan_sweep(1440000, 1480000, QStringLiteral("12.50")),
                    QStringLiteral("12.50"));
                // A fixed date and time, so that repeated runs over one file give the model the
                // same input.
                const scanner::scope::ScopeClock clock {
                    12, 3, QStringLiteral("05-12-2026"), QStringLiteral("12:00:00")};
                timed([&]() -> QString {
                    // The last read may be short, since mid stops at the end of the array: 10000
                    // bytes go in as 4096, 4096 and 1808.
                    for (qsizetype at = 0; at < bytes.size(); at += 4096)
                        model.receive(bytes.mid(at, 4096), clock);
                    return QStringLiteral("hits %1").arg(model.total_hits);
                });
            }},
        {"serial_link",
            [](const QString &path) {
                // The stream in reads of 4 kB, cut into lines as an exchange takes them.
                const QByteArray bytes = file_bytes(path);
                timed([&]() -> QString {
                    scanner::LineBuffer lines;
                    int count = 0;
                    for (qsizetype at = 0; at < bytes.size(); at += 4096) {
                        // Unlike mid, sliced must stay within the bytes, hence the min: at 8192 of
                        // 10000 it asks for 1808. The view copies nothing and relies on bytes
                        // outliving the loop.
                        lines.add(QByteArrayView(bytes).sliced(
                            at, std::min<qsizetype>(4096, bytes.size() - at)));
                        // The lines that are ready are taken out before the next read is added, so
                        // the buffer does not pile up the whole stream.
                        while (lines.next_line())
                            ++count;
                    }
                    return QStringLiteral("lines %1").arg(count);
                });
            }},
        {"history_log",
            [](const QString &path) {
                core::TextGrid rows(501, 13);
                timed([&]() -> QString {
                    // The limit is 16 << 20, or 16777216 bytes (16 MiB).
                    const core::TextFileRead read = core::read_text_file(path, 16 << 20);
                    // The bytes are parsed whatever the status of the read; the status only picks
                    // the word printed.
                    scanner::vc::read_history_bytes(read.bytes, rows);
                    return read_or_refused(read.status == core::TextFileRead::Ok);
                });
            }},
        {"cell_rules",
            [](const QString &path) {
                // The typed text committed into each ruled column in turn.
                const QString typed = clipboard_text(path);
                model::Workspace ws;
                QElapsedTimer timer;
                timer.start();
                // One timer covers all eight titles, so the printed time is their sum, with the
                // making of the small grids included.
                for (const char *title : {"Frequency", "Alpha Tag", "Talkgroup", "P25NAC", "LCN",
                         "NumberTag", "ColorCode", "Mode"}) {
                    // A new grid for each title, just large enough for a title row and the one
                    // cell at 1,1, so no text from the previous column is left in it.
                    core::TextGrid grid(2, 2);
                    grid.set_title(1, QLatin1String(title));
                    grid.select(1, 1, 1, 1);
                    // Each commit gets its own copy, so whatever it does to the value cannot reach
                    // the next column.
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
    // This has to come first: some entries read their counts through quiet, and the clipboard
    // needs a running application object.
    quiet = &fuzz::setup();
    // The iterators come from separate calls but may be compared, because readers() returns the
    // same map each time. Exactly two arguments are needed after the program name.
    const auto reader = argc == 3 ? readers().find(argv[1]) : readers().end();
    // A wrong number of arguments and an unknown name both end up here, with the usage line and
    // exit code 2.
    if (reader == readers().end()) {
        std::fprintf(stderr, "usage: %s READER FILE; readers:", argv[0]);
        for (const auto &entry : readers())
            std::fprintf(stderr, " %s", entry.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The path is decoded with the system's local encoding, as command-line arguments are. The
    // exit code is 0 even if the reader refuses the file, so a script must look at the printed
    // line.
    reader->second(QString::fromLocal8Bit(argv[2]));
    return 0;
}
