// Any text typed into a cell or a box whose value reaches a scanner line: the line's fields keep
// the scanner's layout for that command (frequencies as eight digits within 25..1300 MHz, steps,
// offsets, ranges, positions, tone codes and number tags within their ranges), or no line goes
// out and the upload's report or a message says why.
#include "core/fields.h"
#include "core/frequency.h"
#include "core/grid_columns.h"
#include "core/number_kinds.h"
#include "core/positions.h"
#include "core/text_filters.h"
#include "grid/cell_rules.h"
#include "model/data_tree.h"
#include "model/record_grids.h"
#include "model/workspace.h"
#include "scanner/transfer/upload_fields.h"
#include "scanner/transfer/upload_plan.h"
#include "scanner/vc/key_commands.h"
#include "support/fuzz_support.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

bool digits_only(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

bool whole_within(const QString &text, qint64 low, qint64 high)
{
    const core::NumberReading<qint64> n = core::read_whole_number(text, low, high);
    return n && QString::number(*n) == text;
}

bool frequency_field_ok(const QString &text)
{
    return text.size() == 8 && digits_only(text)
        && whole_within(QString::number(text.toLongLong()), core::lowest_scanner_frequency,
            core::highest_scanner_frequency);
}

bool position_ok(const QString &text, int digits, const char *hemispheres)
{
    return text.isEmpty()
        || (text.size() == digits + 1 && digits_only(text.left(digits))
            && QByteArray(hemispheres).contains(text.back().toLatin1()));
}

bool range_ok(const QString &text)
{
    return text.isEmpty() || whole_within(text, 1, 250);
}

// The tone code of a "CIN" line: a CTCSS or DCS code, search, a P2 digital code, or a colour
// code, RAN or IDAS area.
bool tone_code_ok(const QString &text)
{
    if (text.isEmpty())
        return true;
    const core::NumberReading<qint64> code = core::read_whole_number(text, 0, 1 << 16);
    if (!code || QString::number(*code) != text)
        return false;
    const qint64 c = *code;
    return (c >= 64 && c <= 113) || (c >= 128 && c <= 231) || c == 127 || c <= 16
        || (c >= 4096 && c <= 4111) || (c >= 8192 && c <= 8255) || (c >= 12288 && c <= 12289);
}

void check_line(const QString &line)
{
    const QStringList f = line.split(QLatin1Char(','));
    const QString &name = f.front();
    const auto require = [&line](bool holds, const char *property) {
        fuzz::require(holds, property, line);
    };
    if (name == QLatin1String("CIN")) {
        require(f.size() == 19, "a CIN line has 19 fields");
        require(frequency_field_ok(f[3]), "a CIN frequency is eight digits within 25..1300 MHz");
        require(tone_code_ok(f[5]), "a CIN tone code is one the scanner has");
        require(f[15] == QLatin1String("NONE") || whole_within(f[15], 0, 999),
            "a CIN number tag is NONE or 0..999");
    } else if (name == QLatin1String("TFQ")) {
        require(f.size() == 9 || f.size() == 10, "a TFQ line has 9 or 10 fields");
        require(frequency_field_ok(f[2]), "a TFQ frequency is eight digits within 25..1300 MHz");
    } else if (name == QLatin1String("MCP")) {
        require(f.size() == 26, "an MCP line has 26 fields");
        for (int r = 0; r < 6; ++r) {
            for (int i : {4 * r + 2, 4 * r + 3})
                require(f[i].isEmpty() || frequency_field_ok(f[i]),
                    "an MCP limit is empty or eight digits within 25..1300 MHz");
            require(core::read_band_plan_step(QString::number(f[4 * r + 4].toDouble() / 100))
                    && whole_within(f[4 * r + 4], 250, 10000),
                "an MCP step is a step code");
            require(whole_within(f[4 * r + 5], -1024, 759), "an MCP offset is a channel number");
        }
    } else if (name == QLatin1String("GIN")) {
        require(f.size() == 9, "a GIN line has 9 fields");
        require(position_ok(f[5], 8, "NS") && position_ok(f[6], 9, "EW"),
            "GIN positions are digits and a hemisphere");
        require(range_ok(f[7]), "a GIN range is empty or 1..250");
    } else if (name == QLatin1String("SIF")) {
        require(f.size() == 21, "an SIF line has 21 fields");
        require(position_ok(f[12], 8, "NS") && position_ok(f[13], 9, "EW"),
            "SIF positions are digits and a hemisphere");
        require(range_ok(f[14]), "an SIF range is empty or 1..250");
    } else if (name == QLatin1String("QSH")) {
        require(f.size() == 14, "a QSH line has 14 fields");
        require(whole_within(f[1], core::lowest_scanner_frequency, core::highest_scanner_frequency),
            "a QSH frequency is within 25..1300 MHz");
    } else if (name == QLatin1String("JNT")) {
        require(f.size() == 3, "a JNT line has 3 fields");
        require((f[1].isEmpty() || whole_within(f[1], 0, 999))
                && (f[2].isEmpty() || whole_within(f[2], 0, 999)),
            "JNT number tags are 0..999");
    }
}

// The texts of the input: lines of Latin-1, as many as the entry needs ("" beyond the input).
QStringList texts_of(const uint8_t *data, size_t size, int count)
{
    QStringList texts = fuzz::latin1_text(data, size).split(QLatin1Char('\n'));
    while (texts.size() < count)
        texts << QString();
    return texts;
}

// A grid row typed cell by cell: the texts that a key of the box would reach go through the
// column's rule, as the in-cell editor commits them.
QString typed_row(const core::ColumnSet &columns, const QString &tag,
    const std::vector<std::pair<const char *, QString>> &typed, bool through_rules)
{
    const int count = int(std::count_if(
        columns.cbegin(), columns.cend(), [](const QString &title) { return !title.isEmpty(); }));
    core::TextGrid grid(2, count + 1);
    for (int c = 0; c < count; ++c)
        grid.set_title(c + 1, columns.at(size_t(c)));
    model::Workspace ws;
    for (const auto &[title, text] : typed) {
        const int col = grid.column_of(QLatin1String(title));
        if (col < 0)
            continue;
        grid.select(1, col, 1, col);
        if (through_rules) {
            QString value = text;
            grid::commit_cell_value(&grid, value, ws, 1, grid::CellFill::Current);
        } else {
            grid.set_text(1, col, text);
        }
    }
    // The record line of the row, with the tag in place of the grid's row label.
    const QString line = model::grid_row_record(grid, 1, tag);
    return tag + line.mid(line.indexOf(QLatin1Char(',')));
}

struct Upload
{
    QStringList lines;
    QStringList told; // the report's refusals and what it keeps back
};

Upload upload(const model::DataTree &tree, bool p2)
{
    scanner::UploadTarget target;
    target.model = p2 ? QStringLiteral("BCD996P2") : QStringLiteral("BCD996XT");
    target.p2_model = p2;
    const scanner::UploadPlan plan =
        scanner::build_upload_plan(tree, {QStringLiteral("SYS-001")}, target, {});
    Upload out;
    out.lines = scanner::plan_lines(plan);
    std::function<void(const scanner::UploadObject &)> collect =
        [&](const scanner::UploadObject &object) {
            out.told += object.refused_writes;
            // A system of a type the model has none of is kept back whole, and said so.
            if (!object.refused.isEmpty())
                out.told << object.refused;
            for (const scanner::UploadObject &child : object.children)
                collect(child);
        };
    for (const scanner::UploadObject &system : plan.systems)
        collect(system);
    for (const QString &line : out.lines)
        check_line(line);
    return out;
}

bool any_line(const Upload &u, const char *name)
{
    return std::any_of(u.lines.cbegin(), u.lines.cend(),
        [name](const QString &line) { return line.startsWith(QLatin1String(name)); });
}

void channel(const QStringList &t, bool p2, bool through_rules)
{
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-001"),
        QStringLiteral("SIN,Conventional,Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,None,Off,rsv,rsv,rsv,rsv,"
                       "rsv,,1,0,0"));
    tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("GRP-001-00"),
        QStringLiteral("GIN,type,Dispatch,None,0,") + t[4] + QLatin1Char(',') + t[5]
            + QLatin1Char(',') + t[6] + QStringLiteral(",1"));
    const QString line = typed_row(core::channel_grid_columns, QStringLiteral("FRQ"),
        {{"Frequency", t[0]}, {"NumberTag", t[1]}, {"P25NAC", t[2]}, {"PL/DPL", t[3]}},
        through_rules);
    tree.add_child(QStringLiteral("GRP-001-00"), QStringLiteral("FRQ-001-00-0001"), line);
    const Upload u = upload(tree, p2);
    const bool blank = core::trim_blanks(core::field_of(line, 1)).isEmpty();
    fuzz::require(any_line(u, "CIN") || blank || !u.told.isEmpty(),
        "a channel goes out, or the report tells why", line);
}

