// Record lines of the data tree turned into the field lists of the scanner's write commands.
#include "scanner/transfer/upload_fields.h"

#include "core/band_plan_target.h"
#include "model/field_rules.h"
#include "scanner/transfer/scanner_answers.h"
#include "support/qt_print.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using scanner::UploadTarget;

const UploadTarget xt {QStringLiteral("BCD396XT"), false, true};
const UploadTarget p2 {QStringLiteral("BCD325P2"), true, true};
const UploadTarget analog {QStringLiteral("BC346XT"), false, true};

// Frequency, Alpha Tag, LockOut, PL/DPL, Tone L/Out, Attenuator, Mode, Priority, Alert Light,
// Alert Pattern, Alert Tone, Alert Level, AudioType, P25NAC, NumberTag, Volume Offset, Record.
QString channel(const QString &tone, const QString &nac = QString(),
    const QString &light = QStringLiteral("Blue"))
{
    return QStringLiteral("FRQ,155.0100,County,Off,%1,Off,On,Auto,Pri,%3,Slow,,,All,%2,12,,Off")
        .arg(tone, nac, light);
}

TEST(UploadFields, ChannelConversion)
{
    struct Case
    {
        QString line;
        UploadTarget target;
        QString fields;
    };
    const Case cases[] = {
        {channel(QStringLiteral("None")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        // A CTCSS tone and a DCS code by their names; the audio type the channel holds ("All"
        // keeps the digital traffic too).
        {channel(QStringLiteral("67.0")), xt,
            QStringLiteral("County,01550100,AUTO,64,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        {channel(QStringLiteral("023")), xt,
            QStringLiteral("County,01550100,AUTO,128,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        {channel(QStringLiteral("Search")), xt,
            QStringLiteral("County,01550100,AUTO,127,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        {channel(QStringLiteral("67.0"), QStringLiteral("293")), xt,
            QStringLiteral("County,01550100,AUTO,64,0,0,1,1,0,0,0,0,293,12,BLUE,1,0")},
        // Digital codes: the tone field and the NAC field of the read's form.
        // The models without DMR take no digital code: it is left out (and named).
        {channel(QStringLiteral("CC 5")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        {channel(QStringLiteral("RAN 10")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        // P2 models: the code in the NAC field as its hexadecimal number, a tone beside it in
        // the tone field; two colours, plain codes 0..16.
        {channel(QStringLiteral("CC 5")), p2,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,2,1005,12,OFF,1,0")},
        {QStringLiteral("FRQ,155.01,A,,023,,,,,,,,,Digital,CC 5,,,"), p2,
            QStringLiteral("A,01550100,AUTO,128,0,0,0,0,0,0,0,2,1005,NONE,OFF,0,0")},
        // No model takes a RAN: the channel goes without it.
        {QStringLiteral("FRQ,155.01,A,,RAN 10,,,,,,,,,Digital,,,,"), p2,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,2,,NONE,OFF,0,0")},
        {channel(QStringLiteral("5"), QString(), QStringLiteral("Red")), p2,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,2,1005,12,RED,1,0")},
        {channel(QStringLiteral("5")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,0,,12,BLUE,1,0")},
        // A NAC without a tone: digital audio; "Search" as "SRCH".
        {channel(QStringLiteral("None"), QStringLiteral("293")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,2,293,12,BLUE,1,0")},
        {channel(QStringLiteral("None"), QStringLiteral("Search")), xt,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,2,SRCH,12,BLUE,1,0")},
        // The BC346XT numbers the alert patterns from 1 and has no alert colours, no audio type
        // and no NAC.
        {channel(QStringLiteral("None")), analog,
            QStringLiteral("County,01550100,AUTO,,0,0,1,1,0,0,0,,,12,,2,0")},
        // Tone and level words, an empty number tag.
        {QStringLiteral("FRQ,46.5,A,On,,On,Off,FM,Off,Off,Fast,Off,Auto,Digital,,,3,On"), xt,
            QStringLiteral("A,00465000,FM,,1,1,0,0,0,0,1,2,,NONE,OFF,2,3")},
        {QStringLiteral("FRQ,1240,B,,,,,,,,,5,7,,,NONE,,"), xt,
            QStringLiteral("B,12400000,AUTO,,0,0,0,0,5,7,0,0,,NONE,OFF,0,0")},
        // No frequency: nothing to send.
        {QStringLiteral("FRQ,,County"), xt, QString()},
        {QStringLiteral("FRQ,0,County"), xt, QString()},
        {QStringLiteral("FRQ,abc,County"), xt, QString()},
        // Nothing the scanner cannot take: more digits than the field, a sign, an exponent.
        {QStringLiteral("FRQ,12345.678,County"), xt, QString()},
        {QStringLiteral("FRQ,-155.0,County"), xt, QString()},
        {QStringLiteral("FRQ,1e3,County"), xt, QString()},
        {QStringLiteral("FRQ,1300.0001,County"), xt, QString()},
        {QStringLiteral("FRQ,24.9999,County"), xt, QString()},
        // Codes out of their ranges give no code; a number tag is a whole 0..999 or none.
        {QStringLiteral("FRQ,155.01,A,,CC 99,,,,,,,,,,,12.5,,"), xt,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,0,,12,OFF,0,0")},
        {QStringLiteral("FRQ,155.01,A,,RAN 64,,,,,,,,,,,1000,,"), xt,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,0,,NONE,OFF,0,0")},
        // A tone on a digital channel stays digital, as the scanner had it.
        {QStringLiteral("FRQ,155.01,A,,023,,,,,,,,,Digital,293,,,"), xt,
            QStringLiteral("A,01550100,AUTO,128,0,0,0,0,0,0,0,2,293,NONE,OFF,0,0")},
        // The P2 models' codes past the named ones go out as the read kept them, to them only.
        {QStringLiteral("FRQ,155.01,A,,235,,,,,,,,,Analog,,,,"), p2,
            QStringLiteral("A,01550100,AUTO,235,0,0,0,0,0,0,0,1,,NONE,OFF,0,0")},
        {QStringLiteral("FRQ,155.01,A,,239,,,,,,,,,Digital,SRCH,,,"), p2,
            QStringLiteral("A,01550100,AUTO,239,0,0,0,0,0,0,0,2,SRCH,NONE,OFF,0,0")},
        {QStringLiteral("FRQ,155.01,A,,235,,,,,,,,,Analog,,,,"), xt,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,1,,NONE,OFF,0,0")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scanner::channel_upload_fields(c.line, c.target), c.fields) << qPrintable(c.line);
}

TEST(UploadFields, TalkgroupConversion)
{
    const QString ops = QStringLiteral("TID, 2345 ,Ops,On,Off,Off,On,Off,Auto,Digital,,,Off,%1");
    struct Case
    {
        QString line;
        UploadTarget target;
        QString fields;
    };
    const Case cases[] = {
        {ops.arg(QStringLiteral("2")), xt, QStringLiteral("Ops,2345,1,0,0,0,0,2,NONE,OFF,0,0")},
        {ops.arg(QStringLiteral("2")), p2, QStringLiteral("Ops,2345,1,0,0,0,0,2,NONE,OFF,0,0,2")},
        {ops.arg(QStringLiteral("Any")), p2,
            QStringLiteral("Ops,2345,1,0,0,0,0,2,NONE,OFF,0,0,ANY")},
        // Without P25 no audio type, and no alert colours.
        {ops.arg(QString()), analog, QStringLiteral("Ops,2345,1,0,0,0,0,,NONE,,1,0")},
        {QStringLiteral("TID,i0,A,,,Red,Fast,3,9,Analog,77,-2,On,"), xt,
            QStringLiteral("A,i00000,0,0,3,9,1,1,77,RED,2,-2")},
        {QStringLiteral("TID,700000,A"), xt, QStringLiteral("A,i0,0,0,0,0,0,0,NONE,OFF,0,0")},
        {QStringLiteral("TID,i12,A"), xt, QStringLiteral("A,i12,0,0,0,0,0,0,NONE,OFF,0,0")},
        // No ID, or blanks only: nothing to send.
        {QStringLiteral("TID,,A"), xt, QString()},
        {QStringLiteral("TID,   ,A"), xt, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scanner::talkgroup_upload_fields(c.line, c.target), c.fields)
            << qPrintable(c.line);
}

TEST(UploadFields, KeysRangesAndPositions)
{
    EXPECT_EQ(scanner::key_field(QStringLiteral("None")), QStringLiteral("."));
    EXPECT_EQ(scanner::key_field(QString()), QStringLiteral("."));
    EXPECT_EQ(scanner::key_field(QStringLiteral("7")), QStringLiteral("7"));

    const std::pair<const char *, const char *> ranges[] = {{"1.5", "3"}, {"2.5", "5"},
        {"2.3", "4"}, {"0.7", "1"}, {"0.4", ""}, {"0", ""}, {"", ""}, {"125", "250"}, {"125.5", ""},
        {"200", ""}};
    for (const auto &[stored, sent] : ranges)
        EXPECT_EQ(scanner::range_field(QLatin1String(stored)), QLatin1String(sent)) << stored;

    EXPECT_EQ(scanner::latitude_field(QStringLiteral("5300000N")), QStringLiteral("05300000N"));
    EXPECT_EQ(scanner::latitude_field(QStringLiteral("40123456N")), QStringLiteral("40123456N"));
    EXPECT_EQ(scanner::longitude_field(QStringLiteral("74123456W")), QStringLiteral("074123456W"));
    EXPECT_EQ(scanner::latitude_field(QString()), QStringLiteral("00000000N"));
    // No position, no field: the scanner keeps its own.
    for (const char *junk : {"abc", "123456789N", "40123456E", "-4012345N", "4.5N"})
        EXPECT_EQ(scanner::latitude_field(QLatin1String(junk)), QString()) << junk;
    EXPECT_EQ(scanner::longitude_field(QStringLiteral("1234567890W")), QString());
}

TEST(UploadFields, SystemTrunkAndGroupRecords)
{
    // Names keep their words; only the record output field is coded. The placeholder "r" of
    // the systems the program makes itself goes out as the editors write those fields; an empty
    // field keeps the slot's own value.
    const std::pair<const char *, const char *> systems[] = {
        {"SIN,Conventional,Off,None,0,0,2,0,r,r,r,r,None,All On,r,r,r,r,r,,1,0,400",
            "Off,.,0,0,2,0,rsv,rsv,rsv,rsv,.,2,rsv,rsv,rsv,rsv,rsv,,1,0,400"},
        {"SIN,Motorola,Metro,5,0,0,2,0,r,r,r,r,3,Marked,r,r,r,r,r,12,0,0,0",
            "Metro,5,0,0,2,0,rsv,rsv,rsv,rsv,3,1,rsv,rsv,rsv,rsv,rsv,12,0,0,0"},
        {"SIN,Conventional,Fire,1,0,0,2,r,r,r,r,r,.,r,r,r,r,r,r,NONE,0,0,400",
            "Fire,1,0,0,2,0,rsv,rsv,rsv,rsv,.,0,rsv,rsv,rsv,rsv,rsv,NONE,0,0,400"},
        // As read: the protect flag unread, the record output as the scanner's code.
        {"SIN,LTR,Road,.,2,1,5,rsv,rsv,rsv,rsv,rsv,4,2,rsv,rsv,rsv,rsv,rsv,7,1,0,400",
            "Road,.,2,1,5,0,rsv,rsv,rsv,rsv,4,2,rsv,rsv,rsv,rsv,rsv,7,1,0,400"},
        {"SIN,Motorola,Metro,.,,,,,,,,,.,,,,,,,,,,", "Metro,.,,,,,,,,,.,,,,,,,,,,"},
    };
    for (const auto &[line, fields] : systems)
        EXPECT_EQ(scanner::system_fields(QLatin1String(line)), QLatin1String(fields)) << line;

    const QString trunk = QStringLiteral("TRN,type,True,0,Analog and Digital,False,RSV1,RSV2,Off,"
                                         "Auto,E1P12,00000000,1,2,3,4,5,6,7,8,9,10,False,Off,On,"
                                         "2a5,0");
    const QString motorola = QStringLiteral("Motorola");
    // The EDACS ID format is EDACS's alone.
    EXPECT_EQ(scanner::trunk_fields(trunk, xt, motorola),
        QStringLiteral("1,0,2,,RSV1,RSV2,0,0,11,00000000,1,2,3,4,5,6,7,8,9,10,0,OFF,0,2A5,0"));
    // Without P25 the end code has no "Analog and Digital" and there is no NAC nor alert colour;
    // the alert pattern "On" is these models' 1. What the model cannot take is named.
    scanner::SentNotes notes;
    EXPECT_EQ(
        scanner::trunk_fields(QString(trunk).replace(QStringLiteral("2a5"), QStringLiteral("1000")),
            analog, motorola, &notes),
        QStringLiteral("1,0,,,RSV1,RSV2,0,0,11,00000000,1,2,3,4,5,6,7,8,9,10,0,,1,,0"));
    EXPECT_EQ(notes.size(), 2) << qPrintable(notes.join(QLatin1Char('\n')));
    EXPECT_EQ(scanner::trunk_fields(QStringLiteral("TRN,type,False,1,Ignore,True,RSV1,RSV2,3,9,"
                                                   "Custom,12340000,1,2,3,4,5,6,7,8,9,10,True,"
                                                   "Magenta,Fast,,1"),
                  p2, motorola),
        QStringLiteral("0,1,0,,RSV1,RSV2,3,9,16,12340000,1,2,3,4,5,6,7,8,9,10,1,,2,,1"));
    // The fields of another system type go out blank.
    EXPECT_EQ(scanner::trunk_fields(trunk, xt, QStringLiteral("LTR")),
        QStringLiteral("1,,,,RSV1,RSV2,0,0,,,1,2,3,4,5,6,7,8,9,10,,OFF,0,2A5,0"));

    EXPECT_EQ(scanner::group_fields(QStringLiteral("GIN,type,Fire,None,0,4512345N,7312345W,1.5,1")),
        QStringLiteral("Fire,.,0,04512345N,007312345W,3,1"));
    // Without a position the GPS flag goes out off; a range of 0 leaves the slot's own.
    EXPECT_EQ(scanner::group_fields(QStringLiteral("GIN,type,Off,3,1,00000000N,000000000W,0,1")),
        QStringLiteral("Off,3,1,00000000N,000000000W,,0"));
    EXPECT_EQ(scanner::system_keys_command(QString(100, QLatin1Char('1'))).size(), 113);
}

// A record as the read stores it carries codes where the read has no word for them; they go out
// as they came.
TEST(UploadFields, CodesKeptByAReadGoOutAsTheyCame)
{
    // A site frequency's lockout as read ("1").
    EXPECT_EQ(scanner::site_frequency_fields(
                  QStringLiteral("TFQ,type,0851.2500,10,1,,NONE,0,Search,Search"),
                  QStringLiteral("LTR"), xt),
        QStringLiteral("08512500,10,1,,,,"));
    // The trunk settings' alert tone, level, colour and pattern as read, each model's pattern
    // codes.
    const QString read_trunk = QStringLiteral(
        "TRN,type,0,0,0,0,rsv,rsv,3,5,E1P1,00000000,1,2,3,4,5,6,7,8,9,10,0,RED,%1,SRCH,0");
    const std::pair<const char *, const UploadTarget &> trunk_patterns[] = {
        {"0", xt}, {"1", xt}, {"2", xt}, {"0", analog}, {"1", analog}, {"3", analog}};
    for (const auto &[pattern, target] : trunk_patterns)
        EXPECT_EQ(scanner::trunk_fields(
                      read_trunk.arg(QLatin1String(pattern)), target, QStringLiteral("Motorola")),
            QStringLiteral("0,0,0,,rsv,rsv,3,5,0,00000000,1,2,3,4,5,6,7,8,9,10,0,%1,%2,%3,0")
                .arg(target.model == QLatin1String("BC346XT") ? "" : "RED", QLatin1String(pattern),
                    target.model == QLatin1String("BC346XT") ? "" : "SRCH"))
            << pattern << " " << qPrintable(target.model);
    // Alert patterns: the words of either family of models, and the codes.
    struct Case
    {
        const char *word;
        const UploadTarget &target;
        const char *code;
    };
    const Case patterns[] = {{"On", xt, "0"}, {"Slow", xt, "1"}, {"Fast", xt, "2"}, {"2", xt, "2"},
        {"Off", analog, "0"}, {"0", analog, "0"}, {"On", analog, "1"}, {"Fast", analog, "3"},
        {"3", analog, "3"}};
    for (const Case &c : patterns)
        EXPECT_EQ(scanner::alert_pattern(QLatin1String(c.word), c.target), QLatin1String(c.code))
            << c.word << " " << qPrintable(c.target.model);
    // A talkgroup's record flag and a channel's lockout as the scanner's "1".
    EXPECT_EQ(scanner::talkgroup_upload_fields(
                  QStringLiteral("TID,77,A,1,1,Off,On,Off,Auto,All,NONE,0,1"), xt),
        QStringLiteral("A,77,1,1,0,0,1,0,NONE,OFF,0,0"));
}

TEST(UploadFields, SiteAndSiteFrequencyRecords)
{
    // A site named with the band plan's and width's words keeps its name.
    EXPECT_EQ(scanner::site_fields(QStringLiteral("SIF,type,Custom Narrow,None,0,0,AUTO,0,1,rsv,"
                                                  "rsv,None,5300000N,0,2.5,1,rsv,Custom,Narrow,"
                                                  "400,")),
        QStringLiteral("Custom Narrow,.,0,0,AUTO,0,1,rsv,rsv,.,05300000N,000000000W,5,1,rsv,"
                       "CUSTOM,NARROW,400,"));
    EXPECT_EQ(scanner::site_fields(QStringLiteral("SIF,type,S,2,0,0,AUTO,0,1,rsv,rsv,4,"
                                                  "00000000N,000000000W,,1,rsv,800/900 "
                                                  "Standard,Wide(standard),0,")),
        QStringLiteral("S,2,0,0,AUTO,0,1,rsv,rsv,4,00000000N,000000000W,,0,rsv,STD,WIDE,0,"));

    const QString tfq = QStringLiteral("TFQ,type,851.0125,5,On,Off,7,2,%1,%2");
    EXPECT_EQ(scanner::site_frequency_fields(
                  tfq.arg(QString(), QString()), QStringLiteral("Motorola"), xt),
        QStringLiteral("08510125,,1,,,,"));
    // The LCN goes only to the types that have one; the number tag and the volume offset only to
    // EDACS SCAT sites.
    struct Case
    {
        QString type, colour, ran, lcn, code;
    };
    const QString five = QStringLiteral("5");
    const Case cases[] = {
        {QStringLiteral("Mototrbo"), five, QString(), five, five},
        // A colour code the scanner does not have is left out (and named), not sent as search.
        {QStringLiteral("DMR One Freq Trunk"), QStringLiteral("16"), QString(), five, QString()},
        {QStringLiteral("NXDN"), QString(), QStringLiteral("RAN=3"), QString(),
            QStringLiteral("8195")},
        {QStringLiteral("NXDN One Freq Trunk"), QString(), QStringLiteral("Area=1"), QString(),
            QStringLiteral("12289")},
        {QStringLiteral("Motorola"), five, QString(), QString(), QStringLiteral("SRCH")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scanner::site_frequency_fields(tfq.arg(c.colour, c.ran), c.type, p2),
            QStringLiteral("08510125,%1,1,,,,,%2").arg(c.lcn, c.code))
            << qPrintable(c.type);
    EXPECT_EQ(scanner::site_frequency_fields(
                  tfq.arg(QString(), QString()), QStringLiteral("Edacs Scat"), xt),
        QStringLiteral("08510125,,1,,7,2,"));
}

TEST(UploadFields, BandPlans)
{
    const scanner::BandPlanFields standard = scanner::band_plan_fields(QStringLiteral(
        "MCP,type,851.0250,854.0000,25.0,440,851.0125,868.9875,25.0,0,,,,,,,,,,,,,,,,,"));
    EXPECT_TRUE(standard.refused.isEmpty());
    EXPECT_EQ(standard.fields,
        QStringLiteral("08510250,08540000,2500,440,08510125,08689875,2500,0,"
                       ",,2500,0,,,2500,0,,,2500,0,,,2500,0"));
    const std::pair<const char *, const char *> steps[] = {{"2.5", ""}, {"5", "500"},
        {"6.25", "625"}, {"12.5", "1250"}, {"100", "10000"}, {"", "2500"}, {"7.5", ""}};
    for (const auto &[step, code] : steps)
        EXPECT_EQ(scanner::band_plan_step_code(QLatin1String(step)), QLatin1String(code)) << step;

    // A step the scanner has no code for stops the plan; it is never sent as 25 kHz.
    const scanner::BandPlanFields odd = scanner::band_plan_fields(
        QStringLiteral("MCP,type,851.0000,852.0000,7.5,760,,,,,,,,,,,,,,,,,,,,,"));
    EXPECT_EQ(odd.refused,
        QStringLiteral("range 1 has a step of 7.5 kHz, which the scanner does not take"));
    // Every offset the scanner takes goes out as it stands, from -1023 to 1023.
    for (const char *offset : {"-1023", "759", "760", "1023"})
        EXPECT_TRUE(scanner::band_plan_fields(
            QStringLiteral("MCP,type,851.0000,852.0000,12.5,%1,,,,,,,,,,,,,,,,,,,,,").arg(offset))
                        .fields.startsWith(
                            QStringLiteral("08510000,08520000,1250,%1,").arg(offset)))
            << offset;
    EXPECT_EQ(scanner::band_plan_fields(
                  QStringLiteral("MCP,type,851.0000,852.0000,12.5,1024,,,,,,,,,,,,,,,,,,,,,"))
                  .refused,
        QStringLiteral("The offset of range 1 \"1024\" is outside -1023 to 1023."));
    // A limit or an offset the scanner cannot take stops the plan as well; a zero limit is an
    // unused one.
    const std::pair<const char *, const char *> refused[] = {
        {"MCP,type,12345.678,852.0000,12.5,0,,,,,,,,,,,,,,,,,,,,,",
            "The lower frequency of range 1 \"12345.678\" is outside 25 to 1300 MHz."},
        {"MCP,type,851.0000,1e3,12.5,0,,,,,,,,,,,,,,,,,,,,,",
            "The upper frequency of range 1 \"1e3\" is not a number from 25 to 1300 MHz."},
        {"MCP,type,851.0000,852.0000,12.5,12.5,,,,,,,,,,,,,,,,,,,,,",
            "The offset of range 1 \"12.5\" is not a whole number from -1023 to 1023."},
        {"MCP,type,851.0000,852.0000,12.5,0,0,0.000,,abc,,,,,,,,,,,,,,,,,",
            "The offset of range 2 \"abc\" is not a number from -1023 to 1023."},
    };
    for (const auto &[line, reason] : refused)
        EXPECT_EQ(scanner::band_plan_fields(QLatin1String(line)).refused, QLatin1String(reason))
            << line;
    // The P25 pairs go out in the scanner's hexadecimal form (upper case, no leading zeros): the
    // base in 5 Hz from 25 to 1300 MHz, the spacing in 125 Hz from 0.125 to 128 kHz, both 0 for
    // no data. What cannot be put in that form is refused, naming the pair and the value.
    const QString base_limits = QStringLiteral(
        "is not one the scanner takes (4C4B40 to F7F4900 in hexadecimal, 25 to 1300 MHz; 0 for a "
        "pair without data).");
    const QString spacing_limits = QStringLiteral(
        "is not one the scanner takes (1 to 400 in hexadecimal, 0.125 to 128 kHz; 0 for a pair "
        "without data).");
    const struct
    {
        const char *pair; // the second of sixteen pairs, the others "A2510A2,32" and "0,0"
        const char *sent; // the pair as it goes out, "" when refused
        QString refused;
    } p25_cases[] = {
        {"A2510A2,32", "A2510A2,32", {}},
        {"4C4B40,1", "4C4B40,1", {}},
        {"F7F4900,400", "F7F4900,400", {}},
        {"0,0", "0,0", {}},
        {"a2510a2,3f", "A2510A2,3F", {}},
        {"00A2510A2,0032", "A2510A2,32", {}},
        {"0000000000000A2510A2,00000000000000000032", "A2510A2,32", {}},
        {"00000000,000", "0,0", {}},
        {"0,32", "",
            "Pair 2 \"0,32\" has a spacing but no base frequency: give both, or 0 for both in a "
            "pair without data."},
        {"A2510A2,0", "",
            "Pair 2 \"A2510A2,0\" has a base frequency but no spacing: give both, or 0 for both "
            "in a pair without data."},
        {"4C4B3F,32", "", "The base frequency of pair 2 \"4C4B3F\" " + base_limits},
        {"F7F4901,32", "", "The base frequency of pair 2 \"F7F4901\" " + base_limits},
        {"100,32", "", "The base frequency of pair 2 \"100\" " + base_limits},
        {"4294967295,32", "", "The base frequency of pair 2 \"4294967295\" " + base_limits},
        {"FFFFFFFFFFFFFFFFA2510A2,32", "",
            "The base frequency of pair 2 \"FFFFFFFFFFFFFFFFA2510A2\" " + base_limits},
        {"851.00625,32", "", "The base frequency of pair 2 \"851.00625\" " + base_limits},
        {"0x4C4B40,32", "", "The base frequency of pair 2 \"0x4C4B40\" " + base_limits},
        {",32", "", "The base frequency of pair 2 \"\" " + base_limits},
        {"A2510A2,401", "", "The spacing of pair 2 \"401\" " + spacing_limits},
        {"A2510A2,-1", "", "The spacing of pair 2 \"-1\" " + spacing_limits},
        // Blanks around a value are no part of it, as around a talkgroup ID.
        {"A2510A2, 32", "A2510A2,32", {}},
        {" A2510A2 ,32", "A2510A2,32", {}},
        {"A2510A2,6.25", "", "The spacing of pair 2 \"6.25\" " + spacing_limits},
        {"A2510A2,", "", "The spacing of pair 2 \"\" " + spacing_limits},
    };
    const QStringList rest = QStringList(28, QStringLiteral("0"));
    for (const auto &c : p25_cases) {
        const QStringList pairs = QStringList {QStringLiteral("A2510A2"), QStringLiteral("32")}
            + QString::fromLatin1(c.pair).split(QLatin1Char(',')) + rest;
        const scanner::BandPlanFields p25 = scanner::p25_plan_fields(pairs);
        EXPECT_EQ(p25.refused, c.refused) << c.pair;
        EXPECT_EQ(p25.fields,
            c.refused.isEmpty() ? QStringLiteral("A2510A2,32,") + QLatin1String(c.sent)
                    + QLatin1Char(',') + rest.join(QLatin1Char(','))
                                : QString())
            << c.pair;
    }
}

// What the scanner cannot take as the record holds it is named with the record's own text, and
// the rest of the record goes out; nothing is sent as another value without a word.
// Every value a band-plan row keeps goes out in the scanner's form, written here from the maker's
// documents (a limit of eight digits of 100 Hz or blank, a listed step code, an offset -1023 to
// 1023), and the answer read back gives a row that goes out as the same answer.
TEST(UploadFields, BandPlanValuesARowKeepsGoOutInTheMakersFormAndReadBack)
{
    const QRegularExpression limit_form(QStringLiteral("^([0-9]{8})?$"));
    const QStringList step_codes {"500", "625", "1000", "1250", "1500", "1875", "2000", "2500",
        "3000", "3125", "3500", "3750", "4000", "4375", "4500", "5000", "5500", "5625", "6000",
        "6250", "6500", "6875", "7000", "7500", "8000", "8125", "8500", "8750", "9000", "9375",
        "9500", "10000"};
    const QRegularExpression offset_form(QStringLiteral("^(0|-?[1-9][0-9]{0,3})$"));
    const QStringList row {"851.0125", "852.0000", "25.0", "0"};
    QList<std::pair<int, QString>> values;
    for (const char *limit :
        {"", "0", "851.0125", "0851.0125", "851.025", "854.000", "856", "025.0000", "1300.0000"})
        for (int column : {0, 1})
            values.append({column, QLatin1String(limit)});
    for (const QString &step : core::band_plan_steps() + QStringList {QString()})
        values.append({2, step});
    for (const char *offset : {"", "-1023", "-1", "0", "759", "760", "1023"})
        values.append({3, QLatin1String(offset)});
    for (const auto &[column, value] : values) {
        for (int r : {0, 5}) {
            SCOPED_TRACE(QStringLiteral("row %1, column %2, \"%3\"")
                             .arg(r + 1)
                             .arg(column)
                             .arg(value)
                             .toStdString());
            QStringList fields {QStringLiteral("MCP"), QStringLiteral("type")};
            for (int i = 0; i < 6; ++i)
                fields << row;
            fields[2 + 4 * r + column] = value;
            const QString line = fields.join(QLatin1Char(','));
            ASSERT_TRUE(model::keeps(
                model::field_rule(model::KeyKind::BandPlan, 2 + 4 * r + column), value));
            const scanner::BandPlanFields sent = scanner::band_plan_fields(line);
            ASSERT_EQ(sent.refused, QString());
            const QStringList out = sent.fields.split(QLatin1Char(','));
            ASSERT_EQ(out.size(), 24);
            for (int i = 0; i < 24; ++i) {
                const QString &f = out.at(i);
                const bool taken = i % 4 < 2 ? limit_form.match(f).hasMatch()
                    : i % 4 == 2             ? step_codes.contains(f)
                                 : offset_form.match(f).hasMatch() && qAbs(f.toInt()) <= 1023;
                EXPECT_TRUE(taken) << i << " \"" << f.toStdString() << '"';
            }
            const std::optional<QString> read =
                scanner::read_band_plan_answer(QStringLiteral("MCP,") + sent.fields);
            ASSERT_TRUE(read);
            QString kept = *read;
            model::ChangedTexts changed;
            EXPECT_FALSE(model::fit_record_fields(QStringLiteral("MCP-001-001"), kept, changed))
                << read->toStdString();
            EXPECT_EQ(scanner::band_plan_fields(*read).fields, sent.fields);
        }
    }
}

TEST(UploadFields, ValuesTheScannerCannotTakeAreNamedWhereTheyAreLeftOut)
{
    const QString tone_takes =
        QStringLiteral("(the scanner takes a CTCSS tone, a DCS code, Search or none)");
    struct Case
    {
        QString line;
        UploadTarget target;
        QString fields;
        QStringList notes;
    };
    const QString plain = QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,0,,NONE,OFF,0,0");
    const Case cases[] = {
        // PL/DPL texts that are no tone.
        {QStringLiteral("FRQ,155.01,A,,xyz"), xt, plain,
            {QStringLiteral("the PL/DPL \"xyz\" is left out ") + tone_takes}},
        {QStringLiteral("FRQ,155.01,A,,67"), xt, plain,
            {QStringLiteral("the PL/DPL \"67\" is left out ") + tone_takes}},
        {QStringLiteral("FRQ,155.01,A,,D023"), xt, plain,
            {QStringLiteral("the PL/DPL \"D023\" is left out ") + tone_takes}},
        {QStringLiteral("FRQ,155.01,A,,235"), xt, plain,
            {QStringLiteral("the PL/DPL \"235\" is left out ") + tone_takes}},
        {QStringLiteral("FRQ,155.01,A,,search"), xt,
            QStringLiteral("A,01550100,AUTO,127,0,0,0,0,0,0,0,0,,NONE,OFF,0,0"), {}},
        // Digital codes no model or not this one takes.
        {QStringLiteral("FRQ,155.01,A,,CC 20"), p2, plain,
            {QStringLiteral("the PL/DPL \"CC 20\" is left out (the scanner takes a DMR colour "
                            "code CC 0 to CC 15 alone)")}},
        {QStringLiteral("FRQ,155.01,A,,IDAS 5"), p2, plain,
            {QStringLiteral("the PL/DPL \"IDAS 5\" is left out (the scanner takes a DMR colour "
                            "code CC 0 to CC 15 alone)")}},
        {QStringLiteral("FRQ,155.01,A,,RAN 64"), xt, plain,
            {QStringLiteral("the PL/DPL \"RAN 64\" is left out (the scanner takes no digital "
                            "code on this model)")}},
        {QStringLiteral("FRQ,155.01,A,,CC 5"), xt, plain,
            {QStringLiteral("the PL/DPL \"CC 5\" is left out (the scanner takes no digital "
                            "code on this model)")}},
        // A NAC of the DMR codes: a P2 model's, and left out on the others, the channel going
        // out; a NAC in small letters as the trunk NAC goes.
        {QStringLiteral("FRQ,155.01,A,,,,,,,,,,,,1000"), p2,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,2,1000,NONE,OFF,0,0"), {}},
        {QStringLiteral("FRQ,155.01,A,,,,,,,,,,,,1000"), xt, plain,
            {QStringLiteral("the P25NAC \"1000\" is left out (the scanner takes no digital "
                            "code on this model)")}},
        {QStringLiteral("FRQ,155.01,A,,,,,,,,,,,,fff"), xt,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,2,FFF,NONE,OFF,0,0"), {}},
        {QStringLiteral("FRQ,155.01,A,,,,,,,,,,,,srch"), xt,
            QStringLiteral("A,01550100,AUTO,,0,0,0,0,0,0,0,2,SRCH,NONE,OFF,0,0"), {}},
        {QStringLiteral("FRQ,155.01,A,,,,,,,,,,,,1001005"), xt, plain,
            {QStringLiteral("the P25NAC \"1001005\" is left out (the scanner takes SRCH or a "
                            "hexadecimal NAC 0 to FFF)")}},
        // More decimals than the scanner keeps.
        {QStringLiteral("FRQ,154.12345,A"), xt,
            QStringLiteral("A,01541234,AUTO,,0,0,0,0,0,0,0,0,,NONE,OFF,0,0"),
            {QStringLiteral("the Frequency \"154.12345\" goes out as 154.1234 MHz (the scanner "
                            "takes four decimals)")}},
        {QStringLiteral("FRQ,154.123400,A"), xt,
            QStringLiteral("A,01541234,AUTO,,0,0,0,0,0,0,0,0,,NONE,OFF,0,0"), {}},
    };
    for (const Case &c : cases) {
        scanner::SentNotes notes;
        EXPECT_EQ(scanner::channel_upload_fields(c.line, c.target, &notes), c.fields)
            << qPrintable(c.line);
        EXPECT_EQ(notes, c.notes) << qPrintable(c.line);
    }
}

// A position is read as the record keeps it, the record form (the last two digits the hundredths,
// degrees below 10 in seven digits) or the display form with its point, and goes out in the
// scanner's form; one the scanner cannot take is named and left out before anything is created.
TEST(UploadFields, PositionsAndRangesAtTheirEdges)
{
    const QString latitude_takes =
        QStringLiteral(" is left out (the scanner takes 0 to 90 degrees, minutes and seconds 0 "
                       "to 59, then N or S)");
    const QString longitude_takes =
        QStringLiteral(" is left out (the scanner takes 0 to 180 degrees, minutes and seconds 0 "
                       "to 59, then E or W)");
    const std::pair<const char *, const char *> latitudes[] = {{"401234.50N", "40123450N"},
        {"1200000N", "01200000N"}, {"90000000N", "90000000N"}, {"00000000S", "00000000S"},
        {"89595999S", "89595999S"}, {"90000001N", ""}, {"91000000N", ""}, {"40600000N", ""},
        {"40126000N", ""}, {"401234.5N", ""}, {"4012345.00N", ""}};
    for (const auto &[record, sent] : latitudes) {
        scanner::SentNotes notes;
        EXPECT_EQ(scanner::latitude_field(QLatin1String(record), &notes), QLatin1String(sent))
            << record;
        EXPECT_EQ(notes,
            *sent ? QStringList()
                  : QStringList {QStringLiteral("the latitude \"%1\"").arg(QLatin1String(record))
                      + latitude_takes})
            << record;
    }
    const std::pair<const char *, const char *> longitudes[] = {{"0735959.00W", "073595900W"},
        {"180000000E", "180000000E"}, {"179595999W", "179595999W"}, {"180000100W", ""},
        {"181000000E", ""}, {"073605900W", ""}};
    for (const auto &[record, sent] : longitudes) {
        scanner::SentNotes notes;
        EXPECT_EQ(scanner::longitude_field(QLatin1String(record), &notes), QLatin1String(sent))
            << record;
        EXPECT_EQ(notes,
            *sent ? QStringList()
                  : QStringList {QStringLiteral("the longitude \"%1\"").arg(QLatin1String(record))
                      + longitude_takes})
            << record;
    }
    scanner::SentNotes notes;
    EXPECT_EQ(scanner::range_field(QStringLiteral("125.5"), &notes), QString());
    EXPECT_EQ(notes,
        QStringList {QStringLiteral(
            "the range \"125.5\" is left out (the scanner takes 0.5 to 125 miles)")});

    // The project's own file keeps its site's position in the display form: it goes out as that
    // position, with GPS on; a position left out takes GPS off with it, and says so.
    const QString north = QStringLiteral("SIF,type,North,12,0,0,AUTO,0,1,rsv,rsv,None,%1,"
                                         "0735959.00W,25,1,rsv,Custom,Wide(standard),400,");
    EXPECT_EQ(scanner::site_fields(
                  north.arg(QStringLiteral("401234.50N")), xt, QStringLiteral("Motorola")),
        QStringLiteral(
            "North,12,0,0,AUTO,0,1,rsv,rsv,.,40123450N,073595900W,50,1,rsv,CUSTOM,,400,"));
    notes.clear();
    EXPECT_EQ(scanner::site_fields(
                  north.arg(QStringLiteral("91000000N")), xt, QStringLiteral("Motorola"), &notes),
        QStringLiteral("North,12,0,0,AUTO,0,1,rsv,rsv,.,,073595900W,50,0,rsv,CUSTOM,,400,"));
    EXPECT_EQ(notes,
        (QStringList {QStringLiteral("the latitude \"91000000N\"") + latitude_takes,
            QStringLiteral("the GPS enable \"1\" goes out as \"0\" (the position is left out)")}));
}

// The band plan of a Motorola site by its word in any case: a custom plan ("M82C" is one) goes out
// as CUSTOM, a VHF/UHF plan no command sends is named.
TEST(UploadFields, BandPlanWordsOfASite)
{
    const QString site = QStringLiteral(
        "SIF,type,S,2,0,0,AUTO,0,1,rsv,rsv,4,00000000N,000000000W,1,0,rsv,%1,Wide(standard),0,");
    const struct
    {
        const char *plan;
        const char *sent;
        QStringList notes;
    } cases[] = {{"Custom", "CUSTOM", {}}, {"custom", "CUSTOM", {}}, {"M82C", "CUSTOM", {}},
        {"m82c", "CUSTOM", {}}, {"800 splinter", "SPL", {}},
        {"MV2", "",
            {QStringLiteral("the band plan \"MV2\" is left out (no command the scanner documents "
                            "sends it: the site keeps the scanner's own plan)")}},
        {"MU2", "",
            {QStringLiteral("the band plan \"MU2\" is left out (no command the scanner documents "
                            "sends it: the site keeps the scanner's own plan)")}}};
    for (const auto &c : cases) {
        scanner::SentNotes notes;
        EXPECT_EQ(scanner::site_fields(
                      site.arg(QLatin1String(c.plan)), xt, QStringLiteral("Motorola"), &notes),
            QStringLiteral("S,2,0,0,AUTO,0,1,rsv,rsv,4,00000000N,000000000W,2,0,rsv,%1,,0,")
                .arg(QLatin1String(c.sent)))
            << c.plan;
        EXPECT_EQ(notes, c.notes) << c.plan;
        EXPECT_EQ(scanner::is_custom_band_plan(QLatin1String(c.plan)),
            QLatin1String(c.sent) == QLatin1String("CUSTOM"))
            << c.plan;
    }
    // A DMR colour code the scanner has no code for is named, not sent as search.
    scanner::SentNotes notes;
    EXPECT_EQ(scanner::site_frequency_fields(QStringLiteral("TFQ,type,851.0125,5,On,Off,7,2,20,"),
                  QStringLiteral("Mototrbo"), p2, &notes),
        QStringLiteral("08510125,5,1,,,,,"));
    EXPECT_EQ(notes,
        QStringList {QStringLiteral(
            "the ColorCode \"20\" is left out (the scanner takes SRCH or 0 to 15)")});
}

// The system types a model has no system of.
TEST(UploadFields, SystemTypesOfEachModel)
{
    const struct
    {
        const char *model;
        const char *type;
        bool taken;
    } cases[] = {{"BCD396XT", "P25 Standard", true}, {"BCD396XT", "Mototrbo", false},
        {"BCD996XT", "DMR One Freq Trunk", false}, {"BC346XT", "P25 Standard", false},
        {"BCT15X", "P25 One Freq Trunk", false}, {"BCT15X", "Mototrbo", false},
        {"BC346XT", "Motorola", true}, {"BCD325P2", "Mototrbo", true},
        {"BCD996P2", "DMR One Freq Trunk", true}, {"BCD996P2", "P25 Standard", true}};
    for (const auto &c : cases) {
        const UploadTarget target {QLatin1String(c.model), false, true};
        EXPECT_EQ(scanner::system_type_refusal(QLatin1String(c.type), target),
            c.taken ? QString()
                    : QStringLiteral("the %1 takes no %2 system")
                          .arg(QLatin1String(c.model), QLatin1String(c.type)))
            << c.model << " " << c.type;
    }
}

} // namespace
