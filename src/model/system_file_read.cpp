// Reading a system file. The lines are checked as a whole before anything reaches the data tree,
// then read in two passes: the system and trunk records first, then sites, band plans, quick keys
// and the groups with their rows.
#include "model/system_file.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/latin1.h"
#include "core/model_constants.h"
#include "core/text_files.h"
#include "model/node_keys.h"
#include "model/records.h"

#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace model {

namespace {

enum class Tag {
    Other,
    Empty,
    Mdl,
    Zor,
    NumBanks,
    NumChan,
    NumOffs,
    NumBankOffs,
    HasFlags,
    SysData,
    TrnData,
    QglData,
    SiteData,
    SiteTfq,
    PlanData,
    CBank,
    TBank,
    CChan,
    TChan,
};

struct TagName
{
    Tag tag;
    QLatin1String text;
};

const TagName tag_names[] = {
    {Tag::Mdl, QLatin1String("[MDL]")},
    {Tag::Zor, QLatin1String("[ZOR]")},
    {Tag::NumBanks, QLatin1String("[NUMBANKS]")},
    {Tag::NumChan, QLatin1String("[NUMCHAN]")},
    {Tag::NumOffs, QLatin1String("[NUMOFFS]")},
    {Tag::NumBankOffs, QLatin1String("[NUM_BANK_OFFS]")},
    {Tag::HasFlags, QLatin1String("[HASFLAGS]")},
    {Tag::SysData, QLatin1String("[SYSDATA]")},
    {Tag::TrnData, QLatin1String("[TRNDATA]")},
    {Tag::QglData, QLatin1String("[QGLDATA]")},
    {Tag::SiteData, QLatin1String("[SITEDATA]")},
    {Tag::SiteTfq, QLatin1String("[SITETFQ]")},
    {Tag::PlanData, QLatin1String("[PLANDATA]")},
    {Tag::CBank, QLatin1String("[C-BANK]")},
    {Tag::TBank, QLatin1String("[T-BANK]")},
    {Tag::CChan, QLatin1String("[C-CHAN]")},
    {Tag::TChan, QLatin1String("[T-CHAN]")},
};

Tag tag_of(const QString &line)
{
    if (line.isEmpty())
        return Tag::Empty;
    if (!line.startsWith(QLatin1Char('[')))
        return Tag::Other;
    for (const TagName &name : tag_names) {
        if (line.startsWith(name.text))
            return name.tag;
    }
    return Tag::Other;
}

// The text behind the tag and its comma.
QString behind_tag(const QString &line, Tag tag)
{
    for (const TagName &name : tag_names) {
        if (name.tag == tag)
            return line.mid(name.text.size() + 1);
    }
    return QString();
}

QStringView unquoted(QStringView cell)
{
    if (cell.startsWith(QLatin1Char('"')))
        cell = cell.mid(1);
    if (cell.endsWith(QLatin1Char('"')))
        cell.chop(1);
    return cell;
}

// The comma-separated fields of a line, as views into it.
using Fields = QVarLengthArray<QStringView, 40>;
void split_fields(QStringView line, Fields &fields)
{
    fields.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char(',')) {
            fields.append(line.mid(start, i - start));
            start = i + 1;
        }
    }
    fields.append(line.mid(start));
}

// The row a channel or talkgroup line names: 1..9999; 0 for a whole number outside them, whose
// line is skipped (it fits no four-digit key); -1 when the field is no whole number.
int row_number(QStringView field)
{
    const bool negative = field.startsWith(QLatin1Char('-'));
    if (negative)
        field = field.mid(1);
    if (field.isEmpty())
        return -1;
    int row = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // Past the last row the value no longer matters, only that it is out of range.
        if (row <= last_record_row)
            row = row * 10 + (c.unicode() - '0');
    }
    return !negative && row >= first_record_row && row <= last_record_row ? row : 0;
}

// Rows the exchange grids need for one group: one beyond the highest row of its lines.
struct GroupRows
{
    int channel_rows = 1;
    int talkgroup_rows = 1;
};

struct Problem
{
    int line = 0; // 1.., 0 for the file as a whole
    QString reason;
};

