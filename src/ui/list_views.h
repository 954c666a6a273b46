// Operations shared by the list views with check boxes (sites, talkgroups and frequencies of the
// web-service import, search results, the bulk editor, print selection, find results). A list view
// is a QTreeWidget whose top-level items are the rows (columns: the item's text and its sub-items)
// or a QListWidget (one column). Each item carries a key, unique in its list, in list_key_role.
// Positions count from 1. A null list view, or a key no item has, changes nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

inline constexpr int list_key_role = Qt::UserRole;

void set_list_item_key(QTreeWidgetItem *item, const QString &key);

// A new row with the texts in its columns, as QTreeWidgetItem(texts) makes it, but with its
// columns made at once rather than one by one: lists of thousands of rows fill faster.
QTreeWidgetItem *new_row_item(const QStringList &texts);
void set_list_item_key(QListWidgetItem *item, const QString &key);

// Ticks / unticks the item with the key.
void check_list_item(QTreeWidget *list, const QString &key);
void check_list_item(QListWidget *list, const QString &key);
void uncheck_list_item(QTreeWidget *list, const QString &key);
void uncheck_list_item(QListWidget *list, const QString &key);

// The position of the item with the key (from 1); 0 when no item has it.
int list_item_index(QTreeWidget *list, const QString &key);
int list_item_index(QListWidget *list, const QString &key);

// Ticks every item when the prefix is not exactly 4 characters long; with a 4-character prefix
// ("SIT-") only the items whose key begins with it (case-sensitive), leaving the others as they
// are.
void check_all_list_items(QTreeWidget *list, const QString &prefix);
void check_all_list_items(QListWidget *list, const QString &prefix);
void uncheck_all_list_items(QTreeWidget *list);
void uncheck_all_list_items(QListWidget *list);

int count_checked_items(QTreeWidget *list);
int count_checked_items(QListWidget *list);

// The list as text: per item the columns 0 .. (column count - n), each followed by a TAB, and a
// CR LF after every item; n = 1 copies every column, a larger n leaves out the last n - 1.
// "" for an empty list or an n below 1.
QString list_as_text(QTreeWidget *list, int n);
QString list_as_text(QListWidget *list, int n);
// Puts that text on the clipboard in place of its content. False, with the clipboard untouched,
// when the list is empty or n is below 1.
bool copy_list_to_clipboard(QTreeWidget *list, int n);
bool copy_list_to_clipboard(QListWidget *list, int n);

} // namespace ui
