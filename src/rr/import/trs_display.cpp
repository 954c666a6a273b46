/*
 * Turns the records of one trunked system into display data: node lists for two trees, rows for
 * the lists beside them, and counters. Sites and their frequencies are walked first, then each
 * category with the talkgroup list at the same position. Every node and its row share one key,
 * built by extending the parent's key, which ties tree and lists together. The filters decide
 * which talkgroups get a tree node or a recent row, while the full talkgroup rows and the counters
 * ignore them. Record texts are cleaned in place on the way, so the caller's lists change too.
 */
#include "rr/import/trs_display.h"

#include "rr/client/text_helpers.h"
#include "rr/import/text_layout.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace rr::import {
namespace {

// Swaps one character for one, so the length stays the same: `Fire, "North"` becomes `Fire;
// 'North'`.
QString cleaned(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char(';'));
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}

// Tabs and line breaks are dropped, not replaced by a blank, so the words on either side of one
// join up.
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
    // A talkgroup without a mode cannot be matched to a box, so it is shown whatever the boxes
    // say.
    if (mode.isEmpty())
        return true;
    // The position in this table is also the index into `types`, so the order must stay in step
    // with the first four boxes and with `type_counts`.
    static const char *const modes[] = {"A", "D", "M", "T"};
    for (size_t i = 0; i < 4; ++i) {
        if (mode == QLatin1String(modes[i]))
            return types[i];
    }
    // A mode outside the table is hidden, even with every box ticked.
    return false;
}

// Up to sixteen blanks, to be written into a text as it is put together.
QLatin1StringView blanks(qsizetype count)
{
    // Static, because the returned view points into it after the function has ended. The count
    // must not be negative; callers clamp it to 0 first.
    static constexpr char sixteen[] = "                ";
    return QLatin1StringView(sixteen, std::min<qsizetype>(count, 16));
}

// The talkgroup rows of one category, rows[first] to rows[end - 1], all with its name.
struct CategoryRows
{
    // `end` is one past the last row, so a category that added no rows has `first == end` and is
    // passed over when the rows are moved.
    qsizetype first = 0;
    qsizetype end = 0;
    QString name;
};

// Orders the talkgroup rows by the name of their category, as a stable sort of the rows on it
// would: each category's rows stand together under one name, so the categories are put in order
// rather than every row.
void order_by_category(Rows &rows, std::vector<CategoryRows> &categories)
{
    const auto less = [](const CategoryRows &a, const CategoryRows &b) {
        return QStringView(a.name) < QStringView(b.name);
    };
    // Categories already in order need no move of the rows at all.
    if (std::is_sorted(categories.cbegin(), categories.cend(), less))
        return;
    // Stable, so categories of the same name keep their order, and with it their rows do.
    std::stable_sort(categories.begin(), categories.end(), less);
    Rows ordered;
    ordered.reserve(rows.size());
    // With "Fire" at rows 0 to 1 and "EMS" at rows 2 to 4, the new order is 2, 3, 4, 0, 1. Rows
    // are moved out of the old list, so the blocks must cover each row exactly once: a row outside
    // them would be lost, and one covered twice would be moved from when read again.
    for (const CategoryRows &category : categories) {
        for (qsizetype i = category.first; i < category.end; ++i)
            ordered << std::move(rows[i]);
    }
    rows = std::move(ordered);
}

// The codes and boxes run in opposite order: "1" (partly encrypted) reads box 5 and "2" (fully
// encrypted) reads box 4. "0" passes without a box; any other code, the empty one included, is
// hidden.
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
    // The channel count has at least two digits: 7 gives "07", 120 stays "120".
    QString text = semicolons(site.siteDescr) + QStringLiteral("  Channels: ")
        + QStringLiteral("%1").arg(site.siteFreqs.size(), 2, 10, QLatin1Char('0'));
    if (site.rebanded == 1)
        text += QStringLiteral("  / Rebanded");
    // A zero in either coordinate counts as no position, and the GPS part is left out.
    if (site.lat != 0 && site.lon != 0)
        text += QStringLiteral("  GPS: ") + decimal_text(site.lat) + QStringLiteral(" /")
            + decimal_text(site.lon);
    return text;
}