struct Checked
{
    std::optional<Problem> problem;
    // One entry per bank line that makes a group.
    std::vector<GroupRows> groups;
    // Lines left out: channel and talkgroup lines whose row fits no key, and banks (with their
    // lines) beyond the last group.
    int skipped_rows = 0;
    int skipped_banks = 0;
};

std::optional<QString> channel_line_problem(const Fields &fields, bool channel)
{
    if (fields.size() < 2 || row_number(fields[1]) < 0)
        return QStringLiteral("its row number is not a whole number");
    const int expected = channel ? channel_record_cols : talkgroup_record_cols;
    if (fields.size() - 2 < expected)
        return QStringLiteral("it holds %1 values where %2 are expected")
            .arg(fields.size() - 2)
            .arg(expected);
    for (qsizetype j = 2; j < fields.size(); ++j) {
        const QStringView cell = fields[j];
        if (cell.size() < 2 || !cell.startsWith(QLatin1Char('"'))
            || !cell.endsWith(QLatin1Char('"')))
            return QStringLiteral("value %1 is not in double quotes").arg(j - 1);
    }
    return std::nullopt;
}

// Checks every line before anything is read: each line (but the free first one) carries a tag
// of the file, channel and talkgroup lines are whole and carry a whole row number (one outside
// 1..9999 only skips its line), the numbers of sites and site frequencies fit their keys, and the
// file does not end inside a line.
Checked check_lines(const QStringList &lines, const std::vector<Tag> &tags, bool ends_with_line_end,
    const core::ModelConstants &constants)
{
    Checked result;
    if (lines.isEmpty()) {
        result.problem = Problem {0, QStringLiteral("is empty")};
        return result;
    }
    const bool any_tag = std::any_of(
        tags.begin(), tags.end(), [](Tag tag) { return tag != Tag::Other && tag != Tag::Empty; });
    if (!any_tag) {
        result.problem = Problem {0,
            QStringLiteral("is not a ") + constants.product_name + QStringLiteral(" system file")};
        return result;
    }
    const int group_limit = std::max(constants.group_count, 0);
    bool groups_full = false;
    int sites = 0;
    int frequencies = 0;
    Fields fields;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const auto fail = [&](const QString &reason) { result.problem = Problem {i + 1, reason}; };
        if (i == lines.size() - 1 && !ends_with_line_end) {
            fail(QStringLiteral("the file ends inside this line, so it was cut short"));
            return result;
        }
        const Tag tag = tags[size_t(i)];
        switch (tag) {
        case Tag::Other:
            if (i > 0) {
                fail(QStringLiteral("this is not a line of a system file"));
                return result;
            }
            break;
        case Tag::SiteData:
            frequencies = 0;
            if (++sites > 999) {
                fail(QStringLiteral("the file holds more than 999 sites"));
                return result;
            }
            break;
        case Tag::SiteTfq:
            if (sites > 0 && ++frequencies > 999) {
                fail(QStringLiteral("a site holds more than 999 frequencies"));
                return result;
            }
            break;
        case Tag::CBank:
        case Tag::TBank:
            if (int(result.groups.size()) < group_limit && !groups_full)
                result.groups.emplace_back();
            else {
                groups_full = true;
                ++result.skipped_banks;
            }
            break;
        case Tag::CChan:
        case Tag::TChan: {
            split_fields(line, fields);
            if (const auto problem = channel_line_problem(fields, tag == Tag::CChan)) {
                fail(*problem);
                return result;
            }
            const int row = row_number(fields[1]);
            if (row == 0 && !groups_full)
                ++result.skipped_rows;
            if (result.groups.empty() || groups_full || row == 0)
                break;
            const int rows = row + 1;
            int &needed = tag == Tag::CChan ? result.groups.back().channel_rows
                                            : result.groups.back().talkgroup_rows;
            needed = std::max(needed, rows);
            break;
        }
        default:
            break;
        }
    }
    return result;
}

// The system type code a system line names: each type text found anywhere in the line behind
// "SIN," overrides the ones before it. Code 8 is looked for by its short form "DMR", which also
// finds the long one.
int type_code_of_line(const QString &line, int code)
{
    const QStringList &texts = system_type_texts();
    for (int i = 0; i < int(texts.size()); ++i) {
        const QString type =
            i == system_type_code(QStringLiteral("DMR")) ? QStringLiteral("DMR") : texts.at(i);
        if (line.contains(QLatin1String("SIN,") + type))
            code = i;
    }
    return code;
}

