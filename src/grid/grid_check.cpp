#include "grid/grid_check.h"

#include "core/frequency.h"
#include "core/grid_look.h"
#include "core/number_text.h"
#include "core/talkgroup_ids.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "grid/grid_access.h"
#include "grid/validators.h"
#include "model/field_text.h"
#include "model/records.h"
#include "model/workspace.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QStringList>
#include <functional>

namespace grid {

namespace {

enum class Rows { All, ToLastFilled };
enum class Filled { Any, Only };

// A column rule that asks a validator about a copy of each cell and writes the repair value
// over a refused cell; an accepted cell stays exactly as typed.
struct ValidatorRule
{
    const char *title;
    Rows rows;
    Filled filled;
    bool (*accepts)(QString &);
    const char *repair;
};

bool is_time_slot(QString &text)
{
    return text == QLatin1String("1") || text == QLatin1String("2");
}

// A "Record" cell that says nothing (empty) stays so, as do the "0" and "1" a read keeps as the
// scanner gave them: the upload takes all three, and "On" in their place would switch recording
// on.
bool is_record_setting(QString &text)
{
    return text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("1")
        || is_valid_on_off(text);
}

const ValidatorRule validator_rules[] = {
    {"DMR Tslot", Rows::All, Filled::Only, is_time_slot, "Any"},
    {"LockOut", Rows::ToLastFilled, Filled::Only, is_valid_on_off, ""},
    {"Tone L/Out", Rows::ToLastFilled, Filled::Only, is_valid_on_off, ""},
    {"Priority", Rows::ToLastFilled, Filled::Only, is_valid_on_off, ""},
    {"Record", Rows::ToLastFilled, Filled::Any, is_record_setting, "On"},
    {"Attenuator", Rows::All, Filled::Any, is_valid_on_off, ""},
    {"P25NAC", Rows::All, Filled::Any, is_valid_nac, ""},
    {"AudioType", Rows::All, Filled::Any, is_valid_audio_type, "All"},
    {"Alert Light", Rows::All, Filled::Only, is_valid_alert_color, "Off"},
    {"Alert Pattern", Rows::All, Filled::Only, is_valid_alert_pattern, "Off"},
    {"Alert Tone", Rows::All, Filled::Only, is_valid_range_1_9, "Off"},
    {"Alert Level", Rows::All, Filled::Only, is_valid_range_1_15, "Auto"},
    {"Volume Offset", Rows::All, Filled::Only, is_valid_volume_offset, "0"},
    {"Mode", Rows::All, Filled::Only, is_valid_mode, "FM"},
};

// A number tag is a whole or fractional number from 0 to 999; below 0 it goes. A text without a
// number (the scanner's "NONE") is no tag, as the upload reads it, and stays: 0 would be a tag.
QString number_tag_text(const QString &text)
{
    if (text.isEmpty())
        return text;
    if (const core::NumberReading<double> number = core::read_leading_number(text);
        !number && number.fault == core::NumberFault::NotANumber)
        return text;
    const double value = cell_number(text);
    if (value < 0)
        return QString();
    return value > 999 ? QStringLiteral("999") : core::shortest_number_text(value);
}

// One pass over one grid: the column being repaired and what the rules share.
class GridPass
{
public:
    GridPass(TextGrid &grid, int last_filled, bool skip_mode_repair, const QString &system_type)
        : grid_(grid)
        , last_filled_(last_filled)
        , skip_mode_repair_(skip_mode_repair)
        , system_type_(system_type)
    { }

    bool changed() const { return changed_; }
    std::vector<RewrittenCell> take_rewritten() { return std::move(rewritten_); }
    std::vector<KeptFrequency> take_kept() { return std::move(kept_); }
    std::vector<RefusedValue> take_refused() { return std::move(refused_); }

    void repair_column(int col)
    {
        col_ = col;
        const QString title = grid_.title(col);
        if (title == QLatin1String("Frequency"))
            repair_frequencies();
        else if (is_alpha_tag_column(title))
            rewrite(Rows::All, Filled::Any, alpha_tag_cell_text);
        else if (title == QLatin1String("Talkgroup"))
            repair_talkgroups();
        else if (title == QLatin1String("NumberTag"))
            rewrite(Rows::All, Filled::Any, number_tag_text);
        else if (title == QLatin1String("PL/DPL"))
            repair_tone_codes();
        else if (title != QLatin1String("Mode") || !skip_mode_repair_)
            repair_by_validator(title);
    }

private:
    bool filled(int row) const { return !grid_.text(row, 1).isEmpty(); }

