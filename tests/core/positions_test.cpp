/*
 * Checks the conversions between decimal degrees and the degrees-minutes-seconds texts of records
 * and displays, in both directions, and the readers of typed positions. Record texts pack degrees,
 * minutes, seconds and hundredths into digits with a side letter; the display form has a sign and
 * a point instead. Some readers refuse a value outside its limits and others hold it at the limit,
 * and the tables pin down which does which. Several tests run under two locales, because the texts
 * must not follow the system's decimal comma.
 */
#include "core/positions.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <random>

using core::Axis;
using core::DmsKind;

namespace {

// Runs the body under a "." locale and again under a "," locale: the texts must not differ.
template<typename Body>
void in_both_locales(Body body)
{
    // Taken before the loop changes the process-wide default, so that it can be put back
    // afterwards.
    const QLocale saved;
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
             QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        // Adds the locale's name to a failure inside body, whose checks run once for each locale.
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
    // -33.8688 has 0.8688 * 60 = 52.128 minutes and 0.128 * 60 = 7.68 seconds: 33, 52, 07 and 68
    // make "33520768S". Longitude records take three digits for the degrees, and the display form
    // does not pad them.
    const Case cases[] = {
        {"45.5", DmsKind::LatitudeRecord, "45300000N"},
        {"-33.8688", DmsKind::LatitudeRecord, "33520768S"},
        {"-122.25", DmsKind::LongitudeRecord, "122150000W"},
        {"151.2093", DmsKind::LongitudeRecord, "151123348E"},
        // Every latitude has the record's eight digits, the degrees below 10 too.
        {"5.5", DmsKind::LatitudeRecord, "05300000N"},
        {"1.5", DmsKind::LatitudeRecord, "01300000N"},
        {"-0.25", DmsKind::LatitudeRecord, "00150000S"},
        {"5.5", DmsKind::LatitudeDisplay, "53000.00"},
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
                core::degrees_to_dms(QString::fromLatin1(c.value), c.kind), QLatin1String(c.text))
                << c.value;
        for (DmsKind kind : {DmsKind::LatitudeDisplay, DmsKind::LongitudeDisplay,
                 DmsKind::LatitudeRecord, DmsKind::LongitudeRecord}) {
            // Zero counts as no position and gives no text, as does a text that is not wholly a
            // number. A comma is not taken for a point here, unlike in read_degrees.
            for (const char *nothing : {"0", "0.0", "", "abc", "12abc", "45,5"})
                EXPECT_EQ(core::degrees_to_dms(QString::fromLatin1(nothing), kind), QString())
                    << nothing;
            EXPECT_EQ(core::degrees_to_dms(0.0, kind), QString());
        }
    });
}

// However a number is written, its text is that of the number the text reads as.
TEST(Positions, EverySpellingOfANumberGivesItsText)
{
    for (const char *spelling :
        {"45.5", "+45.5", "45.50", "045.5", "4.55e1", " 45.5\t", "45.500000000000000000001"})
        EXPECT_EQ(core::degrees_to_dms(QString::fromLatin1(spelling), DmsKind::LatitudeRecord),
            "45300000N")
            << spelling;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> degrees(-180, 180);
    for (int i = 0; i < 20000; ++i) {
        const double value = degrees(random);
        const QString text = QString::number(value, 'f', 1 + i % 15);
        EXPECT_EQ(core::degrees_to_dms(text, DmsKind::LongitudeRecord),
            core::degrees_to_dms(text.toDouble(), DmsKind::LongitudeRecord))
            << text.toStdString();
    }
}

