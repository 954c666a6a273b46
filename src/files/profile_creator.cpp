#include "files/profile_creator.h"

#include "model/profiles.h"

#include <QFileInfo>

namespace files {

QStringList creator_profile_lines(const QStringList &entries, const QString &data_folder_path)
{
    QStringList lines {model::profile_header};
    lines += entries.mid(0, profile_slot_count);
    while (lines.size() < profile_slot_count + 1)
        lines << QString();
    lines << data_folder_tag + QLatin1Char(':') + data_folder_path;
    return lines;
}

CreatorProfile read_creator_profile(const QStringList &lines)
{
    CreatorProfile profile;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Only a last "DATADIR#" line names the data folder.
        if (line.startsWith(data_folder_tag)) {
            profile.data_folder_path = line.mid(data_folder_tag.size() + 1);
            continue;
        }
        profile.data_folder_path.clear();
        if (!line.isEmpty())
            profile.entries << line;
    }
    return profile;
}

QString profile_entry(const QString &folder, const QString &file_name)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + file_name;
    return folder + QLatin1Char('/') + file_name;
}

QStringList cleaned_up_entries(const QStringList &entries)
{
    QStringList kept;
    for (const QString &entry : entries) {
        // The quick-key line names no file; dropping it would drop the profile's quick keys.
        if (entry.isEmpty() || entry.startsWith(model::quick_key_line_tag)) {
            kept << entry;
            continue;
        }
        const QFileInfo file(entry);
        // Only a file missing from a folder that exists is gone; a missing folder may be a drive
        // not mounted now.
        if (file.exists() || !QFileInfo(file.absolutePath()).isDir())
            kept << entry;
    }
    return kept;
}

QString creator_save_path(const QString &chosen, const QString &data_folder)
{
    if (chosen.size() == 4 && chosen.startsWith(QLatin1Char('.')))
        return profile_entry(data_folder, QStringLiteral("246profile.pfl"));
    return chosen;
}

} // namespace files
