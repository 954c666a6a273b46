// The system quick keys as the scanner and the profile keep them: 100 states "0", "1" or "2" in
// ten groups of ten, each group in keypad order 1..9, 0. The same ten groups are the ten fields
// of "QSL". Also who in the loaded data uses a key.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace model {
class Workspace;
}

namespace scanner::tables {

inline constexpr int quick_key_count = 100;

// The key number that box (position less 1) 0..99 stands for: 1..9, 0 in the first row, 11..19,
// 10 in the second, and so on.
int key_of_box(int box);
// The box of key 0..99.
int box_of_key(int key);

// The 100 flags of a "QSL" answer: "QSL" and ten fields of ten digits "0", "1" or "2". Anything
// else (a refusal, fewer fields, a short field, another character) gives nothing.
std::optional<QString> parse_qsl_answer(const QString &line);
// The "QSL" line that writes the flags: "QSL" and ten fields of ten flags, 113 characters.
QString qsl_command(const QString &flags);
// maak_string: "1" for a ticked box, "2" for the others.
QString flags_from_ticks(const std::array<bool, quick_key_count> &ticks);

// The users of a key, sorted: "<key>:<system name>" for every system whose quick key is that
// number, "site: <name>" for every site whose quick key is.
QStringList quick_key_users(const model::Workspace &ws, int key);

} // namespace scanner::tables
