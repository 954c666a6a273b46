/*
 * Translates between box positions, key numbers and the flag text of the QSL line, and finds which
 * systems and sites use a key. Flags are kept in box order throughout, so parsing and building a
 * line only join or cut groups of ten; key numbers need the two mapping functions.
 */
#include "scanner/tables/quick_key_table.h"

#include "core/fields.h"
#include "model/workspace.h"

namespace scanner::tables {

// The last box of a row holds the round number: box 8 is key 9, box 9 is key 0, and box 19 is key
// 10.
int key_of_box(int box)
{
    const int group = box / 10;
    const int place = box % 10;
    return place < 9 ? 10 * group + place + 1 : 10 * group;
}

// The inverse of key_of_box(): key 10 has place 0 and gives box 19, key 11 gives box 10.
int box_of_key(int key)
{
    const int group = key / 10;
    const int place = key % 10;
    return place == 0 ? 10 * group + 9 : 10 * group + place - 1;
}

std::optional<QString> parse_qsl_answer(const QString &line)
{
    QString text = line;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // Asking for twelve fields lets a surplus one show, and the size check then turns the line
    // away.
    const QStringList fields = core::first_fields(text, 12);
    if (fields.size() != 11 || fields.at(0) != QLatin1String("QSL"))
        return std::nullopt;
    QString flags;
    for (int i = 1; i <= 10; ++i) {
        const QString &field = fields.at(i);
        if (field.size() != 10)
            return std::nullopt;
        for (QChar c : field) {
            if (c != QLatin1Char('0') && c != QLatin1Char('1') && c != QLatin1Char('2'))
                return std::nullopt;
        }
        flags += field;
    }
    return flags;
}

QString qsl_command(const QString &flags)
{
    QString padded = flags.left(quick_key_count);
    // Missing flags are filled with 2, so an empty text still gives a full line of 3 + 10 * 11 =
    // 113 characters.
    padded = padded.leftJustified(quick_key_count, QLatin1Char('2'));
    QString line = QStringLiteral("QSL");
    for (int g = 0; g < 10; ++g)
        line += QLatin1Char(',') + padded.mid(10 * g, 10);
    return line;
}

QString flags_from_ticks(const std::array<bool, quick_key_count> &ticks)
{
    QString flags;
    for (bool on : ticks)
        flags += on ? QLatin1Char('1') : QLatin1Char('2');
    return flags;
}

namespace {
// A quick key as the records hold it; empty, ".", "None" and non-numbers are none.
std::optional<int> key_number(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("None"))
        return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}
} // namespace

QStringList quick_key_users(const model::Workspace &ws, int key)
{
    QStringList users;
    const int last = ws.constants().max_system_index;
    for (int s = 1; s <= last; ++s) {
        // An empty optional never equals a number, so a system without a quick key is not listed
        // under key 0.
        if (key_number(ws.system_table.at(s, model::SystemTable::quick_key_col)) == key)
            users << QString::number(key) + QLatin1Char(':')
                    + ws.system_table.at(s, model::SystemTable::name_col);
    }
    for (const model::DataNode *node : ws.tv_data.nodes()) {
        if (!node->key().startsWith(QLatin1String("SIT-")))
            continue;
        QString line = node->text();
        if (key_number(core::get_field(line, 3)) == key)
            users << QStringLiteral("site: ") + core::get_field(line, 2);
    }
    // Systems come before sites, because their lines begin with the key's digits.
    users.sort();
    return users;
}

} // namespace scanner::tables
