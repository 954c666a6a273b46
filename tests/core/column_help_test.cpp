/*
 * Checks the hint text that belongs to a grid column's title. The first test compares the complete
 * wording for a set of titles, including unknown ones, which get "N/A " followed by the title
 * itself. The second goes through a longer list of titles and only demands that each has a real
 * hint, using that same "N/A " prefix to tell a missing one.
 */
#include "core/column_help.h"

#include <gtest/gtest.h>

TEST(ColumnHelp, EditingGridColumnsHaveTheirHints)
{
    // Five of the titles below expect this same text. The pieces of a literal are joined with
    // nothing between them, so the blank at the end of a piece is part of the expected hint.
    const QString on_off = QStringLiteral("Select ON or OFF. You can use shortcuts 0 or F = OFF, "
                                          "1 or N = ON. Use double click or space bar to toggle "
                                          "data ON/OFF.");
    const QString frequency =
        QStringLiteral("Enter frequency, press enter or TAB to store "
                       "frequency. Use escape to restore original frequency.");
    const QString subtone =
        QStringLiteral("Select subtone code, F2/double click to edit. Use S for Search mode.");
    // The blank after "AHHUUU" belongs to the hint. The comparison is exact, so trimming it on one
    // side alone makes both talkgroup titles fail.
    const QString talkgroup = QStringLiteral(
        "Enter talkgroup, press enter or TAB to store. Use F2/double click to edit. Press i for "
        "icall or UID. Format: MOT:1-65535 / EDA:AA-FFS / LTR:A-HH-UUU / AHHUUU ");
    // This hint has "N/A" in its middle. It still counts as a real hint in the second test, which
    // looks for "N/A " at the start only.
    const QString lcn = QStringLiteral(
        "Enter LCN for Edacs or LT systems (LT: 0-20 Edacs: 0-30). N/A for MOT systems.");
    // Titles are matched letter for letter: "LockOut" has a hint, but "lockout" falls through to
    // "N/A lockout". Where two spellings share a hint, as with "LCN" and "lcn" or "NumberTag" and
    // "Number Tag", each has its own row, because one working says nothing about the other. An
    // empty title gives "N/A " with nothing behind it, so the result is not empty even then.
    const struct
    {
        const char *title;
        QString text;
    } cases[] = {
        {"Frequency", frequency},
        {"Start Frequency", frequency},
        {"Stop Frequency", frequency},
        {"Alpha Tag",
            QStringLiteral(
                "Enter alpha tag, 16 characters are stored. Press enter or TAB to store. "
                "Use escape to restore original data. Use F2/double click to Edit.")},
        {"LockOut", on_off},
        {"Attenuator", on_off},
        {"Priority", on_off},
        {"AutoMode", on_off},
        {"Special", on_off},
        {"PL/DPL", subtone},
        {"DTCS-R", subtone},
        {"CTCSS", subtone},
        {"Tone L/Out", QStringLiteral("Set to On to ignore selected CTCSS or DCS tone.")},
        {"Mode",
            QStringLiteral(
                "Select receive mode, you can use shortcuts, for example: A=AM, F=FM etc.")},
        {"Alert Light",
            QStringLiteral("Select Alert Color. You can use shortcuts: R=Red B=Blue "
                           "Y=Yellow C-Cyan.")},
        {"Alert Pattern",
            QStringLiteral("Select On, Slow or Fast. You can use shortcuts: S=Slow F=Fast O=On.")},
        {"Alert Tone", QStringLiteral("Select the alert tone.")},
        {"Alert Level", QStringLiteral("Select Auto (same as volume) or 1-15 alert audio level.")},
        {"AudioType",
            QStringLiteral("Select All, Analog or Digital. You can use shortcuts: "
                           "A=Analog D=Digital L=All.")},
        {"P25NAC",
            QStringLiteral("Select P25 NAC code (DV1/BCD396XT/BCD996XT/P2 only!). Press S "
                           "for SEARCH. Use F2 or double click to edit.")},
        {"NumberTag", QStringLiteral("Enter number tag 0-999 (optional)")},
        {"Number Tag", QStringLiteral("Enter number tag 0-999 (optional)")},
        {"Volume Offset", QStringLiteral("Enter volume offset: -3 to 3 (default = 0)")},
        {"VolumeOffset", QStringLiteral("Enter volume offset: -3 to 3 (default = 0)")},
        {"Record", QStringLiteral("Set Record out flag. Only available for: BCD260DN.")},
        {"Talkgroup", talkgroup},
        {"Talkgroup ID", talkgroup},
        {"DMR Tslot", QStringLiteral("Enter DMR slot (for DMR trunk only)")},
        {"LCN", lcn},
        {"lcn", lcn},
        {"ColorCode", QStringLiteral("Enter DMR color code 0-15, leave blank for search.")},
        {"RAN", QStringLiteral("N/A RAN")},
        {"#", QStringLiteral("N/A #")},
        {"lockout", QStringLiteral("N/A lockout")},
        {"", QStringLiteral("N/A ")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::column_help_text(QString::fromLatin1(c.title)), c.text) << c.title;
}

// Complements the exact comparison above: a title found only in this list, such as "AGC" or
// "Skywarn", may change its wording freely but may not lose its hint.
TEST(ColumnHelp, EveryKnownTitleHasAHint)
{
    // The list is kept by hand. Spellings such as "RF Gain" and "RF-Gain", and the "SQ Code"
    // titles with their different endings, are separate titles and need separate entries. A title
    // renamed in the program has to be renamed here as well.
    const char *const keys[] = {
        "DMR Tslot",
        "ColorCode",
        "AGC",
        "RF Gain",
        "RF-Gain",
        "Service Type",
        "Tone",
        "DTCS Polarity",
        "Step FM",
        "Step SSB",
        "Step",
        "Bank Group",
        "Bank Channel",
        "Skip",
        "Record",
        "Duplex",
        "P25NAC",
        "AudioType",
        "Alert Pattern",
        "Alert Light",
        "Alert Tone",
        "Alert Level",
        "Tone L/Out",
        "Frequency",
        "Start Frequency",
        "Stop Frequency",
        "Offset Frequency",
        "Car",
        "Car#",
        "lcn",
        "LCN",
        "NumberTag",
        "Number Tag",
        "VolumeOffset",
        "Volume Offset",
        "Primary",
        "Mode",
        "Frequencies",
        "Edit TTables",
        "Alpha Tag",
        "Comments",
        "LED Color",
        "SQ Mode",
        "AutoMode",
        "AFC",
        "NB",
        "Offset",
        "Avoid",
        "Select",
        "RF Amplifier",
        "Delay",
        "Trunk",
        "Priority",
        "Attenuator",
        "Narrow FM",
        "AudioBoost",
        "LockOut",
        "Latch LED",
        "SuperTrack",
        "Digital AGC",
        "Edacs Invert",
        "Favorite",
        "Skywarn",
        "LTR Automove HR",
        "Zeromatic",
        "Special",
        "Scan Lists",
        "SQ Code",
        "SQ Code_c",
        "SQ Code_d",
        "SQ Code_n",
        "SQ Code_dmr",
        "PL/DPL",
        "DTCS",
        "TSQL",
        "CTCSS",
        "DCS",
        "CTCSS-R",
        "DCS-R",
        "DTCS-R",
        "LED Mode",
        "Backlight",
        "Delay Time",
        "Dwell",
        "Search Mode",
        "SearchMode",
        "Alarm",
        "Trunk System",
        "Search Dir",
        "SRVC",
        "Type",
        "Groups",
        "Sub Bands",
        "Talkgroup ID",
        "Talkgroup",
        "TalkgroupE",
        "TalkgroupM",
        "TalkgroupL",
        "System Type",
        "TType",
        "Multi-Site",
        "T-Tables",
        "Threshold High",
        "Threshold Low",
        "Fleetmap",
        "Object-ID",
        "Bankname",
        "IF Bandwidth",
        "Digital Waiting",
    };
    // Notices a title dropped from or added to the list above, so the number changes together with
    // it. It counts this array only: a hint added in the program for a new title does not make it
    // fail until the title is listed here.
    EXPECT_EQ(std::size(keys), 109u);
    for (const char *key : keys) {
        const QString text = core::column_help_text(QString::fromLatin1(key));
        // Both conditions matter. An unknown title gives a text that is not empty, "N/A " and the
        // title, so testing for emptiness alone would let it pass.
        EXPECT_FALSE(text.isEmpty() || text.startsWith(QLatin1String("N/A "))) << key;
    }
}