    void put(int row, int col, const QString &text)
    {
        const QString &given = grid_.text(row, col);
        if (given == text)
            return;
        // A row without a record is no record's change: the empty rows below the data are
        // filled with defaults unnamed.
        if (filled(row) || (col == 1 && !text.isEmpty()))
            rewritten_.push_back({row, grid_.title(col), given, text});
        grid_.set_text(row, col, text);
        changed_ = true;
    }

    void rewrite(Rows rows, Filled filled_only, const std::function<QString(const QString &)> &rule)
    {
        const int last = rows == Rows::All ? grid_.rows() - 1 : last_filled_;
        for (int row = 1; row <= last; ++row) {
            if (filled_only == Filled::Only && !filled(row))
                continue;
            put(row, col_, rule(grid_.text(row, col_)));
        }
    }

    void repair_by_validator(const QString &title)
    {
        for (const ValidatorRule &rule : validator_rules) {
            if (title != QLatin1String(rule.title))
                continue;
            rewrite(rule.rows, rule.filled, [&rule](const QString &cell) {
                QString copy = cell;
                return rule.accepts(copy) ? cell : QString::fromLatin1(rule.repair);
            });
            return;
        }
    }

    // A value the upload would refuse is marked and named; it stays as it is.
    bool refused(int row, const QString &refusal)
    {
        if (refusal.isEmpty())
            return false;
        refused_.push_back({row, refusal});
        return true;
    }

    // Frequencies are normalised, but never into another number than the text names: such a
    // text stays as it is, marked. So does a frequency the scanner does not take.
    void repair_frequencies()
    {
        for (int row = 1; row < grid_.rows(); ++row) {
            const QString cell = grid_.text(row, col_);
            const core::NumberReading<QString> frequency = core::check_entered_frequency(cell);
            bool wrong = !frequency;
            if (frequency) {
                put(row, col_, *frequency);
                wrong = !frequency->isEmpty()
                    && refused(
                        row, core::frequency_refusal(QStringLiteral("the frequency"), *frequency));
            } else {
                kept_.push_back({row, cell, frequency.fault});
            }
            core::mark_wrong_value(grid_, row, col_, wrong);
        }
    }

    // Talkgroup IDs keep their characters only; an ID the system's type cannot hold stays,
    // marked.
    void repair_talkgroups()
    {
        for (int row = 1; row < grid_.rows(); ++row) {
            put(row, col_, core::filter_talkgroup_text(grid_.text(row, col_)));
            core::mark_wrong_value(grid_, row, col_,
                refused(row, core::talkgroup_refusal(grid_.text(row, col_), system_type_)));
        }
    }

    // Codes that are no tone go; a CTCSS tone or DCS code fills an empty "Mode" cell of its row
    // with "CTCSS" or "DCS".
    void repair_tone_codes()
    {
        const int mode_col = grid_.column_of(QStringLiteral("Mode"));
        for (int row = 1; row < grid_.rows(); ++row) {
            const QString &cell = grid_.text(row, col_);
            if (cell == QLatin1String("Search"))
                continue;
            QString copy = cell;
            const ToneCodeKind kind = tone_code_kind(copy);
            if (kind == NoToneCode || kind == HexCode) {
                put(row, col_, QString());
            } else if ((kind == ToneSearchOrCtcss || kind == DcsCode) && mode_col > 0
                && grid_.text(row, mode_col).isEmpty()) {
                put(row, mode_col,
                    kind == DcsCode ? QStringLiteral("DCS") : QStringLiteral("CTCSS"));
            }
        }
    }

