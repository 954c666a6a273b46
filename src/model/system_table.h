// The tables that summarise the data tree per system and per group, so that menus, editors and
// printing need not read the record lines again.
#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace model {

// Rows 0..999 by system number, columns 0..25 of text; "" where nothing is stored.
class SystemTable
{
public:
    static constexpr int rows = 1000;
    static constexpr int cols = 26;
    static constexpr int used_col = 0; // "1" when the number was taken
    static constexpr int name_col = 1; // field 2 of the system record
    static constexpr int quick_key_col = 2; // field 3 of the system record
    static constexpr int type_col = 10; // system type code "0".."10"

    // A cell outside the table reads as "" and ignores writes.
    const QString &at(int system, int col) const;
    void set(int system, int col, const QString &text);
    // Empties every column of rows first..last.
    void clear_rows(int first, int last);

private:
    // A row takes room at its first write, and the rows up to it a pointer each: most of the
    // thousand are never used, and a workspace made for one file has none to make or free.
    using Row = std::array<QString, cols>;
    std::vector<std::unique_ptr<Row>> rows_;
};

// Per system 0..999, group 0..399 and column 0..6: 1 the group's name, 3 its quick key, 4 its
// lockout, 6 its node key. Only the groups that were ever filled take room.
class GroupNameTable
{
public:
    static constexpr int name_col = 1, quick_key_col = 3, lockout_col = 4, key_col = 6;

    const QString &at(int system, int group, int col) const;
    void set(int system, int group, int col, const QString &text);
    // Empties columns 0, 1, 3 and 4 of groups 0..19 of systems 0..last_system.
    void clear_names(int last_system);

private:
    using Row = std::array<QString, 7>;
    static int slot(int system, int group) { return system * 400 + group; }
    QHash<int, Row> rows_;
};

} // namespace model
