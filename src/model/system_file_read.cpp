// Reading a system file: the file is read, planned (system_file_plan.h) and its room counted
// before anything reaches the data tree. A file that is damaged or would not fit the tree adds
// nothing.
#include "model/system_file.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/text_files.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "model/system_file_plan.h"
#include "model/workspace.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

namespace model {

namespace {

// A failure goes to the caller's text when it takes one, else into a message box.
void report_read_failure(const QString &path, const QString &text, QString *problem)
{
    if (problem) {
        *problem = text;
        return;
    }
    core::dialogs().message(QStringLiteral("File error: ") + core::shown_path(path)
            + QLatin1Char(' ') + text + QStringLiteral("\nNothing was loaded."),
        core::Buttons::Ok, core::Icon::Critical);
}

// The lines a file was read without, "" when none.
QString skipped_lines_text(const Plan &plan, int group_count)
{
    QStringList parts;
    if (plan.skipped_rows > 0)
        parts << QStringLiteral("%1 channel or talkgroup line(s) whose row number lies outside 1 "
                                "to 9999")
                     .arg(plan.skipped_rows);
    if (plan.unkept_rows > 0)
        parts << QStringLiteral("%1 channel or talkgroup line(s) whose frequency or talkgroup "
                                "holds nothing a record keeps (a text that is no frequency or "
                                "talkgroup, control characters, characters past ASCII)")
                     .arg(plan.unkept_rows);
    if (plan.rows_without_first_cell > 0)
        parts << QStringLiteral("%1 channel or talkgroup line(s) that hold values but no frequency "
                                "or talkgroup (a row without one is no row)")
                     .arg(plan.rows_without_first_cell);
    if (plan.rows_past_line > 0)
        parts << QStringLiteral("the values of %1 channel or talkgroup line(s) past the ones a "
                                "line holds (%2 for a channel, %3 for a talkgroup)")
                     .arg(plan.rows_past_line)
                     .arg(channel_record_cols)
                     .arg(talkgroup_record_cols);
    if (plan.skipped_banks > 0)
        parts << QStringLiteral("%1 group(s) beyond group %2, with their lines")
                     .arg(plan.skipped_banks)
                     .arg(group_count - 1);
    if (plan.passed_over > 0)
        parts << QStringLiteral("%1 line(s) passed over that have no place in a system file "
                                "(an unknown section, or a site's line before the first site, a "
                                "channel line before the first bank or of the other system kind)")
                     .arg(plan.passed_over);
    return parts.join(QStringLiteral(" and "));
}

// "lines 12 and 14", "lines 12, 14 and 16"; a row listed many times by its count, first and last.
QString repeated_lines_text(const std::vector<int> &lines)
{
    constexpr size_t listed = 4;
    if (lines.size() > listed)
        return QStringLiteral("%1 lines from line %2 to line %3")
            .arg(lines.size())
            .arg(lines.front())
            .arg(lines.back());
    QStringList numbers;
    for (const int line : lines)
        numbers << QString::number(line);
    const QString last = numbers.takeLast();
    return QStringLiteral("lines ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + last;
}

// The rows a file lists more than once, by group, with the line each keeps, at most 20 of them;
// "" when none.
QString repeated_rows_text(const std::vector<RepeatedRow> &repeated)
{
    if (repeated.empty())
        return {};
    constexpr size_t listed = 20;
    QString text = QStringLiteral("lists rows more than once, and each row keeps its last line:");
    int group = -1;
    for (size_t i = 0; i < repeated.size() && i < listed; ++i) {
        const RepeatedRow &row = repeated[i];
        if (row.group != group) {
            text += (group < 0 ? QStringLiteral(" group ") : QStringLiteral("; group "))
                + QString::number(row.group);
            if (!row.group_name.isEmpty())
                text += QStringLiteral(" \"") + row.group_name + QLatin1Char('"');
            text += QStringLiteral(": ");
            group = row.group;
        } else {
            text += QStringLiteral(", ");
        }
        text += QStringLiteral("row %1 on %2 (line %3 kept%4)")
                    .arg(row.row)
                    .arg(repeated_lines_text(row.lines))
                    .arg(row.lines.back())
                    .arg(row.last_line_empty ? QStringLiteral(", which leaves the row empty")
                                             : QString());
    }
    if (repeated.size() > listed)
        text += QStringLiteral("; and %1 more rows").arg(repeated.size() - listed);
    return text;
}

// The P25 band plans of the file's sites that the scanner would refuse, each site with every
// value and pair it refuses, in sentences; "" when the scanner takes them all. The file keeps
// them as they are; an upload keeps such a site back whole, as it says then too.
QString refused_p25_plans_text(const Plan &plan)
{
    QStringList sites;
    for (const PlannedNode &node : plan.nodes) {
        if (key_kind(node.key) != KeyKind::BandPlan)
            continue;
        const QStringList p25 = p25_band_plan(node.text);
        if (p25.isEmpty())
            continue;
        const P25PlanForm form = p25_plan_form(p25);
        if (form.refusals.isEmpty())
            continue;
        // The site stands beside its plan under the same number.
        QString site_key = node.key;
        site_key.replace(0, 3, QStringLiteral("SIT"));
        QString name;
        for (const PlannedNode &site : plan.nodes)
            if (site.key == site_key)
                name = core::field_of(site.text, site_field::name);
        sites << QStringLiteral("Site %1: %2")
                     .arg(quoted_text(name), form.refusals.join(QLatin1Char(' ')));
    }
    if (sites.isEmpty())
        return {};
    return QStringLiteral("holds P25 band plans the scanner refuses, and an upload sends none of "
                          "these sites nor anything under them until their plans are mended. ")
        + sites.join(QLatin1Char(' '));
}

// What a file that loaded was loaded without, the rows it listed more than once, the values it
// held that no record keeps and the P25 band plans the scanner refuses, in sentences that name it;
// "" when none.
QString open_note(const QString &path, const QString &skipped, const QString &repeated,
    const ChangedTexts &names, const QString &refused_plans)
{
    if (skipped.isEmpty() && repeated.isEmpty() && names.count == 0 && refused_plans.isEmpty())
        return {};
    QString note = core::shown_path(path);
    if (!skipped.isEmpty())
        note += QStringLiteral(" was loaded without ") + skipped + QLatin1Char('.');
    if (!repeated.isEmpty())
        note += (skipped.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" It ")) + repeated
            + QLatin1Char('.');
    if (names.count > 0) {
        note = skipped.isEmpty() && repeated.isEmpty()
            ? fitted_values_message(note, names)
            : note + QLatin1Char(' ') + fitted_values_message(QStringLiteral("It"), names);
    }
    if (!refused_plans.isEmpty()) {
        const bool first = skipped.isEmpty() && repeated.isEmpty() && names.count == 0;
        note += (first ? QStringLiteral(" ") : QStringLiteral(" It ")) + refused_plans;
    }
    return note;
}

// The fields of the plan's records held to their rules (fit_record_fields), before they reach the
// tree; `changed` takes what changed. The planner held the system record already.
void fit_plan_records(Plan &plan, int system, ChangedTexts &changed)
{
    // A file of printable ASCII only needs no look at each record's characters.
    const Characters characters = plan.printable_only ? Characters::Printable : Characters::Unknown;
    if (plan.trunk)
        fit_record_fields(make_key(KeyKind::Trunk, system), *plan.trunk, changed, characters);
    if (plan.quick_group)
        fit_record_fields(
            make_key(KeyKind::QuickGroup, system), *plan.quick_group, changed, characters);
    for (PlannedNode &node : plan.nodes)
        fit_record_fields(node.key, node.text, changed, characters);
}

// A file that loaded without some of its lines, or that listed a row twice, says so in one
// message, so nothing is dropped unnoticed; a run over many files takes the text instead.
void report_open_note(const QString &open_note, QString *note)
{
    if (open_note.isEmpty())
        return;
    if (note) {
        *note = open_note;
        return;
    }
    core::dialogs().message(open_note, core::Buttons::Ok, core::Icon::Warning);
}

// The most nodes a file of these bytes can give, beside the system's own three: a site line two
// (the site and its band plan), any other line at most one. A file of a few bytes a line is
// known to fit without a look at its lines: a line that gives a node holds its tag, of eight
// characters and more, and a site line ten.
qint64 node_bound(const QByteArray &bytes, qint64 room)
{
    const qint64 at_most = 3 + 2 * (qint64(bytes.size()) / 9 + 1);
    if (at_most <= room)
        return at_most;
    // A line at a time: a byte-wise count of a file of megabytes costs as much as a profile's
    // reading of it. A site line is told by its tag as the file spells it; one whose tag a
    // carriage return breaks (the reader drops it) counts one, and such a file, when it does not
    // fit, is read whole before it is refused.
    const QByteArrayView site_tag("[SITEDATA]");
    qint64 nodes = 3;
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    while (at < end) {
        const char *feed = static_cast<const char *>(std::memchr(at, '\n', size_t(end - at)));
        const char *line_end = feed ? feed : end;
        nodes += QByteArrayView(at, line_end).startsWith(site_tag) ? 2 : 1;
        at = line_end + 1;
    }
    return nodes;
}

// The exchange grids hold nothing and every per-group grid one row: the records go straight to
// the tree, and grids left large by an earlier use give their memory back.
void reset_grids(RecordGrids &grids)
{
    grids.opengrid.clear();
    grids.opengrid.set_rows(1);
    grids.topengrid.clear();
    grids.topengrid.set_rows(1);
    for (int g = 0; g < RecordGrids::group_grid_count; ++g) {
        grids.channel_layout_grids[g].set_rows(1);
        grids.talkgroup_layout_grids[g].set_rows(1);
    }
}

// False, with the failure reported, when the number cannot take a system from a file.
bool number_takes_file(
    const Workspace &ws, const QString &file_path, int system_number, QString *problem)
{
    if (system_number >= 1 && system_number <= 999
        && !ws.tv_data.contains(system_key(system_number)))
        return true;
    report_read_failure(file_path,
        QStringLiteral("could not be opened as system %1: that number is in use.")
            .arg(system_number),
        problem);
    return false;
}

// The reading of a system file's text; what goes wrong goes to the caller's texts when it gives
// them, else into message boxes.
FileResult read_system_text(Workspace &ws, RecordGrids &grids, const QByteArray &bytes,
    const QString &file_path, int system_number, FileHost &host, QString *problem, QString *note)
{
    host.set_busy(true);
    // A file that may not fit is counted first, without its records: one refused for room costs
    // no more than a reading of its lines.
    const qint64 tree_room = qint64(DataTree::node_limit) - qint64(ws.tv_data.count());
    const bool count_first = node_bound(bytes, tree_room) > tree_room;
    Plan plan = plan_system_file(bytes, file_path, grids, system_number, ws.constants(),
        count_first ? PlanWork::CountOnly : PlanWork::Nodes);
    if (plan.problem) {
        host.set_busy(false);
        const Problem &damage = *plan.problem;
        report_read_failure(file_path,
            damage.line == 0
                ? damage.reason + QLatin1Char('.')
                : QStringLiteral("is damaged at line %1: %2.").arg(damage.line).arg(damage.reason),
            problem);
        return FileResult::Failed;
    }
    const int nodes = plan.node_count();
    // The records the editors hold uncommitted take their room too.
    const int room = ws.record_room();
    if (nodes > room) {
        host.set_busy(false);
        const int free = std::max(room, 0);
        // A run over many files names the file beside the reason, in a list of its own.
        if (problem)
            *problem = QStringLiteral("no room in the data tree for its %1 records: %2 of %3 are "
                                      "free")
                           .arg(nodes)
                           .arg(free)
                           .arg(DataTree::node_limit);
        else
            report_read_failure(file_path,
                QStringLiteral("holds %1 records, more than the data tree has room for: %2 of its "
                               "%3 are free.")
                    .arg(nodes)
                    .arg(free)
                    .arg(DataTree::node_limit),
                problem);
        return FileResult::Failed;
    }
    if (count_first)
        plan = plan_system_file(bytes, file_path, grids, system_number, ws.constants());

    // A value no record keeps (a control character, a character past ASCII, a name longer than
    // the scanner shows, a number tag out of its range) is read as its field keeps it, and the
    // open names each one; the system then differs from its file, and a save writes it so.
    ChangedTexts names = std::move(plan.fitted);
    fit_plan_records(plan, system_number, names);
    // Told before the nodes move into the tree.
    const QString refused_plans = refused_p25_plans_text(plan);
    reset_grids(grids);
    add_plan(ws, plan, system_number, host);
    ws.clear_changed(system_number);
    if (names.count > 0)
        ws.mark_changed(system_number);
    ws.read_left_out.remove(system_number);
    host.set_busy(false);
    // A save over the file would drop what the system lacks of it: the save asks first.
    const QString skipped = skipped_lines_text(plan, ws.constants().group_count);
    if (skipped.isEmpty())
        ws.lines_left_out.remove(system_number);
    else
        ws.lines_left_out.insert(system_number, {file_path, skipped});
    report_open_note(
        open_note(file_path, skipped, repeated_rows_text(plan.repeated_rows), names, refused_plans),
        note);
    host.show_status_bar(QStringLiteral("Load Ok."));
    return FileResult::Done;
}

// The reading of a system file; what goes wrong goes to the caller's texts when it gives them,
// else into message boxes.
FileResult open_file_reporting(Workspace &ws, RecordGrids &grids, const QString &file_path,
    int system_number, FileHost &host, QString *problem, QString *note)
{
    if (!number_takes_file(ws, file_path, system_number, problem))
        return FileResult::Failed;
    host.set_busy(true);
    const core::TextFileRead read = core::read_text_file(file_path, system_file_size_limit);
    if (read.status == core::TextFileRead::NotFound) {
        host.set_busy(false);
        if (problem)
            *problem = QStringLiteral("missing");
        else
            core::dialogs().message(
                QStringLiteral("File error: check if file exists:    ") + file_path);
        return FileResult::NotFound;
    }
    if (read.status == core::TextFileRead::Unreadable) {
        host.set_busy(false);
        report_read_failure(
            file_path, QStringLiteral("could not be read: ") + read.error + '.', problem);
        return FileResult::Failed;
    }
    return read_system_text(ws, grids, read.bytes, file_path, system_number, host, problem, note);
}

} // namespace

FileResult open_file(
    Workspace &ws, RecordGrids &grids, const QString &file_path, int system_number, FileHost &host)
{
    return open_file_reporting(ws, grids, file_path, system_number, host, nullptr, nullptr);
}

FileResult open_file_text(Workspace &ws, RecordGrids &grids, const QByteArray &bytes,
    const QString &file_path, int system_number, FileHost &host)
{
    if (!number_takes_file(ws, file_path, system_number, nullptr))
        return FileResult::Failed;
    return read_system_text(ws, grids, bytes, file_path, system_number, host, nullptr, nullptr);
}

FileOpen open_file_quietly(
    Workspace &ws, RecordGrids &grids, const QString &file_path, int system_number, FileHost &host)
{
    FileOpen opened;
    opened.result = open_file_reporting(
        ws, grids, file_path, system_number, host, &opened.problem, &opened.note);
    return opened;
}

} // namespace model
