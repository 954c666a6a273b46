// The checked readings and writings of each kind of number: the edge cases of every reading
// (empty, blanks, comma, exponents, signs, NaN and infinities, more digits than the field, the
// limits and one past them) and the field texts the writings give.
#include "core/frequency.h"
#include "core/number_kinds.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

using core::NumberFault;

namespace {

// "=" followed by the value's text, or the fault's name.
template<typename T>
std::string outcome(const core::NumberReading<T> &reading)
{
    // Seventeen digits keep two different doubles from printing alike, and write a large whole
    // number such as 9999999999999 in full instead of with an exponent.
    if (reading)
        return "=" + QString::number(*reading, 'g', 17).toStdString();
    // There is no default case, so a compiler that warns about unhandled enum values can point to
    // a fault added later.
    switch (reading.fault) {
    case NumberFault::None:
        // No value and no fault contradict each other; this text matches no expected outcome, so
        // such a reading fails the test.
        return "none?";
    case NumberFault::Empty:
        return "empty";
    case NumberFault::NotANumber:
        return "not a number";
    case NumberFault::NotWhole:
        return "not whole";
    case NumberFault::TooLow:
        return "too low";
    case NumberFault::TooHigh:
        return "too high";
    case NumberFault::NotListed:
        return "not listed";
    }
    return "?";
}

// A text as entered and what outcome() must make of its reading.
struct Case
{
    const char *text;
    const char *outcome;
};

// Takes any callable that gives a NumberReading, whatever its value type, so whole numbers and
// decimals share the same tables. A failure shows the text in quotes, which makes blanks visible.
template<typename Read>
void check(const std::initializer_list<Case> &cases, Read read)
{
    for (const Case &c : cases)
        EXPECT_EQ(outcome(read(QString::fromLatin1(c.text))), c.outcome) << '"' << c.text << '"';
}

} // namespace

TEST(NumberKinds, Decimal)
{
    // A number beyond a double is too high or too low by its sign, but one too small to hold is
    // simply 0. The exponents of twenty digits check that the exponent itself may be out of range
    // too. The whole text must be a number: "12abc" and "1 2" are refused, not cut short.
    check({{"", "empty"}, {"  \t", "empty"}, {" 12.5 ", "=12.5"}, {"12,5", "=12.5"},
              {"-0.5", "=-0.5"}, {"+7", "=7"}, {".5", "=0.5"}, {"5.", "=5"}, {"1e3", "=1000"},
              {"2.5E-1", "=0.25"}, {"1e400", "too high"}, {"-1e400", "too low"}, {"1e-400", "=0"},
              {"1e99999999999999999999", "too high"}, {"1e-99999999999999999999", "=0"},
              {"inf", "not a number"}, {"nan", "not a number"}, {"-", "not a number"},
              {".", "not a number"}, {"1.2.3", "not a number"}, {"12abc", "not a number"},
              {"1e", "not a number"}, {"1 2", "not a number"}, {"--1", "not a number"}},
        [](const QString &t) { return core::read_decimal(t); });
    // With an option off, the sign it allows spoils the whole text; the reading does not stop
    // before it and give 12 or 1.
    EXPECT_EQ(outcome(core::read_decimal(QStringLiteral("12,5"), {.comma_point = false})),
        "not a number");
    EXPECT_EQ(
        outcome(core::read_decimal(QStringLiteral("1e3"), {.exponent = false})), "not a number");
}

TEST(NumberKinds, WholeNumber)
{
    // "12.0" counts as whole, while "12.5" is a fault and is not rounded. Twenty digits are too
    // high or too low by their sign instead of wrapping round. Comma and exponent are not allowed
    // here, so "12,5" is not a number rather than not whole.
    check({{"", "empty"}, {" 42 ", "=42"}, {"007", "=7"}, {"12.0", "=12"}, {"12.5", "not whole"},
              {"-1", "too low"}, {"0", "=0"}, {"999", "=999"}, {"1000", "too high"},
              {"99999999999999999999", "too high"}, {"-99999999999999999999", "too low"},
              {"1e3", "not a number"}, {"12,5", "not a number"}, {"inf", "not a number"},
              {"+5", "=5"}, {"x", "not a number"}},
        [](const QString &t) { return core::read_whole_number(t, 0, 999); });
}

