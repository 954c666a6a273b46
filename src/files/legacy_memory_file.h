// The memory files of the family's older programs (".mem", ".m96"): one system per file, its
// settings, up to 20 groups with their channel blocks and, when trunked, its sites or a plain list
// of trunk frequencies. The reader turns the lines into what they say, or into the lines that
// keep the file from being read whole; it never writes the format.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace files {

// The largest file read: 20 groups of 9999 channels stay well below it.
inline constexpr qint64 legacy_memory_file_size_limit = 16 * 1024 * 1024;
inline constexpr int legacy_group_count = 20;
// The widest numbers the node keys hold: channel rows (4 digits), sites and site or trunk
// frequencies (3 digits).
inline constexpr int legacy_max_channel_count = 9999;
inline constexpr int legacy_max_site_number = 999;

// The kind of system a type code names.
enum class LegacySystemKind {
    Conventional, // 0, and 12
    MotorolaCustom, // 1, 2
    Motorola800, // 3 to 7
    P25, // 13
    EdacsNarrow, // 8
    EdacsWide, // 9
    EdacsScat, // 10
    Ltr, // 11
};

// The four location fields of a group or site record.
struct LegacyPosition
{
    QString latitude = QStringLiteral("00000000N");
    QString longitude = QStringLiteral("000000000W");
    QString range = QStringLiteral("1");
    QString enabled = QStringLiteral("0");
};

// A line found by its tag, in file order, with what the records take from it.
struct LegacyRecordLine
{
    enum Kind { System, Group, Site, SiteFrequency, BandPlan };
    Kind kind = System;
    int line = 0; // counted from 1
    // Group: its number from 0; site: from 1; site frequency: from 1 within its site. The site a
    // site frequency or band plan belongs to (0 before the first site line).
    int number = 0;
    int site = 0;
    QString name;
    QString quick_key; // as the record holds it: "." for none
    bool taken_over = false; // a group line whose take-over flag is "1"
    LegacySystemKind system_kind = LegacySystemKind::Conventional;
    // System and site: their own; group: the position current at its line.
    LegacyPosition position;
    // Site frequency: the frequency "abcd.efgh" and the LCN; band plan: the twelve values of its
    // record (base, upper, step and offset of three rows).
    QStringList values;
};

// A channel line of a block: its row within the group (from 1) and fields 1 to 5.
struct LegacyChannel
{
    int row = 0;
    int line = 0;
    QStringList fields;
};

struct LegacyTrunkFrequency
{
    int line = 0;
    QString frequency;
    QString lcn;
};

// A line that keeps the file from being read whole; line 0 for the file as a whole.
struct LegacyProblem
{
    int line = 0;
    QString reason;
};

struct LegacyMemoryFile
{
    // The first line carries one of the format texts.
    bool compatible = false;
    std::vector<LegacyRecordLine> records;
    std::array<std::vector<LegacyChannel>, legacy_group_count> channels;
    // Only for a trunked system whose file holds no site line.
    std::vector<LegacyTrunkFrequency> trunk_frequencies;
    std::vector<LegacyProblem> problems;

    bool conventional() const;
    // The system line (the first one).
    const LegacyRecordLine *system() const;
};

// Reads the file's lines (without line ends). A file that is not compatible is read no further.
LegacyMemoryFile read_legacy_memory_file(const QStringList &lines);
// The same for the file's text, whose lines are read in place: a line is copied only when it
// holds a record.
LegacyMemoryFile read_legacy_memory_file_text(const QString &text);

// The record values the reader computes, for the tests and the importer.
QString legacy_quick_key(double n); // n - 1, or "." for 0 and less
QString legacy_range(double code); // 1..7 to 1..50; above 7 as 7, 0 and less as 1

} // namespace files
