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
    const qsizetype line_count = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    list.entries.reserve(size_t(line_count));
    list.lines.reserve(line_count);
    // The entry of a line without both name parts: one text for all of them.
    const QString no_name = QStringLiteral(" / ");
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
        const QString text = plain.value_or(QString());
        const QString first = core::field_of(text, 0);
        const QString second = core::field_of(text, 1);
        list.entries.push_back(
            {first.isEmpty() && second.isEmpty() ? no_name : first + QStringLiteral(" / ") + second,
                int(list.lines.size())});
        list.lines << text;
    } while (lines.next(line));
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
