// The scanner's form of a whole number, asked by the upload's check and by the records' entry
// rules: digits as the scanner writes them, within the field's range.
#include "core/scanner_field_forms.h"

#include <gtest/gtest.h>

namespace {

TEST(ScannerWholeNumber, DigitsAsTheScannerWritesThemWithinTheRange)
{
    const struct
    {
        const char *text;
        int low, high;
        bool taken;
    } cases[] = {
        {"0", 0, 255, true},
        {"255", 0, 255, true},
        {"256", 0, 255, false},
        {"-3", -3, 3, true},
        {"-4", -3, 3, false},
        {"-0", -3, 3, false},
        {"007", 0, 255, false},
        {"+1", 0, 255, false},
        {" 1", 0, 255, false},
        {"1 ", 0, 255, false},
        {"1.5", 0, 255, false},
        {"", 0, 255, false},
        {"-", -3, 3, false},
        {"2147483647", 0, 2147483647, true},
        {"99999999999", 0, 2147483647, false},
        {"65535", 0, 65535, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            core::is_scanner_whole_number(QString::fromLatin1(c.text), c.low, c.high), c.taken)
            << c.text;
}

} // namespace
