#include "rr/import/import_build_site.h"

#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "model/data_tree.h"
#include "model/field_rules.h"
#include "model/node_keys.h"
#include "model/records.h"
#include "rr/client/text_helpers.h"

#include <utility>

namespace rr::import {

namespace {

constexpr int row_limit = 100;

bool is_one_of(int type_id, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), type_id) != ids.end();
}

// How many rows ahead the loops over frequency rows ask for their texts (and twice as far for
// their cells): the shared pass does little per row, the site's pass much more.
constexpr qsizetype texts_ahead_shared = 32;
constexpr qsizetype texts_ahead = 8;

// EDACS, LTR, NXDN and DMR sites keep every ticked frequency with its RAN.
bool plain_frequency_type(int type_id)
{
    return is_one_of(type_id, {rr_type::edacs, rr_type::ltr, rr_type::nxdn, rr_type::dmr});
}

QString site_tail(const ImportSelection &s, int position, bool rebanded, bool splinter)
{
    const QString standard = QStringLiteral(",rsv,800/900 Standard,Wide(standard),400,");
    const QString custom = QStringLiteral(",rsv,Custom,Wide(standard),400,");
    if (s.trunk.flavor_id == 10 || s.trunk.flavor_id == 11)
        return QStringLiteral(",rsv,800/900 Standard,Narrow,400,");
    if (splinter && !rebanded)
        return QStringLiteral(",rsv,800 Splinter,Wide(standard),400,");
    if (rebanded)
        return custom;
    if (s.trunk.type_name == QLatin1String("Project 25"))
        return standard;
    if (!s.trunk.band_plan.isEmpty() || !s.trunk.site_band_plans.value(position - 1).isEmpty())
        return custom;
    return standard;
}

