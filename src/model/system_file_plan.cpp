// The plan of a system file. The lines are checked and turned into the nodes they give before
// anything reaches the data tree: the system and trunk records first, then sites, band plans and
// groups in file order, then each group's channel and talkgroup records by row.
#include "model/system_file_plan.h"

#include "core/fields.h"
#include "core/latin1.h"
#include "core/model_constants.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "model/system_file_lines.h"
#include "model/workspace.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace model {

namespace {

using namespace file_lines;

// The system type code a system line names: each type text found anywhere in the line behind
// "SIN," overrides the ones before it. Code 8 is looked for by its short form "DMR", which also
// finds the long one.
int type_code_of_line(QStringView line, int code)
{
    const QStringList &texts = system_type_texts();
    const int dmr = system_type_code(QStringLiteral("DMR"));
    for (int i = 0; i < int(texts.size()); ++i) {
        const QString type = i == dmr ? QStringLiteral("DMR") : texts.at(i);
        if (line.contains(QString(QLatin1String("SIN,") + type)))
            code = i;
    }
    return code;
}

// The system record of a system line as the system keeps it, which a save writes as it stands
// and the next read reads the same: its fields held to their rules, then brought to the current
// form, so that no character taken out leaves an old form behind for that read to change, and
// held once more, since the current name of the old DMR type is longer than a name.
QString kept_system_record(const QString &key, QString record, ChangedTexts &changed)
{
    fit_record_fields(key, record, changed);
    record = upgrade_system_line(record);
    fit_record_fields(key, record, changed);
    return record;
}

// The name of the system record of a file without one: "New System: " and its base name,
// without commas, as much of it as a name holds.
QString default_system_name(const QString &path)
{
    QString name = QFileInfo(path).completeBaseName();
    name.replace(QLatin1Char(','), QLatin1Char(';'));
    return name_text(QStringLiteral("New System: ") + name);
}

// The key of a numbered child, as make_key builds it: the parent's key behind the child's
// prefix, then the number in `width` digits (a channel or talkgroup row in four, a site
// frequency in three).
QString child_key(QLatin1String prefix, const QString &parent, int number, int width)
{
    QString key(prefix.size() + parent.size() - 3 + 1 + width, Qt::Uninitialized);
    QChar *out = key.data();
    for (char c : prefix)
        *out++ = QLatin1Char(c);
    const QStringView tail = QStringView(parent).mid(3);
    std::copy(tail.begin(), tail.end(), out);
    out += tail.size();
    *out++ = QLatin1Char('-');
    for (QChar *digit = out + width - 1; digit >= out; --digit, number /= 10)
        *digit = QLatin1Char(char('0' + number % 10));
    return key;
}

// Turns the rows of a channel or talkgroup line into the record the group's grid would give:
// each column of the per-group grid takes the exchange column of its title.
class RowReader
{
public:
    RowReader(QLatin1String tag, QLatin1String key_prefix, const std::vector<SaveColumn> &table,
        int exchange_cols)
        : tag_(tag)
        , key_prefix_(key_prefix)
        , table_(table)
        , exchange_cols_(exchange_cols)
    { }

    // The field of a line that each column of the grid takes (0 for none: the exchange column of
    // its title behind the row number, when it has one), found once per title row.
    void use_grid(const core::TextGrid &grid)
    {
        const auto same_titles = [&] {
            if (titles_.size() != grid.cols())
                return false;
            for (int c = 0; c < grid.cols(); ++c) {
                const QString &title = grid.text(0, c);
                // The layouts are copies of one another: their titles share their text.
                if (title.constData() != titles_.at(c).constData() && title != titles_.at(c))
                    return false;
            }
            return true;
        };
        if (!columns_.empty() && same_titles())
            return;
        titles_ = grid.row_texts(0);
        columns_.assign(size_t(std::max(grid.cols(), 1)), 0);
        for (const auto &[col, record_col] : exchange_column_pairs(grid, table_)) {
            // An exchange column past the exchange grid's holds nothing.
            if (record_col >= 1 && record_col < exchange_cols_)
                columns_[size_t(col)] = record_col + 1;
        }
        last_field_ = *std::max_element(columns_.begin(), columns_.end());
        first_rule_ = column_rule(grid.cols() > 1 ? grid.text(0, 1) : QString());
    }

