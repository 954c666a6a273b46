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
    // The shipped list is small; a larger file is no list of ours.
    const core::TextFileRead read = core::read_text_file(path, 4 * 1024 * 1024);
    QStringList raw;
    if (read.status == core::TextFileRead::Ok)
        raw = core::split_lines(QString::fromLatin1(read.bytes));
    if (raw.isEmpty())
        raw << QString();
    bool told = false;
    for (const QString &line : raw) {
        const auto plain = core::unscramble_text(line, core::ScrambleReport::Silent);
        if (!plain) {
            if (!told)
                core::dialogs().message(QStringLiteral("error=128"));
            told = true;
        }
        const QString text = plain.value_or(QString());
        // The choice lists counties only: the title line and lines without a name stay out.
        const QString name_part_1 = core::field_of(text, 0);
        const QString name_part_2 = core::field_of(text, 1);
        if (!list.lines.isEmpty() && !(name_part_1.isEmpty() && name_part_2.isEmpty()))
            list.entries.push_back(
                {name_part_1 + QStringLiteral(" / ") + name_part_2, int(list.lines.size())});
        list.lines << text;
    }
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