// A record holds degrees beyond a pole or the antimeridian at it, never as a longer text; the
// display form shows what was typed.
TEST(Positions, DegreesBeyondTheirLimitsAreRecordedAtThem)
{
    // The limit follows the axis of the kind: 179.9999999 would do as a longitude but stops at 90
    // as a latitude.
    EXPECT_EQ(core::degrees_to_dms(179.9999999, DmsKind::LatitudeRecord), "90000000N");
    EXPECT_EQ(core::degrees_to_dms(-200.0, DmsKind::LongitudeRecord), "180000000W");
    EXPECT_EQ(core::degrees_to_dms(1e300, DmsKind::LongitudeRecord), "180000000E");
    EXPECT_EQ(core::degrees_to_dms(-95.5, DmsKind::LatitudeDisplay), "-953000.00");
}

TEST(Positions, TypedDegreesAreReadWithinTheirLimits)
{
    struct Case
    {
        const char *text;
        Axis axis;
        std::optional<double> degrees;
        core::NumberFault fault;
    };
    using F = core::NumberFault;
    // A value past its limit is refused, not clamped: 90.0001 gives no value and the fault
    // TooHigh. Blanks around the number and a comma for the point are accepted. 1e400, beyond a
    // double, is TooHigh and not NotANumber.
    const Case cases[] = {
        {"45.5", Axis::Latitude, 45.5, F::None},
        {" -33,8688 ", Axis::Latitude, -33.8688, F::None},
        {"90", Axis::Latitude, 90, F::None},
        {"90.0001", Axis::Latitude, {}, F::TooHigh},
        {"95.5", Axis::Latitude, {}, F::TooHigh},
        {"-90.5", Axis::Latitude, {}, F::TooLow},
        {"180", Axis::Longitude, 180, F::None},
        {"180.5", Axis::Longitude, {}, F::TooHigh},
        {"4.55e1", Axis::Longitude, 45.5, F::None},
        {"abc", Axis::Longitude, {}, F::NotANumber},
        {"nan", Axis::Longitude, {}, F::NotANumber},
        {"", Axis::Longitude, {}, F::Empty},
        {"1e400", Axis::Longitude, {}, F::TooHigh},
    };
    for (const Case &c : cases) {
        const core::NumberReading<double> read =
            core::read_degrees(QString::fromLatin1(c.text), c.axis);
        EXPECT_EQ(read.value, c.degrees) << c.text;
        EXPECT_EQ(read.fault, c.fault) << c.text;
    }
    // The text has six decimals, but a value that rounds to zero is a bare "0" without a sign.
    EXPECT_EQ(core::decimal_degrees_text(-0.0000001), "0");
    EXPECT_EQ(core::decimal_degrees_text(-0.0), "0");
    EXPECT_EQ(core::decimal_degrees_text(-74.2096), "-74.209600");
    EXPECT_EQ(core::decimal_degrees_text(0.0000005), "0.000001");
}

// The one reading of the position boxes that the GPS editor and GPS Bulk Edit share: a number
// held within its box's limits, a comma for the point; no number beyond a double.
TEST(Positions, PositionBoxesReadNumbersWithinTheirLimits)
{
    using B = core::PositionBox;
    using F = core::NumberFault;
    // Numbers past a limit are held at it without a fault, unlike in read_degrees: 200 in the
    // range box reads 150. A number beyond a double gives no value at all, and its sign decides
    // between TooHigh and TooLow.
    const struct
    {
        const char *text;
        B box;
        std::optional<double> value;
        F fault;
    } cases[] = {
        {"1,5", B::Range, 1.5, F::None},
        {"200", B::Range, 150, F::None},
        {"-3", B::Range, 0, F::None},
        {"95", B::Latitude, 90, F::None},
        {"-200", B::Longitude, -180, F::None},
        {"-0", B::Latitude, 0, F::None},
        {"4.55e1", B::Longitude, 45.5, F::None},
        {"9e99999", B::Latitude, {}, F::TooHigh},
        {"-9e99999", B::Longitude, {}, F::TooLow},
        {"9e99999", B::Range, {}, F::TooHigh},
        {"1,5abc", B::Range, {}, F::NotANumber},
        {"", B::Range, {}, F::Empty},
    };
    for (const auto &c : cases) {
        const core::NumberReading<double> read =
            core::read_position_box(QString::fromLatin1(c.text), c.box);
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.fault, c.fault) << c.text;
    }
    // The table cannot tell -0.0 from 0, as they compare equal, so the sign bit is checked by
    // itself.
    EXPECT_FALSE(std::signbit(*core::read_position_box(u"-0", B::Latitude)));
}

