// The list of county-centre positions, "editor.dll" beside the program: one scrambled line per
// entry, "name part 1,name part 2,latitude,longitude". Three windows list it the same way.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace gps {

struct LocationEntry
{
    QString text; // field 0 + " / " + field 1
    int line = 0; // the index of its line
};

struct LocationList
{
    // The counties to choose from, sorted by text: every line after the title line (line 0)
    // that names something.
    std::vector<LocationEntry> entries;
    QStringList lines; // the unscrambled lines in file order
};

// The list file's path.
QString location_list_path();

// The largest list read: the shipped list holds a few thousand lines of some 50 characters, so a
// larger file is no list of ours and reads as none.
inline constexpr qint64 location_list_size_limit = 1024 * 1024;

// Reads the file. A missing or empty file gives no entry and one empty line; a line that cannot
// be unscrambled reads as empty, and the message "error=128" is shown once per read.
LocationList read_location_list(const QString &path = location_list_path());

// Latitude and longitude of a line (fields 2 and 3); nothing for line 0, the title line, or a
// line past the end.
struct LinePosition
{
    QString latitude;
    QString longitude;
};
bool location_of_line(const LocationList &list, int line, LinePosition &position);

} // namespace gps