    QLatin1String key_prefix() const { return key_prefix_; }

    // What the line's first cell (its frequency or talkgroup) gives: no record when it is empty,
    // nor when its rule keeps nothing of it (it holds only characters no field holds), since a
    // record without it would be no row once saved.
    enum class FirstCell { Empty, Unkept, Kept };
    FirstCell first_cell(const Fields &fields) const
    {
        const QStringView first = columns_.size() >= 2 ? cell(fields, columns_[1]) : QStringView();
        if (first.isEmpty())
            return FirstCell::Empty;
        if (keeps(first_rule_, first) || !kept_text(first_rule_, first.toString()).isEmpty())
            return FirstCell::Kept;
        return FirstCell::Unkept;
    }

    // The record of the line (a null text when its first cell is empty) into `record`. False when
    // the values did not fill exactly the room counted for them: the line is not taken then, and
    // nothing is written past that room.
    bool record(const Fields &fields, int row, QString &record) const
    {
        record = QString();
        if (columns_.size() < 2 || cell(fields, columns_[1]).isEmpty())
            return true;
        // The size first, then the characters: one allocation for the record.
        int digits = 1;
        for (int n = row; n >= 10; n /= 10)
            ++digits;
        qsizetype size = tag_.size() + 1 + digits + qsizetype(columns_.size()) - 1;
        // A line that holds every field the columns take, as a whole line does, is read
        // without a look at its length for each.
        const bool whole = fields.size() > last_field_;
        const auto value = [&](int field) {
            return whole ? (field == 0 ? QStringView() : inner(fields[field]))
                         : cell(fields, field);
        };
        for (size_t c = 1; c < columns_.size(); ++c)
            size += value(columns_[c]).size();
        QString line(size, Qt::Uninitialized);
        QChar *out = line.data();
        for (char c : tag_)
            *out++ = QLatin1Char(c);
        *out++ = QLatin1Char(':');
        out += digits;
        for (int n = row, i = 1; i <= digits; n /= 10, ++i)
            *(out - i) = QLatin1Char(char('0' + n % 10));
        // A ";" in the file is the comma of the cell, and a record keeps it as ";". The line
        // holds no line end: the reader took every carriage return out before.
        const QChar *const end = line.constData() + size;
        for (size_t c = 1; c < columns_.size(); ++c) {
            const QStringView text = value(columns_[c]);
            if (end - out < 1 + text.size())
                return false;
            *out++ = QLatin1Char(',');
            out = copy_short(text.data(), text.size(), out);
        }
        if (out != end)
            return false;
        record = std::move(line);
        return true;
    }

private:
    // The line was checked: every value stands in its double quotes.
    static QStringView inner(QStringView quoted) { return quoted.sliced(1, quoted.size() - 2); }

    QStringView cell(const Fields &fields, int field) const
    {
        if (field == 0 || field >= fields.size())
            return {};
        return inner(fields[field]);
    }

    QLatin1String tag_;
    QLatin1String key_prefix_;
    const std::vector<SaveColumn> &table_;
    int exchange_cols_;
    QStringList titles_;
    std::vector<int> columns_; // the field of each column of the grid
    int last_field_ = 0; // the last of them
    FieldRule first_rule_; // of the first column
};

// Reads every line into the plan, or stops at the first line that makes the file unusable: a
// channel or talkgroup line that is not whole or carries no whole row number (one outside
// 1..9999 only skips its line), more sites or site frequencies than their keys hold. A last line
// without a line end is read like any other; only when it is not whole was the file cut short.
class Planner
{
public:
    Planner(const RecordGrids &grids, int system, const core::ModelConstants &constants,
        PlanWork work = PlanWork::Nodes)
        : work_(work)
        , grids_(grids)
        , constants_(constants)
        , system_(system)
        , channel_table_(channel_save_columns())
        , talkgroup_table_(talkgroup_save_columns())
        , channels_(
              QLatin1String("FRQ"), QLatin1String("FRQ"), channel_table_, grids.opengrid.cols())
        , talkgroups_(
              QLatin1String("TID"), QLatin1String("TID"), talkgroup_table_, grids.topengrid.cols())
    { }

