// Writing a system file.
#include "model/system_file.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/latin1.h"
#include "core/model_constants.h"
#include "core/text_files.h"
#include "model/node_keys.h"
#include "model/record_grids.h"
#include "model/records.h"

#include <algorithm>
#include <charconv>

namespace model {

QString system_file_notice(const core::ModelConstants &constants)
{
    return QStringLiteral("Korvo ") + constants.product_name + QStringLiteral(" system file");
}

namespace {

// The bytes of a file as it is built: each line in Latin-1 ("?" for a character past 255), ended
// by CR LF, as core::LineWriter gives them; the many row lines are written straight in.
class FileBytes
{
public:
    void add(const QString &line)
    {
        bytes_ += core::to_latin1(line);
        bytes_ += "\r\n";
    }
    // Room for at most `size` more bytes; end_line(end) keeps those up to `end` and ends the line.
    char *room(qsizetype size)
    {
        const qsizetype used = bytes_.size();
        bytes_.resize(used + size);
        return bytes_.data() + used;
    }
    void end_line(char *end)
    {
        *end++ = '\r';
        *end++ = '\n';
        bytes_.truncate(end - bytes_.constData());
    }
    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Writes a value as a line of the file stores it (see write_stored_value), in Latin-1.
char *write_stored_bytes(char *at, const QString &value)
{
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        // A comma and both line ends lie below every character a value mostly holds.
        if (c <= u',') {
            if (c == u',') {
                *at++ = ';';
                continue;
            }
            if (c == u'\r' || c == u'\n')
                continue;
        }
        *at++ = c > 255 ? '?' : char(c);
    }
    return at;
}

QString flag_text(bool flag)
{
    return flag ? QStringLiteral("True") : QStringLiteral("False");
}

QString has_flags_line(const core::ModelConstants &m)
{
    // The sixth flag told that the page captions were being set, which they never are while a
    // file is written.
    const bool flags[] = {m.trunking_available, m.p25_available, m.trunking_available,
        m.ltr_available, m.subtone_available(), false, m.xt_tree_built, m.extra_bank,
        m.ctcss_available, m.dcs_available, m.unused_file_flag, m.edit_picture_shown,
        m.xt_format_flag};
    QString line = QStringLiteral("[HASFLAGS]");
    for (bool flag : flags)
        line += QLatin1Char(',') + flag_text(flag);
    return line;
}

void add_header(FileBytes &out, const Workspace &ws)
{
    const core::ModelConstants &m = ws.constants();
    out.add(system_file_notice(m));
    out.add(QStringLiteral("[MDL],x2a"));
    out.add(QStringLiteral("[ZOR],") + m.product_name);
    out.add(QStringLiteral("[NUMBANKS],") + QString::number(m.group_count));
    out.add(QStringLiteral("[NUMCHAN],") + QString::number(m.channels_per_group));
    if (ws.first_channel_number == 1)
        out.add(QStringLiteral("[NUMOFFS],") + QString::number(ws.first_channel_number));
    if (m.bank_number_offset == 1)
        out.add(QStringLiteral("[NUM_BANK_OFFS],") + QString::number(m.bank_number_offset));
    out.add(has_flags_line(m));
}

// A record behind its section tag; a line break inside the record would split the line.
void add_record(FileBytes &out, const char *tag, const QString &record)
{
    out.add(QLatin1String(tag) + QLatin1Char(',') + core::strip_line_ends(record));
}

void add_sites(FileBytes &out, const DataTree &tree, int system)
{
    const DataNode *system_node = tree.node(system_key(system));
    if (!system_node)
        return;
    const QString plan_prefix = QStringLiteral("MCP-") + system_key(system).mid(4);
    for (const DataNode *site : system_node->children()) {
        if (!site->key().startsWith(QLatin1String("SIT-")))
            continue;
        add_record(out, "[SITEDATA]", site->text());
        for (const DataNode *frequency : site->children())
            add_record(out, "[SITETFQ]", frequency->text());
        const DataNode *plan = tree.node(plan_prefix + site->key().right(4));
        if (plan && !plan->text().isEmpty())
            add_record(out, "[PLANDATA]", plan->text());
    }
}

QString bank_line(bool conventional, int group, const QString &group_record)
{
    QString line = conventional ? QStringLiteral("[C-BANK],") : QStringLiteral("[T-BANK],");
    line += QString::number(group);
    for (int field = group_field::name; field <= group_field::gps_enable; ++field)
        line += QLatin1Char(',') + core::field_of(group_record, field);
    return line;
}

// The lines of the exchange grid's rows that have a key. False when a row cannot be numbered.
bool add_rows(FileBytes &out, const core::TextGrid &exchange, bool conventional)
{
    const QLatin1String tag(conventional ? "[C-CHAN]," : "[T-CHAN],");
    const int last_col = conventional ? channel_record_cols : talkgroup_record_cols;
    constexpr int number_room = 4; // rows are numbered up to 9999
    constexpr int line_end_room = 2;
    for (int r = 1; r < exchange.rows(); ++r) {
        if (exchange.text(r, 1).isEmpty())
            continue;
        if (r > last_record_row)
            return false;
        qsizetype size = tag.size() + number_room + line_end_room;
        for (int c = 1; c <= last_col; ++c)
            size += 3 + exchange.text(r, c).size();
        char *next = std::copy(tag.begin(), tag.end(), out.room(size));
        next = std::to_chars(next, next + number_room, r).ptr;
        for (int c = 1; c <= last_col; ++c) {
            *next++ = ',';
            *next++ = '"';
            next = write_stored_bytes(next, exchange.text(r, c));
            *next++ = '"';
        }
        out.end_line(next);
    }
    return true;
}

// The groups of the system past those a file keeps, named, with their entries; "" when none.
// Such a system is not saved: its groups would be lost without a word.
QString groups_past_file(const DataTree &tree, int system)
{
    const DataNode *system_node = tree.node(system_key(system));
    if (!system_node)
        return {};
    constexpr qsizetype names_shown = 10;
    QStringList names;
    int groups = 0;
    int entries = 0;
    for (const DataNode *group : system_node->children()) {
        if (key_kind(group->key()) != KeyKind::Group
            || key_group(group->key()) < RecordGrids::group_grid_count)
            continue;
        if (++groups <= names_shown)
            names << QLatin1Char('"') + core::field_of(group->text(), group_field::name)
                    + QLatin1Char('"');
        entries += int(group->children().size());
    }
    if (groups == 0)
        return {};
    if (groups > names_shown)
        names << QStringLiteral("...");
    return QStringLiteral("The system holds %1 group(s) past the %2 a system file keeps: %3, with "
                          "%4 channel(s) or talkgroup(s). Delete or move them, then save again.")
        .arg(groups)
        .arg(RecordGrids::group_grid_count)
        .arg(names.join(QStringLiteral(", ")))
        .arg(entries);
}

// The rows of a group's grid filled from a record without a frequency or talkgroup: no line of
// the file keeps them. "group 0 \"Name\": 3" ; "" when none.
QString rows_without_key(const core::TextGrid &grid, int group, const QString &group_record)
{
    int rows = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        if (grid.row_record(r) != 0 && grid.text(r, 1).isEmpty())
            ++rows;
    }
    if (rows == 0)
        return {};
    return QStringLiteral("group %1 \"%2\": %3")
        .arg(group)
        .arg(core::field_of(group_record, group_field::name))
        .arg(rows);
}

void report_write_failure(const QString &path, const QString &reason)
{
    core::dialogs().message(QStringLiteral("File error: could not save ") + core::shown_path(path)
            + QStringLiteral("\n") + reason
            + QStringLiteral("\nThe file on disk was left as it was."),
        core::Buttons::Ok, core::Icon::Critical);
}

} // namespace