void site(const QStringList &t, bool p2, bool through_rules)
{
    model::DataTree tree;
    tree.add_top(QStringLiteral("SYS-001"),
        QStringLiteral("SIN,DMR One Freq Trunk,Metro,2,0,0,2,0,rsv,rsv,rsv,rsv,None,Off,rsv,rsv,"
                       "rsv,rsv,rsv,,1,0,0"));
    tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("SIT-001-001"),
        QStringLiteral("SIF,type,North,None,0,0,AUTO,0,1,rsv,rsv,None,") + t[4] + QLatin1Char(',')
            + t[5] + QLatin1Char(',') + t[6] + QStringLiteral(",1,rsv,Custom,Wide(standard),0,"));
    const QString frequency =
        typed_row(core::site_frequency_grid_columns, QStringLiteral("TFQ,type"),
            {{"Frequency", t[0]}, {"LCN", t[1]}, {"ColorCode", t[2]}}, through_rules);
    tree.add_child(QStringLiteral("SIT-001-001"), QStringLiteral("TFQ-001-001-001"), frequency);
    // The band plan boxes reach the record as they are typed.
    QStringList plan {QStringLiteral("MCP"), QStringLiteral("type")};
    for (int i = 0; i < 24; ++i)
        plan << t.value(7 + i);
    tree.add_child(QStringLiteral("SYS-001"), QStringLiteral("MCP-001-001"),
        plan.join(QLatin1Char(',')) + QLatin1Char(','));
    const Upload u = upload(tree, p2);
    // The scanner takes a Motorola band plan for the sites of Motorola and EDACS systems alone:
    // none goes out for this DMR system's site, whatever its boxes hold.
    fuzz::require(
        !any_line(u, "MCP"), "no band plan goes out for a DMR site", plan.join(QLatin1Char(',')));
    fuzz::require(any_line(u, "TFQ") || !u.told.isEmpty(),
        "a site frequency goes out, or the report tells why", frequency);
}

