// The names and folders of the recorder's WAV files: the snapshot of the reception taken when a
// recording starts, the file name built from it when it is saved, and the folder tree (per day,
// hour, system/group and frequency or talkgroup) under the recordings folder.
#pragma once

#include "scanner/vc/reception_state.h"

#include <QDateTime>
#include <QString>
#include <array>

namespace scanner::vc {

// The choices of the "File/Folder Options:" page.
struct RecordingNameOptions
{
    QString recordings_folder; // the default base
    bool custom_path = false; // Check5 "Use Custom Path:"
    QString custom_base; // Label12
    bool per_system = true; // Check4
    bool per_day = true; // Check7
    bool per_hour = true; // check8
    bool per_channel = true; // Check11
    // Check17(0..8): "Subtone", "NAC Code", "System/Site Name", "Group Name", "Channel Name",
    // "Signal Level", "Start Time", "End Time", "UID id".
    std::array<bool, 9> parts {true, true, true, true, true, true, true, true, true};
};

// The snapshot of one transmission.
struct RecordingSnapshot
{
    std::array<QString, 21> fields; // `recording_fields`; 0..9 used
    QString folder_name; // `recording_folder_name`
    QString system_folder; // `system_folder_name`
    QString group_folder; // `group_folder_name`

    void clear();
};

// The subtone part of a name: "-" for none, else "C"/"D" and the tone's name with "_" for ".".
QString recording_subtone_text(const QString &code);

// take_snapshot: the reception at the start of a recording.
void take_snapshot(
    RecordingSnapshot &snapshot, const ReceptionState &reception, const QDateTime &now);
// build_recording_name: the file name without extension, the end time taken from `now`.
QString build_recording_name(
    const RecordingSnapshot &snapshot, const RecordingNameOptions &options, const QDateTime &now);
// maak_paad: the folder of the recording, every level created on the way (a level that exists or
// cannot be made is no error).
QString make_recording_folder(
    const RecordingSnapshot &snapshot, const RecordingNameOptions &options, const QDateTime &now);

} // namespace scanner::vc