// The site's frequency as the record holds it: four integer digits, four decimals, cut. Written
// into `out`, which the rows of a site reuse.
void site_frequency_text(const QString &mhz, QString &out)
{
    // A plain decimal of at most 4 + 10 digits (blanks around it) reads back the same from its
    // number, so its digits are laid out at once; anything else goes through the number.
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
    };
    QStringView text(mhz);
    while (!text.isEmpty() && blank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    const auto digits_only = [](QStringView part) {
        return std::all_of(part.begin(), part.end(),
            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (whole.size() <= 4 && fraction.size() <= 10 && !(whole.isEmpty() && fraction.isEmpty())
        && digits_only(whole) && digits_only(fraction)) {
        if (out.size() != 9)
            out.resize(9);
        QChar *at = out.data();
        std::fill(at, at + 9, QLatin1Char('0'));
        std::copy(whole.begin(), whole.end(), at + 4 - whole.size());
        at[4] = QLatin1Char('.');
        std::copy(
            fraction.begin(), fraction.begin() + std::min<qsizetype>(fraction.size(), 4), at + 5);
        return;
    }
    QString number = rr_number_text(core::leading_number(mhz));
    out = core::zero_pad_number(number, 8, 5);
}

// The RAN field of a frequency row: "Srch" for any RAN; IDAS calls it an area.
const QString &ran_field(const Row &row, bool idas, QString &scratch)
{
    static const QString search = QStringLiteral("Srch");
    const QString &ran = row.cell(9);
    if (ran == QLatin1String("RAN=99") || ran == QLatin1String("99")
        || ran == QLatin1String("RAN>99"))
        return search;
    if (!idas)
        return ran;
    scratch = ran;
    return scratch.replace(QLatin1String("RAN="), QLatin1String("Area="));
}

// The band-plan line of the system's plan: the standard one, or the plan's own.
QString system_plan_line(const QList<BandPlanEntry> &plan)
{
    if (plan.isEmpty())
        return QString();
    const bool standard = plan.value(0).base == QLatin1String("851.025")
        && plan.value(1).base == QLatin1String("851.0125");
    return standard ? model::default_band_plan_line() : band_plan_line(plan);
}

} // namespace

QString band_plan_line(const QList<BandPlanEntry> &entries)
{
    // An entry the service gives without a base frequency, a spacing or an offset it names as a
    // number is left out; the entry before a left-out one runs on to the next one kept.
    struct Entry
    {
        const BandPlanEntry *texts;
        double base;
        double spacing;
        qint64 offset;
    };
    QList<Entry> kept;
    for (const BandPlanEntry &e : entries) {
        // The base is a frequency the scanner takes, and it counts with all its decimals.
        const core::DecimalForm plain {.comma_point = false, .exponent = false};
        const core::NumberReading<double> base = core::read_decimal(e.base, plain);
        const core::NumberReading<double> spacing = core::read_decimal(e.spacing, plain);
        const core::NumberReading<qint64> offset = core::read_whole_number(e.offset, 0, 1023);
        if (base && core::read_frequency(e.base) && spacing && *spacing > 0 && *spacing <= 100
            && offset)
            kept.append({&e, *base, *spacing, *offset});
    }
    if (kept.isEmpty())
        return QString();
    QString line = QStringLiteral("MCP,type");
    for (int i = 0; i < kept.size(); ++i) {
        const Entry &e = kept[i];
        const double next = i + 1 < kept.size() ? double(kept[i + 1].offset) : 760.0;
        const double upper = e.base + e.spacing * (next - 1 - double(e.offset)) / 1000;
        // The service writes a step as its number ("25"): it goes in as the record keeps it.
        const QString step = model::kept_text(
            model::field_rule(model::KeyKind::BandPlan, model::band_plan_field::first_row + 2),
            e.texts->spacing);
        line += QLatin1Char(',') + e.texts->base + QLatin1Char(',')
            + core::shortest_number_text(upper) + QLatin1Char(',')
            + (step.isEmpty() ? e.texts->spacing : step) + QLatin1Char(',') + e.texts->offset;
    }
    return line;
}

bool control_channel_mode(const ImportSelection &s)
{
    const ImportOptions &o = s.options;
    const Rows &freqs = s.lists.list_view[2];
    const bool any_control = std::any_of(freqs.cbegin(), freqs.cend(), [](const Row &r) {
        return r.ticked && (r.cell(4) == QLatin1String("d") || r.cell(4) == QLatin1String("a"));
    });
    if (!any_control || !(o.primary_cc || o.alternate_cc || o.all_cc))
        return false;
    if (s.trunk.flavor_name == QLatin1String("Conventional Networked"))
        return false;
    return !plain_frequency_type(s.trunk.type_id);
}

SiteFrequencies site_frequencies(const ImportSelection &s)
{
    SiteFrequencies shared;
    shared.control_mode = control_channel_mode(s);
    shared.system_plan_line = system_plan_line(s.trunk.band_plan);
    shared.by_site.resize(size_t(s.lists.list_view[4].size()));
    const Rows &rows = s.lists.list_view[2];
    const auto at = [&rows](qsizetype i) { return i >= 0 && i < rows.size() ? &rows[i] : nullptr; };
    prefetch_first_rows(at, texts_ahead_shared, 6, 6, {6});
    for (qsizetype i = 0; i < rows.size(); ++i) {
        prefetch_row_cells(at(i + 2 * texts_ahead_shared), at(i + texts_ahead_shared), 6, 6, {6});
        const Row &row = rows[i];
        if (!row.ticked || row.cells.size() <= 6)
            continue;
        // Only the number's own text names a site ("01" names none).
        const QString &site = row.cells.at(6);
        if (site.isEmpty() || site.size() > 9
            || (site.size() > 1 && site.front() == QLatin1Char('0')))
            continue;
        int position = 0;
        for (const QChar c : site) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                position = -1;
                break;
            }
            position = position * 10 + (c.unicode() - '0');
        }
        if (position >= 0 && size_t(position) < shared.by_site.size())
            shared.by_site[size_t(position)].push_back(&row);
    }
    return shared;
}

