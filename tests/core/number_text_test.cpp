/*
 * Checks how numbers are read from and written to text: lenient readers that take the number a
 * text begins with, the shortest and zero-padded forms, limits on typed values, hex texts and the
 * locale's decimal sign. Most tests walk a table and name the failing case. Some functions take
 * their text by reference and rewrite it, so their tests give each call a fresh copy and check
 * both the returned text and what is left in the caller's.
 */
#include "core/number_text.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using core::HexNumber;

// Blanks, tabs and line ends inside a number are skipped, so " - 1 2.5x" reads as -12.5. Reading
// stops at the first character that cannot continue the number: a comma ends "12,5" at 12, a
// second point ends "1.2.3" at 1.2. The exponent mark may be e or d and is dropped when no digits
// follow. A text without a number gives 0, and so does 1e999, which is too large for a double.
TEST(NumberText, LeadingNumberReadsTheNumberATextBeginsWith)
{
    const struct
    {
        const char *text;
        double expected;
    } cases[] = {
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" - 1 2.5x", -12.5},
        {"1e3", 1000},
        {"2.5E", 2.5},
        {"1d2", 100},
        {".", 0},
        {"-.5", -0.5},
        {"12,5", 12},
        {"1.2.3", 1.2},
        {"+7", 7},
        {"1e999", 0},
        {"\t4\n2", 42},
        {"-0040123456W", -40123456},
        {"5e", 5},
        {"123456789012345", 123456789012345.0},
        {"12345678901234567890", 12345678901234567890.0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::leading_number(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Decimals of up to 15 digits are read without a text-to-double conversion: they must give the
// very same double, sign of zero included, as the conversion does.
TEST(NumberText, LeadingNumberOfADecimalEqualsTheFullConversion)
{
    QStringList texts = {QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("-0.0"),
        QStringLiteral(".5"), QStringLiteral("5."), QStringLiteral("145.1249"),
        QStringLiteral("999999999999.999"), QStringLiteral("0.000000000000001"),
        QStringLiteral("00000000000000.1"), QStringLiteral("9999999.99999999"),
        QStringLiteral("-851.0125")};
    // The fixed seed and unsigned arithmetic, which wraps at 64 bits, give the same texts on every
    // run.
    quint64 seed = 12345;
    for (int n = 0; n < 20000; ++n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // 1 to 16 digits, so some texts are one digit past the 15-digit limit.
        const int digits = 1 + int((seed >> 33) % 16);
        // From 0 to digits: 0 puts the point first, while a value equal to digits is never met in
        // the loop below and leaves a whole number.
        const int point = int((seed >> 40) % quint64(digits + 1));
        QString text = (seed >> 20) % 3 == 0 ? QStringLiteral("-") : QString();
        quint64 draw = seed;
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += QLatin1Char('.');
            draw = draw * 6364136223846793005ULL + 1;
            text += QChar(u'0' + char16_t((draw >> 59) % 10));
        }
        texts << text;
    }
    for (const QString &text : texts) {
        const double expected = text.toDouble();
        const double read = core::leading_number(text);
        EXPECT_EQ(read, expected) << qPrintable(text);
        // 0.0 == -0.0 holds, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << qPrintable(text);
    }
}

// The fraction is cut towards zero, so -3.7 gives -3 and not -4. Values outside int stop at its
// limits, yet 1e999 gives 0, as it does in leading_number.
TEST(NumberText, LeadingIntCutsTheFractionAndStaysWithinInt)
{
    const struct
    {
        const char *text;
        int expected;
    } cases[] = {
        {"12.9x", 12},
        {"-3.7", -3},
        {"abc", 0},
        {"4e9", std::numeric_limits<int>::max()},
        {"-1e12", std::numeric_limits<int>::min()},
        {"1e999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::leading_int(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NumberText, ShortestNumberTextHasFifteenDigitsAndNoExponent)
{
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is
    // 0.30000000000000004 as a double and is written "0.3". Negative zero loses its sign.
    const struct
    {
        double value;
        const char *expected;
    } cases[] = {
        {2.5, "2.5"},
        {100, "100"},
        {0.00001, "0.00001"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},
        {145.1249 * 10000, "1451249"},
        {-0.0, "0"},
        {-2.25, "-2.25"},
        {1.0 / 3, "0.333333333333333"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(core::shortest_number_text(c.value), QString::fromLatin1(c.expected))
            << c.expected;
}

TEST(NumberText, ZeroPadNumberPadsThenCuts)
{
    // width counts the digits without the point, and point is the place of the point, counted from
    // 1. With 6 and 4, "12.5" becomes "012.500", seven characters in all. A longer whole part
    // pushes the point right and costs decimals, as in "1234.50".
    const struct
    {
        const char *text;
        int width;
        int point;
        const char *result;
        const char *callers_text;
    } cases[] = {
        {"12.5", 6, 4, "012.500", "012.500"},
        {"0.5", 6, 4, "000.500", "000.500"},
        {"", 6, 4, "000.000", "000.000"},
        {"000", 6, 4, "000.000", "000.000"},
        {"1234.5", 6, 4, "1234.50", "1234.50"},
        {"  007", 6, 4, "007.000", "007.000"},
        {"145.5", 8, 5, "0145.5000", "0145.5000"},
        {"1300", 8, 5, "1300.0000", "1300.0000"},
        {"460.00625", 8, 5, "0460.0062", "0460.00625"},
        {"12345", 8, 5, "12345.000", "12345.000"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(core::zero_pad_number(text, c.width, c.point), QString::fromLatin1(c.result))
            << c.text;
        // The caller's text is padded but not cut: "460.00625" returns "0460.0062" while the
        // caller keeps "0460.00625".
        EXPECT_EQ(text, QString::fromLatin1(c.callers_text)) << c.text;
    }
}

TEST(NumberText, StepAndOffsetTexts)
{
    // filtered is what both functions leave in the caller's text: digits and points only, so
    // "12,5" turns into 125 and not 12.5. A large step then stops at 100 and a large offset at
    // 159.
    const struct
    {
        const char *value;
        const char *step;
        const char *offset;
        const char *filtered;
    } cases[] = {
        {"5", "5.000", "5.000", "5"},
        {"6.25", "6.250", "6.250", "6.25"},
        {"12.5", "12.500", "12.500", "12.5"},
        {"250", "100.000", "159.000", "250"},
        {"200", "100.000", "159.000", "200"},
        {"1", "2.500", "1.000", "1"},
        {"8.33", "5.000", "8.330", "8.33"},
        {"3", ".000", "3.000", "3"},
        {"0", ".000", "0.000", "0"},
        {"0.6", "2.500", "0.600", "0.6"},
        {"3.125", "3.125", "3.125", "3.125"},
        {"100.5", "100.000", "100.500", "100.5"},
        {"159.9", "100.000", "159.900", "159.9"},
        {"12,5", "100.000", "125.000", "125"},
        {" 7.5 kHz", "7.500", "7.500", "7.5"},
        {"5.12345", "5.000", "5.123", "5.12345"},
        {"abc", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        QString step = QString::fromLatin1(c.value);
        EXPECT_EQ(core::format_step_text(step), QString::fromLatin1(c.step)) << c.value;
        EXPECT_EQ(step, QString::fromLatin1(c.filtered)) << c.value;
        QString offset = QString::fromLatin1(c.value);
        EXPECT_EQ(core::check_offset_frequency(offset), QString::fromLatin1(c.offset)) << c.value;
        EXPECT_EQ(offset, QString::fromLatin1(c.filtered)) << c.value;
    }
}

TEST(NumberText, ClampNumberText)
{
    // An empty text gives default_value and stays empty for the caller. When the minimum lies
    // above the maximum, the maximum wins: 5 between 10 and 3 gives 3.
    const struct
    {
        const char *text;
        int minimum;
        qint64 maximum;
        int default_value;
        const char *result;
        const char *callers_text;
    } cases[] = {
        {"300", 0, 255, 0, "255", "255"},
        {"", 0, 255, 0, "0", ""},
        {"-5", 0, 255, 0, "0", "0"},
        {"12abc", 0, 255, 0, "12", "12"},
        {"abc", 0, 255, 0, "0", "0"},
        {"12.50", 0, 255, 0, "12.5", "12.5"},
        {"100", 250, 6000, 3200, "250", "250"},
        {"", 250, 6000, 3200, "3200", ""},
        {"95", -90, 90, 0, "90", "90"},
        {" 1e2", 0, 255, 0, "100", "100"},
        {"5", 10, 3, 0, "3", "3"},
    };
    for (const auto &c : cases) {
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(core::clamp_number_text(text, c.minimum, c.maximum, c.default_value),
            QString::fromLatin1(c.result))
            << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.callers_text)) << c.text;
    }
}

TEST(NumberText, HexToNumber)
{
    // 293 is 2*256 + 9*16 + 3 = 659. The words "srch" and "NONEERR" count as empty, but "SRCH1" is
    // not hex.
    const struct
    {
        const char *text;
        HexNumber::Status status;
        double value;
    } cases[] = {
        {"1F", HexNumber::Number, 31},
        {"ff", HexNumber::Number, 255},
        {"FFFF", HexNumber::Number, 65535},
        {"0", HexNumber::Number, 0},
        {"293", HexNumber::Number, 659},
        {"srch", HexNumber::Empty, 0},
        {"NONEERR", HexNumber::Empty, 0},
        {"", HexNumber::Empty, 0},
        {"G1", HexNumber::NotHex, 0},
        {"1 2", HexNumber::NotHex, 0},
        {"-1", HexNumber::NotHex, 0},
        {"SRCH1", HexNumber::NotHex, 0},
    };
    for (const auto &c : cases) {
        const HexNumber result = core::hex_to_number(QString::fromLatin1(c.text));
        EXPECT_EQ(result.status, c.status) << c.text;
        EXPECT_EQ(result.value, c.value) << c.text;
    }
}

TEST(NumberText, DecimalCommaFollowsTheLocale)
{
    // The default locale is shared by the whole process, so it is put back at the end; a failed
    // EXPECT does not return early and cannot skip that.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(core::decimal_comma_in_use());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(core::decimal_comma_in_use());
    QLocale::setDefault(saved);
}