// The name part of the system record of a file without one: its base name, without commas.
QString default_name_part(const QString &path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char(','), QLatin1Char(';'));
    return core::strip_line_ends(name);
}

class Reader
{
public:
    Reader(Workspace &ws, RecordGrids &grids, FileHost &host, int system)
        : ws_(ws)
        , tree_(ws.tv_data)
        , grids_(grids)
        , host_(host)
        , system_(system)
        , system_key_(system_key(system))
    { }

    void first_pass(const QStringList &lines, const std::vector<Tag> &tags, const QString &path);
    void second_pass(const QStringList &lines, const std::vector<Tag> &tags,
        const std::vector<GroupRows> &groups);
    void add_rows_to_tree();

private:
    void add(const QString &parent, const QString &key, const QString &text)
    {
        if (parent.isEmpty())
            tree_.add_top(key, text);
        else
            tree_.add_child(parent, key, text);
    }
    void set_type_code(int code)
    {
        ws_.system_table.set(system_, SystemTable::type_col, QString::number(code));
    }
    void flush_group(int g);
    // Column pairs are looked up once for each title row the per-group grids carry.
    struct CachedPairs
    {
        QStringList titles;
        ColumnPairs pairs;
    };
    void load_group_grid(core::TextGrid &grid, const core::TextGrid &exchange,
        const std::vector<SaveColumn> &table, CachedPairs &cache);
    void read_bank_line(const QString &line, Tag tag, int g);
    void read_row(const QString &line, core::TextGrid &exchange);
    QString row_key(const char *prefix, const QString &group, int row) const;

    Workspace &ws_;
    DataTree &tree_;
    RecordGrids &grids_;
    FileHost &host_;
    int system_;
    QString system_key_;
    Fields fields_;
    const std::vector<SaveColumn> channel_table_ = channel_save_columns();
    const std::vector<SaveColumn> talkgroup_table_ = talkgroup_save_columns();
    CachedPairs channel_pairs_;
    CachedPairs talkgroup_pairs_;
};

void Reader::first_pass(const QStringList &lines, const std::vector<Tag> &tags, const QString &path)
{
    bool system_read = false;
    // The trunk record goes under the system once the system is there, wherever its line stands.
    std::optional<QString> trunk;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const Tag tag = tags[size_t(i)];
        if (tag == Tag::SysData) {
            const int code = type_code_of_line(line, -1);
            add(QString(), system_key_, upgrade_system_line(behind_tag(line, tag)));
            add(system_key_, make_key(KeyKind::QuickGroup, system_), default_quick_group_line());
            if (code >= 0)
                set_type_code(code);
            system_read = true;
        } else if (tag == Tag::TrnData && !trunk) {
            trunk = behind_tag(line, tag);
        }
    }
    if (!system_read) {
        add(QString(), system_key_,
            QStringLiteral("SIN,Conventional,New System: ") + default_name_part(path)
                + QStringLiteral(",.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400"));
        set_type_code(0);
        if (!trunk)
            trunk = QStringLiteral("Trunk") + QString::number(system_);
    }
    if (trunk)
        add(system_key_, make_key(KeyKind::Trunk, system_), *trunk);
}

void Reader::load_group_grid(core::TextGrid &grid, const core::TextGrid &exchange,
    const std::vector<SaveColumn> &table, CachedPairs &cache)
{
    grid.set_rows(exchange.rows());
    const QStringList titles = grid.row_texts(0);
    if (titles != cache.titles || cache.titles.isEmpty()) {
        cache.titles = titles;
        cache.pairs = exchange_column_pairs(grid, table);
    }
    load_exchange_rows(grid, exchange, cache.pairs);
}

void Reader::flush_group(int g)
{
    // Both kinds go to the group, so rows of a bank of the other kind are kept as well.
    load_group_grid(grids_.tempgridc[g], grids_.opengrid, channel_table_, channel_pairs_);
    load_group_grid(grids_.tempgridt[g], grids_.topengrid, talkgroup_table_, talkgroup_pairs_);
    // Back to the title row: every data cell goes with the rows.
    grids_.opengrid.set_rows(1);
    grids_.topengrid.set_rows(1);
}

