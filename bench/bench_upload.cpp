// The upload of a 500-channel profile into the fake scanner with the pacing tick at zero, as the
// user waits for it: the records converted into the scanner's commands (the plan), then sent.
// Paired with the least code that does the same work: each field of each record looked up in a
// table of what the scanner takes for it (a hash of the field to its code: one look converts the
// value, and finds none for a value the scanner would refuse), each line joined in the command's
// order, and the lines sent over the same pseudo-terminal one after the other, each after the
// answer to the one before (goal: within 1.5x). The tables are made once, before the clock, from
// the program's own conversion of the same records, and the baseline's lines are checked to be the
// upload's. Both run through the same link, so the ratio is the cost of the run's conversion,
// checks, answer checks and skipping logic. The upload with its plan made before the clock is
// shown beside it without an aim.
#include "paired.h"

#include "scanner/link/serial_link.h"
#include "scanner/transfer/scanner_upload.h"
#include "scanner/transfer/upload_plan.h"
#include "support/fake_scanner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <array>
#include <optional>
#include <vector>

namespace {

// One conventional system of 20 groups with 25 channels each.
void build(model::DataTree &tree)
{
    tree.add_top(QStringLiteral("SYS-001"),
        QStringLiteral("SIN,Conventional,Bench,1,0,0,2,0,rsv,rsv,rsv,rsv,None,Off,rsv,rsv,rsv,rsv,"
                       "rsv,,1,0,0"));
    for (int g = 0; g < 20; ++g) {
        const QString group = QStringLiteral("GRP-001-%1").arg(g, 2, 10, QLatin1Char('0'));
        tree.add_child(QStringLiteral("SYS-001"), group,
            QStringLiteral("GIN,type,Group %1,None,0,00000000N,000000000W,1,0").arg(g));
        for (int c = 1; c <= 25; ++c)
            tree.add_child(group,
                QStringLiteral("FRQ-001-%1-%2")
                    .arg(g, 2, 10, QLatin1Char('0'))
                    .arg(c, 4, 10, QLatin1Char('0')),
                QStringLiteral("FRQ,%1,Ch %2,Off,67.0,Off,Off,FM,Off,Off,On,,,All,,,,Off")
                    .arg(150.0 + g + c / 100.0, 0, 'f', 4)
                    .arg(c));
    }
}

// The fields of a record line, as views into it; a field past the line's end is blank.
struct RecordFields
{
    static constexpr int most = 32;
    std::array<QStringView, most> fields {};

    explicit RecordFields(QStringView line)
    {
        int field = 0;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= line.size() && field < most; ++i) {
            if (i == line.size() || line[i] == u',') {
                fields[size_t(field++)] = line.sliced(start, i - start);
                start = i + 1;
            }
        }
    }
};

// Each field of a command: the record's fields its value comes from (a tone code from the tone,
// the mode and the audio type together).
using Sources = std::vector<std::vector<int>>;

struct CommandLayout
{
    QString name;
    Sources sources;
};

// The commands of the bench's records in the scanner's field order (scanner/transfer's
// conversions): the system's 21 fields, the group's, and the channel's 17.
std::vector<CommandLayout> command_layouts()
{
    Sources system;
    for (int i = 2; i <= 22; ++i)
        system.push_back({i});
    return {{QStringLiteral("SIN"), system},
        {QStringLiteral("GIN"), {{2}, {3}, {4}, {5}, {6}, {7}, {5, 6, 8}}},
        {QStringLiteral("CIN"),
            {{2}, {1}, {7}, {4, 13, 14}, {5}, {3}, {8}, {6}, {11}, {12}, {17}, {4, 13, 14},
                {4, 13, 14}, {15}, {9}, {10}, {16}}}};
}

// The least conversion: per command and field, the scanner's text for each value of its source
// fields, found by their hash.
class LeastConversion
{
public:
    // The tables made from the program's conversion of the tree's records; `valid` false where
    // two values of a field share a hash or a command is not laid out here.
    LeastConversion(const model::DataTree &tree, const scanner::UploadPlan &plan)
        : layouts_(command_layouts())
    {
        tables_.resize(layouts_.size());
        for (size_t c = 0; c < layouts_.size(); ++c)
            tables_[c].resize(layouts_[c].sources.size());
        for (const scanner::UploadObject &system : plan.systems)
            learn(tree, system);
    }

    bool valid() const { return valid_; }

    // The lines of the system with this key, as the upload sends them with the scanner handing out
    // the indexes from 1 upwards; none where a value has no scanner text.
    std::optional<QStringList> lines(const model::DataTree &tree, const QString &system_key) const
    {
        const model::DataNode *system = tree.node(system_key);
        if (!system)
            return std::nullopt;
        QStringList out {QStringLiteral("PRG"), QStringLiteral("MEM")};
        int next = 1;
        const auto created = create_.constFind(hash_of({1}, RecordFields(system->text())));
        if (created == create_.cend())
            return std::nullopt;
        out << *created;
        const int system_index = next++;
        if (!add_write(out, 0, system_index, system->text()))
            return std::nullopt;
        for (const model::DataNode *group : system->children()) {
            const int group_index = next++;
            out << QStringLiteral("AGC,") + QString::number(system_index);
            if (!add_write(out, 1, group_index, group->text()))
                return std::nullopt;
            for (const model::DataNode *channel : group->children()) {
                out << QStringLiteral("ACC,") + QString::number(group_index);
                if (!add_write(out, 2, next++, channel->text()))
                    return std::nullopt;
            }
        }
        return out;
    }

private:
    static size_t hash_of(const std::vector<int> &sources, const RecordFields &record)
    {
        size_t hash = 0;
        for (int field : sources)
            hash = qHash(record.fields[size_t(field)], hash) + 1;
        return hash;
    }

