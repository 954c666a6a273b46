#include "rr/import/trs_display.h"

#include "rr/client/text_helpers.h"
#include "rr/import/text_layout.h"

#include <algorithm>
#include <optional>

namespace rr::import {
namespace {

QString cleaned(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}

QString without_breaks(QString text)
{
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return text;
}

// Whether a talkgroup passes the type and encryption boxes.
bool mode_passes(const QString &mode, const std::array<bool, 6> &types)
{
    if (mode.isEmpty())
        return true;
    static const char *const modes[] = {"A", "D", "M", "T"};
    for (size_t i = 0; i < 4; ++i) {
        if (mode == QLatin1String(modes[i]))
            return types[i];
    }
    return false;
}

bool encryption_passes(const QString &enc, const std::array<bool, 6> &types)
{
    if (enc == QLatin1String("0"))
        return true;
    if (enc == QLatin1String("1"))
        return types[5];
    if (enc == QLatin1String("2"))
        return types[4];
    return false;
}

} // namespace

QString site_text(const Site &site)
{
    QString text = semicolons(site.siteDescr) + QStringLiteral("  Channels: ")
        + QStringLiteral("%1").arg(site.siteFreqs.size(), 2, 10, QLatin1Char('0'));
    if (site.rebanded == 1)
        text += QStringLiteral("  / Rebanded");
    if (site.lat != 0 && site.lon != 0)
        text += QStringLiteral("  GPS: ") + decimal_text(site.lat) + QStringLiteral(" /")
            + decimal_text(site.lon);
    return text;
}

QString site_freq_text(const SiteFreq &freq, bool project25)
{
    QString use = freq.use;
    if (freq.use == QLatin1String("d"))
        use = QStringLiteral("Prim.");
    else if (freq.use == QLatin1String("a"))
        use = QStringLiteral("Alte.");
    QString text = QStringLiteral("Frequency: ") + pad_left(rr_number_text(freq.freq), 11)
        + QStringLiteral("  LCN: ") + QString::number(freq.lcn) + QLatin1Char(' ') + freq.ch_id
        + QStringLiteral(" / ") + use;
    if (!project25)
        text += QStringLiteral(" / CC: ") + freq.colorCode;
    return text;
}

TrsDisplay show_county_trs(QList<Site> &sites, const QList<TalkgroupCat> &cats,
    QList<QList<Talkgroup>> &talkgroups, int system_type, const QStringList &service_tag_names,
    const TalkgroupFilters &filters, const QDate &today)
{
    TrsDisplay d;
    const bool project25 = system_type == project25_type_id;
    d.site_count = int(sites.size());
    if (!sites.isEmpty()) {
        d.frequency_tree << Node {QStringLiteral("cc1"), QString(),
            QStringLiteral("Sites: ") + QString::number(sites.size()), std::nullopt, true};
        for (int i = 0; i < sites.size(); ++i) {
            Site &site = sites[i];
            site.siteDescr = semicolons(site.siteDescr);
            const QString key = QStringLiteral("cc1s") + QString::number(i + 1);
            d.frequency_tree << Node {
                key, QStringLiteral("cc1"), site_text(site), std::nullopt, false};
            Row row = make_row(key, QString::number(d.site_rows.size()), 13);
            row.cells[1] = site.siteDescr;
            row.cells[2] = QString::number(i);
            row.cells[3] = key;
            row.cells[4] = QString::number(site.rebanded);
            row.cells[5] = QString::number(site.splinter);
            row.cells[6] = decimal_text(site.lat);
            row.cells[7] = decimal_text(site.lon);
            row.cells[8] = decimal_text(site.range);
            row.cells[9] = site.siteCtid;
            row.cells[12] = QString::number(site.tdma_cc);
            d.site_rows << std::move(row);
            d.site_lines << site.siteDescr;
            for (int m = 0; m < site.siteFreqs.size(); ++m) {
                const SiteFreq &f = site.siteFreqs[m];
                const QString frequency_key = key + QLatin1Char('d') + QString::number(m + 1);
                d.frequency_tree << Node {
                    frequency_key, key, site_freq_text(f, project25), std::nullopt, false};
                Row frequency_row =
                    make_row(frequency_key, QString::number(d.site_frequency_rows.size()), 12);
                frequency_row.cells[1] = site.siteDescr;
                frequency_row.cells[2] = decimal_text(f.freq);
                frequency_row.cells[3] = QString::number(f.lcn);
                frequency_row.cells[4] = f.use;
                frequency_row.cells[5] = frequency_key;
                frequency_row.cells[6] = QString::number(i);
                frequency_row.cells[7] = f.colorCode;
                frequency_row.cells[8] = f.ch_id;
                frequency_row.cells[9] = QStringLiteral("RAN=") + site.ran;
                frequency_row.cells[10] = QString::number(site.siteFreqs.size());
                frequency_row.cells[11] = site.nac;
                d.site_frequency_rows << std::move(frequency_row);
            }
        }
    }

    if (!cats.isEmpty()) {
        qsizetype rows = 0;
        for (const QList<Talkgroup> &list : talkgroups)
            rows += list.size();
        d.talkgroup_tree.reserve(cats.size() + rows + 1);
        d.talkgroup_rows.reserve(rows);
        d.talkgroup_tree << Node {QStringLiteral("c2"), QString(), QString(), std::nullopt, true};
        for (int n = 0; n < cats.size(); ++n) {
            const TalkgroupCat &cat = cats[n];
            const QString cat_key = QStringLiteral("c2s") + QString::number(n + 1);
            const qsizetype cat_node = d.talkgroup_tree.size();
            d.talkgroup_tree << Node {
                cat_key, QStringLiteral("c2"), cat.tgCname, std::nullopt, false};
            d.category_rows << make_row(cat_key, cat.tgCname, 3);
            if (n >= talkgroups.size())
                continue;
            int matches = 0;
            QList<Talkgroup> &list = talkgroups[n];
            // What every talkgroup row of the category repeats.
            const QString cat_name = semicolons(cat.tgCname);
            const QString cat_location = decimal_text(cat.lat) + QLatin1Char(',')
                + decimal_text(cat.lon) + QLatin1Char(',') + decimal_text(cat.range);
            for (int j = 0; j < list.size(); ++j) {
                Talkgroup &tg = list[j];
                ++d.talkgroup_total;
                if (tg.tgCid != cat.tgCid)
                    continue;
                ++matches;
                tg.tgDescr = cleaned(tg.tgDescr);
                tg.tgAlpha = without_breaks(cleaned(tg.tgAlpha));
                tg.tgDescr = without_breaks(tg.tgDescr);

                const std::optional<QDate> date = service_date(tg.tgDate);
                const std::optional<int> age =
                    date ? std::optional<int>(age_days(*date, today)) : std::nullopt;
                const std::optional<int> tag =
                    tg.tags.isEmpty() ? std::nullopt : std::optional<int>(tg.tags.first().tagId);
                const QString tag_name =
                    tag && *tag >= 0 ? service_tag_names.value(*tag) : QString();
                const QString date_text = date ? month_day_year(*date) : QString();
                const QString text = QStringLiteral("ID: ") + pad_left(QString::number(tg.tgDec), 5)
                    + QStringLiteral("  [") + centre_in_16(tg.tgAlpha) + QStringLiteral("]  ")
                    + tg.tgDescr + QLatin1Char('/') + tg.tgSubfleet + QStringLiteral(" / ")
                    + tag_name + QStringLiteral(" /Upd1: ") + date_text;

                if (tag && *tag >= 1 && *tag <= 39)
                    d.tag_counts[size_t(*tag)] = std::min(d.tag_counts[size_t(*tag)] + 1, 999);

                const bool tag_passes = !filters.tag_filter || !tag || *tag < 0 || *tag > 39
                    || filters.tags[size_t(*tag)];
                static const char *const modes[] = {"A", "D", "M", "T"};
                for (size_t i = 0; i < 4; ++i) {
                    if (tg.tgMode == QLatin1String(modes[i]))
                        ++d.type_counts[i];
                }
                if (tg.enc == QLatin1String("2"))
                    ++d.type_counts[4];
                if (tg.enc == QLatin1String("1"))
                    ++d.type_counts[5];
                QString suffix;
                if (tg.enc == QLatin1String("1"))
                    suffix = QStringLiteral(" / Partial Encrypted");
                else if (tg.enc == QLatin1String("2"))
                    suffix = QStringLiteral(" / Full Encrypted");

                const QString key =
                    QStringLiteral("tgr-") + cat_key + QLatin1Char('d') + QString::number(j);
                if (tag_passes && mode_passes(tg.tgMode, filters.types)
                    && encryption_passes(tg.enc, filters.types)) {
                    Node node {key, cat_key, text + suffix, std::nullopt, false};
                    if (age)
                        node.back_colour = age_colour(*age);
                    if (tg.enc != QLatin1String("0"))
                        node.back_colour = colour_encrypted_talkgroup;
                    d.talkgroup_tree << std::move(node);
                    if (age && *age <= 90) {
                        Row row = make_row(key, QString::number(tg.tgDec), 7);
                        row.cells[1] = tg.tgAlpha;
                        row.cells[2] = tg.tgDescr;
                        row.cells[3] = QStringLiteral("NA");
                        row.cells[4] = tag_name;
                        row.cells[5] = date_text;
                        row.cells[6] = sort_date(*date);
                        d.recent_rows << std::move(row);
                    }
                }
                Row row = make_row(key, QString::number(d.talkgroup_rows.size()), 12);
                row.cells[1] = QString::number(tg.tgDec);
                row.cells[2] = tg.tgDescr;
                row.cells[3] = tg.tgAlpha;
                row.cells[4] = cat_name;
                row.cells[5] = tg.tgSubfleet;
                row.cells[6] = tag ? QString::number(*tag) : QString();
                row.cells[7] = tg.tgMode;
                row.cells[9] = cat_location;
                row.cells[10] = tg.tgSlot;
                row.cells[11] = tg.tgDate;
                d.talkgroup_rows << std::move(row);
            }
            if (matches == 1)
                d.talkgroup_tree[cat_node].text += QStringLiteral(" /1 Tgid");
            else if (matches > 1)
                d.talkgroup_tree[cat_node].text +=
                    QStringLiteral(" /") + QString::number(matches) + QStringLiteral(" Tgid's");
        }
        d.talkgroup_tree[0].text =
            QStringLiteral("TalkGroups: ") + QString::number(d.talkgroup_total);
    }
    for (int c : d.tag_counts)
        d.tag_total += c;
    // A stable sort at the end orders the rows as sorting after each one would.
    sort_rows(d.recent_rows, 5);
    sort_rows(d.talkgroup_rows, 4);
    return d;
}

} // namespace rr::import
