// Importing a large ticked trunked system into a full data tree: the checks, the build of the new
// system apart from the tree and its addition as one change, against adding the same nodes to the
// same tree one by one. Whatever adds nodes makes their keys and texts, so the baseline makes each
// as a copy of the characters. Whatever adds records from outside the program checks each field
// of each record against what the field keeps (a value no record keeps is written as it keeps it
// and named), so the baseline the aim holds for checks each record line as the import must, with
// the least check that does that work written here (the program's own check would move the
// baseline with every change to it). The same import against the program's own check, against no
// check and against texts shared (no allocation, no character written) is shown beside it without
// an aim.
#include "core/record_fields.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/node_keys.h"
#include "model/workspace.h"
#include "paired.h"
#include "rr/import/import_command.h"

#include <QCoreApplication>
#include <array>

namespace {

constexpr int talkgroup_count = 500;
constexpr int group_count = 20;
constexpr int site_count = 20;
constexpr int freqs_per_site = 100;
constexpr int tree_nodes = 25000;

using rr::import::Row;

rr::import::ImportSelection make_selection()
{
    using rr::import::make_row;
    rr::import::ImportSelection s;
    s.kind = rr::import::Kind::TrunkSystems;
    s.system_box_text = QStringLiteral("Metro");
    s.trunk.type_id = rr::import::rr_type::motorola;
    s.trunk.type_name = QStringLiteral("Motorola");
    s.trunk.band_plan = {{QStringLiteral("851.0125"), QStringLiteral("6.25"), QStringLiteral("0")}};
    auto &lists = s.lists.list_view;
    for (int t = 0; t < talkgroup_count; ++t) {
        Row r = make_row(QStringLiteral("tgr-c2s%1d%2").arg(t % group_count).arg(t), {}, 12);
        r.cells[1] = QString::number(1000 + t);
        r.cells[2] = QStringLiteral("Talkgroup number %1").arg(t);
        r.cells[4] = QStringLiteral("Category %1").arg(t % group_count);
        r.cells[7] = QStringLiteral("D");
        r.ticked = true;
        lists[1] << r;
    }
    for (int i = 0; i < site_count; ++i) {
        Row site = make_row(QStringLiteral("cc1s%1").arg(i + 1), QString::number(i), 13);
        site.cells[1] = QStringLiteral("Site %1").arg(i);
        site.cells[2] = QString::number(i);
        site.cells[6] = QStringLiteral("40.5");
        site.cells[7] = QStringLiteral("-89.25");
        site.cells[8] = QStringLiteral("20");
        site.ticked = true;
        lists[4] << site;
        for (int f = 0; f < freqs_per_site; ++f) {
            Row frequency_row = make_row(QStringLiteral("cc1s%1d%2").arg(i + 1).arg(f + 1), {}, 12);
            frequency_row.cells[1] = site.cells[1];
            frequency_row.cells[2] = QString::number(851.0125 + f * 0.0125, 'f', 4);
            frequency_row.cells[3] = QString::number(f + 1);
            frequency_row.cells[4] = f ? QString() : QStringLiteral("d");
            frequency_row.cells[6] = QString::number(i);
            frequency_row.cells[9] = QStringLiteral("RAN=");
            frequency_row.ticked = true;
            lists[2] << frequency_row;
        }
    }
    s.options.import_gps = true;
    return s;
}

void fill(model::Workspace &ws)
{
    ws.tv_data.reserve(tree_nodes + 3000);
    for (int s = 1; ws.tv_data.count() < tree_nodes; ++s) {
        const QString sys = model::system_key(s);
        ws.tv_data.add_top(sys, QStringLiteral("SIN,Conventional,S"));
        const QString group_node = model::group_key(s, 0);
        ws.tv_data.add_child(sys, group_node, QStringLiteral("GIN,type,G,.,0"));
        for (int row = 1; row <= 200 && ws.tv_data.count() < tree_nodes; ++row)
            ws.tv_data.add_child(group_node, model::make_key(model::KeyKind::Channel, s, 0, row),
                QStringLiteral("FRQ,155.000,A"));
    }
}

// The least check of a record line against what its fields keep (core/record_fields.h): no
// character outside printable ASCII, then each field whose rule asks more than field text, reached
// comma by comma: a name within the name length, a tag number, a whole number in its range and
// steps, one of a choice's words or numbers, what a form's own test takes. A blank is kept.
class RecordCheck
{
public:
    RecordCheck()
        : name_length_(model::name_length())
    {
        for (const core::RecordField &field : core::record_fields()) {
            if (field.rule.kind != core::FieldKind::Text)
                ruled_[size_t(field.record)].push_back(&field);
        }
        for (auto &fields : ruled_)
            std::sort(fields.begin(), fields.end(),
                [](const auto *a, const auto *b) { return a->field < b->field; });
    }

