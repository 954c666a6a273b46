// The key rules of the editing grids without widgets: first keys, edit-box filters, value keys,
// type-ahead and the NXDN code texts.
#include "core/code_tables.h"
#include "core/grid_columns.h"
#include "editors/cell_editing.h"
#include "model/tree_fixture.h"

#include <gtest/gtest.h>

using namespace editors;

namespace {

// A channel grid of 10 data rows with the cursor on the column of the title.
core::TextGrid channel_grid(const char *title, int row = 1)
{
    // Row 0 and column 0 hold no data, so 11 rows give data rows 1 to 10, and 18 columns give the
    // titled columns 1 to 17.
    core::TextGrid grid(11, 18);
    for (int c = 1; c <= 17; ++c)
        grid.set_title(c, core::channel_grid_columns[size_t(c)]);
    // The titles must be in the grid by now, since the cursor column is found by searching them.
    grid.set_cursor(row, grid.column_of(QString::fromLatin1(title)));
    return grid;
}

// Reads the column the cursor stands in, starting at row 1, so list index 0 is grid row 1. The
// tests below cut their rows out with that shift in mind.
QStringList column(const core::TextGrid &grid)
{
    QStringList cells;
    for (int r = 1; r < grid.rows(); ++r)
        cells << grid.text(r, grid.col());
    return cells;
}

} // namespace

TEST(CellEditing, FirstKeyOnACell)
{
    struct Case
    {
        const char *title;
        const char *cell;
        int key;
        GridKeyAction action;
        const char *editor_text;
    };
    // Backspace depends on the column and the cell: on "KLM" in "Alpha Tag" it opens the editor
    // with the last letter gone, "KL", while an empty cell or the "Frequency" column cancels it. A
    // cancelled key is swallowed, a passed one is left for others to handle, and Enter moves down
    // even in "Mode", where letters are passed on.
    const Case cases[] = {
        {"Frequency", "145.5000", '5', GridKeyAction::OpenEditor, "5"},
        {"Frequency", "145.5000", '.', GridKeyAction::OpenEditor, "."},
        {"Frequency", "145.5000", 'A', GridKeyAction::Cancel, ""},
        {"Frequency", "145.5000", vk::backspace, GridKeyAction::Cancel, ""},
        {"Alpha Tag", "KLM", vk::backspace, GridKeyAction::OpenEditor, "KL"},
        {"Alpha Tag", "", vk::backspace, GridKeyAction::Cancel, ""},
        {"Alpha Tag", "", ',', GridKeyAction::Cancel, ""},
        {"Alpha Tag", "", ':', GridKeyAction::Cancel, ""},
        {"Alpha Tag", "", '{', GridKeyAction::Cancel, ""},
        {"Alpha Tag", "", 'q', GridKeyAction::OpenEditor, "q"},
        {"P25NAC", "", 'G', GridKeyAction::Cancel, ""},
        {"P25NAC", "", 'F', GridKeyAction::OpenEditor, "F"},
        {"P25NAC", "", 'f', GridKeyAction::OpenEditor, "f"},
        {"NumberTag", "", '7', GridKeyAction::OpenEditor, "7"},
        {"NumberTag", "", '-', GridKeyAction::Cancel, ""},
        {"Mode", "FM", 'A', GridKeyAction::Pass, ""},
        {"Frequency", "145.5000", vk::enter, GridKeyAction::MoveDown, ""},
        {"Mode", "FM", vk::enter, GridKeyAction::MoveDown, ""},
        {"Alpha Tag", "X", vk::tab, GridKeyAction::Pass, ""},
    };
    for (const Case &c : cases) {
        // Each case gets a grid of its own, so no text or cursor position carries over from the
        // case before.
        core::TextGrid grid = channel_grid(c.title);
        grid.set_text(1, grid.col(), QString::fromLatin1(c.cell));
        const GridKeyResult result = grid_keypress(grid, c.key);
        EXPECT_EQ(result.action, c.action) << c.title << " key " << c.key;
        EXPECT_EQ(result.editor_text, QString::fromLatin1(c.editor_text)) << c.title;
    }
}