SystemFileText system_file_text(
    int system, const SystemRecords &records, const Workspace &ws, RecordGrids &grids)
{
    const DataTree &tree = ws.tv_data;
    for (core::TextGrid &grid : grids.channel_layout_grids)
        remove_sort_column(grid);
    const bool conventional = is_conventional_type(core::field_of(records.system, 1));

    FileBytes out;
    add_header(out, ws);
    if (!records.system.isEmpty())
        add_record(out, "[SYSDATA]", records.system);
    if (!records.trunk.isEmpty())
        add_record(out, "[TRNDATA]", records.trunk);
    if (!records.quick_group.isEmpty())
        add_record(out, "[QGLDATA]", records.quick_group);
    add_sites(out, tree, system);

    SystemFileText text;
    text.failure = groups_past_file(tree, system);
    QStringList without_key;
    for (int g = 0; g < RecordGrids::group_grid_count && text.failure.isEmpty(); ++g) {
        // A group the system does not hold writes nothing: its rows are not copied either.
        const DataNode *group = tree.node(group_key(system, g));
        if (!group)
            continue;
        core::TextGrid &exchange = conventional ? grids.savegrid : grids.tsavegrid;
        const bool copied = conventional
            ? save_grid_to_savegrid(&grids.channel_layout_grids[g], grids.savegrid)
            : save_talkgroups_to_tsavegrid(&grids.talkgroup_layout_grids[g], grids.tsavegrid);
        if (!copied) {
            text.failure = QStringLiteral("The rows of group %1 could not be copied.").arg(g);
            break;
        }
        const QString left_out = rows_without_key(
            conventional ? grids.channel_layout_grids[g] : grids.talkgroup_layout_grids[g], g,
            group->text());
        if (!left_out.isEmpty())
            without_key << left_out;
        out.add(bank_line(conventional, g, group->text()));
        if (!add_rows(out, exchange, conventional))
            text.failure =
                QStringLiteral("Group %1 holds a row beyond %2.").arg(g).arg(last_record_row);
    }
    grids.savegrid.set_rows(1);
    grids.tsavegrid.set_rows(1);
    if (text.failure.isEmpty()) {
        text.bytes = out.bytes();
        text.rows_left_out = without_key.join(QStringLiteral("; "));
    }
    return text;
}