    bool add_write(QStringList &out, size_t command, int index, QStringView line) const
    {
        const RecordFields record(line);
        const CommandLayout &layout = layouts_[command];
        QString text = layout.name + QLatin1Char(',') + QString::number(index);
        for (size_t f = 0; f < layout.sources.size(); ++f) {
            const auto found = tables_[command][f].constFind(hash_of(layout.sources[f], record));
            if (found == tables_[command][f].cend())
                return false;
            text += QLatin1Char(',') + *found;
        }
        out << text;
        return true;
    }

    void learn(const model::DataTree &tree, const scanner::UploadObject &object)
    {
        const model::DataNode *node = tree.node(object.key);
        if (!node)
            return;
        const RecordFields record(node->text());
        if (object.kind == scanner::UploadKind::System)
            keep(create_, hash_of({1}, record), object.create);
        for (const scanner::UploadWrite &write : object.writes) {
            size_t c = 0;
            while (c < layouts_.size() && layouts_[c].name != write.name)
                ++c;
            const QStringList values = write.fields.split(QLatin1Char(','));
            if (c == layouts_.size() || values.size() != qsizetype(layouts_[c].sources.size())) {
                valid_ = false;
                continue;
            }
            for (qsizetype f = 0; f < values.size(); ++f)
                keep(tables_[c][size_t(f)], hash_of(layouts_[c].sources[size_t(f)], record),
                    values[f]);
        }
        for (const scanner::UploadObject &child : object.children)
            learn(tree, child);
    }

    void keep(QHash<size_t, QString> &table, size_t hash, const QString &value)
    {
        const auto found = table.constFind(hash);
        if (found != table.cend() && *found != value)
            valid_ = false;
        table.insert(hash, value);
    }

    std::vector<CommandLayout> layouts_;
    std::vector<std::vector<QHash<size_t, QString>>> tables_;
    QHash<size_t, QString> create_;
    bool valid_ = true;
};

void report()
{
    test::FakeScanner fake;
    int handed_out = 0;
    for (const char *name : {"AGC", "ACC", "CSY"})
        fake.commands.insert(
            QLatin1String(name), [&handed_out, name](const QStringList &) -> QString {
                return QLatin1String(name) + QLatin1Char(',') + QString::number(++handed_out);
            });
    for (const char *name : {"SIN", "GIN", "CIN", "QGL"})
        fake.commands.insert(QLatin1String(name), [name](const QStringList &) -> QString {
            return QLatin1String(name) + QStringLiteral(",OK");
        });
    scanner::SerialLink link;
    if (!fake.ok() || !link.open_device(fake.device(), 115200).ok()) {
        std::printf("upload bench: no pseudo-terminal\n");
        return;
    }
    model::DataTree tree;
    build(tree);
    const QStringList systems {QStringLiteral("SYS-001")};
    const scanner::UploadTarget target {QStringLiteral("BCD396XT"), false, true};
    const scanner::UploadPlan plan = scanner::build_upload_plan(tree, systems, target, {});
    const QStringList lines = scanner::plan_lines(plan);
    const LeastConversion conversion(tree, plan);
    if (!conversion.valid() || conversion.lines(tree, systems.first()) != lines) {
        std::printf("upload bench: the least conversion does not give the upload's lines; "
                    "its records or commands changed\n");
        return;
    }

    const auto bare = [&] {
        handed_out = 0;
        const QStringList converted = *conversion.lines(tree, systems.first());
        QEventLoop loop;
        link.exchange_all(
            converted, [&](const std::vector<scanner::Reply> &, bool) { loop.quit(); });
        loop.exec();
    };
    const auto bare_sent = [&] {
        handed_out = 0;
        QEventLoop loop;
        link.exchange_all(lines, [&](const std::vector<scanner::Reply> &, bool) { loop.quit(); });
        loop.exec();
    };
    scanner::ScannerUpload upload(link);
    upload.set_timing({0, 5000, 5000, 5000, 5000});
    const auto send = [&](const scanner::UploadPlan &sent) {
        handed_out = 0;
        QEventLoop loop;
        QObject::connect(&upload, &scanner::ScannerUpload::finished, &loop, &QEventLoop::quit);
        upload.start(sent);
        loop.exec();
    };
    // What the user waits for: the conversion, then the exchanges.
    const auto run = [&] { send(scanner::build_upload_plan(tree, systems, target, {})); };
    bench::print_ratio("upload of 500 channels, its records converted and sent, tick 0 / the "
                       "least conversion and a bare loop of the same lines",
        bench::paired_ratio(15, bare, run), 1.5);
    bench::print_ratio("  the upload alone, its plan made before the clock / the bare loop alone",
        bench::paired_ratio(15, bare_sent, [&] { send(plan); }), 0);
    std::printf("  %lld lines per run, %lld channels\n", static_cast<long long>(lines.size()),
        static_cast<long long>(upload.summary().channels));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return bench::run_benchmarks(argc, argv, report);
}