TEST(NumberKinds, Frequency)
{
    // MHz become units of 100 Hz, ten thousand to the MHz: 154.43 gives 1544300. Half a unit is
    // not rounded up, so 154.79125, which is 1547912.5 units, gives 1547912. Both limits are good
    // values: 25 and 1300 pass, 24.9999 and 1300.0001 do not.
    check({{"", "empty"}, {"   ", "empty"}, {"154.4300", "=1544300"}, {" 0154.43 ", "=1544300"},
              {"154,7912", "=1547912"}, {"154.79125", "=1547912"}, {"851", "=8510000"},
              {"25", "=250000"}, {"24.9999", "too low"}, {"1300", "=13000000"},
              {"1300.0001", "too high"}, {"12345.678", "too high"}, {"99999999999", "too high"},
              {"-155.0", "too low"}, {"-", "not a number"}, {"1e3", "not a number"},
              {"1e30", "not a number"}, {"inf", "not a number"}, {"nan", "not a number"},
              {"154.4.3", "not a number"}, {"abc.4150", "not a number"}, {"0", "too low"},
              {".", "not a number"}, {"+155", "=1550000"}},
        [](const QString &t) { return core::read_frequency(t); });
    // The field is filled with zeros to eight digits. The text for display has at least three
    // digits before the point and four after it, and grows to four before it at 1300.
    EXPECT_EQ(core::frequency_field(1544300), QStringLiteral("01544300"));
    EXPECT_EQ(core::frequency_field(12900000), QStringLiteral("12900000"));
    EXPECT_EQ(core::frequency_text(301000), QStringLiteral("030.1000"));
    EXPECT_EQ(core::frequency_text(1455000), QStringLiteral("145.5000"));
    EXPECT_EQ(core::frequency_text(13000000), QStringLiteral("1300.0000"));
}

// What a frequency cell takes: any size its text shows whole, zero included, a unit of MHz; never
// a text whose filtered digits would name another number.
TEST(NumberKinds, EnteredFrequency)
{
    // Unlike read_frequency, this does not hold to 25 to 1300 MHz: 0 and 10 pass. The limit is
    // nine digits before the point, not counting leading zeros, so 999999999.9999 passes and
    // 1000000000 is too high. "154430 kHz" must be refused, since its digits alone would be read
    // as MHz.
    check({{"", "empty"}, {" \t", "empty"}, {"154.43", "=1544300"}, {" 145.5 MHz ", "=1455000"},
              {"154.43mhz", "=1544300"}, {"+154.43", "=1544300"}, {"10", "=100000"}, {"0", "=0"},
              {".5", "=5000"}, {"146.", "=1460000"}, {"145.12345", "=1451234"},
              {"000000000000154.43", "=1544300"}, {"999999999.9999", "=9999999999999"},
              {"1000000000", "too high"}, {"1234567890123456", "too high"}, {"-154.43", "too low"},
              {"1e308", "not a number"}, {"1e3", "not a number"}, {"0x10", "not a number"},
              {"145,5", "=1455000"}, {"154430 kHz", "not a number"}, {"MHz", "not a number"},
              {"abc", "not a number"}, {"12..5", "not a number"}, {"1:30", "not a number"},
              {".", "not a number"}, {"nan", "not a number"}},
        [](const QString &t) { return core::read_entered_frequency(t); });
}

TEST(NumberKinds, BandPlanStep)
{
    // The result is a hundred times the step, 6.25 giving 625. A step within the limits must also
    // be in the list: 7.5 is not, and 6.259 is not cut down to 6.25.
    check({{"", "empty"}, {"25.0", "=2500"}, {"6.25", "=625"}, {" 12,5 ", "=1250"},
              {"2.5", "too low"}, {"100", "=10000"}, {"7.5", "not listed"}, {"6.259", "not listed"},
              {"2", "too low"}, {"100.01", "too high"}, {"-25", "too low"},
              {"2.5e1", "not a number"}, {"x", "not a number"}},
        [](const QString &t) { return core::read_band_plan_step(t); });
}

TEST(NumberKinds, DigitalToneCodes)
{
    using core::DigitalCode;
    // The upper limit depends on the kind of code: 15 for a colour code, 63 for a RAN and 1 for an
    // IDAS area.
    check({{"0", "=0"}, {" 15", "=15"}, {"16", "too high"}, {"-1", "too low"}, {"", "empty"},
              {"5x", "not a number"}, {"1.5", "not whole"}, {"1e1", "not a number"}},
        [](const QString &t) { return core::read_digital_code(t, DigitalCode::ColourCode); });
    check({{"63", "=63"}, {"64", "too high"}},
        [](const QString &t) { return core::read_digital_code(t, DigitalCode::Ran); });
    check({{"1", "=1"}, {"2", "too high"}},
        [](const QString &t) { return core::read_digital_code(t, DigitalCode::IdasArea); });
    // Each kind is added to a base of its own: 4096 + 5, 8192 + 12 and 12288 + 1. The bases lie
    // further apart than the largest code, 63, so codes of different kinds cannot give the same
    // number.
    EXPECT_EQ(core::scanner_tone_code(DigitalCode::ColourCode, 5), 4101);
    EXPECT_EQ(core::scanner_tone_code(DigitalCode::Ran, 12), 8204);
    EXPECT_EQ(core::scanner_tone_code(DigitalCode::IdasArea, 1), 12289);
}