    bool keeps(const QString &key, QStringView line) const
    {
        for (const QChar c : line) {
            if (c.unicode() < 32 || c.unicode() > 126)
                return false;
        }
        const auto &fields = ruled_[size_t(core::record_kind_of_key(key))];
        const QChar *at = line.begin();
        const QChar *const end = line.end();
        int number = 0;
        for (const core::RecordField *field : fields) {
            for (; number < field->field; ++number) {
                at = std::find(at, end, QLatin1Char(','));
                if (at == end)
                    return true;
                ++at;
            }
            const QStringView value(at, std::find(at, end, QLatin1Char(',')));
            if (!value.isEmpty() && !keeps_value(field->rule, value))
                return false;
        }
        return true;
    }

private:
    // A whole number as the scanner writes it: an optional minus, digits, no leading zero.
    static bool whole_number(QStringView text, int &value)
    {
        const bool minus = text.startsWith(QLatin1Char('-'));
        const QStringView digits = text.sliced(minus ? 1 : 0);
        if (digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == u'0'))
            return false;
        value = 0;
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c.unicode() - u'0');
        }
        value = minus ? -value : value;
        return true;
    }

    static bool is_word(const core::FieldRule &rule, QStringView text, bool case_blind)
    {
        for (const core::FieldWord &word : rule.words) {
            const QLatin1String listed(word.word.data(), qsizetype(word.word.size()));
            if (text.compare(listed, case_blind ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
                return true;
        }
        return false;
    }

    bool keeps_value(const core::FieldRule &rule, QStringView text) const
    {
        int value = 0;
        switch (rule.kind) {
        case core::FieldKind::Text:
            return true;
        case core::FieldKind::Name:
            return text.size() <= name_length_;
        case core::FieldKind::Number: {
            if (text == QLatin1String("NONE"))
                return true;
            bool ok = false;
            const double number = text.toDouble(&ok);
            return ok && text.count(QLatin1Char('.')) <= 1
                && std::all_of(text.begin(), text.end(),
                    [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); })
                && number <= rule.largest;
        }
        case core::FieldKind::Whole:
            if (whole_number(text, value) && value >= rule.least && value <= rule.largest)
                return rule.step <= 1 || (value - rule.least) % rule.step == 0;
            return is_word(rule, text, false);
        case core::FieldKind::Choice:
            return is_word(rule, text, rule.case_blind)
                || (rule.numbers && whole_number(text, value) && value >= rule.least
                    && value <= rule.largest);
        case core::FieldKind::Form:
            return rule.takes(text);
        }
        return false;
    }

    int name_length_;
    std::array<std::vector<const core::RecordField *>, 8> ruled_;
};

struct NodeLine
{
    QString parent, key, text;
};

// The nodes the import adds, as it adds them.
std::vector<NodeLine> imported_nodes(const rr::import::ImportSelection &selection)
{
    model::Workspace ws;
    fill(ws);
    const int before = ws.tv_data.count();
    rr::import::run_import(selection, ws);
    std::vector<NodeLine> lines;
    for (size_t i = size_t(before); i < ws.tv_data.nodes().size(); ++i) {
        const model::DataNode *n = ws.tv_data.nodes()[i];
        lines.push_back({n->parent() ? n->parent()->key() : QString(), n->key(), n->text()});
    }
    return lines;
}

