/*
 * Ties box names of the editor to the lines of a send through one static table, and turns box
 * texts into fields. The table is built on first use; a hash from box name to entry is then laid
 * over it, so its pointers hold as long as the vector is left alone. Row, field and place on
 * screen are all worked out from the entry found, together with the index in the box name.
 * check_before_send must have run before fields are made, since several forms are passed on here
 * just as the box holds them.
 */
#include "scanner/config/sent_boxes.h"

#include "scanner/config/config_values.h"
#include "scanner/config/decimal_digits.h"
#include "scanner/config/settings_codecs.h"

#include <QHash>
#include <iterator>

namespace scanner::config {

namespace {

// The position is the index of the ssholt and sstag boxes, 0..14, so the order must not change.
// Captions repeat (0 and 12, 11 and 13), so a caption alone does not identify a row.
constexpr const char *service_captions[] = {"Public Safety:", "News:", "HAM Radio:", "Marine:",
    "Railroad:", "Airband:", "CB radio:", "FRS/GMRS:", "Racing:", "TV Broadcast:", "FM Broadcast:",
    "Special:", "Public Safety:", "Special:", "Mil Air:"};

// A row place that names the service search of the index.
constexpr const char *service_row = "service";

// The order of the entries is the order in which refused_values reports and check_before_send
// tidies. Entries hold bare pointers, so their strings must be literals or otherwise outlive the
// table.
std::vector<SentBox> build_sent_boxes()
{
    using F = SentForm;
    using T = SentTidy;
    // Single boxes have first and last -1 and name their row outright; the arrays here have row
    // -1, so that the index in the box name, 1..10, picks the CSP line.
    std::vector<SentBox> boxes = {
        {"Text15", -1, -1, "CLC", 0, F::NumberTag, T::Kept, "Close Call", nullptr, 0, "NumberTag:"},
        {"cchold", -1, -1, "CLC", 0, F::HoldTime, T::Kept, "Close Call", nullptr, 0, "Hold Time:"},
        {"Text1", 1, 10, "CSP", -1, F::SearchLimit, T::Form, "Custom Search", "search %1", 0,
            "Start:"},
        {"Text2", 1, 10, "CSP", -1, F::SearchLimit, T::Form, "Custom Search", "search %1", 0,
            "End:"},
        {"Text3", 1, 10, "CSP", -1, F::Name, T::Form, "Custom Search", "search %1", 0,
            "Alpha Tag (max. 16)"},
        {"holt", 1, 10, "CSP", -1, F::HoldTime, T::Form, "Custom Search", "search %1", 0, "Hold"},
        {"cstag", 1, 10, "CSP", -1, F::NumberTag, T::Kept, "Custom Search", "search %1", 0, "Tag"},
    };
    static const char *const same_stems[] = {"samel1", "samel2", "samel3", "samel4", "samel5"};
    static const char *const same_names[] = {
        "SAME1 name:", "SAME2 name:", "SAME3 name:", "SAME4 name:", "SAME5 name:"};
    static const char *const same_codes[] = {"SAME group 1, FIPS code %1",
        "SAME group 2, FIPS code %1", "SAME group 3, FIPS code %1", "SAME group 4, FIPS code %1",
        "SAME group 5, FIPS code %1"};
    // One stem gives two entries because index 0 is a name and 1..8 are codes, which need
    // different forms. The row is the group and not the index: samel2(0) to samel2(8) all go into
    // SGP row 2.
    for (int g = 0; g < 5; ++g) {
        boxes.push_back({same_stems[g], 0, 0, "SGP", g + 1, F::Name, T::Form, "Weather/Fips",
            nullptr, 0, same_names[g]});
        boxes.push_back({same_stems[g], 1, 8, "SGP", g + 1, F::FipsCode, T::Form, "Weather/Fips",
            same_codes[g], 0, nullptr});
    }
    // Arrays that start at 0 but are counted from 1 on screen have a row_offset of 1: Text8(0) is
    // shown as "row 1", while its record row stays 0.
    const SentBox rest[] = {
        {"opentext", 0, 3, "OMS", 0, F::OpeningLine, T::Form, "General Settings",
            "\"Opening Message:\", line %1", 1, nullptr},
        {"Text6", -1, -1, "PRI", 0, F::Count, T::Form, "General Settings", nullptr, 0,
            "Max Channels"},
        {"Text8", 0, 9, "TON", -1, F::Name, T::Form, "Tone Out", "row %1", 1, "Name"},
        {"Text9", 0, 9, "TON", -1, F::Frequency, T::Form, "Tone Out", "row %1", 1, "Frequency:"},
        {"Text10", 0, 9, "TON", -1, F::Tone, T::Form, "Tone Out", "row %1", 1, "Tone A (Hz)"},
        {"Text11", 0, 9, "TON", -1, F::Tone, T::Form, "Tone Out", "row %1", 1, "Tone B (Hz)"},
        {"Text4", -1, -1, "SCO", 0, F::Count, T::Form, "Search/CloseCall Settings", nullptr, 0,
            "Max AS:"},
        {"bs_low", 0, 9, "BBS", -1, F::Frequency, T::Positive, "Broadcast Screen", "\"Custom %1:\"",
            1, "Lower Limit:"},
        {"bs_high", 0, 9, "BBS", -1, F::Frequency, T::Positive, "Broadcast Screen",
            "\"Custom %1:\"", 1, "Upper Limit:"},
        {"ssholt", 0, 14, "SSP", -1, F::HoldTime, T::Form, "Service Search", service_row, 0,
            "Hold"},
        {"sstag", 0, 14, "SSP", -1, F::NumberTag, T::Kept, "Service Search", service_row, 0, "Tag"},
        {"Text16", -1, -1, "BSP", 0, F::Frequency, T::Kept, "BandScope/GPS", nullptr, 0, "Center:"},
    };
    boxes.insert(boxes.end(), std::begin(rest), std::end(rest));
    return boxes;
}

// Splits "cstag(3)" into "cstag" and 3; a name without an index gives -1.
std::pair<QString, int> split_box(const QString &box)
{
    // For "cstag(3)" the bracket is at 5 and the size is 8, so mid(6, 1) gives "3". Brackets that
    // hold no number give -2, which keeps them apart from the -1 of a plain name.
    const qsizetype open = box.indexOf(QLatin1Char('('));
    if (open < 0 || !box.endsWith(QLatin1Char(')')))
        return {box, -1};
    bool ok = false;
    const int index = box.mid(open + 1, box.size() - open - 2).toInt(&ok);
    return {box.left(open), ok ? index : -2};
}

} // namespace

const std::vector<SentBox> &sent_boxes()
{
    // Must stay unchanged once built: sent_box hands out pointers to its elements.
    static const std::vector<SentBox> boxes = build_sent_boxes();
    return boxes;
}

QStringList sent_box_names(const SentBox &entry)
{
    if (entry.first < 0)
        return {QLatin1String(entry.stem)};
    QStringList names;
    for (int i = entry.first; i <= entry.last; ++i)
        names.append(indexed(QLatin1String(entry.stem), i));
    return names;
}

const SentBox *sent_box(const QString &box)
{
    // Built once from all names the table spells out. A name in two entries would silently keep
    // the later one, so index ranges of entries that share a stem must not overlap.
    static const QHash<QString, const SentBox *> entries = [] {
        QHash<QString, const SentBox *> all;
        for (const SentBox &entry : sent_boxes()) {
            for (const QString &name : sent_box_names(entry))
                all.insert(name, &entry);
        }
        return all;
    }();
    return entries.value(box, nullptr);
}

int sent_row(const SentBox &entry, const QString &box)
{
    // A fixed row wins over the index: samel2(4) gives 2, cstag(3) gives 3 and Text15 gives 0.
    return entry.row >= 0 ? entry.row : split_box(box).second;
}

QString sent_field(SentForm form, const QString &text)
{
    // Name, opening line and code go out as they are because their entries are all tidied with
    // Form, which has already rewritten the box. Number tags are all Kept, as are cchold and
    // Text16, so their conversion has to happen here. A count is not held in its range here; that
    // was done by the tidying.
    switch (form) {
    case SentForm::Frequency:
    case SentForm::SearchLimit:
        return wire_frequency(settings_frequency(text));
    case SentForm::Tone:
        return tone_tenths(tone_for_send(text));
    case SentForm::Name:
    case SentForm::OpeningLine:
    case SentForm::FipsCode:
        return text;
    case SentForm::NumberTag:
        return number_tag_for_send(text);
    case SentForm::HoldTime:
        return hold_for_send(text);
    case SentForm::Count:
        return number_text(text);
    }
    return text;
}

QString sent_field(const ConfigValues &values, const QString &box)
{
    const SentBox *entry = sent_box(box);
    // A box outside the table is passed on with its raw text, without any form applied.
    return entry ? sent_field(entry->form, values.text(box)) : values.text(box);
}

QString service_search_caption(int row)
{
    // The lower bound also catches the -1 and -2 that split_box gives for names without a usable
    // index.
    return row >= 0 && row < int(std::size(service_captions)) ? QLatin1String(service_captions[row])
                                                              : QString();
}

QString box_place(const QString &box)
{
    const SentBox *entry = sent_box(box);
    if (!entry)
        return box;
    QString place = QLatin1String(entry->page);
    if (entry->row_place) {
        const int index = split_box(box).second;
        // Compares pointers, not characters, so a table entry must use the service_row constant
        // itself; another string with the same letters need not match.
        const QString row = entry->row_place == service_row
            ? QLatin1Char('"') + service_search_caption(index) + QLatin1Char('"')
            : QString::fromLatin1(entry->row_place).arg(index + entry->row_offset);
        place += QStringLiteral(", ") + row;
    }
    if (entry->caption)
        place += QStringLiteral(", \"%1\"").arg(QLatin1String(entry->caption));
    return place;
}

} // namespace scanner::config