TEST(CellEditing, TalkgroupFirstKeys)
{
    for (const int key : {'0', '9', '*', '-', 'i', 'I', ' '})
        EXPECT_TRUE(grid_key_accepted(QStringLiteral("Talkgroup"), key)) << key;
    for (const int key : {'.', 'a', ','})
        EXPECT_FALSE(grid_key_accepted(QStringLiteral("Talkgroup"), key)) << key;
}

TEST(CellEditing, KeyFilters)
{
    // Turns a column title into a filter that takes just the key, so the column filters fit the
    // same table as the plain filter functions. The lambda keeps the bare pointer, which is fine
    // for string literals, as they last for the whole run.
    const auto column = [](const char *title) {
        return [title](int key) { return key_filter_by_column(QString::fromLatin1(title), key); };
    };
    const auto frequency = column("Frequency");
    const auto alpha = column("Alpha Tag");
    const auto talkgroup = column("Talkgroup");
    const auto other = column("Mode");
    const std::vector<std::tuple<std::function<bool(int)>, int, bool, const char *>> cases = {
        {frequency, '5', true, "frequency digit"},
        {frequency, '.', true, "frequency point"},
        {frequency, vk::backspace, true, "frequency backspace"},
        {frequency, 'A', false, "frequency letter"},
        {frequency, ',', false, "frequency comma"},
        {frequency, ' ', false, "frequency blank"},
        {alpha, '"', false, "alpha quote"},
        {alpha, ',', false, "alpha comma"},
        {alpha, '=', false, "alpha equals"},
        {alpha, '\\', false, "alpha backslash"},
        {alpha, ':', true, "alpha colon"},
        {alpha, '[', true, "alpha bracket"},
        {alpha, 'z', true, "alpha z"},
        {alpha, '{', false, "alpha above z"},
        {talkgroup, 'I', true, "talkgroup I"},
        {talkgroup, '*', true, "talkgroup star"},
        {talkgroup, '.', false, "talkgroup point"},
        {other, 200, true, "other column"},
        {key_filter_name, vk::enter, false, "name enter"},
        {key_filter_name, '&', true, "name ampersand"},
        {key_filter_name, ':', false, "name colon"},
        {key_filter_digits, '-', false, "digits minus"},
        {key_filter_digits, '7', true, "digits seven"},
        {key_filter_coordinate, '-', true, "coordinate minus"},
        {key_filter_coordinate, '.', true, "coordinate point"},
        {key_filter_coordinate, '/', false, "coordinate slash"},
        {key_filter_hex, ' ', true, "hex blank"},
        {key_filter_hex, 'f', true, "hex f"},
        {key_filter_hex, 'g', false, "hex g"},
        {key_filter_hex, vk::enter, true, "hex enter"},
    };
    for (const auto &[filter, key, accepted, label] : cases)
        EXPECT_EQ(filter(key), accepted) << label;
}