void Reader::read_bank_line(const QString &line, Tag tag, int g)
{
    host_.show_status_bar(QStringLiteral("Open bank: ") + QString::number(g));
    bool ok = false;
    const int bank = core::field_of(line, 1).toInt(&ok);
    if (ok && bank >= 0 && bank <= 100 && bank < ws_.bank_names.size())
        ws_.bank_names[bank] = unquoted(core::field_of(line, 2)).toString();
    add(system_key_, group_key(system_, g + 1), QStringLiteral("GIN,") + behind_tag(line, tag));
}

void Reader::read_row(const QString &line, core::TextGrid &exchange)
{
    split_fields(line, fields_);
    const int r = row_number(fields_[1]);
    if (r < first_record_row)
        return;
    for (int j = 1; j <= fields_.size() - 2 && j < exchange.cols(); ++j) {
        const QStringView cell = unquoted(fields_[j + 1]);
        if (cell.isEmpty()) {
            exchange.set_text(r, j, QString());
            continue;
        }
        QString text = cell.toString();
        text.replace(QLatin1Char(';'), QLatin1Char(','));
        exchange.set_text(r, j, text);
    }
}

void Reader::second_pass(
    const QStringList &lines, const std::vector<Tag> &tags, const std::vector<GroupRows> &groups)
{
    int s = 0;
    int f = 0;
    int g = -1;
    bool groups_full = false;
    QString site;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const Tag tag = tags[size_t(i)];
        switch (tag) {
        case Tag::SiteData:
            ++s;
            f = 0;
            site = make_key(KeyKind::Site, system_, s);
            add(system_key_, site, behind_tag(line, tag));
            add(system_key_, make_key(KeyKind::BandPlan, system_, s), default_band_plan_line());
            break;
        case Tag::PlanData:
            if (s > 0) {
                if (DataNode *plan = tree_.node(make_key(KeyKind::BandPlan, system_, s)))
                    tree_.set_text(plan, behind_tag(line, tag));
            }
            break;
        case Tag::SiteTfq:
            ++f;
            if (s > 0)
                add(site, make_key(KeyKind::SiteFrequency, system_, s, f), behind_tag(line, tag));
            break;
        case Tag::QglData:
            if (DataNode *quick = tree_.node(make_key(KeyKind::QuickGroup, system_)))
                tree_.set_text(quick, QStringLiteral("QGL,type,") + core::field_of(line, 3));
            break;
        case Tag::CBank:
        case Tag::TBank:
            if (groups_full || g + 1 >= int(groups.size())) {
                groups_full = true;
                break;
            }
            if (g >= 0)
                flush_group(g);
            read_bank_line(line, tag, g);
            ++g;
            grids_.opengrid.set_rows(groups[size_t(g)].channel_rows);
            grids_.topengrid.set_rows(groups[size_t(g)].talkgroup_rows);
            break;
        case Tag::CChan:
        case Tag::TChan:
            if (g >= 0 && !groups_full)
                read_row(line, tag == Tag::CChan ? grids_.opengrid : grids_.topengrid);
            break;
        default:
            break;
        }
    }
    if (g >= 0)
        flush_group(g);
}

// The key of a channel or talkgroup row, as make_key builds it: the group key behind the kind's
// prefix, then the row in four digits.
QString Reader::row_key(const char *prefix, const QString &group, int row) const
{
    QString key = QLatin1String(prefix) + QStringView(group).mid(3) + QStringLiteral("-0000");
    for (qsizetype at = key.size() - 1; row > 0; --at, row /= 10)
        key[at] = QLatin1Char(char('0' + row % 10));
    return key;
}

void Reader::add_rows_to_tree()
{
    for (int g = 0; g < RecordGrids::group_grid_count; ++g) {
        const QString group = group_key(system_, g);
        if (!tree_.contains(group))
            continue;
        const auto add_grid = [&](const core::TextGrid &grid, const char *prefix,
                                  const QString &tag) {
            for (int r = 1; r < grid.rows(); ++r) {
                if (!grid.text(r, 1).isEmpty())
                    add(group, row_key(prefix, group, r), grid_row_record(grid, r, tag));
            }
        };
        add_grid(grids_.tempgridc[g], "FRQ", QStringLiteral("FRQ"));
        add_grid(grids_.tempgridt[g], "TID", QStringLiteral("TID"));
    }
}

