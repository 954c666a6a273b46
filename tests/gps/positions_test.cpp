/*
 * Checks the conversions between decimal degrees and packed degree-minute-second texts, in both
 * directions, and the limits put on typed coordinates. Tables of input and expected text drive
 * nearly all the tests, and the failing input is printed with each mismatch. Most tables run
 * through one helper that repeats them under two default locales, since these texts must keep "."
 * as their decimal sign. Zero and unreadable input have fixed results of their own, which differ
 * by direction.
 */
#include "gps/positions.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>

using gps::Axis;
using gps::DmsKind;

namespace {

// Runs the body under a "." locale and again under a "," locale: the texts must not differ.
template<typename Body>
void in_both_locales(Body body)
{
    // A default-constructed QLocale is the current default, so this copy is what the last line
    // restores. The default is global to the process: left changed, it would reach every later
    // test.
    const QLocale saved;
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        // Adds the locale's name to a failure inside body, which would otherwise look the same in
        // both passes.
        SCOPED_TRACE(locale.name().toStdString());
        body();
    }
    QLocale::setDefault(saved);
}

} // namespace

TEST(Positions, DegreesBecomeRecordAndDisplayTexts)
{
    struct Case
    {
        const char *value;
        DmsKind kind;
        const char *text;
    };
    // Records end in two digits of minutes and four of seconds in hundredths, with a letter for
    // the sign. -33.8688 leaves 0.8688 * 60 = 52.128 minutes, then 0.128 * 60 = 7.68 seconds: 33,
    // 52, 0768, S. Longitude degrees are padded to three digits, as in 074. The display form keeps
    // the minus sign and the decimal point instead.
    const Case cases[] = {
        {"45.5", DmsKind::LatitudeRecord, "45300000N"},
        {"-33.8688", DmsKind::LatitudeRecord, "33520768S"},
        {"-122.25", DmsKind::LongitudeRecord, "122150000W"},
        {"151.2093", DmsKind::LongitudeRecord, "151123348E"},
        {"5.5", DmsKind::LatitudeRecord, "5300000N"}, // seven digits: no leading zero
        {"40.2096", DmsKind::LatitudeRecord, "40123456N"},
        {"-74.2096", DmsKind::LongitudeRecord, "074123456W"},
        {"45.5125", DmsKind::LatitudeDisplay, "453045.00"},
        {"-122.25", DmsKind::LongitudeDisplay, "-1221500.00"},
        // Seconds that round to a full minute carry into the minutes and on into the degrees.
        {"45.999999", DmsKind::LatitudeRecord, "46000000N"},
        {"10.0166666", DmsKind::LatitudeDisplay, "100100.00"},
    };
    in_both_locales([&] {
        for (const Case &c : cases)
            EXPECT_EQ(
                gps::degrees_to_dms(QString::fromLatin1(c.value), c.kind), QLatin1String(c.text))
                << c.value;
        // Zero counts as no position, so it gives an empty text just as unreadable input does.
        // "12abc" is refused whole, not read as 12, and "45,5" is refused even under the German
        // locale, where the comma is the decimal sign.
        for (DmsKind kind : {DmsKind::LatitudeDisplay, DmsKind::LongitudeDisplay,
                 DmsKind::LatitudeRecord, DmsKind::LongitudeRecord}) {
            for (const char *nothing : {"0", "0.0", "", "abc", "12abc", "45,5"})
                EXPECT_EQ(gps::degrees_to_dms(QString::fromLatin1(nothing), kind), QString())
                    << nothing;
            EXPECT_EQ(gps::degrees_to_dms(0.0, kind), QString());
        }
    });
}

// However a number is written, its text is that of the number the text reads as.
TEST(Positions, EverySpellingOfANumberGivesItsText)
{
    for (const char *spelling :
        {"45.5", "+45.5", "45.50", "045.5", "4.55e1", " 45.5\t", "45.500000000000000000001"})
        EXPECT_EQ(gps::degrees_to_dms(QString::fromLatin1(spelling), DmsKind::LatitudeRecord),
            "45300000N")
            << spelling;
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> degrees(-180, 180);
    for (int i = 0; i < 20000; ++i) {
        const double value = degrees(random);
        // Cycles through 1 to 15 decimals. Rounding to few decimals changes the number, so the
        // expected text comes from reading this text back, not from value.
        const QString text = QString::number(value, 'f', 1 + i % 15);
        EXPECT_EQ(gps::degrees_to_dms(text, DmsKind::LongitudeRecord),
            gps::degrees_to_dms(text.toDouble(), DmsKind::LongitudeRecord))
            << text.toStdString();
    }
}