double import_once(const rr::import::ImportSelection &selection)
{
    model::Workspace ws;
    fill(ws);
    QElapsedTimer timer;
    timer.start();
    rr::import::run_import(selection, ws);
    return double(timer.nsecsElapsed()) / 1e6;
}

enum class Texts { Made, Shared };
// Each record's fields checked by the least check written here, by the program's own, or not.
enum class Fields { Checked, ProgramChecked, Unchecked };

double add_once(const std::vector<NodeLine> &lines, Texts texts, Fields fields = Fields::Unchecked)
{
    static const RecordCheck check;
    model::Workspace ws;
    fill(ws);
    const auto made = [texts](const QString &text) {
        return texts == Texts::Made ? QString(text.constData(), text.size()) : text;
    };
    model::ChangedTexts changed;
    int refused = 0;
    QElapsedTimer timer;
    timer.start();
    for (const NodeLine &l : lines) {
        QString text = made(l.text);
        if (fields == Fields::Checked)
            refused += check.keeps(l.key, text) ? 0 : 1;
        else if (fields == Fields::ProgramChecked)
            model::fit_record_fields(l.key, text, changed);
        ws.tv_data.add(l.parent,
            l.parent.isEmpty() ? model::Relation::Last : model::Relation::Child, made(l.key),
            std::move(text));
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(refused);
    return ms;
}

void report()
{
    const rr::import::ImportSelection selection = make_selection();
    const std::vector<NodeLine> lines = imported_nodes(selection);
    // The check written here holds the records to the same rules as the program's.
    const RecordCheck check;
    for (const NodeLine &l : lines) {
        QString text = l.text;
        model::ChangedTexts changed;
        const bool kept = check.keeps(l.key, text);
        if (kept == model::fit_record_fields(l.key, text, changed))
            std::printf("the bench's record check and the program's differ on %s: %s\n",
                qPrintable(l.key), qPrintable(l.text));
    }
    const bench::PairedRatio r = bench::paired_ratio(
        15, [&] { return add_once(lines, Texts::Made, Fields::Checked); },
        [&] { return import_once(selection); });
    std::printf("import %d talkgroups in %d groups and %d sites of %d frequencies (%d nodes) into "
                "a tree of %d nodes, against adding the same nodes with their keys and texts "
                "made and each record's fields checked (the least check, written in the bench): ",
        talkgroup_count, group_count, site_count, freqs_per_site, int(lines.size()), tree_nodes);
    bench::print_ratio("", r, 2);
    const bench::PairedRatio program_checked = bench::paired_ratio(
        15, [&] { return add_once(lines, Texts::Made, Fields::ProgramChecked); },
        [&] { return import_once(selection); });
    std::printf("the same import against adding the nodes with keys and texts made, their fields "
                "checked by the program's own check: ");
    bench::print_ratio("", program_checked, 0);
    const bench::PairedRatio unchecked = bench::paired_ratio(
        15, [&] { return add_once(lines, Texts::Made); }, [&] { return import_once(selection); });
    std::printf("the same import against adding the nodes with keys and texts made, their fields "
                "unchecked (less than the import must do): ");
    bench::print_ratio("", unchecked, 0);
    const bench::PairedRatio shared = bench::paired_ratio(
        15, [&] { return add_once(lines, Texts::Shared); }, [&] { return import_once(selection); });
    std::printf("the same import against adding the nodes with keys and texts shared: ");
    bench::print_ratio("", shared, 0);
}

void BM_ImportSystem(benchmark::State &state)
{
    const rr::import::ImportSelection selection = make_selection();
    for (auto _ : state)
        benchmark::DoNotOptimize(import_once(selection));
}
BENCHMARK(BM_ImportSystem)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::run_benchmarks(argc, argv, report);
}