TEST(CellEditing, ValueKeysWriteIntoTheSelection)
{
    grid::GridContext ctx;
    struct Case
    {
        const char *title;
        const char *cell; // of the cursor cell (row 2)
        int key;
        bool ctrl;
        const char *expected; // rows 2..4 after the key, joined by "|"
    };
    // The new value comes from the cursor cell and goes to all three selected rows. Space compares
    // the text exactly in "LockOut": "On" turns to "Off", but "ON" stays as it is. Minus in
    // "Volume Offset" turns "3" into "-3" and an empty cell into "-1", and leaves "0" and "-2"
    // alone. Where nothing applies, the other two rows stay empty, as in "ON||".
    const Case cases[] = {
        {"LockOut", "On", vk::space, false, "Off|Off|Off"},
        {"LockOut", "ON", vk::space, false, "ON||"},
        {"LockOut", "", vk::space, false, "On|On|On"},
        {"LockOut", "x", 'L', false, "On|On|On"},
        {"Attenuator", "", vk::keypad_0, false, "Off|Off|Off"},
        {"Alert Light", "Red", vk::space, false, "Red||"},
        {"Alert Light", "", 'C', true, "||"},
        {"Alert Light", "", 'C', false, "Cyan|Cyan|Cyan"},
        {"Alert Tone", "Off", vk::space, false, "Off||"},
        {"Alert Pattern", "On", vk::space, false, "Off|Off|Off"},
        {"Alpha Tag", "Off", vk::space, false, "On|On|On"},
        {"Mode", "", 'T', false, "CTCSS|CTCSS|CTCSS"},
        {"Mode", "", 'P', false, "||"},
        {"Mode", "", 'F', false, "FM|FM|FM"},
        {"Volume Offset", "0", vk::minus, false, "0||"},
        {"Volume Offset", "-2", vk::keypad_minus, false, "-2||"},
        {"Volume Offset", "", vk::minus, false, "-1|-1|-1"},
        {"Volume Offset", "3", vk::minus, false, "-3|-3|-3"},
        {"Alert Level", "", '0', false, "10|10|10"},
        {"PL/DPL", "", 'S', false, "Search|Search|Search"},
    };
    for (const Case &c : cases) {
        core::TextGrid grid = channel_grid(c.title, 2);
        grid.set_text(2, grid.col(), QString::fromLatin1(c.cell));
        grid.select(2, grid.col(), 4, grid.col());
        // Counts the calls of the change callback, which has to run once for a key that alters the
        // cells, however many rows it writes.
        int marks = 0;
        grid_keydown(ctx, &grid, c.key, c.ctrl, false, [&marks] { ++marks; });
        // column() starts at grid row 1, so three entries from index 1 are rows 2 to 4, the
        // selected ones.
        const QString after = column(grid).mid(1, 3).join(QLatin1Char('|'));
        EXPECT_EQ(after, QString::fromLatin1(c.expected)) << c.title << " key " << c.key;
        // Before the key the rows read as the cell text followed by two empty rows. A key that
        // leaves them so must not report a change: "Red" with Space gives "Red||" and no mark.
        const bool changed = after != QString::fromLatin1(c.cell) + QStringLiteral("||");
        EXPECT_EQ(marks, changed ? 1 : 0) << c.title << " key " << c.key;
    }
}

TEST(CellEditing, TalkgroupKeysAndPriorityKeepOneColumnOwner)
{
    grid::GridContext ctx;
    core::TextGrid tg(11, 14);
    for (int c = 1; c <= 13; ++c)
        tg.set_title(c, core::talkgroup_grid_columns[size_t(c)]);
    tg.set_cursor(1, 1);
    tg.select(1, 1, 3, 1);
    grid_keydown(ctx, &tg, 'I', false, false, {});
    // Four rows are read though three were selected: the empty text after the last bar shows that
    // row 4 was left alone.
    EXPECT_EQ(column(tg).mid(0, 4).join(QLatin1Char('|')), "i00000|i00000|i00000|");
    for (int r = 1; r <= 3; ++r)
        tg.set_text(r, 1, QString());
    tg.select(1, 1, 3, 1);
    grid_keydown(ctx, &tg, vk::keypad_9, false, false, {});
    // The keypad 9 writes no value in this column, so the rows just emptied stay empty.
    EXPECT_EQ(column(tg).mid(0, 3).join(QLatin1Char('|')), "||");

    core::TextGrid grid = channel_grid("Priority", 7);
    grid.set_text(2, grid.col(), QStringLiteral("On"));
    grid.set_text(5, grid.col(), QStringLiteral("On"));
    grid_keydown(ctx, &grid, 'P', false, false, {});
    // Two other rows held "On" before the key. Now the sixth bar is followed by the one "On" left,
    // at list index 6, which is row 7, where the cursor stands.
    EXPECT_EQ(column(grid).join(QLatin1Char('|')), "||||||On|||");
    // Space on "Off" switches without emptying the column.
    grid.set_text(3, grid.col(), QStringLiteral("Off"));
    grid.set_cursor(3, grid.col());
    grid_keydown(ctx, &grid, vk::space, false, false, {});
    // Row 3 now reads "On" at index 2 and row 7 still has its own at index 6, so Space, unlike the
    // P key, leaves a second "On" in the column.
    EXPECT_EQ(column(grid).join(QLatin1Char('|')), "||On||||On|||");
}

