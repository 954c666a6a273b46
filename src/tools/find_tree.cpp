#include "tools/find_tree.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/node_keys.h"

#include <QSet>
#include <algorithm>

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
    const QString part = key.mid(from - 1).section(QLatin1Char('-'), 0, 0);
    bool ok = false;
    const int n = part.toInt(&ok);
    return ok ? n : -1;
}

} // namespace

TreeDuplicateSearch::TreeDuplicateSearch(
    const model::DataTree &tree, RecordNames names, int system, bool frequencies)
    : tree_(tree)
    , names_(names)
    , frequencies_(frequencies)
{
    prefix_ = QLatin1String(frequencies ? "FRQ-" : "TID-");
    if (system >= 1)
        prefix_ += QStringLiteral("%1").arg(system, 3, 10, QLatin1Char('0'));
}

bool TreeDuplicateSearch::step(int budget)
{
    const auto &nodes = tree_.nodes();
    while (budget-- > 0 && phase_ != Phase::Done) {
        if (phase_ == Phase::Grouping) {
            if (scanned_ >= int(nodes.size())) {
                phase_ = Phase::Listing;
                continue;
            }
            const model::DataNode *node = nodes[size_t(scanned_++)];
            if (!node->key().startsWith(prefix_))
                continue;
            const QString field = core::trim_blanks(core::field_of(node->text(), 1));
            // The set of the value, a new one for a value not met before.
            const auto set_of = [this](auto &index, const auto &value, double number,
                                    const QString &text) {
                const auto found = index.constFind(value);
                if (found != index.constEnd())
                    return *found;
                index.insert(value, int(sets_.size()));
                sets_.push_back({number, text, {}});
                return int(sets_.size()) - 1;
            };
            int set = 0;
            if (frequencies_) {
                const double number = core::leading_number(field) + 0.0; // no -0
                set = set_of(set_of_number_, number, number, QString());
            } else if (!field.isEmpty()) {
                set = set_of(set_of_text_, field, 0, field);
            } else {
                continue;
            }
            sets_[size_t(set)].members.push_back(int(records_.size()));
            records_.push_back({node, set});
            continue;
        }
        // Listing: one record per unit of work.
        while (listing_set_ < sets_.size() && sets_[listing_set_].members.size() < 2)
            ++listing_set_;
        if (listing_set_ >= sets_.size()) {
            phase_ = Phase::Done;
            break;
        }
        ValueSet &set = sets_[listing_set_];
        const std::vector<int> &members = set.members;
        if (frequencies_ && set.text.isEmpty())
            set.text = core::shortest_number_text(set.number);
        const Record &record = records_[size_t(members[listing_member_])];
        pending_.push_back(row_of(*record.node, set.text, listing_member_ == 0));
        ++listed_members_;
        if (++listing_member_ >= members.size()) {
            listing_member_ = 0;
            ++listing_set_;
        }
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

FindRow TreeDuplicateSearch::row_of(
    const model::DataNode &node, const QString &value, bool original) const
{
    FindRow row;
    const QString &line = node.text();
    const int n = listed_members_; // the rows listed before this one
    if (original)
        row.key = QStringLiteral("A*") + QString::number(n);
    row.cells[ColNumber] = QString::number(n);
    row.cells[ColData] = QLatin1String(original ? "ORG:" : "DUP:") + value;
    if (frequencies_)
        row.cells[ColSubtone] = core::field_of(line, 4);
    row.cells[ColAlphaTag] = core::field_of(line, 2);
    const int system = model::key_system(node.key());
    row.cells[ColSystem] = system_name(names_, system);
    row.cells[ColGroup] = group_name(names_, system, key_number(node.key(), 9));
    row.cells[ColKey] = node.key();
    row.record = line;
    return row;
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