    Plan read(QByteArrayView bytes, const QString &path);

private:
    bool read_line(QStringView line, Tag tag, bool last_and_open);
    void add_group(QStringView line, Tag tag);
    bool read_row(QStringView line, Tag tag, bool last_and_open);
    void add_rows();
    void note_repeated_line(int group, const PlannedRow &line);
    int add_node(int parent, QString key, QString text)
    {
        plan_.nodes.push_back({parent, std::move(key), std::move(text)});
        return int(plan_.nodes.size()) - 1;
    }
    void fail(const QString &reason) { plan_.problem = Problem {line_number_, reason}; }

    const PlanWork work_;
    const RecordGrids &grids_;
    const core::ModelConstants &constants_;
    int system_;
    const QString system_key_ = system_key(system_);
    const QString band_plan_ = default_band_plan_line();
    const std::vector<SaveColumn> channel_table_;
    const std::vector<SaveColumn> talkgroup_table_;
    RowReader channels_;
    RowReader talkgroups_;
    Plan plan_;
    Fields fields_;
    int line_number_ = 1;
    int sites_ = 0;
    int frequencies_ = 0;
    int site_node_ = -1;
    int band_plan_node_ = -1;
    bool groups_full_ = false;
    int group_limit_ = std::max(constants_.group_count, 0);
};

// A line ends at a line feed, a carriage return before it is no part of it, and the empty text
// behind a final line feed is no line. Each line is made text on its own, into one buffer: the
// file is not widened whole only to be read through once.
Plan Planner::read(QByteArrayView bytes, const QString &path)
{
    if (bytes.isEmpty()) {
        plan_.problem = Problem {0, QStringLiteral("is empty")};
        return std::move(plan_);
    }
    if (work_ == PlanWork::Nodes) {
        plan_.nodes.reserve(size_t(bytes.size() / 64) + 16);
        plan_.rows.reserve(size_t(bytes.size() / 64) + 16);
    }
    bool any_tag = false;
    bool kept_return = false;
    QString line_text;
    for (qsizetype start = 0; start < bytes.size(); ++line_number_) {
        const LineEnd line_end = find_line_end(bytes.data(), start, bytes.size());
        const bool last_and_open = line_end.at == bytes.size();
        const qsizetype end = line_end.at;
        qsizetype length = end - start;
        if (length > 0 && bytes[end - 1] == '\r')
            --length;
        // One before the line's end is no part of it.
        const bool carriage_return =
            line_end.first_return >= 0 && line_end.first_return < start + length;
        // Widened into the buffer it already has.
        line_text = QLatin1String(bytes.data() + start, length);
        start = end + 1;
        // A carriage return inside a line stays in its record, whose field rules then take it
        // out and name it (a record never holds a line end, nor takes one to the scanner); one
        // that breaks a section's tag is dropped, so the line is read.
        Tag tag = tag_of(line_text);
        if (carriage_return && (tag == Tag::Other || tag == Tag::Empty)) {
            const qsizetype comma = line_text.indexOf(QLatin1Char(','));
            const qsizetype tag_end = comma < 0 ? line_text.size() : comma;
            line_text.replace(0, tag_end, line_text.left(tag_end).remove(QLatin1Char('\r')));
            tag = tag_of(line_text);
        }
        kept_return = kept_return || (carriage_return && line_text.contains(QLatin1Char('\r')));
        const QStringView line = line_text;
        any_tag = any_tag || (tag != Tag::Other && tag != Tag::Empty);
        // The free first line is no section, whatever it holds.
        if (line_number_ == 1 && tag == Tag::Other)
            continue;
        // A line that fails is a known one, so the file is a system file.
        if (!read_line(line, tag, last_and_open))
            return std::move(plan_);
    }
    if (!any_tag) {
        plan_.problem = Problem {0,
            QStringLiteral("is not a ") + constants_.product_name + QStringLiteral(" system file")};
        return std::move(plan_);
    }
    plan_.printable_only = !kept_return && printable_bytes(bytes);
    if (!plan_.system_read) {
        plan_.system = QStringLiteral("SIN,Conventional,") + default_system_name(path)
            + QStringLiteral(",.,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400");
        plan_.type_code = 0;
        if (!plan_.trunk)
            plan_.trunk = QStringLiteral("Trunk") + QString::number(system_);
        // No quick-group node takes them.
        plan_.passed_over += plan_.quick_group_lines;
        plan_.quick_group.reset();
    }
    add_rows();
    return std::move(plan_);
}

bool Planner::read_line(QStringView line, Tag tag, bool last_and_open)
{
    switch (tag) {
    case Tag::Other:
        ++plan_.passed_over;
        break;
    case Tag::SysData: {
        // A system line with nothing behind its tag holds no record either: the file reads as one
        // without a system line, a new system named after it, as it would once saved.
        QStringView typed = line;
        if (!plan_.system_read) {
            if (QString system = behind_tag(line, tag); !system.isEmpty()) {
                const QString type = core::field_of(system, 1);
                plan_.system = kept_system_record(system_key_, system, plan_.fitted);
                // A system of none of the types cannot be told what its rows are, nor shown:
                // the file is refused whole and stays as it is.
                if (system_type_code(core::field_of(plan_.system, 1)) < 0) {
                    const QString types = system_type_texts().join(QStringLiteral(", "));
                    fail(type.isEmpty()
                            ? QStringLiteral("the system line names no system type (a system "
                                             "takes one of %1)")
                                  .arg(types)
                            : QStringLiteral("the system type %1 is none of the types a system "
                                             "takes (%2)")
                                  .arg(quoted_text(type), types));
                    return false;
                }
                plan_.system_read = true;
                // The type the system keeps, which the save writes.
                typed = plan_.system;
            }
        }
        if (const int code = type_code_of_line(typed, -1); code >= 0)
            plan_.type_code = code;
        break;
    }
    case Tag::TrnData:
        // A trunk line with nothing behind its tag holds no record: the writer would leave it
        // out, so it is read as if it were not there.
        if (!plan_.trunk) {
            QString trunk = behind_tag(line, tag);
            if (!trunk.isEmpty())
                plan_.trunk = std::move(trunk);
        }
        break;
    case Tag::QglData:
        ++plan_.quick_group_lines;
        plan_.quick_group = QStringLiteral("QGL,type,") + core::field_of(line.toString(), 3);
        break;
    case Tag::SiteData:
        if (++sites_ > 999) {
            fail(QStringLiteral("the file holds more than 999 sites"));
            return false;
        }
        frequencies_ = 0;
        site_node_ = add_node(
            -1, child_key(QLatin1String("SIT"), system_key_, sites_, 3), behind_tag(line, tag));
        band_plan_node_ =
            add_node(-1, child_key(QLatin1String("MCP"), system_key_, sites_, 3), band_plan_);
        break;
    case Tag::PlanData:
        // A plan line with nothing behind its tag holds no plan: the site keeps the usual one,
        // as it would once saved (an empty plan is not written).
        if (sites_ == 0)
            ++plan_.passed_over;
        else if (QString plan = behind_tag(line, tag); !plan.isEmpty())
            plan_.nodes[size_t(band_plan_node_)].text = std::move(plan);
        break;
    case Tag::SiteTfq:
        if (sites_ == 0) {
            ++plan_.passed_over;
            break;
        }
        if (++frequencies_ > 999) {
            fail(QStringLiteral("a site holds more than 999 frequencies"));
            return false;
        }
        add_node(site_node_,
            child_key(QLatin1String("TFQ"), plan_.nodes[size_t(site_node_)].key, frequencies_, 3),
            behind_tag(line, tag));
        break;
    case Tag::CBank:
    case Tag::TBank:
        if (int(plan_.groups.size()) < group_limit_ && !groups_full_)
            add_group(line, tag);
        else {
            groups_full_ = true;
            ++plan_.skipped_banks;
        }
        break;
    case Tag::CChan:
    case Tag::TChan:
        return read_row(line, tag, last_and_open);
    default:
        break;
    }
    return true;
}

void Planner::add_group(QStringView line, Tag tag)
{
    PlannedGroup group;
    const int g = int(plan_.groups.size());
    group.node = add_node(-1, child_key(QLatin1String("GRP"), system_key_, g, 2),
        QStringLiteral("GIN,") + behind_tag(line, tag));
    plan_.nodes.back().group = true;
    bool ok = false;
    const QString text = line.toString();
    const int bank = core::field_of(text, 1).toInt(&ok);
    if (ok && bank >= 0 && bank <= 100) {
        group.bank = bank;
        group.bank_name = unquoted(core::field_of(text, 2)).toString();
    }
    group.first_row = plan_.rows.size();
    plan_.groups.push_back(std::move(group));
    // Both kinds are gathered; only the rows of the system's own kind are added (add_rows).
    if (g < RecordGrids::group_grid_count) {
        channels_.use_grid(grids_.channel_layout_grids[size_t(g)]);
        talkgroups_.use_grid(grids_.talkgroup_layout_grids[size_t(g)]);
    }
}

bool Planner::read_row(QStringView line, Tag tag, bool last_and_open)
{
    fields_.split(line);
    if (const auto problem = channel_line_problem(fields_, tag == Tag::CChan)) {
        fail(last_and_open ? QStringLiteral("the file ends inside this line, so it was cut short")
                           : *problem);
        return false;
    }
    const int row = row_number(fields_[1]);
    if (groups_full_)
        return true;
    if (row == 0) {
        ++plan_.skipped_rows;
        return true;
    }
    if (plan_.groups.empty() || int(plan_.groups.size()) > RecordGrids::group_grid_count) {
        ++plan_.passed_over;
        return true;
    }
    const bool channel = tag == Tag::CChan;
    PlannedGroup &group = plan_.groups.back();
    const RowReader &reader = channel ? channels_ : talkgroups_;
    const RowReader::FirstCell first = reader.first_cell(fields_);
    if (work_ == PlanWork::CountOnly) {
        std::vector<bool> &records = channel ? group.channel_records : group.talkgroup_records;
        if (records.empty())
            records.resize(size_t(last_record_row) + 1, false);
        records[size_t(row)] = first == RowReader::FirstCell::Kept;
        return true;
    }
    QString record;
    if (first == RowReader::FirstCell::Kept && !reader.record(fields_, row, record)) {
        fail(QStringLiteral("the values of this line could not be read in one piece"));
        return false;
    }
    plan_.rows.push_back({line_number_, qint16(row), channel, first == RowReader::FirstCell::Unkept,
        first == RowReader::FirstCell::Empty && holds_values(fields_, 2),
        holds_values(fields_, 2 + (channel ? channel_record_cols : talkgroup_record_cols)),
        std::move(record)});
    return true;
}

// Each group's records in row order, the last line of a row standing for it; rows whose first
// cell is empty give none.
void Planner::add_rows()
{
    // A save writes the rows of the system's own kind only (channels of a conventional system,
    // talkgroups of a trunked one), so rows of the other kind are passed over here and told,
    // never kept to be lost in silence at the next save.
    const bool conventional = is_conventional_type(core::field_of(plan_.system, 1));
    if (work_ == PlanWork::CountOnly) {
        for (const PlannedGroup &group : plan_.groups) {
            const std::vector<bool> &kept =
                conventional ? group.channel_records : group.talkgroup_records;
            plan_.counted_rows += int(std::count(kept.begin(), kept.end(), true));
        }
        return;
    }
    const QLatin1String prefix = conventional ? channels_.key_prefix() : talkgroups_.key_prefix();
    std::vector<PlannedRow *> kept;
    const auto by_row = [](const PlannedRow *a, const PlannedRow *b) { return a->row < b->row; };
    for (size_t g = 0; g < plan_.groups.size(); ++g) {
        const PlannedGroup &group = plan_.groups[g];
        const size_t end =
            g + 1 < plan_.groups.size() ? plan_.groups[g + 1].first_row : plan_.rows.size();
        kept.clear();
        for (size_t i = group.first_row; i < end; ++i) {
            if (plan_.rows[i].channel == conventional)
                kept.push_back(&plan_.rows[i]);
            else
                ++plan_.passed_over;
        }
        // A file the program wrote lists the rows in order already.
        if (!std::is_sorted(kept.begin(), kept.end(), by_row))
            std::stable_sort(kept.begin(), kept.end(), by_row);
        // A copy: adding nodes moves the plan's texts.
        const QString key_of_group = plan_.nodes[size_t(group.node)].key;
        for (size_t i = 0; i < kept.size(); ++i) {
            // The lines of a row stand together, in file order: the last gives its record, and a
            // row listed more than once is named with its lines.
            const bool listed_again = i + 1 < kept.size() && kept[i + 1]->row == kept[i]->row;
            if (listed_again || (i > 0 && kept[i - 1]->row == kept[i]->row))
                note_repeated_line(int(g), *kept[i]);
            if (listed_again)
                continue;
            if (kept[i]->values_past_line)
                ++plan_.rows_past_line;
            if (!kept[i]->text.isNull())
                add_node(group.node, child_key(prefix, key_of_group, kept[i]->row, 4),
                    std::move(kept[i]->text));
            else if (kept[i]->unkept_first_cell)
                ++plan_.unkept_rows;
            else if (kept[i]->values_without_first_cell)
                ++plan_.rows_without_first_cell;
        }
    }
    plan_.rows.clear();
}

// A line of a row that the group's lines list more than once.
void Planner::note_repeated_line(int group, const PlannedRow &line)
{
    std::vector<RepeatedRow> &repeated = plan_.repeated_rows;
    if (repeated.empty() || repeated.back().group != group || repeated.back().row != line.row) {
        const PlannedNode &node = plan_.nodes[size_t(plan_.groups[size_t(group)].node)];
        repeated.push_back({group, core::field_of(node.text, 2), line.row, {}});
    }
    repeated.back().lines.push_back(line.line);
    repeated.back().last_line_empty = line.text.isNull();
}

} // namespace