TEST(NumberKinds, Ranges)
{
    // Both ends, 0 and 150, are good values.
    check({{"", "empty"}, {"1.5", "=1.5"}, {"0", "=0"}, {"-0", "=0"}, {"150", "=150"},
              {"150.5", "too high"}, {"-1", "too low"}, {"1e400", "too high"},
              {"inf", "not a number"}},
        [](const QString &t) { return core::read_range(t); });
    // What the scanner answers, halved.
    check({{"3", "=1.5"}, {"250", "=125"}, {"251", "too high"}, {"-4", "too low"},
              {"inf", "not a number"}, {"nan", "not a number"}, {"", "empty"}},
        [](const QString &t) { return core::read_scanner_range(t); });
    // Goes the other way: the range is doubled and cut to a whole number, so 2.3 gives 4.6 and
    // then 4. 0.2 comes to 0 and leaves the field blank, as do a negative or unreadable text. More
    // than 250 is held at 250, even for 1e400.
    const std::pair<const char *, const char *> fields[] = {{"1.5", "3"}, {"2.3", "4"},
        {"0.7", "1"}, {"0.2", ""}, {"", ""}, {"abc", ""}, {"-4", ""}, {"125", "250"},
        {"200", "250"}, {"1e400", "250"}, {"nan", ""}};
    for (const auto &[record, field] : fields)
        EXPECT_EQ(core::scanner_range_field(QString::fromLatin1(record)), QLatin1String(field))
            << record;
}

TEST(NumberKinds, Settings)
{
    // Fractions between the limits become a whole number inside them: 2.5 gives 3 and 19.6 gives
    // 19, not 20. The whole numbers 2 and 20 are refused.
    check({{"10", "=10"}, {"3", "=3"}, {"19", "=19"}, {"2.5", "=3"}, {"19.6", "=19"},
              {"2", "too low"}, {"20", "too high"}, {"", "empty"}, {"10x", "not a number"},
              {"inf", "not a number"}},
        [](const QString &t) { return core::read_reply_timeout(t); });
    // Hold times: the leading number, whole seconds within 0..255.
    check({{"12abc", "=12"}, {"", "=0"}, {"12.9", "=12"}, {"300", "=255"}, {"-5", "=0"},
              {"99999999999999999999", "=255"}, {"1e400", "too high"}, {"-1e400", "too low"}},
        [](const QString &t) { return core::read_hold_time(t); });
    // The field must hold something even where the reading has a fault: a number beyond a double
    // becomes the upper limit, and a text without a number becomes 0.
    EXPECT_EQ(core::hold_time_field(u"1e400"), QStringLiteral("255"));
    EXPECT_EQ(core::hold_time_field(u"abc"), QStringLiteral("0"));
}

TEST(NumberKinds, LeadingNumberTellsANumberBeyondADouble)
{
    // What follows the number is ignored, but its size is not: "1e400x" is too high rather than
    // not a number, so a caller can tell it from "abc".
    check({{"12abc", "=12"}, {"abc", "not a number"}, {"1e400x", "too high"}, {"-1e400", "too low"},
              {"1e-400", "=0"}},
        [](const QString &t) { return core::read_leading_number(t); });
    // The cells read such a number as 0, as they always have.
    EXPECT_EQ(core::leading_number(QStringLiteral("1e400")), 0);
}

TEST(NumberKinds, MessagesNameTheTextAndTheLimits)
{
    // The limits bring their own unit, which is why both messages below end in MHz without being
    // told so.
    const core::NumberLimits mhz = core::frequency_limits();
    // The message puts the name's first letter in capitals, so callers pass it as it stands inside
    // a sentence.
    EXPECT_EQ(core::number_fault_message(QStringLiteral("the frequency"), QStringLiteral("1e30"),
                  NumberFault::NotANumber, mhz),
        QStringLiteral("The frequency \"1e30\" is not a number from 25 to 1300 MHz."));
    // The text is quoted without the blanks around it. Too low and too high share the words "is
    // outside".
    EXPECT_EQ(core::number_fault_message(QStringLiteral("the frequency"),
                  QStringLiteral(" -154.43"), NumberFault::TooLow, mhz),
        QStringLiteral("The frequency \"-154.43\" is outside 25 to 1300 MHz."));
    // An empty text is not quoted. The unit is put straight after the upper limit, so the caller
    // supplies the space in " seconds".
    EXPECT_EQ(
        core::number_fault_message(QStringLiteral("the hold time"), QString(), NumberFault::Empty,
            core::whole_number_limits(0, 255, QStringLiteral(" seconds"))),
        QStringLiteral("The hold time is empty: enter a number from 0 to 255 seconds."));
    // A hundred digits show the cut: the message quotes the first forty characters followed by
    // three dots.
    const QString long_text(100, QLatin1Char('9'));
    EXPECT_EQ(core::number_fault_message(QStringLiteral("x"), long_text, NumberFault::TooHigh, mhz),
        QStringLiteral("X \"") + QString(40, QLatin1Char('9'))
            + QStringLiteral("...\" is outside 25 to 1300 MHz."));
}