TEST(CellEditing, ControlKeysMoveTheRow)
{
    grid::GridContext ctx;
    core::TextGrid grid = channel_grid("Alpha Tag", 2);
    grid.set_text(1, 2, QStringLiteral("A"));
    grid.set_text(2, 2, QStringLiteral("B"));
    // Ctrl+U swaps the cursor row with the one above and takes the cursor along, from row 2 to row
    // 1. Without the cursor move, the Ctrl+D below would not bring both rows back to where they
    // began.
    grid_keydown(ctx, &grid, 'U', true, false, {});
    EXPECT_EQ(grid.text(1, 2), "B");
    EXPECT_EQ(grid.text(2, 2), "A");
    EXPECT_EQ(grid.row(), 1);
    grid_keydown(ctx, &grid, 'D', true, false, {});
    EXPECT_EQ(grid.text(1, 2), "A");
    EXPECT_EQ(grid.row(), 2);
}

TEST(CellEditing, TypeAheadCompletesFromTheList)
{
    const QStringList items = {"Search", "67.0", "69.3", "71.0"};
    ComboText box;
    // The last argument is how many characters at the end were added by the completion and are
    // selected. Typing "6" gives "67.0" with the caret after the 6 and the three characters "7.0"
    // selected, so the next key replaces them.
    const auto type = [&](int key, const char *text, int selected) {
        combo_type_ahead(box, items, key);
        EXPECT_EQ(box.text, QString::fromLatin1(text)) << key;
        EXPECT_EQ(box.text.mid(box.caret, box.selection), QString::fromLatin1(text).right(selected))
            << key;
        EXPECT_EQ(box.caret + box.selection, box.text.size()) << key;
    };
    type('6', "67.0", 3);
    type('9', "69.3", 2);
    // No item starts with "69x", so the key is dropped and the text, caret and selection stay as
    // they were.
    type('x', "69.3", 2);
    type(vk::backspace, "67.0", 3); // "6" completes again
    box = {};
    type('s', "Search", 5);
    box = {};
    type('q', "", 0);
    box = {};
    combo_type_ahead(box, items, vk::backspace);
    EXPECT_EQ(box.text, "");
}

TEST(CellEditing, NxdnCodeTexts)
{
    // The number shown is the distance from the start of a range: 4111 - 4096 = 15 and 8299 - 8192
    // = 107. The codes just past a range, 5000 and 8300, fall back to "Search", as do 0 and 100,
    // which lie below the first range.
    const std::pair<int, const char *> cases[] = {{0, "Search"}, {4096, "0"}, {4111, "15"},
        {4999, "903"}, {5000, "Search"}, {8192, "RAN=0"}, {8299, "RAN=107"}, {8300, "Search"},
        {12288, "Area=0"}, {12289, "Area=1"}, {100, "Search"}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(nxdn_code_text(code), QString::fromLatin1(text)) << code;
}

TEST(CellEditing, ToneListAndOnOffSwitch)
{
    const QStringList tones = tone_list_items();
    EXPECT_EQ(tones.first(), "Search");
    EXPECT_EQ(tones.at(1), "67.0");
    // Fixes the order as well as the text: "Search" and 50 more entries come before "023", so an
    // entry added or dropped ahead of it shows up here.
    EXPECT_EQ(tones.at(51), "023");
    EXPECT_EQ(tones.count(QString()), 2);
    EXPECT_TRUE(tones.contains("CC 15"));
    EXPECT_EQ(tones.mid(tones.size() - 3), QStringList({"RAN 63", "IDAS 0", "IDAS 1"}));

    // Capitals count as the same word here, unlike Space in "LockOut" above, and an empty text
    // becomes "On". A text that is neither word, such as "1", comes back unchanged.
    for (const auto &[in, out] : std::vector<std::pair<const char *, const char *>> {
             {"", "On"}, {"On", "Off"}, {"ON", "Off"}, {"Off", "On"}, {"OFF", "On"}, {"1", "1"}})
        EXPECT_EQ(cycled_on_off(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}