void create_site396(const ImportSelection &s, int position, const QString &name, bool rebanded,
    bool splinter, int system, const QString &gps, Staging &staging, const SiteFrequencies *shared)
{
    const ImportOptions &o = s.options;
    if (rebanded)
        splinter = false;
    const Row site_row = s.lists.list_view[4].value(position - 1);
    const QString lat = site_row.cell(6);
    const QString lon = site_row.cell(7);
    QString range = site_row.cell(8);
    if (core::leading_number(range) == 0)
        range = QStringLiteral("25");
    const QString location =
        (o.import_gps ? location_fields(lat, lon, range) : std::nullopt).value_or(gps);

    const QString site_line = QStringLiteral("SIF,type,") + core::filter_tag_text(name).left(16)
        + QLatin1Char(',') + o.quick_key + QStringLiteral(",0,0,AUTO,0,1,rsv,rsv,None,") + location
        + site_tail(s, position, rebanded, splinter);
    model::DataTree &tree = staging.tree;
    const QString sys = model::system_key(system);
    const QString site = model::site_key(system, position);
    // A site the tree refuses gets no frequency rows.
    model::DataNode *site_node = tree.add_child(sys, site, site_line);

    const QList<BandPlanEntry> own_plan = s.trunk.site_band_plans.value(position - 1);
    const QList<BandPlanEntry> &plan = s.trunk.band_plan;
    // Every site has its band plan, the standard one unless the service gives its own: a read
    // of the saved file gives each site one, and the imported system holds what it will read.
    QString plan_line;
    if (!rebanded && !own_plan.isEmpty())
        plan_line = band_plan_line(own_plan);
    else if (!rebanded && !plan.isEmpty())
        plan_line = shared ? shared->system_plan_line : system_plan_line(plan);
    if (plan_line.isEmpty())
        plan_line = model::default_band_plan_line();
    tree.add_child(sys, model::make_key(model::KeyKind::BandPlan, system, position), plan_line);

    std::vector<const Row *> own_rows;
    const std::vector<const Row *> *rows = &own_rows;
    if (shared && size_t(position - 1) < shared->by_site.size()) {
        rows = &shared->by_site[size_t(position - 1)];
    } else if (!shared) {
        const QString site_id = QString::number(position - 1);
        for (const Row &row : s.lists.list_view[2]) {
            if (row.ticked && row.cell(6) == site_id)
                own_rows.push_back(&row);
        }
    }
    // The key of the next row to be added is made a row ahead, so that its place in the index is
    // in the cache when the row comes.
    const auto prepare = [&](int number) {
        return tree.prepare_key(
            model::make_key(model::KeyKind::SiteFrequency, system, position, number));
    };
    model::DataTree::PreparedKey next_key;
    if (site_node && !rows->empty()) {
        tree.reserve_children(site_node, int(std::min<size_t>(rows->size(), row_limit)));
        next_key = prepare(1);
    }
    const bool mode = shared ? shared->control_mode : control_channel_mode(s);
    const int type_id = s.trunk.type_id;
    const QString &flavor = s.trunk.flavor_name;
    const bool lcn_is_channel_id = type_id == rr_type::nxdn
        || (type_id == rr_type::dmr
            && (flavor == QLatin1String("Tier 3 Standard")
                || flavor == QLatin1String("Tier 3 Capacity Max")));
    const bool idas =
        flavor == QLatin1String("Icom IDAS Type D") || flavor == QLatin1String("Icom IDAS Type C");
    const QString frequency_kind =
        plain_frequency_type(type_id) ? QStringLiteral("TFQ,type1,") : QStringLiteral("TFQ,type2,");
    static const QString none;
    QString freq;
    QString ran_scratch;
    int count = 0;
    const auto at = [rows](qsizetype i) {
        return i >= 0 && size_t(i) < rows->size() ? (*rows)[size_t(i)] : nullptr;
    };
    prefetch_first_rows(at, texts_ahead, 2, 9, {2, 3, 8});
    for (qsizetype i = 0; size_t(i) < rows->size(); ++i) {
        prefetch_row_cells(at(i + 2 * texts_ahead), at(i + texts_ahead), 2, 9, {2, 3, 8});
        const Row &row = *(*rows)[size_t(i)];
        site_frequency_text(row.cell(2), freq);
        if (QStringView(freq) == u"0000.0000")
            continue;
        const QString &channel_id = row.cell(8);
        const QString &lcn = idas && channel_id.isEmpty() ? none
            : lcn_is_channel_id                           ? channel_id
                                                          : row.cell(3);
        const QString &use = row.cell(4);
        const QString &colour = row.cell(7);

        bool control_only = false;
        if (!mode) {
            if (count >= row_limit || ++count >= row_limit)
                continue;
        } else {
            if (count >= row_limit)
                continue;
            if (!o.all_cc) {
                if (!((use == QLatin1String("d") && o.primary_cc)
                        || (use == QLatin1String("a") && o.alternate_cc)))
                    continue;
                control_only = true;
            }
            ++count;
        }
        if (!site_node)
            continue;
        model::DataTree::PreparedKey key = std::exchange(next_key,
            size_t(i) + 1 < rows->size() ? prepare(count + 1) : model::DataTree::PreparedKey());
        QString line;
        if (!mode) {
            line = frequency_kind + freq + QLatin1Char(',') + lcn + QStringLiteral(",,,,,") + colour
                + QLatin1Char(',') + ran_field(row, idas, ran_scratch);
        } else if (!control_only) {
            line = QStringLiteral("TFQ,type4,") + freq + QLatin1Char(',') + lcn
                + QStringLiteral(",,,,,") + colour;
        } else {
            line = QStringLiteral("TFQ,type3,") + freq;
        }
        tree.add_child(site_node, std::move(key), std::move(line));
    }
}

} // namespace rr::import
