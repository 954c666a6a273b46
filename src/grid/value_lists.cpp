/*
 * Builds the item texts of the drop-downs from a key and puts them into a combo box. A table made
 * once pairs one or more keys with a function that returns the items, so a list may be fixed, come
 * from the table of record fields, or depend on the first-item mode or number prefix of the
 * request. Filling a box joins the mode's leading items with the items found under the key, then
 * sets the current item.
 */
#include "grid/value_lists.h"

#include "core/code_tables.h"
#include "core/record_fields.h"

#include <QComboBox>
#include <functional>
#include <vector>

namespace grid {

namespace {

// The whole numbers first..last, each after the lead text.
QStringList number_run(int first, int last, const QString &lead = QString())
{
    // Both ends are included, so 0 to 15 gives 16 items; a first number above the last gives an
    // empty list.
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << lead + QString::number(n);
    return items;
}

// Search, the 50 CTCSS tones, every DCS code, and one empty item to clear the cell.
QStringList tone_items()
{
    QStringList items = {QStringLiteral("Search")};
    const QStringList &tones = core::ctcss_list();
    // Both code tables are read from index 1, so their entry 0 never becomes an item; the size
    // checks end the loops early for a shorter table.
    for (qsizetype i = 1; i <= 50 && i < tones.size(); ++i)
        items << tones.at(i);
    const QStringList &codes = core::dcs_list();
    for (qsizetype i = 1; i <= 112 && i < codes.size(); ++i) {
        if (!codes.at(i).isEmpty())
            items << codes.at(i);
    }
    items << QString();
    return items;
}

QStringList scan_list_items(int first_item_mode)
{
    // Mode 3 gives 1 + 20 + 2 = 23 items instead of 20. In leading_items the same mode also yields
    // None and Search, so a box filled with it holds 25.
    const bool with_specials = first_item_mode == 3;
    QStringList items;
    if (with_specials)
        items << QStringLiteral("Not scanned");
    items << number_run(1, 20);
    if (with_specials)
        items << QStringLiteral("21: Favorite") << QStringLiteral("22: Skywarn");
    return items;
}

struct ValueList
{
    QStringList keys;
    std::function<QStringList(int first_item_mode, const QString &number_prefix)> items;
};

ValueList fixed(const QStringList &keys, const QStringList &items)
{
    // The items are captured by value because the function outlives this call in the static table.
    return {keys, [items](int, const QString &) { return items; }};
}

// A list of the words a record's field keeps, from the table of record fields.
ValueList field_words(const QStringList &keys, const char16_t *list)
{
    const QStringList items = core::list_words(list);
    return {keys, [items](int, const QString &) { return items; }};
}

ValueList prefixed_run(const QString &key, int first, int last)
{
    return {{key},
        [first, last](int, const QString &prefix) { return number_run(first, last, prefix); }};
}

// The table in its order: where two lists shared a key the first would serve.
const std::vector<ValueList> &value_lists()
{
    // Built at the first call and then kept, so the field words are read once; the tone, scan list
    // and prefixed lists are made anew for each request.
    static const std::vector<ValueList> lists = {
        field_words({"DMR Tslot"}, u"DMR Tslot"),
        fixed({"RAN"}, QStringList {"Srch", "Area=0", "Area=1"} + number_run(0, 63, "RAN=")),
        fixed({"ColorCode"}, QStringList {"Search"} + number_run(0, 15)),
        field_words({"mot_end1"}, u"mot_end1"),
        field_words({"Volume Offset"}, u"Volume Offset"),
        field_words({"sitetype_m"}, u"sitetype_m"),
        field_words({"sitetype_e"}, u"sitetype_e"),
        field_words({"AudioType"}, u"AudioType"),
        field_words({"record"}, u"record"),
        field_words({"Mode"}, u"Mode"),

        field_words({"modext"}, u"modext"),
        fixed({"modext2"}, {"AM", "NFM", "FM", "WFM", "FMB"}),
        {{"PL/DPL"}, [](int, const QString &) { return tone_items(); }},
        field_words({"Color", "Alert Light"}, u"Color"),
        fixed({"Color2"}, {"Blue", "Red", "Magenta", "Green", "Cyan", "Yellow", "White"}),
        field_words({"Alert Pattern", "Pattern", "pattern"}, u"Pattern"),
        field_words({"System Type XT"}, u"System Type XT"),
        field_words({"Alert Tone"}, u"Alert Tone"),
        field_words({"Alert Level"}, u"Alert Level"),
        fixed({"Startkey"}, number_run(0, 9) << QStringLiteral("None")),
        field_words({"Delay time"}, u"Delay time"),
        {{"Scanlijst"}, [](int mode, const QString &) { return scan_list_items(mode); }},
        field_words({"Fleetmap"}, u"Fleetmap"),
        fixed({"sizecode"}, number_run(0, 14)),

        fixed({"step396bp"},
            {"5.0", "6.25", "7.5", "8.33", "10.0", "12.5", "15.0", "20.0", "25.0", "50.0",
                "100.0"}),
        field_words({"p25wait"}, u"p25wait"),
        prefixed_run("range9", 1, 9),
        prefixed_run("range10", 1, 10),
        prefixed_run("range15", 1, 15),
        prefixed_run("range16", 1, 16),
        prefixed_run("range99", 0, 99),
        fixed({"range"}, {"1", "5", "10", "25", "50", "75", "100"}),
        field_words({"LockOut", "Priority", "Record", "Tone L/Out", "Attenuator"}, u"LockOut"),
    };
    return lists;
}

} // namespace

QStringList leading_items(int first_item_mode)
{
    QStringList items;
    if (first_item_mode & 1)
        items << QStringLiteral("None");
    // Mode 3 is odd as well as listed here, so it gives None and then Search.
    const std::pair<int, const char *> single_items[] = {
        {2, ""}, {3, "Search"}, {4, "Off"}, {6, "0"}, {8, "Auto"}};
    for (const auto &[mode, item] : single_items) {
        if (first_item_mode == mode)
            items << QString::fromLatin1(item);
    }
    return items;
}

QStringList value_list(const QString &key, int first_item_mode, const QString &number_prefix)
{
    for (const ValueList &list : value_lists()) {
        if (list.keys.contains(key))
            return list.items(first_item_mode, number_prefix);
    }
    return {};
}

void define_combo(QComboBox *box, const QString &key, int first_item_mode, int preselect,
    const QString &number_prefix, int hide_flag)
{
    if (!box)
        return;
    box->clear();
    if (hide_flag)
        box->setVisible(false);
    box->addItems(leading_items(first_item_mode) + value_list(key, first_item_mode, number_prefix));
    // The offset of 100 keeps the default 0 apart from the first item: 100 selects item 0 and 103
    // the fourth, leading items included. The explicit -1 is needed because a box that was empty
    // makes its first added item current by itself.
    const int index = preselect - 100;
    box->setCurrentIndex(preselect >= 100 && index < box->count() ? index : -1);
    // The box ends up visible even if it was hidden before the call.
    if (hide_flag)
        box->setVisible(true);
}

} // namespace grid
