/*
 * Turns Qt key events into virtual key and character codes, and decides from the title of the
 * cursor's column which editor a cell has and which keys it takes. A key press has two routes:
 * `grid_keydown` works with virtual key codes and writes straight into the selection, while
 * `grid_keypress` works with character codes and only returns what should happen to the cell. Both
 * depend on the exact title text, so a renamed column loses its rules. The remaining functions
 * filter single characters and complete combo box text, and no state is kept between calls.
 */
#include "editors/cell_editing.h"

#include "core/code_tables.h"
#include "grid/grid_access.h"
#include "grid/row_ops.h"
#include "model/field_text.h"

#include <QKeyEvent>
#include <optional>

namespace editors {

namespace {

// Both ends belong to the range: in(key, 48, 57) takes the characters 0 to 9.
bool in(int key, int low, int high)
{
    return key >= low && key <= high;
}

// Case counts here, unlike in `TextGrid::column_of`.
bool is_one_of(const QString &title, std::initializer_list<const char *> titles)
{
    for (const char *t : titles) {
        if (title == QLatin1String(t))
            return true;
    }
    return false;
}

// Read by both `cell_editor` and `grid_keydown`, so a title added here changes the editor and the
// key handling together.
const std::initializer_list<const char *> on_off_columns = {
    "LockOut", "Attenuator", "Priority", "Tone L/Out", "Record"};

struct KeyValue
{
    // A virtual key code, so a letter has its upper-case code whether or not Shift is down: 83 is
    // S.
    int key;
    const char *value;
};

struct ColumnKeys
{
    const char *title;
    std::initializer_list<KeyValue> keys;
};

// The values the letters and digits write in the short-list columns.
const ColumnKeys column_keys[] = {
    {"ColorCode", {{83, "Srch"}}},
    {"DMR Tslot", {{65, "Any"}, {49, "1"}, {50, "2"}}},
    {"Talkgroup", {{73, "i00000"}}},
    {"Volume Offset", {{48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}}},
    {"Alert Light",
        {{70, "Off"}, {82, "Red"}, {66, "Blue"}, {71, "Green"}, {77, "Magenta"}, {67, "Cyan"},
            {87, "White"}, {89, "Yellow"}}},
    {"Alert Pattern", {{49, "On"}, {78, "On"}, {79, "On"}, {83, "Slow"}, {70, "Fast"}}},
    {"AudioType", {{65, "Analog"}, {76, "All"}, {68, "Digital"}}},
    {"Alert Tone",
        {{70, "Off"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"},
            {56, "8"}, {57, "9"}}},
    {"Alert Level",
        {{65, "Auto"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"},
            {56, "8"}, {57, "9"}, {48, "10"}}},
    {"PL/DPL", {{83, "Search"}}},
    {"P25NAC", {{83, "Search"}}},
    {"Mode",
        {{65, "AM"}, {66, "FMB"}, {67, "CTCSS"}, {84, "CTCSS"}, {68, "DCS"}, {70, "FM"},
            {78, "NFM"}, {79, "AUTO"}, {85, "AUTO"}, {87, "WFM"}}},
};

// The value an On/Off column's key writes, or none.
std::optional<QString> on_off_key_value(const QString &title, int key, const QString &current)
{
    // The column's initial also means On: A, L or P. N and 1 do so in every On/Off column, as F
    // and 0 mean Off.
    const bool own_letter = (title == QLatin1String("Attenuator") && key == 65)
        || (title == QLatin1String("LockOut") && key == 76)
        || (title == QLatin1String("Priority") && key == 80);
    if (own_letter || key == 78 || key == 49 || key == vk::keypad_1)
        return QStringLiteral("On");
    if (key == 70 || key == 48 || key == vk::keypad_0)
        return QStringLiteral("Off");
    // `grid_keydown` has already flipped a cell holding On or Off, so Space only has an empty cell
    // left to fill.
    if (key == vk::space && current.isEmpty())
        return QStringLiteral("On");
    return std::nullopt;
}

// The keys whose character and virtual key codes are the same control code; 0 for others.
int control_code(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_Backspace:
        return vk::backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return vk::tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vk::enter;
    case Qt::Key_Escape:
        return vk::escape;
    default:
        return 0;
    }
}

} // namespace

int virtual_key(const QKeyEvent &event)
{
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Qt gives both digit rows the same key, and only the modifier tells them apart: keypad 3
    // becomes keypad_0 + 3, the other 3 stays 51.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? vk::keypad_0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (const int code = control_code(key))
        return code;
    switch (key) {
    case Qt::Key_Space:
        return vk::space;
    case Qt::Key_Up:
        return vk::up;
    case Qt::Key_Down:
        return vk::down;
    case Qt::Key_Insert:
        return vk::insert;
    case Qt::Key_Delete:
        return vk::del;
    case Qt::Key_Minus:
        return keypad ? vk::keypad_minus : vk::minus;
    case Qt::Key_F2:
        return vk::f2;
    default:
        return 0;
    }
}

int character_code(const QKeyEvent &event)
{
    // Control keys come first so that they give their code whatever text the event carries,
    // Shift+Tab included.
    if (const int code = control_code(event.key()))
        return code;
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    // Only the first UTF-16 unit counts. One above 255 becomes '?' (63), which Alpha Tag accepts
    // and Frequency refuses.
    const char16_t c = text.at(0).unicode();
    return c > 255 ? '?' : int(c);
}

CellEditor cell_editor(const QString &title)
{
    // The limit is asked first, so ColorCode is a text column although it also has a key in
    // `column_keys`.
    if (text_editor_limit(title) > 0)
        return CellEditor::Text;
    if (title == QLatin1String("PL/DPL"))
        return CellEditor::Tone;
    if (is_one_of(title, on_off_columns))
        return CellEditor::OnOff;
    if (is_one_of(title,
            {"Mode", "Alert Light", "Alert Pattern", "Alert Tone", "Alert Level", "AudioType",
                "Volume Offset", "DMR Tslot", "RAN"}))
        return CellEditor::List;
    return CellEditor::None;
}

// The most characters the column's text editor takes. 0 also means "no text editor" to
// `cell_editor`, so giving a title a limit makes it a text column, which then needs its own rule
// in `grid_key_accepted`.
int text_editor_limit(const QString &title)
{
    if (title == QLatin1String("Alpha Tag"))
        return model::name_length();
    if (title == QLatin1String("Frequency"))
        return 16;
    if (title == QLatin1String("Talkgroup"))
        return 9;
    if (title == QLatin1String("P25NAC") || title == QLatin1String("NumberTag"))
        return 3;
    if (title == QLatin1String("LCN") || title == QLatin1String("ColorCode"))
        return 4;
    return 0;
}

// An empty cell counts as Off. Text that is neither On nor Off comes back unchanged.
QString cycled_on_off(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("Off") || text == QLatin1String("OFF"))
        return QStringLiteral("On");
    if (text == QLatin1String("On") || text == QLatin1String("ON"))
        return QStringLiteral("Off");
    return text;
}

bool grid_key_accepted(const QString &title, int key)
{
    if (title == QLatin1String("Frequency"))
        return in(key, 22, 32) || key == 46 || in(key, 48, 57);
    if (title == QLatin1String("Alpha Tag"))
        return key <= 122 && key != 44 && key != 58 && key != 61 && !in(key, 91, 93);
    // Of the letters only A to F and a to f pass: 71 to 96 cuts out the rest of the upper case,
    // and 102 is the upper end.
    if (title == QLatin1String("P25NAC"))
        return key <= 102 && key != 44 && key != 58 && key != 61 && !in(key, 62, 64)
            && !in(key, 71, 96);
    if (is_one_of(title, {"NumberTag", "LCN", "ColorCode"}))
        return in(key, 0, 32) || in(key, 48, 57);
    if (title == QLatin1String("Talkgroup"))
        return in(key, 22, 32) || key == 42 || key == 45 || in(key, 48, 57) || key == 73
            || key == 105;
    return true;
}

// True for NumberTag, whose range starts at 0, but false for Frequency and Talkgroup, where
// Backspace (8) lies below 22.
bool takes_backspace(const QString &title)
{
    return cell_editor(title) == CellEditor::Text && grid_key_accepted(title, vk::backspace);
}

GridKeyResult grid_keypress(const TextGrid &grid, int key)
{
    // Enter moves down in every column, so it is tested before the column's editor and filter.
    if (key == vk::enter)
        return {GridKeyAction::MoveDown, {}};
    const QString title = grid.title(grid.col());
    if (cell_editor(title) != CellEditor::Text)
        return {};
    // The filter runs before the Tab and Escape test, so Tab (9) gives the default result in Alpha
    // Tag but Cancel in Frequency.
    if (!grid_key_accepted(title, key))
        return {GridKeyAction::Cancel, {}};
    if (key == vk::tab || key == vk::escape)
        return {};
    if (key == vk::backspace) {
        const QString &cell = grid.text(grid.row(), grid.col());
        if (cell.isEmpty())
            return {GridKeyAction::Cancel, {}};
        // The editor opens on the shortened text while the grid keeps the old one: ABC opens as
        // AB.
        return {GridKeyAction::OpenEditor, cell.left(cell.size() - 1)};
    }
    // The typed character alone is the starting text, replacing what the cell showed.
    return {GridKeyAction::OpenEditor, QString(QChar(char16_t(key)))};
}

// Differs from `grid_key_accepted` in its ranges: Backspace passes in Frequency here, and Space
// (32) does not.
bool key_filter_by_column(const QString &title, int key)
{
    if (title == QLatin1String("Frequency"))
        return in(key, 0, 24) || key == 46 || in(key, 48, 57);
    if (title == QLatin1String("Talkgroup"))
        return in(key, 0, 24) || key == 42 || key == 45 || in(key, 48, 57) || key == 73
            || key == 105;
    if (title == QLatin1String("Alpha Tag") || title == QLatin1String("P25NAC"))
        return key <= 122 && !in(key, 25, 30) && key != 34 && key != 44 && key != 61 && key != 92;
    return true;
}

// Stricter than the Alpha Tag rule above: Enter (13) and the colon (58) are refused too.
bool key_filter_name(int key)
{
    return key <= 122 && key != 13 && !in(key, 25, 30) && key != 34 && key != 44 && key != 58
        && key != 61 && key != 92;
}

bool key_filter_digits(int key)
{
    return (in(key, 0, 24) && key != 13) || in(key, 48, 57);
}

bool key_filter_hex(int key)
{
    return in(key, 0, 24) || key == 32 || in(key, 48, 57) || in(key, 65, 70) || in(key, 97, 102);
}

// Judges one key without seeing the text, so the place and number of signs and points are not its
// concern.
bool key_filter_number(int key)
{
    return (in(key, 0, 24) && key != 13) || key == 45 || key == 46 || in(key, 48, 57);
}

bool key_filter_coordinate(int key)
{
    return key_filter_number(key);
}

void grid_keydown(grid::GridContext &ctx, TextGrid *grid, int key, bool ctrl, bool alt,
    const grid::ChangeMark &mark)
{
    // Ctrl+C must leave before the letter tables, or C would write Cyan in Alert Light and CTCSS
    // in Mode. Ctrl+U and Ctrl+D below leave early for the same reason.
    if ((alt && key == vk::insert) || (ctrl && key == 67))
        return;
    if (ctrl && key == 85) {
        grid::shift_row_up(ctx, grid, mark);
        return;
    }
    if (ctrl && key == 68) {
        grid::shift_row_down(ctx, grid, mark);
        return;
    }
    // The row shifts above are handed the pointer as it came, null included; everything below
    // reads the grid.
    if (!grid) {
        ctx.add_trace(grid::trace_row_operation);
        return;
    }
    const grid::ChangeWatch watch(grid, mark);
    const QString title = grid->title(grid->col());
    const QString current = grid->text(grid->row(), grid->col());

    // The cursor cell decides for the whole selection: if it holds On, every selected cell becomes
    // Off, whatever it held.
    if (key == vk::space && title != QLatin1String("Alert Tone")) {
        if (current == QLatin1String("On")) {
            grid->fill_selection(QStringLiteral("Off"));
            return;
        }
        if (current == QLatin1String("Off")) {
            grid->fill_selection(QStringLiteral("On"));
            return;
        }
    }
    if (is_one_of(title, on_off_columns)) {
        const std::optional<QString> value = on_off_key_value(title, key, current);
        if (!value)
            return;
        // Clearing has to precede the fill, since the loop also empties the selected rows. It
        // starts at row 1 to spare the title.
        if (title == QLatin1String("Priority") && *value == QLatin1String("On")) {
            // Only one channel keeps priority: the selection alone ends up "On".
            for (int r = 1; r < grid->rows(); ++r)
                grid->set_text(r, grid->col(), QString());
        }
        grid->fill_selection(*value);
        return;
    }
    if (title == QLatin1String("Volume Offset") && (key == vk::minus || key == vk::keypad_minus)) {
        QString value;
        if (current.isEmpty() || current == QLatin1String("1"))
            value = QStringLiteral("-1");
        else if (current == QLatin1String("2") || current == QLatin1String("3"))
            value = QLatin1Char('-') + current;
        // An empty value means no change, not an empty cell: a cell holding 0 or -2 stays as it
        // is.
        if (!value.isEmpty())
            grid->fill_selection(value);
        return;
    }
    for (const ColumnKeys &column : column_keys) {
        if (title != QLatin1String(column.title))
            continue;
        for (const KeyValue &key_value : column.keys) {
            if (key_value.key == key) {
                grid->fill_selection(QString::fromLatin1(key_value.value));
                return;
            }
        }
        return;
    }
}

// Keeps the typed part before the caret and selects the completed rest, so the next key overwrites
// it. With Off, Red, Green and an empty box, r gives Red with "ed" selected; e then gives REd with
// "d" selected, the typed part staying upper case.
void combo_type_ahead(ComboText &box, const QStringList &items, int key)
{
    QString remembered;
    int remembered_caret = 0;
    const bool typed = key != vk::backspace;
    if (!typed) {
        if (box.caret <= 0)
            return;
        // Backspace drops the character before the caret and everything after it: REd with the
        // caret at 2 becomes R, which is then completed again.
        box.text.truncate(box.caret - 1);
        box.caret = box.text.size();
        box.selection = 0;
    } else {
        remembered = box.text;
        remembered_caret = box.caret;
        const QString upper = QString(QChar(char16_t(key))).toUpper();
        box.text.replace(box.caret, box.selection, upper);
        // Upper-casing can lengthen the text (ß becomes SS), so the caret moves by the real size.
        box.caret += upper.size();
        box.selection = 0;
    }
    // Item 0 is tried last and wins only when no other item fits. An empty text fits every item,
    // so it picks item 1 if there is one.
    int match = -1;
    for (int i = 1; i < items.size() && match < 0; ++i) {
        if (items.at(i).startsWith(box.text, Qt::CaseInsensitive))
            match = i;
    }
    if (match < 0 && !items.isEmpty() && items.first().startsWith(box.text, Qt::CaseInsensitive))
        match = 0;
    if (match < 0) {
        if (typed) {
            // A key that fits no item is undone: x after REd restores the text and caret, and the
            // tail is selected again below.
            box.text = remembered;
            box.caret = remembered_caret;
        } else {
            box.text.clear();
            box.caret = 0;
        }
        box.selection = box.text.size() - box.caret;
        return;
    }
    const QString &item = items.at(match);
    // Never negative, because the item starts with the text. The insertion relies on the caret
    // standing at the end of the text, which holds when the old selection reached the end.
    const int n = int(item.size() - box.text.size());
    box.text.insert(box.caret, item.right(n));
    box.selection = n;
}

QStringList tone_list_items()
{
    QStringList items {QStringLiteral("Search")};
    const QStringList &ctcss = core::ctcss_list();
    // Entry 0 of both code tables is skipped, and the size test guards against a shorter table.
    for (int i = 1; i <= 50 && i < ctcss.size(); ++i)
        items << ctcss.at(i);
    const QStringList &dcs = core::dcs_list();
    for (int i = 1; i <= 112 && i < dcs.size(); ++i) {
        // Blank codes are left out, so a position in this list is not an index into the code
        // table.
        if (!dcs.at(i).isEmpty())
            items << dcs.at(i);
    }
    // An empty item separates the groups; another follows the CC items.
    items << QString();
    for (int i = 0; i <= 15; ++i)
        items << QStringLiteral("CC ") + QString::number(i);
    items << QString();
    for (int i = 0; i <= 63; ++i)
        items << QStringLiteral("RAN ") + QString::number(i);
    items << QStringLiteral("IDAS 0") << QStringLiteral("IDAS 1");
    return items;
}

} // namespace editors
