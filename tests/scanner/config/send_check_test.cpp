// What Send To Scanner refuses before it writes anything, as a table: the values it would leave
// out or turn into others that their boxes do not allow, beside the values whose tidying is the
// send's own (four decimals, padding, caps, a name's characters the box allows).
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "scanner/config/send_check.h"

#include <gtest/gtest.h>

using namespace scanner::config;

namespace {

TEST(SendCheck, RefusesWhatTheSendWouldDropOrChangeAndTheBoxDoesNotAllow)
{
    const struct
    {
        const char *box;
        const char *value;
        const char *reason; // "" for a value the send takes
    } cases[] = {
        // Frequencies: what the eight wire digits carry; no value leaves the range unsent.
        {"Text1(2)", "99999", "which is no frequency the scanner takes (0.0001 to 9999.9999 MHz)"},
        {"Text2(3)", "-5", "which is no frequency"},
        {"Text1(4)", "0.00001", "which is no frequency"},
        {"Text9(0)", "1.2.3", "which is no frequency"},
        {"bs_high(4)", "12000", "which is no frequency"},
        {"Text16", "99999", "which is no frequency"},
        {"Text1(1)", "25", ""},
        {"Text2(1)", "162,55", ""},
        {"Text1(5)", "0000.0000", ""},
        {"Text9(1)", "0", ""},
        {"bs_low(0)", "24.5", ""}, // a band at 25 MHz or less is left out by the send's rule
        {"Text16", "", ""},
        // Tones: any number, which the send holds in 0..3500.
        {"Text10(0)", "12a", "which is no number of Hz"},
        {"Text11(9)", "4000", ""},
        {"Text10(1)", "-5", ""},
        // Names and lines: a character the box would not take that the send changes.
        {"Text3(1)", "Rail, yard", "which holds what the scanner cannot take there: \",\""},
        {"Text8(2)", "Caf\xc3\xa9", "which holds what the scanner cannot take there: \"\xc3\xa9\""},
        {"opentext(1)", "Say \"hi\"",
            "which holds what the scanner cannot take there: the double quote"},
        {"Text3(2)", "~x{", ""}, // the box takes them; the name filter drops them
        {"opentext(0)", "", ""},
        {"opentext(2)", "Caf\xc3\xa9", ""}, // sent as it stands
        {"samel1(0)", "North, \"Hills\"", ""}, // a SAME name takes every key
        // FIPS codes: padded when a number, left when not.
        {"samel2(3)", "12,3", "which holds what the scanner cannot take there: \",\""},
        {"samel1(1)", "6001", ""},
        {"samel1(2)", "ab", ""},
        // Number tags: the scanner's NONE, or a number.
        {"Text15", "abc", "which is no whole number"},
        {"Text15", "NONE", ""},
        {"cstag(1)", "abc", ""}, // its box takes every key
        // Hold times are kept by their boxes' own rule.
        {"holt(1)", "300", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.box) + "=" + c.value);
        ConfigValues values;
        add_config_controls(values);
        const QString box = QLatin1String(c.box);
        const QString value = QString::fromUtf8(c.value);
        ASSERT_TRUE(values.set_text(box, value));
        const std::vector<RefusedValue> refused = refused_values(values);
        if (*c.reason == 0) {
            EXPECT_TRUE(refused.empty()) << qPrintable(refused.front().box);
            continue;
        }
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused.front().box, box);
        EXPECT_EQ(refused.front().text, value);
        EXPECT_TRUE(refused.front().reason.startsWith(QString::fromUtf8(c.reason)))
            << qPrintable(refused.front().reason);
    }
}

} // namespace