FileResult write_system_file(QString &path, int system, const SystemRecords &records,
    const Workspace &ws, RecordGrids &grids, FileHost &host)
{
    for (core::TextGrid &grid : grids.channel_layout_grids)
        remove_sort_column(grid);
    if (path.size() == 4 && path.startsWith(QLatin1Char('.')))
        path = default_system_file_base + path;
    if (path.isEmpty())
        return FileResult::Skipped;

    host.set_busy(true);
    const SystemFileText text = system_file_text(system, records, ws, grids);
    QString failure = text.failure;
    if (failure.isEmpty()) {
        const core::TextFileWrite written = core::write_text_file(path, text.bytes);
        if (!written.ok)
            failure = written.error;
    }
    host.set_busy(false);
    if (!failure.isEmpty()) {
        report_write_failure(path, failure);
        return FileResult::Failed;
    }
    if (!text.rows_left_out.isEmpty()) {
        const bool conventional = is_conventional_type(core::field_of(records.system, 1));
        core::dialogs().message(core::shown_path(path)
                + QStringLiteral(" was written without the %1 that hold no %2 (a protected "
                                 "system's, as the scanner answered them): a system file keeps no "
                                 "row without its %2. The system still holds them: %3.")
                      .arg(conventional ? QStringLiteral("channels") : QStringLiteral("talkgroups"),
                          conventional ? QStringLiteral("frequency") : QStringLiteral("ID"),
                          text.rows_left_out),
            core::Buttons::Ok, core::Icon::Warning);
    }
    host.show_status(QStringLiteral("Done"));
    return FileResult::Done;
}

} // namespace model
