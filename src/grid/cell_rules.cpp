#include "grid/cell_rules.h"

#include "core/dialogs.h"
#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/grid_look.h"
#include "core/number_text.h"
#include "core/text_filters.h"
#include "grid/record_room.h"
#include "model/field_rules.h"
#include "model/field_text.h"
#include "model/workspace.h"

#include <algorithm>
#include <optional>

namespace grid {

namespace {

// The value of the digits of the base at the start of the text; 0 without any.
double based_number(const QString &digits, int base)
{
    static const QString digit_chars = QStringLiteral("0123456789ABCDEF");
    double value = 0;
    for (const QChar c : digits) {
        const qsizetype digit = digit_chars.indexOf(c.toUpper());
        if (digit < 0 || digit >= base)
            break;
        value = value * base + double(digit);
    }
    return value;
}

struct NumberLimit
{
    const char *title;
    int largest;
};

// A number tag's largest is its record's.
const NumberLimit number_limits[] = {{"LCN", 4094}, {"NumberTag", model::number_tag_largest}};

// The columns whose commit is their record field's entry rule: what a paste writes, a commit
// writes.
bool is_ruled_column(const QString &title)
{
    return title == QLatin1String("P25NAC") || title == QLatin1String("ColorCode");
}

// The number text the column keeps: the value held to 0..largest, written with "." and without
// trailing zeros.
QString limited_number_text(const QString &text, int largest)
{
    double value = cell_number(text);
    if (value > largest)
        value = largest;
    if (value < 0)
        value = 0;
    return core::shortest_number_text(value);
}

// Whether a value written for the text given is what was given: the text itself, a plain
// number written in the column's form ("007" is 7, "12.0" is 12), or a code in the column's case
// ("2a5" is 2A5).
bool same_value(const QString &title, const QString &given, const QString &written)
{
    if (written == given)
        return true;
    if (title == QLatin1String("P25NAC") || title == QLatin1String("ColorCode"))
        return written == core::trim_blanks(given).toUpper() || written == core::trim_blanks(given);
    const core::NumberReading<double> number =
        core::read_decimal(given, {.comma_point = false, .exponent = false});
    return number && !written.isEmpty() && *number == cell_number(written);
}

void write_cell(TextGrid *grid, const QString &text, CellFill fill)
{
    if (fill == CellFill::Selection)
        grid->fill_selection(text);
    else
        grid->set_text(grid->row(), grid->col(), text);
}

// Marks the cells a commit wrote, or takes their mark off.
void mark_written_cells(TextGrid &grid, CellFill fill, bool wrong)
{
    if (fill == CellFill::Current) {
        core::mark_wrong_value(grid, grid.row(), grid.col(), wrong);
        return;
    }
    for (int r = std::max(grid.sel_top(), 1); r <= grid.sel_bottom(); ++r) {
        for (int c = std::max(grid.sel_left(), 1); c <= grid.sel_right(); ++c)
            core::mark_wrong_value(grid, r, c, wrong);
    }
}

} // namespace

double cell_number(const QString &text)
{
    // Blanks do not count; only a text that starts "&H" or "&O" is copied without them.
    QChar first[2];
    int seen = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        first[seen++] = c;
        if (seen == 2)
            break;
    }
    if (seen == 2 && first[0] == QLatin1Char('&')) {
        const QChar kind = first[1].toUpper();
        if (kind == QLatin1Char('H') || kind == QLatin1Char('O')) {
            QString compact = text;
            compact.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
            return based_number(compact.mid(2), kind == QLatin1Char('H') ? 16 : 8);
        }
    }
    return core::leading_number(text);
}

bool is_alpha_tag_column(const QString &title)
{
    return title == core::alpha_tag_header;
}

QString alpha_tag_cell_text(const QString &text)
{
    return model::name_text(core::filter_tag_text(text));
}

ColumnText column_text(const QString &title, const QString &text)
{
    // A frequency, a tone, a NAC, a talkgroup ID are what their record's rule keeps of the text:
    // a text that is no frequency is none ("Foo" is ""), never kept as it stands.
    QString written = is_alpha_tag_column(title)
        ? alpha_tag_cell_text(text)
        : model::kept_text(model::column_rule(title), text);
    const bool changed = written != text;
    return {std::move(written), changed};
}

QString cell_place(const TextGrid &grid, int row, int col)
{
    return QStringLiteral("Row %1, %2").arg(row).arg(grid.title(col));
}

