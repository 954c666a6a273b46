/*
 * Builds what is shown for conventional frequencies: a tree of categories, subcategories and
 * frequencies, and three row tables. show_conv walks the categories with the frequency lists that
 * run parallel to them, cleans each frequency's texts in place and derives its mode, tag and age.
 * The filters decide over the tree and the recent rows; the frequency and DMR rows take no notice
 * of them. Sorting comes after the walk, and number_dmr_pairs last, since it compares neighbouring
 * rows only.
 */
#include "rr/import/conv_display.h"

#include "rr/client/text_helpers.h"
#include "rr/import/text_layout.h"

#include <algorithm>
#include <optional>

namespace rr::import {
namespace {

// The fraction is cut off, so "5.9" gives 5. Text that is no number gives nullopt, which equals no
// mode number in the comparisons of show_conv.
std::optional<int> mode_number(const QString &mode)
{
    bool ok = false;
    const double value = mode.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return int(value);
}

// Pads with zeros, so that as text 2 ("002") comes before 10 ("010"). Longer numbers keep their
// digits and text that is no whole number is returned as it is.
QString three_digits(const QString &colour_code)
{
    bool ok = false;
    const int value = colour_code.trimmed().toInt(&ok);
    return ok ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : colour_code;
}

} // namespace

QString frequency_line(
    const FreqItem &f, const QString &mode_name, const QString &tag_name, const QString &date_text)
{
    QString shape;
    // A tone takes precedence over talkgroup and colour code. A talkgroup without a colour code
    // matches neither branch and ends in the last one, where the empty tone leaves just four
    // blanks.
    if (f.tone.isEmpty() && !f.tg.isEmpty() && !f.colorCode.isEmpty())
        shape = QStringLiteral("Talkgroup:") + f.tg + QStringLiteral("  Colorcode:") + f.colorCode
            + QStringLiteral("  ");
    else if (f.tone.isEmpty() && f.tg.isEmpty() && !f.colorCode.isEmpty())
        shape = QStringLiteral("Colorcode:") + f.colorCode + QStringLiteral("  ");
    else
        shape = f.tone + QStringLiteral("    ");
    return pad_left(rr_number_text(f.out), 11) + QStringLiteral("  ") + pad_right(mode_name, 4)
        + QStringLiteral("  ") + shape + QLatin1Char('[') + centre_in_16(f.alpha) + QLatin1Char(']')
        + QStringLiteral("   ") + f.descr + QStringLiteral("  / ") + tag_name
        + QStringLiteral(" /Upd: ") + date_text
        + (f.enc != 0 ? QStringLiteral(" / Encrypted") : QString());
}

// `freqs` is changed: the cleaned descriptions and alpha texts stay in the caller's lists.
// freqs[i][j] must belong to subcategory j of category i.
ConvDisplay show_conv(ConvSource source, const QList<Category> &cats, SubcatFreqs &freqs,
    const QList<ModeItem> &modes, const QStringList &service_tag_names,
    const FrequencyFilters &filters, const QDate &today)
{
    const bool county = source == ConvSource::County;
    ConvDisplay d;
    for (int i = 0; i < cats.size(); ++i) {
        const Category &cat = cats[i];
        // Keys count from 1 and nest: the first frequency in the third subcategory of the second
        // category gets "cvfr-c2s3d1", below "c2s3" and "c2".
        const QString cat_key = QLatin1Char('c') + QString::number(i + 1);
        d.frequency_tree << Node {cat_key, QString(), cat.cName, std::nullopt, false};
        for (int j = 0; j < cat.subcats.size(); ++j) {
            const Subcategory &sub = cat.subcats[j];
            const QString sub_key = cat_key + QLatin1Char('s') + QString::number(j + 1);
            const qsizetype sub_node = d.frequency_tree.size();
            d.frequency_tree << Node {sub_key, cat_key, sub.scName, std::nullopt, false};
            // Fewer lists than subcategories is allowed; the node then stays in the tree without a
            // count.
            if (i >= freqs.size() || j >= freqs[i].size())
                continue;
            QList<FreqItem> &list = freqs[i][j];
            const int frequency_count = int(list.size());
            if (frequency_count == 1)
                d.frequency_tree[sub_node].text = sub.scName + QStringLiteral(" / 1 Frequency");
            else if (frequency_count > 1)
                d.frequency_tree[sub_node].text = sub.scName + QStringLiteral(" / ")
                    + QString::number(frequency_count) + QStringLiteral(" Frequencies");
            const QString gps = decimal_text(sub.lat) + QLatin1Char(',') + decimal_text(sub.lon)
                + QLatin1Char(',') + decimal_text(sub.range);
            for (int p = 0; p < frequency_count; ++p) {
                FreqItem &f = list[p];
                // `f` is a reference into the list, so the cleaned texts reach the tree line and
                // all rows built below. Tabs and line breaks are removed for a county only.
                for (QString *text : {&f.descr, &f.alpha}) {
                    text->replace(QLatin1Char(','), QLatin1Char(';'));
                    text->replace(QLatin1Char('"'), QLatin1Char('\''));
                    if (county) {
                        text->remove(QLatin1Char('\t'));
                        text->remove(QLatin1Char('\n'));
                        text->remove(QLatin1Char('\r'));
                    }
                }
                const QString key =
                    QStringLiteral("cvfr-") + sub_key + QLatin1Char('d') + QString::number(p + 1);
                int v = int(rr_text_to_number(f.mode));
                // The mode counts from 1 in `modes`. Zero, negative or too large values fall back
                // to the first mode, and value() gives an empty name if there are no modes at all.
                if (v > modes.size() || v <= 0)
                    v = 1;
                const QString mode_name = modes.value(v - 1).modeName;
                const std::optional<int> number = mode_number(f.mode);
                // Only the first tag of a frequency counts for its name, its filter and the tally.
                const std::optional<int> tag =
                    f.tags.isEmpty() ? std::nullopt : std::optional<int>(f.tags.first().tagId);
                const QString tag_number = tag ? QString::number(*tag) : QString();
                const QString tag_name =
                    tag && *tag >= 0 ? service_tag_names.value(*tag) : QString();
                const std::optional<QDate> date = service_date(f.lastUpdated);
                const QString date_text = date ? month_day_year(*date) : QString();
                const std::optional<int> age =
                    date ? std::optional<int>(age_days(*date, today)) : std::nullopt;
                const QString line = frequency_line(f, mode_name, tag_name, date_text);
                const QString frequency = rr_number_text(f.out);

                // Must hold before filters.tags or tag_counts is indexed with the tag. Frequencies
                // without a tag in 0..39 pass the tag filter.
                const bool has_box = tag && *tag >= 0 && *tag <= 39;
                // Counted before the filters apply, so hidden frequencies are included. Tag 0 is
                // not counted, and the tally stops at 999.
                if (has_box && *tag >= 1)
                    d.tag_counts[size_t(*tag)] = std::min(d.tag_counts[size_t(*tag)] + 1, 999);
                bool shown = !filters.tag_filter || !has_box || filters.tags[size_t(*tag)];
                if ((filters.no_encrypted && f.enc != 0)
                    || (filters.no_telemetry && f.mode == QLatin1String("5")))
                    shown = false;

                if (shown) {
                    Node node {key, sub_key, line, std::nullopt, false};
                    // The later assignments win: the mode 5 colour replaces the encrypted one,
                    // which replaces the age colour.
                    if (age)
                        node.back_colour = age_colour(*age);
                    if (f.enc != 0)
                        node.back_colour = colour_encrypted_frequency;
                    if (number == 5)
                        node.back_colour = colour_mode_5;
                    d.frequency_tree << node;
                    // An age exists only if the date was read, so *date is valid inside this
                    // block. Day 90 still counts as recent.
                    if (age && *age <= 90) {
                        Row row = make_row(key, frequency, 7);
                        row.cells[1] = f.alpha;
                        row.cells[2] = f.descr;
                        row.cells[3] = f.tone;
                        row.cells[4] = tag_name;
                        row.cells[5] = date_text;
                        row.cells[6] = sort_date(*date);
                        d.recent_rows << row;
                    }
                }

                // Built outside the `shown` block, so filtered frequencies are listed here too,
                // under the key that their tree node would have.
                Row row = make_row(key, frequency, 15);
                row.cells[1] = f.descr;
                row.cells[2] = f.alpha;
                row.cells[3] = f.tone;
                // The column differs by source: "sub#/#category" for a county, otherwise
                // "sub/category/latitude".
                if (county)
                    row.cells[4] =
                        semicolons(sub.scName) + QStringLiteral("#/#") + semicolons(cat.cName);
                else
                    row.cells[4] = semicolons(sub.scName) + QLatin1Char('/') + semicolons(cat.cName)
                        + QLatin1Char('/') + decimal_text(sub.lat);
                row.cells[5] = tag_number;
                row.cells[6] = semicolons(sub.scName);
                row.cells[7] = f.mode;
                row.cells[8] = gps;
                row.cells[9] = tag_number + QLatin1Char('/') + tag_name;
                row.cells[10] = f.colorCode;
                row.cells[11] = county ? f.slot : f.lastUpdated;
                row.cells[12] = f.lastUpdated + QStringLiteral(" / ") + date_text;
                row.cells[13] = QString::number(f.enc);
                row.cells[14] = f.tg;
                d.frequency_rows << row;

                if (number == 6) {
                    Row dmr = make_row(key, frequency, 13);
                    dmr.cells[1] = f.descr;
                    dmr.cells[2] = f.alpha;
                    dmr.cells[3] = semicolons(cat.cName);
                    dmr.cells[4] = semicolons(sub.scName);
                    dmr.cells[5] = tag_number + QLatin1Char('/') + tag_name;
                    dmr.cells[6] = f.colorCode;
                    dmr.cells[7] = f.slot;
                    dmr.cells[8] = QString::number(f.enc);
                    dmr.cells[9] = f.tg;
                    dmr.cells[10] = f.callsign;
                    // Stays "0" unless number_dmr_pairs finds a matching neighbour.
                    dmr.cells[11] = QStringLiteral("0");
                    // The sort key of the table: frequency, then padded colour code, which brings
                    // the rows that may form a pair close together.
                    dmr.cells[12] = frequency + QLatin1Char('_') + three_digits(f.colorCode);
                    d.dmr_rows << dmr;
                }
            }
        }
    }
    sort_rows(d.recent_rows, 6);
    sort_rows(d.frequency_rows, 6);
    sort_rows(d.dmr_rows, 12);
    number_dmr_pairs(d.dmr_rows);
    return d;
}

// Gives neighbouring rows with the same frequency, id and colour code a common number in column
// 11. Six rows of the groups A A A B C C end as 1 1 1 0 2 2.
void number_dmr_pairs(Rows &dmr_rows)
{
    int counter = 0;
    QString last_key;
    for (qsizetype r = 0; r + 1 < dmr_rows.size(); ++r) {
        Row &a = dmr_rows[r];
        Row &b = dmr_rows[r + 1];
        // The id is the callsign or, if the first row has none, the subcategory name. The same
        // column is then used for both rows.
        const int id_column = a.cell(10).isEmpty() ? 4 : 10;
        const QString freq = a.cell(0);
        const QString id = a.cell(id_column);
        const QString cc = a.cell(6);
        if (freq.isEmpty() || id.isEmpty() || cc.isEmpty() || b.cell(0) != freq
            || b.cell(id_column) != id || b.cell(6) != cc)
            continue;
        const QString key = freq + id + cc;
        // A group of three rows is met as two overlapping pairs. The remembered key keeps the
        // second pair from raising the counter.
        if (key != last_key) {
            ++counter;
            last_key = key;
        }
        a.cells[11] = QString::number(counter);
        b.cells[11] = QString::number(counter);
    }
}

} // namespace rr::import