// Degrees typed into a position box become record texts before any line is built.
void typed_position(const QStringList &t, bool p2)
{
    QStringList position = t;
    position[4] = core::record_position_text(t[4], core::Axis::Latitude);
    position[5] = core::record_position_text(t[5], core::Axis::Longitude);
    channel(position, p2, true);
}

void jump(const QStringList &t, uint8_t selector)
{
    static const int codes[] = {100, 101, 102, 103};
    const int code = codes[selector % 4];
    const QString typed = t[0].left(9);
    QString box0 = typed;
    QString box1 = t[1].left(4);
    QString refusal;
    const std::optional<QString> line = scanner::vc::go_command(code, box0, box1, &refusal);
    if (line)
        check_line(*line);
    const bool digit = std::any_of(typed.cbegin(), typed.cend(),
        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (code == 103 && digit)
        fuzz::require(line.has_value() != !refusal.isEmpty(),
            "a frequency goes out or is refused with a message", typed);
}

} // namespace

// Input: a selector byte (the entry, the model, whether typed cells pass their rules), then the
// texts of the cells or boxes, one a line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setup();
    if (size < 1)
        return 0;
    const uint8_t selector = data[0];
    const QStringList t = texts_of(data + 1, size - 1, 31);
    const bool p2 = selector & 0x10;
    const bool through_rules = selector & 0x20;
    switch (selector % 5) {
    case 0:
        channel(t, p2, through_rules);
        break;
    case 1:
        site(t, p2, through_rules);
        break;
    case 2:
        typed_position(t, p2);
        break;
    default:
        jump(t, selector >> 3);
        break;
    }
    return 0;
}