CellCommit commit_cell_value(TextGrid *grid, QString &text, model::Workspace &ws, int system,
    CellFill fill, const RecordRoom &room)
{
    if (!grid)
        return {};
    const bool selection = fill == CellFill::Selection;
    // A value that would fill first cells past the room the tree has is refused before it is
    // written.
    const auto room_for = [&](const QString &value) {
        const int added = records_added_by_write(*grid, selection ? grid->sel_top() : grid->row(),
            selection ? grid->sel_bottom() : grid->row(),
            selection ? grid->sel_left() : grid->col(), value);
        return room_for_records(room, *grid, added, QStringLiteral("written"));
    };
    const QString title = grid->title(grid->col());
    const auto limit = std::find_if(std::begin(number_limits), std::end(number_limits),
        [&title](const NumberLimit &l) { return title == QLatin1String(l.title); });
    // A text pasted into the editor may hold what typing never gives the column: a comma above all.
    // A number column reads what is left as typing reads it ("&H10" is 16) and holds it to its
    // limits below.
    // A frequency is read as typing reads it, which keeps a text it cannot read marked.
    const ColumnText characters =
        limit != std::end(number_limits) || title == QLatin1String("Frequency")
        ? ColumnText {model::field_text(text), !model::is_field_text(text)}
        : column_text(title, text);
    const std::optional<QString> changed =
        characters.changed ? std::optional<QString>(characters.text) : std::nullopt;
    if (title == QLatin1String("Frequency")) {
        // A text that is no frequency stays as the user gave it, never another number.
        const core::NumberReading<QString> frequency =
            core::check_entered_frequency(characters.text);
        const QString written = frequency ? *frequency : characters.text;
        if (!room_for(written))
            return {false, core::NumberFault::None, {}, {}};
        write_cell(grid, written, fill);
        mark_written_cells(*grid, fill, !frequency);
        ws.mark_edited(system);
        // Another frequency than the one typed ("154.12345" is 154.1234) is told, as a paste
        // tells it.
        if (frequency && !same_value(title, text, written))
            return {
                true, frequency.fault, written, model::rule_takes_text(model::column_rule(title))};
        return {true, frequency.fault, changed, {}};
    }
    // The other rules take the text as typing would have given it.
    QString held = characters.text;
    std::optional<QString> value;
    bool known = true;
    if (is_alpha_tag_column(title)) {
        value = alpha_tag_cell_text(held);
    } else if (title == QLatin1String("Talkgroup")) {
        value = core::filter_talkgroup_text(held);
    } else if (is_ruled_column(title)) {
        // What a paste writes; an empty colour code writes nothing, as an empty number does.
        if (!text.isEmpty() || title == QLatin1String("P25NAC"))
            value = held;
    } else {
        known = limit != std::end(number_limits);
        if (known && !held.isEmpty())
            value = limited_number_text(held, limit->largest);
    }
    if (!known) {
        core::dialogs().message(QStringLiteral("define table cgrid ") + title);
        return {};
    }
    if (value) {
        if (!room_for(*value))
            return {false, core::NumberFault::None, {}, {}};
        write_cell(grid, *value, fill);
    }
    ws.mark_edited(system);
    if (!value || same_value(title, text, *value))
        return {};
    // A number is told with the range its column takes, as a paste tells it.
    const QString takes = limit != std::end(number_limits)
        ? model::rule_takes_text({model::FieldKind::Number, 0, limit->largest})
        : is_ruled_column(title) ? model::rule_takes_text(model::column_rule(title))
                                 : QString();
    return {true, core::NumberFault::None, *value, takes};
}

QString kept_frequency_line(const QString &place, const QString &text, core::NumberFault fault)
{
    return place + QStringLiteral(": ")
        + core::number_fault_message(
            QStringLiteral("the frequency"), text, fault, core::frequency_limits());
}

QString kept_frequency_message(int top, int bottom, const QString &text, core::NumberFault fault)
{
    const QString place = top == bottom ? QStringLiteral("Row %1").arg(top)
                                        : QStringLiteral("Rows %1 to %2").arg(top).arg(bottom);
    return kept_frequency_line(place, text, fault)
        + QStringLiteral("\nThe text stays as it is, marked, until it is a frequency.");
}

void mark_frequency_cell(TextGrid &grid, int row, int col)
{
    if (grid.title(col) == QLatin1String("Frequency"))
        core::mark_wrong_value(grid, row, col, core::entered_frequency_kept(grid.text(row, col)));
}

} // namespace grid
