// The profiles the profile creator writes from system files on disk: exactly 500 path lines after
// the magic line, padded with empty lines, and a last "DATADIR#:" line; and the reading of a
// profile back into its list of entries.
#pragma once

#include <QString>
#include <QStringList>

namespace files {

// The path lines a profile of the creator holds (max_system_index).
inline constexpr int profile_slot_count = 500;
inline const QString data_folder_tag = QStringLiteral("DATADIR#");

// The lines of the profile: the magic, the first 500 entries padded to 500 lines with empty
// ones, and "DATADIR#:" followed by the data folder text.
QStringList creator_profile_lines(const QStringList &entries, const QString &data_folder_path);

struct CreatorProfile
{
    QStringList entries;
    // The text after "DATADIR#:" when the last line is a "DATADIR#" line, else "".
    QString data_folder_path;
};
// The entries of a profile's lines: every non-empty line after the first that is not a "DATADIR#"
// line, unchanged.
CreatorProfile read_creator_profile(const QStringList &lines);

// The path of a file of a folder, the two joined by one separator (a profile entry).
QString profile_entry(const QString &folder, const QString &file_name);

// The entries without those naming a file that does not exist in a folder that does; an entry
// whose folder is missing, an empty one and the quick-key line stay.
QStringList cleaned_up_entries(const QStringList &entries);

// The path a chosen save name stands for: a bare extension (".pfl") is "246profile.pfl" in the
// data folder.
QString creator_save_path(const QString &chosen, const QString &data_folder);

} // namespace files