    TextGrid &grid_;
    const int last_filled_;
    const bool skip_mode_repair_;
    const QString system_type_;
    int col_ = 1;
    bool changed_ = false;
    std::vector<RewrittenCell> rewritten_;
    std::vector<KeptFrequency> kept_;
    std::vector<RefusedValue> refused_;
};

// The type text of the system as the system editor last set it; "" when the table knows none.
QString system_type(const model::Workspace &ws, int system)
{
    bool known = false;
    const int code = ws.system_table.at(system, model::SystemTable::type_col).toInt(&known);
    const QStringList &types = model::system_type_texts();
    return known && code >= 0 && code < types.size() ? types.at(code) : QString();
}

// "... , at most 20 of them": the lines of a named list of cells under their grids' names.
template<typename Cell, typename Line>
QStringList listed_lines(const std::vector<std::pair<QString, Cell>> &cells, Line line)
{
    QStringList lines;
    constexpr size_t listed = 20;
    for (size_t i = 0; i < cells.size() && i < listed; ++i) {
        const auto &[grid_name, cell] = cells[i];
        lines << line(QStringLiteral("%1, row %2").arg(grid_name).arg(cell.row), cell);
    }
    if (cells.size() > listed)
        lines << QStringLiteral("and %1 more.").arg(cells.size() - listed);
    return lines;
}

// The grid is not repainted and the pointer shows the hourglass while a pass runs.
class BusyGrid
{
public:
    explicit BusyGrid(TextGrid &grid)
        : grid_(grid)
        , cursor_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        grid_.set_redraw(false);
        if (cursor_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyGrid()
    {
        if (cursor_)
            QGuiApplication::restoreOverrideCursor();
        grid_.set_redraw(true);
    }
    BusyGrid(const BusyGrid &) = delete;
    BusyGrid &operator=(const BusyGrid &) = delete;

private:
    TextGrid &grid_;
    const bool cursor_;
};

} // namespace

GridCheck validate_grid(
    GridContext &ctx, TextGrid *grid, bool skip_mode_repair, model::Workspace &ws, int system)
{
    if (!grid) {
        ctx.add_trace(trace_row_operation);
        return {};
    }
    int last_filled = 0;
    for (int row = 1; row < grid->rows(); ++row) {
        if (!grid->text(row, 1).isEmpty())
            last_filled = row;
    }
    if (last_filled == 0)
        return {};

    GridPass pass(*grid, last_filled, skip_mode_repair, system_type(ws, system));
    {
        const BusyGrid busy(*grid);
        const int cols = grid->cols();
        for (int col = 1; col < cols; ++col)
            pass.repair_column(col);
    }
    if (pass.changed())
        ws.mark_edited(system);
    return {pass.changed(), pass.take_rewritten(), pass.take_kept(), pass.take_refused()};
}

namespace {

// A message of named cells: its head (`one` for a single cell, `many` with their count for more),
// then the lines of the first 20.
template<typename Cell, typename Line>
QString cells_message(const std::vector<std::pair<QString, Cell>> &cells, const QString &one,
    const QString &many, Line line)
{
    if (cells.empty())
        return {};
    QStringList lines {cells.size() == 1 ? one : many.arg(cells.size())};
    lines << listed_lines(cells, line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString rewritten_cells_message(const std::vector<std::pair<QString, RewrittenCell>> &rewritten)
{
    return cells_message(rewritten, QStringLiteral("Check wrote a value as its column keeps it:"),
        QStringLiteral("Check wrote %1 values as their columns keep them:"),
        [](const QString &place, const RewrittenCell &cell) -> QString {
            return QStringLiteral("%1, %2: %3 is written as %4.")
                .arg(place, cell.title, model::quoted_text(cell.given),
                    model::quoted_text(cell.written));
        });
}

QString kept_frequencies_message(const std::vector<std::pair<QString, KeptFrequency>> &kept)
{
    return cells_message(kept,
        QStringLiteral("A frequency stays as it is, marked, until it is a frequency:"),
        QStringLiteral("%1 frequencies stay as they are, marked, until they are frequencies:"),
        [](const QString &place, const KeptFrequency &cell) -> QString {
            return kept_frequency_line(place, cell.text, cell.fault);
        });
}

QString refused_values_message(const std::vector<std::pair<QString, RefusedValue>> &refused)
{
    return cells_message(refused,
        QStringLiteral("A value the scanner does not take stays as it is, marked:"),
        QStringLiteral("%1 values the scanner does not take stay as they are, marked:"),
        [](const QString &place, const RefusedValue &cell) -> QString {
            return place + QStringLiteral(": ") + cell.refusal;
        });
}

} // namespace grid
