/*
 * Reads the scrambled county list into two linked views: the lines in file order, and the named
 * ones sorted for a choice list. Each entry carries the index of its line, and location_of_line
 * takes that index to fetch the coordinates, so sorting the entries leaves the lookup intact.
 */
#include "gps/location_list.h"

#include "core/dialogs.h"
#include "core/fields.h"
#include "core/locations.h"
#include "core/scrambler.h"
#include "core/text_files.h"

#include <algorithm>

namespace gps {

QString location_list_path()
{
    return core::program_location() + QStringLiteral("/editor.dll");
}

LocationList read_location_list(const QString &path)
{
    LocationList list;
    const core::TextFileRead read = core::read_text_file(path, location_list_size_limit);
    const QByteArray &bytes = read.bytes;
    // A last line without a line feed counts too: "a\nb" and "a\nb\n" both reserve 2.
    const qsizetype line_count = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    list.entries.reserve(size_t(line_count));
    list.lines.reserve(line_count);
    bool told = false;
    core::ByteLines lines(bytes);
    QByteArrayView line;
    // A file without lines reads as one empty line.
    lines.next(line);
    do {
        const auto plain =
            core::unscramble_text(QString::fromLatin1(line), core::ScrambleReport::Silent);
        if (!plain) {
            if (!told)
                core::dialogs().message(QStringLiteral("error=128"));
            told = true;
        }
        // An unreadable line still takes its place as an empty text, so the indexes of later lines
        // stay true to the file.
        const QString text = plain.value_or(QString());
        // The choice lists counties only: the title line and lines without a name stay out.
        const QString name_part_1 = core::field_of(text, 0);
        const QString name_part_2 = core::field_of(text, 1);
        if (!list.lines.isEmpty() && !(name_part_1.isEmpty() && name_part_2.isEmpty()))
            list.entries.push_back(
                {name_part_1 + QStringLiteral(" / ") + name_part_2, int(list.lines.size())});
        // Added after the entry is made, so the size taken above is this line's own index.
        list.lines << text;
    } while (lines.next(line));
    // Stable, so entries of equal text keep their file order.
    std::stable_sort(list.entries.begin(), list.entries.end(),
        [](const LocationEntry &a, const LocationEntry &b) { return a.text < b.text; });
    return list;
}

bool location_of_line(const LocationList &list, int line, LinePosition &position)
{
    if (line <= 0 || line >= list.lines.size())
        return false;
    position = {core::field_of(list.lines.at(line), 2), core::field_of(list.lines.at(line), 3)};
    return true;
}

} // namespace gps