// Where the conversion gives an empty text, a record field still needs its full width: eight zeros
// and N for latitude, nine zeros and W for longitude. A real position passes through as converted.
TEST(Positions, RecordFieldsGetTheUnsetTextsForNoPosition)
{
    EXPECT_EQ(gps::record_position_text(QStringLiteral("0"), Axis::Latitude), "00000000N");
    EXPECT_EQ(gps::record_position_text(QString(), Axis::Longitude), "000000000W");
    EXPECT_EQ(gps::record_position_text(QStringLiteral("x"), Axis::Longitude), "000000000W");
    EXPECT_EQ(gps::record_position_text(QStringLiteral("-33.8688"), Axis::Latitude), "33520768S");
}

TEST(Positions, RecordTextsBecomeDegrees)
{
    struct Case
    {
        const char *position;
        Axis axis;
        const char *degrees;
    };
    // The digits count from the right, so 5300000N and 05300000N are both 5.5. 33520768S is 33 +
    // 52/60 + 7.68/3600 = 33.8688, negative for S. Zero is written without decimals, and W turns
    // it into "-0".
    const Case cases[] = {
        {"45300000N", Axis::Latitude, "45.500000"}, {"33520768S", Axis::Latitude, "-33.868800"},
        {"122150000W", Axis::Longitude, "-122.250000"}, {"45304567N", Axis::Latitude, "45.512686"},
        {"5300000N", Axis::Latitude, "5.500000"}, {"05300000N", Axis::Latitude, "5.500000"},
        {"074123456W", Axis::Longitude, "-74.209600"}, {"00000000N", Axis::Latitude, "0"},
        {"000000000W", Axis::Longitude, "-0"},
        {"45300000S", Axis::Longitude, "45.500000"}, // the other axis' letter counts for nothing
        {"", Axis::Latitude, "0"},
        {"45596000N", Axis::Latitude, "46.000000"}, // an uncarried 60.00 still reads right
    };
    in_both_locales([&] {
        for (const Case &c : cases)
            EXPECT_EQ(gps::dms_to_degrees(QString::fromLatin1(c.position), c.axis),
                QLatin1String(c.degrees))
                << c.position;
    });
}

TEST(Positions, DisplayFormBecomesDegrees)
{
    struct Case
    {
        const char *packed;
        const char *degrees;
    };
    // Here too the last two whole digits are seconds and the two before them minutes, so a short
    // text has no degrees: 1234 is 12/60 + 34/3600 = 0.209444. -457590 is 45 + 1.25 + 0.025 with
    // the sign applied to the sum. 1800001 would be 180.000278 but is held to 180.
    const Case cases[] = {
        {"-457590", "-46.275000"}, // 75 minutes and 90 seconds summed as they stand
        {"1800001", "180.000000"},
        {"12", "0.003333"},
        {"1234", "0.209444"},
        {"453045.00", "45.512500"},
        {"0", "0"},
        {"abc", "0"},
    };
    in_both_locales([&] {
        for (const Case &c : cases)
            EXPECT_EQ(gps::format_degrees(QString::fromLatin1(c.packed)), QLatin1String(c.degrees))
                << c.packed;
    });
}

TEST(Positions, TypedDegreesAreClampedAndNeverWrittenWithAComma)
{
    struct Case
    {
        const char *typed;
        const char *latitude;
        const char *longitude;
    };
    // Each text is tried on both axes, with limits of 90 and 180 either way: 181 becomes 90 as a
    // latitude and 180 as a longitude. A number within its limits keeps its typed form, and a text
    // that is no number comes back unchanged instead of turning into 0.
    const Case cases[] = {
        {"95", "90", "95"},
        {"-91.5", "-90", "-91.5"},
        {"90.5", "90", "90.5"},
        {"45.5", "45.5", "45.5"},
        {"181", "90", "180"},
        {"-200", "-90", "-180"},
        {"", "", ""},
        {"abc", "abc", "abc"},
    };
    in_both_locales([&] {
        for (const Case &c : cases) {
            EXPECT_EQ(gps::clamp_latitude(QString::fromLatin1(c.typed)), QLatin1String(c.latitude))
                << c.typed;
            EXPECT_EQ(
                gps::clamp_longitude(QString::fromLatin1(c.typed)), QLatin1String(c.longitude))
                << c.typed;
        }
    });
}