Plan plan_system_file(QByteArrayView bytes, const QString &path, const RecordGrids &grids,
    int system, const core::ModelConstants &constants, PlanWork work)
{
    return Planner(grids, system, constants, work).read(bytes, path);
}

// Adds the planned nodes to the data tree (which has room for them) and sets what the file
// names beside them: the type code and the bank names.
void add_plan(Workspace &ws, Plan &plan, int system, FileHost &host)
{
    DataTree &tree = ws.tv_data;
    tree.reserve(tree.count() + plan.node_count());
    // Each node's children are counted ahead, so that no list of children regrows as they come.
    std::vector<int> children(plan.nodes.size(), 0);
    int root_children = 2;
    for (const PlannedNode &node : plan.nodes)
        ++(node.parent < 0 ? root_children : children[size_t(node.parent)]);
    DataNode *root = tree.add_child(nullptr, system_key(system), plan.system);
    if (root)
        tree.reserve_children(root, root_children);
    if (plan.system_read)
        tree.add_child(root, make_key(KeyKind::QuickGroup, system),
            plan.quick_group.value_or(default_quick_group_line()));
    if (plan.trunk)
        tree.add_child(root, make_key(KeyKind::Trunk, system), *plan.trunk);
    if (plan.type_code)
        ws.system_table.set(system, SystemTable::type_col, QString::number(*plan.type_code));

    std::vector<DataNode *> added(plan.nodes.size(), nullptr);
    size_t group = 0;
    // Each key is hashed some nodes ahead, its place in the index fetched while the nodes before
    // it are added: a ring of the keys on their way.
    constexpr size_t ahead = 8;
    std::array<DataTree::PreparedKey, ahead> coming;
    const size_t count = plan.nodes.size();
    for (size_t i = 0; i < std::min(ahead, count); ++i)
        coming[i] = tree.prepare_key(std::move(plan.nodes[i].key));
    for (size_t i = 0; i < count; ++i) {
        DataTree::PreparedKey key = std::move(coming[i % ahead]);
        if (i + ahead < count)
            coming[i % ahead] = tree.prepare_key(std::move(plan.nodes[i + ahead].key));
        PlannedNode &node = plan.nodes[i];
        if (node.group) {
            host.show_status_bar(QStringLiteral("Open bank: ") + QString::number(int(group) - 1));
            const PlannedGroup &bank = plan.groups[group++];
            if (bank.bank >= 0 && bank.bank < ws.bank_names.size())
                ws.bank_names[bank.bank] = bank.bank_name;
        }
        DataNode *parent = node.parent < 0 ? root : added[size_t(node.parent)];
        added[i] = tree.add_child(parent, std::move(key), std::move(node.text));
        if (added[i] && children[i] > 0)
            tree.reserve_children(added[i], children[i]);
    }
}

} // namespace model
