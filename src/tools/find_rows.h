// The rows the searches of the results window list: eight cells under the columns "#" to "Key:",
// an optional row key, and what the row was made from, so that a button acting on a ticked row
// can first check that the data still holds what the row shows.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tools {

// The search a results window runs (`find_mode`); the numbers are the ones the menus set.
enum class FindMode {
    FrequencyCurrentGroup = 1,
    TalkgroupCurrentGroup = 2,
    FrequencyToneCurrentGroup = 3,
    FrequencyAllGroups = 5,
    TalkgroupAllGroups = 6,
    FrequencyToneAllGroups = 7,
    LockoutReview = 8,
    TreeCurrentSystemFrequencies = 10,
    TreeCurrentSystemTalkgroups = 11,
    TreeAllFrequencies = 12,
    TreeAllTalkgroups = 13,
    ToneCurrentGroup = 15,
    ToneAllGroups = 16,
    ToneSubtoneCurrentGroup = 17,
    ToneSubtoneAllGroups = 18,
};

// The columns of the results list.
enum FindColumn {
    ColNumber,
    ColData,
    ColSubtone,
    ColAlphaTag,
    ColSystem,
    ColGroup,
    ColChannel,
    ColKey
};
inline constexpr int find_column_count = 8;
QStringList find_column_titles();
// The widths of the columns as parts of the list's width.
inline constexpr std::array<double, find_column_count> find_column_widths = {
    0.08, 0.14, 0.08, 0.25, 0.25, 0.25, 0, 0};

// Where a row of a grid search stands in the group editor, and the cells it listed there (the key
// value, the tone and the alpha tag).
struct GridPlace
{
    int system = 0; // the system the group pages held
    int page = 0;
    int row = 0;
    bool talkgroup = false;
    QStringList listed;
};

struct FindRow
{
    QString key; // the row key; "" for none
    std::array<QString, find_column_count> cells;
    QString record; // tree searches: the record line of the node named under "Key:"
    GridPlace place; // grid searches
};

using FindRows = std::vector<FindRow>;

// "c" or "t", the grid row in five digits, the marker ("-*", "-b") and the page in three digits.
QString grid_row_key(bool talkgroup, int row, const QString &marker, int page);
// "0 / " and the page's bank name.
QString page_label(int page, const QStringList &bank_names, int number_offset = 0);
// The position of a talkgroup grid row in its lists: "0-00" for row 1.
QString talkgroup_position(int row, int rows_per_list);

} // namespace tools