void report_read_failure(const QString &path, const QString &text)
{
    core::dialogs().message(QStringLiteral("File error: ") + core::shown_path(path)
            + QLatin1Char(' ') + text + QStringLiteral("\nNothing was loaded."),
        core::Buttons::Ok, core::Icon::Critical);
}

// A file that loaded without some of its lines says which, so nothing is dropped unnoticed.
void report_skipped_lines(const QString &path, const Checked &checked, int group_count)
{
    QStringList parts;
    if (checked.skipped_rows > 0)
        parts << QStringLiteral("%1 channel or talkgroup line(s) whose row number lies outside 1 "
                                "to 9999")
                     .arg(checked.skipped_rows);
    if (checked.skipped_banks > 0)
        parts << QStringLiteral("%1 group(s) beyond group %2, with their lines")
                     .arg(checked.skipped_banks)
                     .arg(group_count - 1);
    if (parts.isEmpty())
        return;
    core::dialogs().message(core::shown_path(path) + QStringLiteral(" was loaded without ")
            + parts.join(QStringLiteral(" and ")) + QLatin1Char('.'),
        core::Buttons::Ok, core::Icon::Warning);
}

// The exchange grids hold nothing; the per-group grids of groups the file does not give hold one
// row (the others are sized when their group is read).
void reset_grids(RecordGrids &grids, int groups)
{
    grids.opengrid.clear();
    grids.opengrid.set_rows(1);
    grids.topengrid.clear();
    grids.topengrid.set_rows(1);
    for (int g = std::max(groups, 0); g < RecordGrids::group_grid_count; ++g) {
        grids.tempgridc[g].set_rows(1);
        grids.tempgridt[g].set_rows(1);
    }
}

} // namespace

FileResult open_file(
    Workspace &ws, RecordGrids &grids, const QString &file_path, int system_number, FileHost &host)
{
    if (system_number < 1 || system_number > 999
        || ws.tv_data.contains(system_key(system_number))) {
        report_read_failure(file_path,
            QStringLiteral("could not be opened as system %1: that number is in use.")
                .arg(system_number));
        return FileResult::Failed;
    }
    host.set_busy(true);
    const core::TextFileRead read = core::read_text_file(file_path);
    if (read.status == core::TextFileRead::NotFound) {
        host.set_busy(false);
        core::dialogs().message(
            QStringLiteral("File error: check if file exists:    ") + file_path);
        return FileResult::NotFound;
    }
    if (read.status == core::TextFileRead::Unreadable) {
        host.set_busy(false);
        report_read_failure(file_path, QStringLiteral("could not be read: ") + read.error + '.');
        return FileResult::Failed;
    }
    const QStringList lines = core::split_lines(core::from_latin1(read.bytes));
    std::vector<Tag> tags;
    tags.reserve(size_t(lines.size()));
    for (const QString &line : lines)
        tags.push_back(tag_of(line));
    const Checked checked = check_lines(lines, tags, read.bytes.endsWith('\n'), ws.constants());
    if (checked.problem) {
        host.set_busy(false);
        const Problem &problem = *checked.problem;
        report_read_failure(file_path,
            problem.line == 0 ? problem.reason + QLatin1Char('.')
                              : QStringLiteral("is damaged at line %1: %2.")
                                    .arg(problem.line)
                                    .arg(problem.reason));
        return FileResult::Failed;
    }

    reset_grids(grids, int(checked.groups.size()));
    Reader reader(ws, grids, host, system_number);
    reader.first_pass(lines, tags, file_path);
    reader.second_pass(lines, tags, checked.groups);
    reader.add_rows_to_tree();
    ws.clear_changed(system_number);
    host.set_busy(false);
    report_skipped_lines(file_path, checked, ws.constants().group_count);
    host.show_status_bar(QStringLiteral("Load Ok."));
    return FileResult::Done;
}

} // namespace model
