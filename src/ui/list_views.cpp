/*
 * Finds, ticks, counts and copies the rows of a tree or a plain list through one set of templates.
 * Each public overload wraps its widget in a TreeRows or ListRows for the length of the call and
 * hands it to the template that does the work. No state is kept here: keys and ticks live in the
 * widget's items, so a key must be set on an item before a lookup can find it.
 */
#include "ui/list_views.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QTreeWidget>

namespace ui {
namespace {

// One interface over the two widgets, so each operation is written once.
struct TreeRows
{
    // Not owned, and may be null. Only count() allows for that: it gives 0, so the loops never
    // reach the other methods, which need a list and an index below count().
    QTreeWidget *list;
    int count() const { return list ? list->topLevelItemCount() : 0; }
    QTreeWidgetItem *item(int i) const { return list->topLevelItem(i); }
    QString key(int i) const { return item(i)->data(0, list_key_role).toString(); }
    Qt::CheckState state(int i) const { return item(i)->checkState(0); }
    void set_state(int i, Qt::CheckState s) const { item(i)->setCheckState(0, s); }
    int columns() const { return list->columnCount(); }
    QString cell(int i, int c) const { return item(i)->text(c); }
};

struct ListRows
{
    QListWidget *list;
    int count() const { return list ? list->count() : 0; }
    QListWidgetItem *item(int i) const { return list->item(i); }
    QString key(int i) const { return item(i)->data(list_key_role).toString(); }
    Qt::CheckState state(int i) const { return item(i)->checkState(); }
    void set_state(int i, Qt::CheckState s) const { item(i)->setCheckState(s); }
    int columns() const { return 1; }
    QString cell(int i, int) const { return item(i)->text(); }
};

// Scans from the top and stops at the first match, so the time grows with the row's position. The
// index counts from 0, and -1 means no match or a null list.
template<class Rows>
int find_key(const Rows &rows, const QString &key)
{
    for (int i = 0; i < rows.count(); ++i) {
        if (rows.key(i) == key)
            return i;
    }
    return -1;
}

template<class Rows>
void set_key_state(const Rows &rows, const QString &key, Qt::CheckState state)
{
    const int i = find_key(rows, key);
    // Without this test a missing key would reach set_state with -1, where item() gives null.
    if (i >= 0)
        rows.set_state(i, state);
}

template<class Rows>
void check_all(const Rows &rows, const QString &prefix)
{
    // A key shorter than 4 characters is compared whole, so it never matches: with "SIT-", "SIT-7"
    // is ticked and "SIT" is left alone.
    const bool by_prefix = prefix.size() == 4;
    for (int i = 0; i < rows.count(); ++i) {
        if (!by_prefix || rows.key(i).left(4) == prefix)
            rows.set_state(i, Qt::Checked);
    }
}

template<class Rows>
void uncheck_all(const Rows &rows)
{
    for (int i = 0; i < rows.count(); ++i)
        rows.set_state(i, Qt::Unchecked);
}

template<class Rows>
int count_checked(const Rows &rows)
{
    int checked = 0;
    for (int i = 0; i < rows.count(); ++i) {
        // A partially checked row does not count.
        if (rows.state(i) == Qt::Checked)
            ++checked;
    }
    return checked;
}

template<class Rows>
QString as_text(const Rows &rows, int n)
{
    if (n < 1)
        return QString();
    QString text;
    for (int i = 0; i < rows.count(); ++i) {
        // With 3 columns and n = 2, c runs over 0 and 1. When n exceeds the column count the loop
        // does not run, and the row is a bare line end.
        for (int c = 0; c <= rows.columns() - n; ++c)
            text += rows.cell(i, c) + QLatin1Char('\t');
        text += QStringLiteral("\r\n");
    }
    return text;
}

template<class Rows>
bool to_clipboard(const Rows &rows, int n)
{
    // Tested before the clipboard is touched, so a refused copy keeps the user's earlier content.
    if (rows.count() == 0 || n < 1)
        return false;
    QGuiApplication::clipboard()->setText(as_text(rows, n));
    return true;
}

} // namespace

QTreeWidgetItem *new_row_item(const QStringList &texts)
{
    // The last column first makes them all.
    auto *item = new QTreeWidgetItem;
    // The signed index lets the loop end at -1, and an empty list gives an item without texts. The
    // caller owns the item until a tree takes it.
    for (qsizetype c = texts.size() - 1; c >= 0; --c)
        item->setText(int(c), texts[c]);
    return item;
}

void set_list_item_key(QTreeWidgetItem *item, const QString &key)
{
    // The key goes in column 0, where TreeRows::key reads it.
    if (item)
        item->setData(0, list_key_role, key);
}

void set_list_item_key(QListWidgetItem *item, const QString &key)
{
    if (item)
        item->setData(list_key_role, key);
}

void check_list_item(QTreeWidget *list, const QString &key)
{
    set_key_state(TreeRows {list}, key, Qt::Checked);
}

void check_list_item(QListWidget *list, const QString &key)
{
    set_key_state(ListRows {list}, key, Qt::Checked);
}

void uncheck_list_item(QTreeWidget *list, const QString &key)
{
    set_key_state(TreeRows {list}, key, Qt::Unchecked);
}

void uncheck_list_item(QListWidget *list, const QString &key)
{
    set_key_state(ListRows {list}, key, Qt::Unchecked);
}

int list_item_index(QTreeWidget *list, const QString &key)
{
    // The -1 of a failed search becomes 0, and the first row becomes 1.
    return find_key(TreeRows {list}, key) + 1;
}

int list_item_index(QListWidget *list, const QString &key)
{
    return find_key(ListRows {list}, key) + 1;
}

void check_all_list_items(QTreeWidget *list, const QString &prefix)
{
    check_all(TreeRows {list}, prefix);
}

void check_all_list_items(QListWidget *list, const QString &prefix)
{
    check_all(ListRows {list}, prefix);
}

void uncheck_all_list_items(QTreeWidget *list)
{
    uncheck_all(TreeRows {list});
}

void uncheck_all_list_items(QListWidget *list)
{
    uncheck_all(ListRows {list});
}

int count_checked_items(QTreeWidget *list)
{
    return count_checked(TreeRows {list});
}

int count_checked_items(QListWidget *list)
{
    return count_checked(ListRows {list});
}

QString list_as_text(QTreeWidget *list, int n)
{
    return as_text(TreeRows {list}, n);
}

QString list_as_text(QListWidget *list, int n)
{
    return as_text(ListRows {list}, n);
}

bool copy_list_to_clipboard(QTreeWidget *list, int n)
{
    return to_clipboard(TreeRows {list}, n);
}

bool copy_list_to_clipboard(QListWidget *list, int n)
{
    return to_clipboard(ListRows {list}, n);
}

} // namespace ui
