/*
 * Works out what the transfer window displays without touching a widget: colours from a counter or
 * a percentage, a capped memory figure, a time-out from settings text, and the upload list's rows.
 * The functions keep no state between calls, so the caller hands in the present colour or tree
 * each time.
 */
#include "scanner/transfer/transfer_display.h"

#include "core/fields.h"
#include "core/number_kinds.h"

#include <cmath>

namespace scanner {

std::array<QColor, 4> lamp_colors(long long n)
{
    struct Lamp
    {
        int divisor;
        QColor own;
    };
    static const Lamp lamps[4] = {{10, QColor(192, 255, 255)}, {2, QColor(128, 255, 255)},
        {4, QColor(0, 255, 255)}, {5, QColor(0, 192, 192)}};
    std::array<QColor, 4> colors;
    // For n = 6 only the second lamp (divisor 2) is green; for 0 or 20 all four are.
    for (size_t i = 0; i < colors.size(); ++i)
        colors[i] = n % lamps[i].divisor == 0 ? QColor(0, 255, 0) : lamps[i].own;
    return colors;
}

QString capped_memory_text(const QString &text)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    // Text that is no number passes through unchanged.
    return number && value > 100 ? QStringLiteral("100") : text;
}

QColor next_memory_color(int percent, const QColor &current)
{
    const QColor green(0, 255, 0), red(255, 0, 0), black(0, 0, 0);
    if (percent < 95)
        return green;
    return current == red ? black : red;
}

int reply_timeout_from_setting(const QString &text)
{
    return core::read_reply_timeout(text).value.value_or(10);
}

std::vector<UploadRow> upload_rows(const model::DataTree &upload_tree,
    const QStringList &browser_keys, const std::function<bool(int system)> &changed)
{
    std::vector<UploadRow> rows;
    for (const QString &key : browser_keys) {
        if (!key.startsWith(QLatin1String("SYS-")))
            continue;
        // "SYS-007" gives 7; a key without a readable number gives 0 and never shows as changed.
        const int system = key.mid(4, 3).toInt();
        const model::DataNode *node = upload_tree.node(key);
        const QString line = node ? node->text() : QString();
        UploadRow row;
        row.key = key;
        row.status = system > 0 && changed(system) ? QStringLiteral("Changed") : QString();
        row.name = core::field_of(line, 2);
        row.type = core::field_of(line, 1);
        row.quick_key = core::field_of(line, 3);
        bool number = false;
        const int quick_key = row.quick_key.toInt(&number);
        // As text "10" sorts before "9"; padded, "009" comes before "010".
        row.quick_key_sort =
            number ? QStringLiteral("%1").arg(quick_key, 3, 10, QLatin1Char('0')) : row.quick_key;
        rows.push_back(row);
    }
    return rows;
}

} // namespace scanner
