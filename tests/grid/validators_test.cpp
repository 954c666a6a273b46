/*
 * Runs tables of input texts through the grid's cell validators and its tone code classifier. Both
 * take the text by reference and may rewrite it, so a row gives the verdict together with the text
 * expected afterwards, for refused input too. The loops convert each input to a new QString, make
 * the call and only then compare the text. A last table holds look-alike characters from outside
 * Latin-1 and checks the verdict alone.
 */
#include "grid/validators.h"

#include <gtest/gtest.h>

namespace {

// One call and its two expected results. The validator is a plain function pointer, so one loop
// can run rows for different validators.
struct ValidatorCase
{
    // Used only in the failure message, since a function pointer would not tell which validator
    // failed.
    const char *name;
    bool (*validator)(QString &);
    const char *input;
    bool accepted;
    // Expected whether or not the input is accepted: three blanks are refused by on_off and still
    // come back as "", and "orange" is refused by alert_color but comes back as "ORANGE".
    const char *text_after;
};

} // namespace

TEST(Validators, AcceptTheirValueSets)
{
    // Letter case is treated per validator: on_off and alert_pattern keep it as typed, while
    // alert_color and audio_type return capitals. Leading zeros are refused by range_1_15 ("07")
    // and volume_offset ("01"), but nac takes "0000FFF", because there the value counts and not
    // the length. Its limit is read as hexadecimal: "1000" is 4096 and passes, "1001" is 4097 and
    // fails.
    const ValidatorCase cases[] = {
        {"on_off", grid::is_valid_on_off, " on ", true, "on"},
        {"on_off", grid::is_valid_on_off, "OFF", true, "OFF"},
        {"on_off", grid::is_valid_on_off, "yes", false, "yes"},
        {"on_off", grid::is_valid_on_off, "   ", false, ""},
        {"on_off", grid::is_valid_on_off, "", false, ""},
        {"on_off", grid::is_valid_on_off, "onn", false, "onn"},
        {"alert_color", grid::is_valid_alert_color, "  red ", true, "RED"},
        {"alert_color", grid::is_valid_alert_color, "Off", false, "OFF"},
        {"alert_color", grid::is_valid_alert_color, "orange", false, "ORANGE"},
        {"alert_color", grid::is_valid_alert_color, "White", true, "WHITE"},
        {"alert_pattern", grid::is_valid_alert_pattern, "slow", true, "slow"},
        {"alert_pattern", grid::is_valid_alert_pattern, " Fast", true, "Fast"},
        {"alert_pattern", grid::is_valid_alert_pattern, "blink", false, "blink"},
        {"range_1_9", grid::is_valid_range_1_9, "9", true, "9"},
        {"range_1_9", grid::is_valid_range_1_9, "0", false, "0"},
        {"range_1_9", grid::is_valid_range_1_9, "10", false, "10"},
        {"range_1_15", grid::is_valid_range_1_15, "07", false, "07"},
        {"range_1_15", grid::is_valid_range_1_15, "15", true, "15"},
        {"range_1_15", grid::is_valid_range_1_15, "16", false, "16"},
        {"range_1_15", grid::is_valid_range_1_15, "auto", false, "AUTO"},
        {"range_0_15", grid::is_valid_range_0_15, " 0 ", true, "0"},
        {"range_0_15", grid::is_valid_range_0_15, "15", true, "15"},
        {"range_0_15", grid::is_valid_range_0_15, "16", false, "16"},
        {"range_0_15", grid::is_valid_range_0_15, "-1", false, "-1"},
        {"audio_type", grid::is_valid_audio_type, "analog", true, "ANALOG"},
        {"audio_type", grid::is_valid_audio_type, " Digital ", true, "DIGITAL"},
        {"audio_type", grid::is_valid_audio_type, "mixed", false, "MIXED"},
        {"volume_offset", grid::is_valid_volume_offset, "0", false, "0"},
        {"volume_offset", grid::is_valid_volume_offset, "-3", true, "-3"},
        {"volume_offset", grid::is_valid_volume_offset, "+1", false, "+1"},
        {"volume_offset", grid::is_valid_volume_offset, "01", false, "01"},
        {"volume_offset", grid::is_valid_volume_offset, "3", true, "3"},
        {"mode", grid::is_valid_mode, "fm", true, "fm"},
        {"mode", grid::is_valid_mode, "p25", false, "p25"},
        {"mode", grid::is_valid_mode, "wfm", true, "wfm"},
        {"mode", grid::is_valid_mode, "Auto", true, "Auto"},
        {"mode", grid::is_valid_mode, "CTCSS", false, "CTCSS"},
        // NAC: "Search" as written, or hexadecimal digits only, up to 1000 hexadecimal.
        {"nac", grid::is_valid_nac, "Search", true, "Search"},
        {"nac", grid::is_valid_nac, " Search ", true, "Search"},
        {"nac", grid::is_valid_nac, "search", false, "search"},
        {"nac", grid::is_valid_nac, "1000", true, "1000"},
        {"nac", grid::is_valid_nac, "1001", false, "1001"},
        {"nac", grid::is_valid_nac, "2a5", true, "2A5"},
        {"nac", grid::is_valid_nac, "0", true, "0"},
        {"nac", grid::is_valid_nac, "0000FFF", true, "0000FFF"},
        {"nac", grid::is_valid_nac, "XYZ", false, "XYZ"},
        {"nac", grid::is_valid_nac, "2A5 x", false, "2A5 x"},
        {"nac", grid::is_valid_nac, "1.5", false, "1.5"},
        {"nac", grid::is_valid_nac, "", false, ""},
        // The digital code a P2 channel keeps beside its tone, as the read writes it.
        {"nac", grid::is_valid_nac, "CC 5", true, "CC 5"},
        {"nac", grid::is_valid_nac, "RAN 63", true, "RAN 63"},
        {"nac", grid::is_valid_nac, "CC 16", false, "CC 16"},
        {"nac", grid::is_valid_nac, "IDAS 01", false, "IDAS 01"},
    };
    for (const ValidatorCase &c : cases) {
        QString text = QString::fromLatin1(c.input);
        // This call must stay ahead of the comparison below, as it is what changes the text.
        EXPECT_EQ(c.validator(text), c.accepted) << c.name << " '" << c.input << "'";
        EXPECT_EQ(text, QString::fromLatin1(c.text_after)) << c.name << " '" << c.input << "'";
    }
}