QString site_freq_text(const SiteFreq &freq, bool project25)
{
    // Only "d" and "a" have a display word; any other use code is shown as it came.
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

// Calling this again on the same records is harmless to their texts: once cleaned, they hold
// nothing more to replace. The filters may therefore change between calls.
TrsDisplay show_county_trs(QList<Site> &sites, const QList<TalkgroupCat> &cats,
    QList<QList<Talkgroup>> &talkgroups, int system_type, const QStringList &service_tag_names,
    const TalkgroupFilters &filters, const QDate &today)
{
    TrsDisplay d;
    const bool project25 = system_type == project25_type_id;
    d.site_count = int(sites.size());
    if (!sites.isEmpty()) {
        // Parents are added before their children throughout, as fill_tree leaves out a node whose
        // parent it has not met yet.
        d.frequency_tree << Node {QStringLiteral("cc1"), QString(),
            QStringLiteral("Sites: ") + QString::number(sites.size()), std::nullopt, true};
        for (int i = 0; i < sites.size(); ++i) {
            Site &site = sites[i];
            site.siteDescr = semicolons(site.siteDescr);
            // Keys count from 1 and nest: the second site is "cc1s2" and its third frequency
            // "cc1s2d3".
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
                // The zero-based site index, the same number as in cell 2 of the site's own row,
                // leads from a frequency back to its site.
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

    // Without categories the talkgroup tree stays empty, without even its root, and the talkgroup
    // counters stay at 0.
    if (!cats.isEmpty()) {
        qsizetype rows = 0;
        for (const QList<Talkgroup> &list : talkgroups)
            rows += list.size();
        d.talkgroup_tree.reserve(cats.size() + rows + 1);
        d.talkgroup_rows.reserve(rows);
        // The root's text is filled in after the loop, when the total is known.
        d.talkgroup_tree << Node {QStringLiteral("c2"), QString(), QString(), std::nullopt, true};
        // The texts of the service-tag ids that have a counter, made once for all rows.
        std::array<QString, 40> tag_texts;
        for (size_t n = 0; n < tag_texts.size(); ++n)
            tag_texts[n] = QString::number(n);
        std::vector<CategoryRows> row_blocks;
        row_blocks.reserve(size_t(cats.size()));
        for (int n = 0; n < cats.size(); ++n) {
            const TalkgroupCat &cat = cats[n];
            const QString cat_key = QStringLiteral("c2s") + QString::number(n + 1);
            // The position is kept rather than a reference, since the list grows before the match
            // count is appended to this node's text.
            const qsizetype cat_node = d.talkgroup_tree.size();
            d.talkgroup_tree << Node {
                cat_key, QStringLiteral("c2"), cat.tgCname, std::nullopt, false};
            d.category_rows << make_row(cat_key, cat.tgCname, 3);
            // A category with no list at its position still gets its node and row, just no
            // talkgroups.
            if (n >= talkgroups.size())
                continue;
            int matches = 0;
            QList<Talkgroup> &list = talkgroups[n];
            // What every talkgroup row of the category repeats.
            const QString cat_name = semicolons(cat.tgCname);
            const QString cat_location = decimal_text(cat.lat) + QLatin1Char(',')
                + decimal_text(cat.lon) + QLatin1Char(',') + decimal_text(cat.range);
            const QString key_start = QStringLiteral("tgr-") + cat_key + QLatin1Char('d');
            row_blocks.push_back({d.talkgroup_rows.size(), 0, cat_name});
            for (int j = 0; j < list.size(); ++j) {
                Talkgroup &tg = list[j];
                // Counted before the category check, so the total includes talkgroups that the
                // next test skips.
                ++d.talkgroup_total;
                if (tg.tgCid != cat.tgCid)
                    continue;
                ++matches;
                tg.tgDescr = cleaned(tg.tgDescr);
                // The alpha tag must be cleaned before its length is taken for the centring below,
                // because removing breaks can shorten it.
                tg.tgAlpha = without_breaks(cleaned(tg.tgAlpha));
                tg.tgDescr = without_breaks(tg.tgDescr);

                const std::optional<QDate> date = service_date(tg.tgDate);
                const int age = date ? age_days(*date, today) : 0; // read only with a date
                // Only the first service tag counts; further ones are not looked at.
                const bool tagged = !tg.tags.isEmpty();
                const int tag = tagged ? tg.tags.first().tagId : 0;
                const QString tag_name =
                    tagged && tag >= 0 ? service_tag_names.value(tag) : QString();
                const QString date_text = date ? month_day_year(*date) : QString();
                const QString id = QString::number(tg.tgDec);
                QLatin1StringView suffix;
                if (tg.enc == QLatin1String("1"))
                    suffix = QLatin1StringView(" / Partial Encrypted");
                else if (tg.enc == QLatin1String("2"))
                    suffix = QLatin1StringView(" / Full Encrypted");
                // The id right-aligned in five characters and the alpha tag centred in sixteen,
                // the blanks written straight into the one text.
                const qsizetype alpha_blanks = std::max<qsizetype>(0, 16 - tg.tgAlpha.size());
                // An id of 123 gets two blanks in front. An alpha tag of 11 characters leaves 5
                // blanks, 3 before it and 2 after. Longer ids and tags are not cut.
                const QString text = QLatin1StringView("ID: ")
                    + blanks(std::max<qsizetype>(0, 5 - id.size())) + id + QLatin1StringView("  [")
                    + blanks(alpha_blanks - alpha_blanks / 2) + tg.tgAlpha
                    + blanks(alpha_blanks / 2) + QLatin1StringView("]  ") + tg.tgDescr
                    + QLatin1Char('/') + tg.tgSubfleet + QLatin1StringView(" / ") + tag_name
                    + QLatin1StringView(" /Upd1: ") + date_text + suffix;

                if (tagged && tag >= 1 && tag <= 39)
                    d.tag_counts[size_t(tag)] = std::min(d.tag_counts[size_t(tag)] + 1, 999);

                // The filter can hide only talkgroups whose tag is 0 to 39; untagged ones and
                // other tags pass. The range tests must come before the array access they guard.
                const bool tag_passes = !filters.tag_filter || !tagged || tag < 0 || tag > 39
                    || filters.tags[size_t(tag)];
                static const char *const modes[] = {"A", "D", "M", "T"};
                for (size_t i = 0; i < 4; ++i) {
                    if (tg.tgMode == QLatin1String(modes[i]))
                        ++d.type_counts[i];
                }
                if (tg.enc == QLatin1String("2"))
                    ++d.type_counts[4];
                if (tg.enc == QLatin1String("1"))
                    ++d.type_counts[5];

                // `j` is the zero-based position in the category's list and counts skipped entries
                // too, so the key still leads back to the record: "tgr-c2s1d0" is the first of the
                // first category.
                const QString key = key_start + QString::number(j);
                if (tag_passes && mode_passes(tg.tgMode, filters.types)
                    && encryption_passes(tg.enc, filters.types)) {
                    Node node {key, cat_key, text, std::nullopt, false};
                    if (date)
                        node.back_colour = age_colour(age);
                    // Set after the age colour so that encryption wins over it. Only codes "0",
                    // "1" and "2" get this far.
                    if (tg.enc != QLatin1String("0"))
                        node.back_colour = colour_encrypted_talkgroup;
                    d.talkgroup_tree << std::move(node);
                    if (date && age <= 90) {
                        Row row = make_row(key, id, 7);
                        row.cells[1] = tg.tgAlpha;
                        row.cells[2] = tg.tgDescr;
                        row.cells[3] = QStringLiteral("NA");
                        row.cells[4] = tag_name;
                        row.cells[5] = date_text;
                        row.cells[6] = sort_date(*date);
                        d.recent_rows << std::move(row);
                    }
                }
                // Added outside the filter test, so this list also holds talkgroups the tree
                // hides. The running number is given before the rows are put in category order and
                // is not renumbered.
                Row row = make_row(key, QString::number(d.talkgroup_rows.size()), 12);
                row.cells[1] = id;
                row.cells[2] = tg.tgDescr;
                row.cells[3] = tg.tgAlpha;
                row.cells[4] = cat_name;
                row.cells[5] = tg.tgSubfleet;
                if (tagged)
                    row.cells[6] =
                        tag >= 0 && tag < 40 ? tag_texts[size_t(tag)] : QString::number(tag);
                row.cells[7] = tg.tgMode;
                row.cells[9] = cat_location;
                row.cells[10] = tg.tgSlot;
                row.cells[11] = tg.tgDate;
                d.talkgroup_rows << std::move(row);
            }
            // The block can be closed only now, as skipped talkgroups add no row and the list's
            // size would not give its end.
            row_blocks.back().end = d.talkgroup_rows.size();
            // The number counts the category's own talkgroups before filtering, so it can exceed
            // the nodes shown beneath it.
            if (matches == 1)
                d.talkgroup_tree[cat_node].text += QStringLiteral(" /1 Tgid");
            else if (matches > 1)
                d.talkgroup_tree[cat_node].text +=
                    QStringLiteral(" /") + QString::number(matches) + QStringLiteral(" Tgid's");
        }
        d.talkgroup_tree[0].text =
            QStringLiteral("TalkGroups: ") + QString::number(d.talkgroup_total);
        order_by_category(d.talkgroup_rows, row_blocks);
    }
    // Sums the capped counters, so a tag past 999 adds just 999. Tag 0 is never counted and adds
    // nothing.
    for (int c : d.tag_counts)
        d.tag_total += c;
    // A stable sort at the end orders the rows as sorting after each one would.
    sort_rows(d.recent_rows, 5);
    return d;
}

} // namespace rr::import
