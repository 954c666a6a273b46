#include "tools/find_tree.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/node_keys.h"

#include <QSet>
#include <algorithm>
#include <bit>

namespace tools {

namespace {

QString system_name(const RecordNames &names, int system)
{
    return system < 0 ? QString() : names.systems.at(system, model::SystemTable::name_col);
}

QString group_name(const RecordNames &names, int system, int group)
{
    return group < 0 ? QString() : names.groups.at(system, group, model::GroupNameTable::name_col);
}

// A number read from the key's characters from `from` (1-based) up to the next "-".
int key_number(const QString &key, int from)
{
    const QStringView rest = QStringView(key).mid(from - 1);
    const qsizetype dash = rest.indexOf(QLatin1Char('-'));
    bool ok = false;
    const int n = (dash < 0 ? rest : rest.left(dash)).toInt(&ok);
    return ok ? n : -1;
}

// Field 1 of a record without the blanks at both ends, as a view into the line. A field that
// holds a line end is read as core::field_of reads it (the line ends left out), into `spare`.
QStringView first_field(const QString &line, QString &spare)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    const qsizetype end = line.indexOf(QLatin1Char(','), comma + 1);
    QStringView field =
        QStringView(line).sliced(comma + 1, (end < 0 ? line.size() : end) - comma - 1);
    if (field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'))) {
        spare = core::field_of(line, 1);
        field = spare;
    }
    while (!field.isEmpty() && field.front() == QLatin1Char(' '))
        field = field.sliced(1);
    while (!field.isEmpty() && field.back() == QLatin1Char(' '))
        field.chop(1);
    return field;
}

void prefetch(const void *address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

} // namespace

// Read in the one pass that finds the field when it is plain digits with at most one point and at
// most 15 digits, as frequencies are stored: the digits as a whole number over a power of ten, the
// same double core::leading_number gives. Anything else (a blank, a sign, an exponent, a line end,
// no digit) takes the full reading.
double record_number(const QString &line)
{
    static constexpr double powers_of_ten[] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char16_t *at = reinterpret_cast<const char16_t *>(line.constData());
    const char16_t *const end = at + line.size();
    while (at != end && *at != u',')
        ++at;
    qint64 digits_value = 0;
    int digits = 0;
    int fraction_digits = -1; // -1 before the point
    bool plain = at != end;
    for (++at; plain && at < end && *at != u','; ++at) {
        if (*at >= u'0' && *at <= u'9') {
            digits_value = digits_value * 10 + (*at - u'0');
            ++digits;
            fraction_digits += fraction_digits >= 0 ? 1 : 0;
        } else {
            plain = *at == u'.' && fraction_digits < 0;
            fraction_digits = 0;
        }
    }
    if (plain && digits > 0 && digits <= 15)
        return double(digits_value) / powers_of_ten[std::max(fraction_digits, 0)];
    QString spare;
    return core::leading_number(first_field(line, spare)) + 0.0; // no -0
}

TreeDuplicateSearch::TreeDuplicateSearch(
    const model::DataTree &tree, RecordNames names, int system, bool frequencies)
    : tree_(tree)
    , names_(names)
    , frequencies_(frequencies)
{
    prefix_ = QLatin1String(frequencies ? "FRQ-" : "TID-");
    if (system >= 1)
        prefix_ += QStringLiteral("%1").arg(system, 3, 10, QLatin1Char('0'));
    const size_t most = tree.nodes().size();
    records_.reserve(most);
    sets_.reserve(most);
    if (frequencies) {
        int bits = 4;
        while ((size_t(1) << bits) < 2 * most)
            ++bits;
        number_slots_.assign(size_t(1) << bits, 0);
        slot_shift_ = 64 - bits;
    }
}

size_t TreeDuplicateSearch::slot_of(double number) const
{
    // The top bits of a multiplicative hash depend on every bit of the number.
    quint64 bits = std::bit_cast<quint64>(number);
    bits ^= bits >> 29;
    const size_t slot = size_t((bits * 0x9E3779B97F4A7C15ULL) >> slot_shift_);
    prefetch(&number_slots_[slot]);
    return slot;
}

int TreeDuplicateSearch::set_of_number(double number, size_t slot)
{
    const size_t mask = number_slots_.size() - 1;
    while (const int taken = number_slots_[slot]) {
        if (sets_[size_t(taken - 1)].number == number)
            return taken - 1;
        slot = (slot + 1) & mask;
    }
    number_slots_[slot] = int(sets_.size()) + 1;
    sets_.push_back({number, -1, -1});
    return int(sets_.size()) - 1;
}

int TreeDuplicateSearch::set_of_text(const QString &text)
{
    const auto found = set_of_text_.constFind(text);
    if (found != set_of_text_.constEnd())
        return *found;
    set_of_text_.insert(text, int(sets_.size()));
    sets_.push_back({0, -1, -1});
    set_texts_.push_back(text);
    return int(sets_.size()) - 1;
}

void TreeDuplicateSearch::add_record(int node, int set_index)
{
    // The record joins the end of its value's list.
    ValueSet &set = sets_[size_t(set_index)];
    const int record = int(records_.size());
    records_.push_back({node, -1});
    if (set.first < 0) {
        set.first = record;
    } else {
        records_[size_t(set.last)].next = record;
        to_list_ += set.first == set.last ? 2 : 1;
    }
    set.last = record;
}

bool TreeDuplicateSearch::advance(Cursor &cursor) const
{
    if (cursor.record >= 0) {
        cursor.record = records_[size_t(cursor.record)].next;
        if (cursor.record >= 0)
            return true;
        ++cursor.set;
    }
    while (cursor.set < sets_.size() && sets_[cursor.set].first == sets_[cursor.set].last)
        ++cursor.set;
    if (cursor.set >= sets_.size())
        return false;
    cursor.record = sets_[cursor.set].first;
    return true;
}

bool TreeDuplicateSearch::step(int budget)
{
    const auto &nodes = tree_.nodes();
    // A frequency record joins its set while the next record is read, so that the wait for its
    // place in the table overlaps that reading.
    struct Waiting
    {
        int at = -1;
        double number = 0;
        size_t slot = 0;
    } waiting;
    const auto place_waiting = [&] {
        if (waiting.at >= 0)
            add_record(waiting.at, set_of_number(waiting.number, waiting.slot));
        waiting.at = -1;
    };
    while (budget > 0 && phase_ == Phase::Grouping) {
        --budget;
        if (scanned_ >= int(nodes.size())) {
            place_waiting();
            phase_ = Phase::Listing;
            for (int i = 0; i < 8; ++i) {
                if (i < 4)
                    advance(ahead_near_);
                advance(ahead_far_);
            }
            number_slots_ = {};
            set_of_text_.clear();
            break;
        }
        const int at = scanned_++;
        const model::DataNode *node = nodes[size_t(at)];
        // The prefix compared in place: a call per record costs more than the few characters.
        const QString &key = node->key();
        if (key.size() < prefix_.size()
            || !std::equal(prefix_.cbegin(), prefix_.cend(), key.cbegin()))
            continue;
        // Field 1 is read in place: most records are read only to find their value's set.
        if (frequencies_) {
            const double number = record_number(node->text());
            const size_t slot = slot_of(number);
            place_waiting();
            waiting = {at, number, slot};
        } else {
            QString spare;
            const QStringView field = first_field(node->text(), spare);
            if (!field.isEmpty())
                add_record(at, set_of_text(field.toString()));
        }
    }
    place_waiting();
    if (phase_ == Phase::Listing && budget > 0)
        pending_.reserve(pending_.size() + size_t(std::min(budget, to_list_ - listed_members_)));
    // Listing: one record per unit of work. The records a few rows ahead are fetched meanwhile:
    // they lie anywhere in memory, and waiting for each in turn would cost more than the rows.
    while (budget-- > 0 && phase_ == Phase::Listing) {
        if (!advance(listing_)) {
            phase_ = Phase::Done;
            break;
        }
        if (advance(ahead_far_))
            prefetch(nodes[size_t(records_[size_t(ahead_far_.record)].node)]);
        if (advance(ahead_near_)) {
            const model::DataNode *node = nodes[size_t(records_[size_t(ahead_near_.record)].node)];
            prefetch(node->text().constData());
            prefetch(node->key().constData());
        }
        const ValueSet &set = sets_[listing_.set];
        const bool original = listing_.record == set.first;
        if (original)
            listing_text_ =
                frequencies_ ? core::shortest_number_text(set.number) : set_texts_[listing_.set];
        const Record &record = records_[size_t(listing_.record)];
        fill_row(pending_.emplace_back(), *nodes[size_t(record.node)], listing_text_, original);
        ++listed_members_;
    }
    return phase_ != Phase::Done;
}

int TreeDuplicateSearch::progress() const
{
    // Each record is read once and listed at most once.
    const int total = 2 * tree_.count();
    if (phase_ == Phase::Done || total == 0)
        return 100;
    return int(100LL * (scanned_ + listed_members_) / total);
}

FindRows TreeDuplicateSearch::take_rows()
{
    FindRows rows;
    rows.swap(pending_);
    return rows;
}

void TreeDuplicateSearch::fill_row(
    FindRow &row, const model::DataNode &node, const QString &value, bool original)
{
    const QString &line = node.text();
    const QString n = QString::number(listed_members_); // the rows listed before this one
    if (original)
        row.key = QStringLiteral("A*") + n;
    row.cells[ColNumber] = n;
    row.cells[ColData] = QLatin1String(original ? "ORG:" : "DUP:") + value;
    // Fields 2 and 4 as core::field_of reads them; a line without line ends in one pass.
    std::array<qsizetype, 6> bounds {-1}; // the commas before and after fields 0..4
    size_t commas = 1;
    bool line_end = false;
    const char16_t *text = reinterpret_cast<const char16_t *>(line.constData());
    for (qsizetype i = 0; i < line.size() && !line_end; ++i) {
        if (text[i] == u',' && commas < bounds.size())
            bounds[commas++] = i;
        line_end = text[i] == u'\r' || text[i] == u'\n';
    }
    if (!line_end) {
        const auto field = [&](size_t i) {
            if (i >= commas)
                return QStringView();
            const qsizetype start = bounds[i] + 1;
            return QStringView(line).sliced(
                start, (i + 1 < commas ? bounds[i + 1] : line.size()) - start);
        };
        if (frequencies_) {
            // Most rows show one of a few subtones: those share one text.
            const QStringView subtone = field(4);
            if (subtone.isEmpty() || subtone != last_subtone_)
                last_subtone_ = subtone.toString();
            row.cells[ColSubtone] = last_subtone_;
        }
        row.cells[ColAlphaTag] = field(2).toString();
    } else {
        if (frequencies_)
            row.cells[ColSubtone] = core::field_of(line, 4);
        row.cells[ColAlphaTag] = core::field_of(line, 2);
    }
    const int system = model::key_system(node.key());
    row.cells[ColSystem] = system_name(names_, system);
    row.cells[ColGroup] = group_name(names_, system, key_number(node.key(), 9));
    row.cells[ColKey] = node.key();
    row.record = line;
}

FindRows find_tree_duplicates(
    const model::DataTree &tree, RecordNames names, int system, bool frequencies)
{
    TreeDuplicateSearch search(tree, names, system, frequencies);
    while (search.step(1 << 20)) { }
    return search.take_rows();
}

FindRows find_department_duplicates(
    const model::DataTree &tree, RecordNames names, bool frequencies)
{
    const QString prefix = QLatin1String(frequencies ? "FRQ-" : "TID-");
    struct Entry
    {
        QString value;
        const model::DataNode *node;
    };
    std::vector<Entry> entries;
    for (const model::DataNode *node : tree.nodes()) {
        if (!node->key().startsWith(prefix))
            continue;
        QString value = core::trim_blanks(core::field_of(node->text(), 1));
        if (frequencies)
            value = core::zero_pad_number(value, 8, 5);
        entries.push_back({value, node});
    }
    // A list kept in text order: equal values stand together, in the order they were added.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        const int folded = a.value.compare(b.value, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.value < b.value;
    });
    FindRows rows;
    QSet<QString> listed;
    const auto add = [&](const Entry &entry, bool duplicate) {
        const QString &key = entry.node->key();
        if (listed.contains(key))
            return;
        listed.insert(key);
        FindRow row;
        const QString &line = entry.node->text();
        row.key = key;
        row.cells[ColData] =
            (duplicate ? QStringLiteral("DUP: ") : QString()) + entry.value.left(9);
        if (frequencies)
            row.cells[ColSubtone] = core::field_of(line, 6);
        row.cells[ColAlphaTag] = core::field_of(line, 2);
        const int system = model::key_system(key);
        row.cells[ColSystem] = system_name(names, system);
        row.cells[ColGroup] = group_name(names, system, key_number(key, 9));
        row.cells[ColKey] = key;
        row.record = line;
        rows.push_back(std::move(row));
    };
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].value != entries[i + 1].value)
            continue;
        add(entries[i], false);
        add(entries[i + 1], true);
    }
    return rows;
}

} // namespace tools
