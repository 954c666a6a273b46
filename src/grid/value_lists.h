// The keyed value lists that fill every drop-down: the cell editors pass a column title, the
// windows an internal list name. Keys are compared exactly, letter case included; the item texts
// are the values the cells and boxes keep.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace grid {

// The items put before a list by a first-item mode: "None" for every odd mode, then "" for 2,
// "Search" for 3, "Off" for 4, "0" for 6, "Auto" for 8; nothing for other even modes.
QStringList leading_items(int first_item_mode);

// The items of the list with the key, without leading items; number runs of the range lists put
// the number prefix before each number. Empty for a key without a list.
QStringList value_list(
    const QString &key, int first_item_mode = 0, const QString &number_prefix = QString());

// Empties the box and fills it with the leading items and the list of the key; selects the item
// at preselect - 100 when preselect is 100 or more and the box holds it, else nothing. With the
// hide flag set the box is hidden while it fills and shown afterwards.
void define_combo(QComboBox *box, const QString &key, int first_item_mode = 0, int preselect = 0,
    const QString &number_prefix = QString(), int hide_flag = 0);

} // namespace grid
