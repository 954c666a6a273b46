/*
 * Translates a band's step and mode between list indexes and the texts of the DBC command, and
 * holds the built-in band plans. A Band stores two indexes, with -1 for a value that is not in the
 * lists. parse_dbc_answer turns an answer into such indexes, dbc_command turns them back into a
 * line, and band_preset produces a whole table of them from readable cells.
 */
#include "scanner/tables/band_plan.h"

#include "core/fields.h"

namespace scanner::tables {

const QStringList &band_step_texts()
{
    static const QStringList texts = {QStringLiteral("5.0"), QStringLiteral("6.25"),
        QStringLiteral("7.5"), QStringLiteral("8.33"), QStringLiteral("10.0"),
        QStringLiteral("12.5"), QStringLiteral("15.0"), QStringLiteral("20.0"),
        QStringLiteral("25.0"), QStringLiteral("50.0"), QStringLiteral("100.0")};
    return texts;
}

const QStringList &band_step_codes()
{
    // Must keep the order of band_step_texts: a preset finds its index in the texts, an answer
    // finds it in these codes, and both end up in the same field. Index 3 is "8.33" there and
    // "833" here.
    static const QStringList codes = {QStringLiteral("500"), QStringLiteral("625"),
        QStringLiteral("750"), QStringLiteral("833"), QStringLiteral("1000"),
        QStringLiteral("1250"), QStringLiteral("1500"), QStringLiteral("2000"),
        QStringLiteral("2500"), QStringLiteral("5000"), QStringLiteral("10000")};
    return codes;
}

const QStringList &band_mode_texts()
{
    // These texts are sent and received as they stand, and the index is what a Band stores, so
    // reordering them changes the meaning of stored indexes.
    static const QStringList modes = {QStringLiteral("AM"), QStringLiteral("NFM"),
        QStringLiteral("FM"), QStringLiteral("WFM"), QStringLiteral("FMB")};
    return modes;
}

QString dbc_query(int band)
{
    return QStringLiteral("DBC,") + QString::number(band);
}

QString dbc_command(int band, const Band &value)
{
    // An index below 0 or past the list becomes an empty field. Band 3 with step 1 and mode 1
    // gives "DBC,3,625,NFM"; with both at -1 it gives "DBC,3,,".
    const QString step = value.step >= 0 ? band_step_codes().value(value.step) : QString();
    const QString mode = value.mode >= 0 ? band_mode_texts().value(value.mode) : QString();
    return QStringLiteral("DBC,%1,%2,%3").arg(band).arg(step, mode);
}

// The answer carries no band number, so the caller has to remember which band it asked for.
std::optional<Band> parse_dbc_answer(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // Four fields are requested though three are wanted, so that a line with extra fields fails
    // the size check instead of passing as a good answer.
    const QStringList fields = core::first_fields(text, 4);
    if (fields.size() != 3 || fields.at(0) != QLatin1String("DBC"))
        return std::nullopt;
    if (fields.at(1) == QLatin1String("ERR") || fields.at(1) == QLatin1String("NG"))
        return std::nullopt;
    // "DBC,833,AM" gives step 3 and mode 0. A text missing from a list gives -1 and not a failed
    // parse, so a result can hold unknown values.
    return Band {
        int(band_step_codes().indexOf(fields.at(1))), int(band_mode_texts().indexOf(fields.at(2)))};
}

namespace {

// One column of the built-in plans: "<step> <mode>" per band, "" for a blank band.
BandTable table_of(const std::array<const char *, band_count> &cells)
{
    BandTable table;
    for (int b = 0; b < band_count; ++b) {
        // An empty cell splits into one part, not two, and so leaves the band at its default.
        const QStringList parts = QString::fromLatin1(cells[size_t(b)]).split(QLatin1Char(' '));
        if (parts.size() != 2)
            continue;
        // The match is on exact text: a cell must say "7.5" as band_step_texts does, since "7.50"
        // would give -1. "8.33 AM" becomes step 3, mode 0.
        table[size_t(b)] = {int(band_step_texts().indexOf(parts.at(0))),
            int(band_mode_texts().indexOf(parts.at(1)))};
    }
    return table;
}

} // namespace

// A cell's position in its list is the band's index, so inserting or dropping one shifts the bands
// after it.
BandTable band_preset(BandPreset preset)
{
    switch (preset) {
    case BandPreset::Default396:
        return table_of({"5.0 AM", "5.0 AM", "5.0 AM", "20.0 NFM", "10.0 NFM", "20.0 NFM",
            "50.0 WFM", "5.0 FM", "50.0 WFM", "100.0 FMB", "8.33 AM", "12.5 NFM", "5.0 NFM",
            "12.5 NFM", "5.0 NFM", "12.5 NFM", "50.0 WFM", "20.0 NFM", "25.0 AM", "12.5 NFM",
            "12.5 NFM", "12.5 NFM", "12.5 NFM", "12.5 NFM", "12.5 NFM", "6.25 NFM", "6.25 NFM",
            "12.5 NFM", "12.5 NFM", "12.5 NFM", "25.0 NFM"});
    // The last four bands are blank in this plan; the other plans fill every band.
    case BandPreset::Default346:
        return table_of(
            {"5.0 AM", "5.0 AM", "5.0 AM", "20.0 NFM", "10.0 NFM", "20.0 NFM", "50.0 WFM", "5.0 FM",
                "50.0 WFM", "100.0 FMB", "8.33 AM", "12.5 NFM", "5.0 NFM", "12.5 NFM", "5.0 NFM",
                "12.5 NFM", "50.0 WFM", "20.0 NFM", "12.5 NFM", "12.5 NFM", "12.5 NFM", "12.5 NFM",
                "12.5 NFM", "12.5 NFM", "12.5 NFM", "12.5 NFM", "25.0 NFM", "", "", "", ""});
    case BandPreset::Euro1:
        return table_of({"5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM", "12.5 FM", "12.5 FM", "12.5 FM",
            "12.5 FM", "10.0 FM", "50.0 FMB", "8.33 AM", "5.0 FM", "12.5 FM", "12.5 FM", "12.5 FM",
            "10.0 FM", "50.0 WFM", "5.0 FM", "25.0 AM", "25.0 AM", "12.5 FM", "6.25 FM", "6.25 FM",
            "5.0 FM", "6.25 FM", "6.25 FM", "6.25 FM", "12.5 FM", "12.5 FM", "12.5 FM", "12.5 FM"});
    case BandPreset::Euro2:
        return table_of({"5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM",
            "5.0 FM", "5.0 FM", "50.0 FMB", "8.33 AM", "5.0 FM", "12.5 FM", "12.5 FM", "12.5 FM",
            "10.0 FM", "50.0 WFM", "5.0 FM", "25.0 AM", "25.0 AM", "12.5 FM", "6.25 FM", "6.25 FM",
            "10.0 FM", "6.25 FM", "6.25 FM", "6.25 FM", "12.5 FM", "12.5 FM", "12.5 FM",
            "12.5 FM"});
    case BandPreset::Euro3:
        return table_of({"5.0 FM", "5.0 FM", "5.0 FM", "5.0 FM", "6.25 FM", "6.25 FM", "6.25 FM",
            "6.25 FM", "6.25 FM", "50.0 FMB", "8.33 AM", "6.25 FM", "6.25 FM", "6.25 FM", "6.25 FM",
            "6.25 FM", "50.0 WFM", "5.0 FM", "25.0 AM", "25.0 AM", "12.5 FM", "6.25 FM", "6.25 FM",
            "6.25 FM", "6.25 FM", "6.25 FM", "6.25 FM", "12.5 FM", "12.5 FM", "12.5 FM",
            "12.5 FM"});
    }
    // Reached just for a value that matches no case, and gives a table of default bands.
    return {};
}

} // namespace scanner::tables
