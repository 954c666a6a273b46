/*
 * Copies the group pages into a set of editable rows, offers changes to whole columns of them, and
 * writes them back. Row and page are matched by index alone, so rows must not be reordered between
 * fill_group_rows and write_group_rows. The column functions work on the rows only, and the pages
 * stay as they are until the write. save_default_names is the exception that stores names in the
 * settings.
 */
#include "bulk/group_rows.h"

#include "core/positions.h"
#include "core/settings.h"

namespace bulk {

const QStringList &group_row_quick_keys()
{
    static const QStringList keys = {QStringLiteral("None"), QStringLiteral("1"),
        QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
        QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
        QStringLiteral("0")};
    return keys;
}

GroupRows fill_group_rows(const core::GroupPages &pages)
{
    GroupRows rows;
    for (int k = 0; k < core::GroupPages::page_count; ++k) {
        GroupRow &row = rows[size_t(k)];
        const core::GroupPanel panel = pages.panel(k);
        row.active = pages.page_visible(k);
        row.name = panel.name;
        // A quick key outside the list is not taken over; the row keeps the one GroupRow starts
        // with.
        if (group_row_quick_keys().contains(panel.quick_key))
            row.quick_key = panel.quick_key;
        row.latitude = core::dms_to_degrees(panel.latitude, core::Axis::Latitude);
        row.longitude = core::dms_to_degrees(panel.longitude, core::Axis::Longitude);
        row.range = panel.range;
        row.lockout = panel.lockout == 1;
        row.gps = panel.gps == 1;
        // Only a hidden page without a name gets this placeholder; a visible one keeps its empty
        // name.
        if (!row.active && row.name.isEmpty())
            row.name = QStringLiteral("Group: ") + QString::number(k);
    }
    return rows;
}

namespace {

// A range box that holds no number within 0..150 writes the nearest one.
QString range_text(const QString &text)
{
    // An empty text stays empty, "abc" and "-5" give "0", "200" gives "150", and " 12.50 " keeps
    // its digits as "12.50".
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return text.trimmed().isEmpty() ? QString() : QStringLiteral("0");
    if (value < 0)
        return QStringLiteral("0");
    if (value > 150)
        return QStringLiteral("150");
    return text.trimmed();
}

} // namespace

// Also changes the rows themselves, to match what the pages receive. The result tells whether any
// row was active on entry; if none was, the first row is made active so that one page stays
// visible.
bool write_group_rows(GroupRows &rows, core::GroupPages &pages, int name_width)
{
    bool any = false;
    for (GroupRow &row : rows) {
        any = any || row.active;
        row.name = row.name.left(name_width);
    }
    if (!any)
        rows[0].active = true;
    for (int k = 0; k < core::GroupPages::page_count; ++k) {
        GroupRow &row = rows[size_t(k)];
        // Needs the forced first row to be settled already, which is why activity is worked out in
        // a loop of its own. Three spaces keep the name of a visible page from being empty.
        if (row.active && row.name.isEmpty())
            row.name = QStringLiteral("   ");
        // Starting from the page's present panel keeps whatever the rows do not carry.
        core::GroupPanel panel = pages.panel(k);
        panel.name = row.name;
        panel.quick_key = row.quick_key;
        panel.latitude =
            core::record_position_text(core::clamp_latitude(row.latitude), core::Axis::Latitude);
        panel.longitude =
            core::record_position_text(core::clamp_longitude(row.longitude), core::Axis::Longitude);
        panel.range = range_text(row.range);
        panel.lockout = row.lockout ? 1 : 0;
        panel.gps = row.gps ? 1 : 0;
        pages.set_panel(k, panel);
        pages.set_page_caption(k, row.name);
        pages.set_page_visible(k, row.active);
    }
    return any;
}

void easy_fill(GroupRows &rows, const QString &text, bool series)
{
    if (!series) {
        for (GroupRow &row : rows)
            row.name = text;
        return;
    }
    QString s = text;
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    int digits = 0;
    // At most six digits are counted, so the number cannot overflow. The test against 128 is
    // needed because isDigit also accepts digits of other scripts.
    while (digits < 6 && digits < s.size() && s.at(s.size() - 1 - digits).isDigit()
        && s.at(s.size() - 1 - digits).unicode() < 128)
        ++digits;
    // A text that does not end in a digit leaves all the names as they were.
    if (digits == 0)
        return;
    // For "Unit 8" the prefix is "Unit " and the number 8, so the rows become "Unit 8", "Unit 9",
    // "Unit 10" and so on.
    const qint64 number = s.right(digits).toLongLong();
    const QString prefix = s.left(s.size() - digits);
    for (size_t k = 0; k < rows.size(); ++k)
        rows[k].name = prefix + QString::number(number + qint64(k));
}

void justify_names_left(GroupRows &rows, int name_width)
{
    for (GroupRow &row : rows)
        row.name = row.name.left(name_width).trimmed();
}

void center_names(GroupRows &rows, int name_width)
{
    for (GroupRow &row : rows) {
        QString name = row.name.left(name_width).trimmed();
        // With a width of 16, a name of 5 characters gets 11 / 2 = 5 spaces in front and none
        // behind. Trimming first makes a second run give the same result.
        if (!name.isEmpty() && name.size() < name_width)
            name = QString((name_width - name.size()) / 2, QLatin1Char(' ')) + name;
        row.name = name;
    }
}

void clear_names(GroupRows &rows)
{
    for (GroupRow &row : rows)
        row.name.clear();
}

void default_names(GroupRows &rows)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k].name = QStringLiteral("Group: ") + QString::number(k);
        rows[k].active = true;
    }
}

void save_default_names(const GroupRows &rows)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        // An empty name is skipped, so a default stored earlier for that row is not overwritten.
        if (!rows[k].name.isEmpty())
            core::save_setting(QStringLiteral("defgroups") + QString::number(k), rows[k].name,
                QStringLiteral("groupnames"));
    }
}

void clear_quick_keys(GroupRows &rows)
{
    for (GroupRow &row : rows)
        row.quick_key = QStringLiteral("None");
}

void copy_quick_key_into_name(GroupRows &rows)
{
    for (GroupRow &row : rows) {
        if (row.quick_key == QLatin1String("None") || row.quick_key.isEmpty())
            continue;
        // Comparing the first character keeps a second run from adding the key again: "3" and
        // "Fire" give "3Fire", which is then left alone.
        if (!row.name.startsWith(row.quick_key.at(0)))
            row.name = row.quick_key + row.name;
    }
}

void tick_column(GroupRows &rows, GroupColumn column, bool ticked)
{
    for (GroupRow &row : rows) {
        switch (column) {
        case GroupColumn::Active:
            row.active = ticked;
            break;
        case GroupColumn::Gps:
            row.gps = ticked;
            break;
        case GroupColumn::Lockout:
            row.lockout = ticked;
            break;
        }
    }
}

// The first row is the source, so the loop starts at the second. Empty values are copied too and
// replace what the other rows held.
void copy_first_position(GroupRows &rows)
{
    for (size_t k = 1; k < rows.size(); ++k) {
        rows[k].latitude = rows[0].latitude;
        rows[k].longitude = rows[0].longitude;
        rows[k].range = rows[0].range;
        rows[k].gps = rows[0].gps;
    }
}

} // namespace bulk