TEST(Positions, RecordFieldsGetTheUnsetTextsForNoPosition)
{
    // An unset field still carries a side letter, N for latitude and W for longitude, and keeps
    // the full length of a record text.
    EXPECT_EQ(core::record_position_text(QStringLiteral("0"), Axis::Latitude), "00000000N");
    EXPECT_EQ(core::record_position_text(QString(), Axis::Longitude), "000000000W");
    EXPECT_EQ(core::record_position_text(QStringLiteral("x"), Axis::Longitude), "000000000W");
    EXPECT_EQ(core::record_position_text(QStringLiteral("-33.8688"), Axis::Latitude), "33520768S");
}

TEST(Positions, RecordTextsBecomeDegrees)
{
    struct Case
    {
        const char *position;
        Axis axis;
        const char *degrees;
    };
    // The parts are counted from the right, so "5300000N" with its single degree digit reads like
    // the padded "05300000N". 45304567N is 45 + 30/60 + 45.67/3600 = 45.512686.
    const Case cases[] = {
        {"45300000N", Axis::Latitude, "45.500000"}, {"33520768S", Axis::Latitude, "-33.868800"},
        {"122150000W", Axis::Longitude, "-122.250000"}, {"45304567N", Axis::Latitude, "45.512686"},
        {"5300000N", Axis::Latitude, "5.500000"}, {"05300000N", Axis::Latitude, "5.500000"},
        {"074123456W", Axis::Longitude, "-74.209600"}, {"00000000N", Axis::Latitude, "0"},
        {"000000000W", Axis::Longitude, "0"}, // zero has no side
        {"00000000S", Axis::Latitude, "0"},
        {"45300000S", Axis::Longitude, "45.500000"}, // the other axis' letter counts for nothing
        {"", Axis::Latitude, "0"},
        {"45596000N", Axis::Latitude, "46.000000"}, // an uncarried 60.00 still reads right
    };
    in_both_locales([&] {
        for (const Case &c : cases)
            EXPECT_EQ(core::dms_to_degrees(QString::fromLatin1(c.position), c.axis),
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
    // Packed from the right again, with whole seconds before the point: 1234 is 12 minutes and 34
    // seconds, 0.2 + 0.009444 = 0.209444. -457590 is -(45 + 75/60 + 90/3600) = -46.275. 1800001
    // would come to 180.000278 and is held at 180.
    const Case cases[] = {
        {"-457590", "-46.275000"}, // 75 minutes and 90 seconds summed as they stand
        {"1800001", "180.000000"},
        {"12", "0.003333"},
        {"1234", "0.209444"},
        {"453045.00", "45.512500"},
        {"0", "0"},
        {"abc", "0"},
        {"-0.0000001", "0"}, // rounds to zero: no sign
        {"-0.2", "-0.000056"},
    };
    in_both_locales([&] {
        for (const Case &c : cases)
            EXPECT_EQ(core::format_degrees(QString::fromLatin1(c.packed)), QLatin1String(c.degrees))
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
    // A text within the limits comes back as typed, and so does one that is no number. Only an
    // excess is replaced: 95 becomes 90 as a latitude but stays 95 as a longitude.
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
            EXPECT_EQ(core::clamp_latitude(QString::fromLatin1(c.typed)), QLatin1String(c.latitude))
                << c.typed;
            EXPECT_EQ(
                core::clamp_longitude(QString::fromLatin1(c.typed)), QLatin1String(c.longitude))
                << c.typed;
        }
    });
}
