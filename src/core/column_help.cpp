/*
 * Turns the title of a grid column into its hint text. Titles are looked up in a hash filled from
 * a constant array of title and text pairs plus two entries inserted by hand; it is built by the
 * first lookup that needs it and then kept. One title is answered ahead of the hash, because its
 * text contains a number taken from the model constants. A title found nowhere still yields a
 * visible text, so the result is never empty.
 */
#include "core/column_help.h"

#include "core/model_constants.h"

#include <QHash>

namespace core {

namespace {

// The titles of the name, comments and lockout columns as the grid column sets name them.
const char *const name_title = "Alpha Tag";
const char *const comments_title = "Comments";
const char *const lockout_title = "LockOut";

const char *const frequency_help = "Enter frequency, press enter or TAB to store frequency. Use "
                                   "escape to restore original frequency.";
// Shared by the on/off rows of the table and by the lockout column, so a change of wording shows
// up under all of them. A column that takes other values needs its own text.
const char *const on_off_help = "Select ON or OFF. You can use shortcuts 0 or F = OFF, 1 or N = "
                                "ON. Use double click or space bar to toggle data ON/OFF.";
const char *const subtone_help =
    "Select subtone code, F2/double click to edit. Use S for Search mode.";
const char *const talkgroup_help =
    "Enter talkgroup, press enter or TAB to store. Use F2/double click to edit. Press i for "
    "icall or UID. Format: MOT:1-65535 / EDA:AA-FFS / LTR:A-HH-UUU / AHHUUU ";
// Serves both the "LCN" and the "lcn" row, which must both exist because the lookup distinguishes
// case.
const char *const lcn_help =
    "Enter LCN for Edacs or LT systems (LT: 0-20 Edacs: 0-30). N/A for MOT systems.";
const char *const number_tag_help = "Enter number tag 0-999 (optional)";
const char *const volume_offset_help = "Enter volume offset: -3 to 3 (default = 0)";
const char *const select_help = "Select a value from the list, F2/double click to open it.";
const char *const number_help = "Enter a number, press enter or TAB to store.";
const char *const step_help = "Select the step size in kHz.";
const char *const sq_code_help =
    "Enter squelch code, leave blank for search. Use F2/double click to edit.";
// The shorter talkgroup hint: unlike talkgroup_help it names neither the "i" shortcut nor the id
// formats, so the two are not interchangeable.
const char *const talkgroup_kind_help =
    "Enter talkgroup, press enter or TAB to store. Use F2/double click to edit.";

// Both pointers refer to string literals, which live as long as the program. A row therefore owns
// nothing and can be copied freely.
struct HelpRow
{
    const char *title;
    const char *text;
};

// The title is the lookup key and must match the grid's spelling exactly, spaces included: "Volume
// Offset" and "VolumeOffset" are two keys and need two rows, even with the same text. The order of
// the rows has no effect as long as each title occurs once. A column renamed elsewhere but not
// here falls back to the "N/A " text.
const HelpRow help_rows[] = {
    // The editing grids.
    {"Frequency", frequency_help},
    {"Start Frequency", frequency_help},
    {"Stop Frequency", frequency_help},
    {"Attenuator", on_off_help},
    {"Priority", on_off_help},
    {"PL/DPL", subtone_help},
    {"Tone L/Out", "Set to On to ignore selected CTCSS or DCS tone."},
    {"Mode", "Select receive mode, you can use shortcuts, for example: A=AM, F=FM etc."},
    {"Alert Light", "Select Alert Color. You can use shortcuts: R=Red B=Blue Y=Yellow C-Cyan."},
    {"Alert Pattern", "Select On, Slow or Fast. You can use shortcuts: S=Slow F=Fast O=On."},
    {"Alert Tone", "Select the alert tone."},
    {"Alert Level", "Select Auto (same as volume) or 1-15 alert audio level."},
    {"AudioType",
        "Select All, Analog or Digital. You can use shortcuts: A=Analog D=Digital L=All."},
    {"P25NAC",
        "Select P25 NAC code (DV1/BCD396XT/BCD996XT/P2 only!). Press S for SEARCH. Use F2 "
        "or double click to edit."},
    {"NumberTag", number_tag_help},
    {"Number Tag", number_tag_help},
    {"Volume Offset", volume_offset_help},
    {"VolumeOffset", volume_offset_help},
    {"Record", "Set Record out flag. Only available for: BCD260DN."},
    {"Talkgroup", talkgroup_help},
    {"Talkgroup ID", talkgroup_help},
    {"DMR Tslot", "Enter DMR slot (for DMR trunk only)"},
    {"LCN", lcn_help},
    {"lcn", lcn_help},
    {"ColorCode", "Enter DMR color code 0-15, leave blank for search."},
    // On/off switches.
    {"AutoMode", on_off_help},
    {"AFC", on_off_help},
    {"NB", on_off_help},
    {"Offset", on_off_help},
    {"Avoid", on_off_help},
    {"Select", on_off_help},
    {"RF Amplifier", on_off_help},
    {"Delay", on_off_help},
    {"Trunk", on_off_help},
    {"Narrow FM", on_off_help},
    {"AudioBoost", on_off_help},
    {"Latch LED", on_off_help},
    {"SuperTrack", on_off_help},
    {"Digital AGC", on_off_help},
    {"Edacs Invert", on_off_help},
    {"Favorite", on_off_help},
    {"Skywarn", on_off_help},
    {"LTR Automove HR", on_off_help},
    {"Zeromatic", on_off_help},
    {"Special", on_off_help},
    // Subtone columns.
    {"DTCS", subtone_help},
    {"TSQL", subtone_help},
    {"CTCSS", subtone_help},
    {"DCS", subtone_help},
    {"CTCSS-R", subtone_help},
    {"DCS-R", subtone_help},
    {"DTCS-R", subtone_help},
    // Columns of other grids and tables.
    {"AGC", "Select the automatic gain control setting."},
    {"RF Gain", "Select the RF gain."},
    {"RF-Gain", "Select the RF gain."},
    {"Service Type", "Select the service type."},
    {"Tone", subtone_help},
    {"DTCS Polarity", "Select the DTCS polarity: normal or reverse."},
    {"Step FM", step_help},
    {"Step SSB", step_help},
    {"Step", step_help},
    {"Bank Group", "Enter the bank group."},
    {"Bank Channel", "Enter the channel number within the bank."},
    {"Skip", "Select the skip setting."},
    {"Duplex", "Select the duplex direction: off, + or -."},
    {"Offset Frequency", "Enter the offset frequency in MHz (at most 159)."},
    {"Car", "Enter the car number."},
    {"Car#", "Enter the car number."},
    {"Primary", "Enter the primary frequency."},
    {"Frequencies", "Enter the frequencies of the table."},
    {"Edit TTables", "Use F2/double click to edit the trunk tables."},
    {"LED Color", "Select the LED color."},
    {"SQ Mode", "Select the squelch mode."},
    {"Scan Lists", "Enter the scan lists the channel belongs to."},
    {"SQ Code", sq_code_help},
    {"SQ Code_c", sq_code_help},
    {"SQ Code_d", sq_code_help},
    {"SQ Code_n", sq_code_help},
    {"SQ Code_dmr", sq_code_help},
    {"LED Mode", "Select the LED mode."},
    {"Backlight", "Select the backlight setting."},
    {"Delay Time", "Select the delay time in seconds."},
    {"Dwell", "Enter the dwell time in seconds."},
    {"Search Mode", "Select the search mode."},
    {"SearchMode", "Select the search mode."},
    {"Alarm", "Select the alarm setting."},
    {"Trunk System", "Select the trunk system."},
    {"Search Dir", "Select the search direction: up or down."},
    {"SRVC", "Select the service search."},
    {"Type", select_help},
    {"Groups", "Enter the groups."},
    {"Sub Bands", "Enter the sub bands."},
    {"TalkgroupE", talkgroup_kind_help},
    {"TalkgroupM", talkgroup_kind_help},
    {"TalkgroupL", talkgroup_kind_help},
    {"System Type", "Select the system type."},
    {"TType", "Select the trunk table type."},
    {"Multi-Site", on_off_help},
    {"T-Tables", "Use F2/double click to edit the trunk tables."},
    {"Threshold High", number_help},
    {"Threshold Low", number_help},
    {"Fleetmap", "Select the fleet map."},
    {"Object-ID", number_help},
    {"Bankname", "Enter the bank name."},
    {"IF Bandwidth", "Select the IF bandwidth."},
    {"Digital Waiting", "Enter the digital waiting time."},
};

QHash<QString, QString> build_help_table()
{
    QHash<QString, QString> table;
    // fromLatin1 makes one character of each byte, so titles and texts must stay plain ASCII; a
    // UTF-8 character of two bytes would appear as two wrong ones. An insert under an existing key
    // replaces its value, so of two rows with one title the later would win.
    for (const HelpRow &row : help_rows)
        table.insert(QString::fromLatin1(row.title), QString::fromLatin1(row.text));
    // These two titles come from the named constants instead of the array. Being inserted after
    // the loop, they would also override a row of the same title added to the array.
    table.insert(QString::fromLatin1(lockout_title), QString::fromLatin1(on_off_help));
    table.insert(QString::fromLatin1(comments_title),
        QStringLiteral("Enter comments, press enter or TAB to store. Use escape to "
                       "restore original data."));
    return table;
}

} // namespace

QString column_help_text(const QString &title)
{
    // Tested before the hash, so a row for this title in the array would never be read. The length
    // is fetched on each call; stored in the hash, it would stay at the value of the first lookup.
    // With a length of 16 the text reads "Enter alpha tag, 16 characters are stored."
    if (title == QLatin1String(name_title))
        return QStringLiteral("Enter alpha tag, ")
            + QString::number(xt_constants().alpha_tag_length)
            + QStringLiteral(" characters are stored. Press enter or TAB to store. Use escape to "
                             "restore original data. Use F2/double click to Edit.");
    // Built once, on the first call that gets past the name column, and constant from then on. The
    // language guarantees that this initialization runs only once, even if two threads arrive
    // together.
    static const QHash<QString, QString> table = build_help_table();
    const auto found = table.constFind(title);
    // The test against constEnd must come before the dereference, since the end iterator has no
    // value. "LCN" gives its hint, while "Lcn" gives "N/A Lcn" and an empty title gives just "N/A
    // ".
    return found != table.constEnd() ? *found : QStringLiteral("N/A ") + title;
}

} // namespace core