TEST(Validators, ClassifyToneCodes)
{
    const struct
    {
        const char *input;
        int kind;
        const char *text_after;
    } cases[] = {
        {"67.0", grid::ToneSearchOrCtcss, "67.0"},
        {" 254.1 ", grid::ToneSearchOrCtcss, "254.1"},
        {"Search", grid::ToneSearchOrCtcss, "Search"},
        {"RAN 3", grid::ToneSearchOrCtcss, "RAN 3"},
        {"IDAS", grid::ToneSearchOrCtcss, "IDAS"},
        {"CC1", grid::ToneSearchOrCtcss, "CC1"},
        {"023", grid::DcsCode, "023"},
        {"23", grid::DcsCode, "23"},
        {"754", grid::DcsCode, "754"},
        {"12", grid::ColorCodeNumber, "12"},
        {"0", grid::ColorCodeNumber, "0"},
        {"15", grid::ColorCodeNumber, "15"},
        {"05", grid::HexCode, "05"},
        {"67", grid::HexCode, "67"},
        {"cc1", grid::HexCode, "CC1"},
        {"1000", grid::HexCode, "1000"},
        {"4096", grid::NoToneCode, "4096"},
        {"5.0", grid::NoToneCode, "5.0"},
        {"12.3", grid::NoToneCode, "12.3"},
        {"67.00", grid::NoToneCode, "67.00"},
        {"", grid::NoToneCode, ""},
        {"  ", grid::NoToneCode, ""},
    };
    for (const auto &c : cases) {
        // Each row starts from the text as typed, because a second call on the result can differ:
        // "cc1" is a HexCode and becomes "CC1", which by itself is classified as
        // ToneSearchOrCtcss.
        QString text = QString::fromLatin1(c.input);
        EXPECT_EQ(grid::tone_code_kind(text), c.kind) << "'" << c.input << "'";
        EXPECT_EQ(text, QString::fromLatin1(c.text_after)) << "'" << c.input << "'";
    }
}

// Letters and digits the files cannot hold never make a value valid: they would be saved as "?".
TEST(Validators, CharactersAboveTheSingleByteRangeMatchNothing)
{
    // Unicode upper-casing turns the ligature into "FF", the dotless i into "I" and the long s
    // into "S", and Unicode counts the last two characters as digits. A validator that relied on
    // such rules would accept these rows.
    const struct
    {
        const char *name;
        bool (*validator)(QString &);
        // A QString, unlike in the tables above, because fromLatin1 could not produce these
        // characters.
        QString input;
    } cases[] = {
        {"on_off", grid::is_valid_on_off, QStringLiteral("o\uFB00")}, // "ff" ligature
        {"audio_type", grid::is_valid_audio_type, QStringLiteral("d\u0131g\u0131tal")},
        {"alert_pattern", grid::is_valid_alert_pattern, QStringLiteral("\u017Flow")}, // long s
        {"nac", grid::is_valid_nac, QStringLiteral("\u0663")}, // Arabic-Indic three
        {"nac", grid::is_valid_nac, QStringLiteral("2\uFF11")}, // fullwidth one
    };
    for (const auto &c : cases) {
        QString text = c.input;
        EXPECT_FALSE(c.validator(text)) << c.name << " " << qPrintable(c.input);
    }
}
