// The search-range presets: "SRC.TXT" beside the program, kept by the user with a text editor,
// holds up to 200 presets of three fields (start MHz, end MHz, name), separated by commas or line
// ends. The search-events window offers them as ready-made custom search ranges.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace core {

inline constexpr int max_search_presets = 200;
// The largest presets file read; 200 presets take a few kB.
inline constexpr qint64 search_presets_size_limit = 4 * 1024 * 1024;

// Start and end in the fixed form "0144.0000"; the name as read.
struct SearchPreset
{
    QString start;
    QString end;
    QString name;
};
// Rows 1..200 hold presets 1..200 of the file; row 0 is not used. The window that offers the
// presets owns its table.
using SearchPresetTable = std::array<SearchPreset, max_search_presets + 1>;

struct SearchPresetsLoad
{
    enum Status { Loaded, Missing, Unreadable };
    Status status = Missing;
    int presets = 0; // complete presets read
    bool truncated = false; // the file holds more than 200 presets; the rest is not read
    QStringList problems; // one text per malformed preset, naming its line
};

// "SRC.TXT" in the program's folder.
QString search_presets_path();

// Reads the file into the table. A missing or unreadable file leaves the table as it was;
// otherwise the rows are emptied first, so no preset of an earlier, longer file remains. A field
// that is not a frequency is still stored (normalised) and named among the problems.
SearchPresetsLoad load_search_presets(const QString &path, SearchPresetTable &table);
// The same for the file's bytes, already read.
SearchPresetsLoad read_search_presets(const QByteArray &bytes, SearchPresetTable &table);

// A frequency text in the presets' fixed form: four digits, the point, four digits
// ("144.000" -> "0144.0000", "25" -> "0025.0000", "" -> "0000.0000").
QString preset_frequency_text(const QString &text);

} // namespace core
