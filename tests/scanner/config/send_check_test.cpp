// What Send To Scanner refuses before it writes anything, as a table: the values it would leave
// out or turn into others that their boxes do not allow, beside the values whose tidying is the
// send's own (four decimals, padding, caps, a name's characters the box allows).
#include "scanner/config/config_controls.h"
#include "scanner/config/config_values.h"
#include "scanner/config/send_check.h"
#include "scanner/config/sent_boxes.h"
#include "scanner/config/settings_codecs.h"

#include <algorithm>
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
        {"Text9(2)", "99999", "which is no frequency the scanner takes (0.0001 to 9999.9999 MHz)"},
        {"Text2(3)", "-5", "which is no frequency"},
        {"Text1(4)", "0.00001", "which is no frequency"},
        // A custom search's limits: within what the scanner searches, as the wire digits give it.
        {"Text1(2)", "99999", "which is no frequency the scanner takes (25 to 1300 MHz)"},
        {"Text2(2)", "9999", "which is no frequency the scanner takes (25 to 1300 MHz)"},
        {"Text1(6)", "24.9999", "which is no frequency the scanner takes (25 to 1300 MHz)"},
        {"Text2(6)", "1300.0001", "which is no frequency the scanner takes (25 to 1300 MHz)"},
        {"Text1(10)", "10", "which is no frequency the scanner takes (25 to 1300 MHz)"},
        {"Text2(7)", "26", ""},
        {"Text1(7)", "0025.0000", ""},
        {"Text2(8)", "1300", ""},
        {"Text1(8)", "1300.00009", ""}, // sent as 1300.0000
        {"Text2(9)", "162.55", ""},
        {"Text1(9)", ".", ""}, // no value: the range is not sent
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
        // Number tags: the scanner's NONE, or a whole number 0..999.
        {"Text15", "abc", "which is no whole number"},
        {"Text15", "NONE", ""},
        {"cstag(1)", "abc", ""}, // its box takes every key
        {"sstag(0)", "-1", "which is no number tag the scanner takes (0 to 999, or NONE)"},
        {"sstag(14)", "9999999999999999999999999", "which is no number tag"},
        {"cstag(10)", "12.5", "which is no number tag"},
        {"Text15", "1000", "which is no number tag"},
        {"cstag(2)", "999", ""},
        {"sstag(3)", "0012", ""},
        // Hold times: the send caps them at 255; below 0 or a fraction is no hold.
        {"holt(1)", "300", ""},
        {"ssholt(11)", "-1",
            "which is no hold time the scanner takes (a whole number of seconds from 0 to 255)"},
        {"holt(4)", "2.5", "which is no hold time"},
        {"cchold", "-3", "which is no hold time"},
        {"cchold", "9999999999999999999999", ""},
        // Counts are held in their boxes' ranges; a fraction stays one.
        {"Text6", "12.5", "which is no whole number"},
        {"Text6", "abc", ""},
        {"Text4", "300", ""},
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

// Every line the send can build: each record, each row, with every range, slot and band filled so
// that each row goes out.
QStringList all_lines(const ConfigValues &values)
{
    QStringList lines;
    for (const SettingsRecord &record : settings_records()) {
        if (!record.line)
            continue;
        for (int row = record.first_row; row <= record.last_row; ++row)
            lines << record.line(values, row);
    }
    return lines;
}

void fill_every_row(ConfigValues &values)
{
    for (int i = 0; i <= 10; ++i) {
        values.set_text(indexed(QStringLiteral("Text1"), i), QStringLiteral("100"));
        values.set_text(indexed(QStringLiteral("Text2"), i), QStringLiteral("200"));
        values.set_text(indexed(QStringLiteral("Text9"), i), QStringLiteral("150"));
        values.set_text(indexed(QStringLiteral("bs_low"), i), QStringLiteral("30"));
        values.set_text(indexed(QStringLiteral("bs_high"), i), QStringLiteral("40"));
    }
}

// The table the send writes from is every box whose text reaches a line: a box found by changing
// it and watching the lines. Each of them the send writes as its form says, and a value of its
// form that the send cannot write is refused, naming the box, before any line is built.
TEST(SendCheck, EveryBoxTheSendWritesIsInTheTableAndChecked)
{
    ConfigValues values;
    add_config_controls(values);
    fill_every_row(values);
    const QStringList lines = all_lines(values);
    QStringList written;
    for (const QString &name : values.names()) {
        if (values.find(name)->kind != ValueKind::Text)
            continue;
        const QString was = values.text(name);
        values.set_text(name, QStringLiteral("177"));
        if (all_lines(values) != lines)
            written << name;
        values.set_text(name, was);
    }
    QStringList table;
    for (const SentBox &entry : sent_boxes())
        table += sent_box_names(entry);
    written.sort();
    table.sort();
    EXPECT_EQ(written, table);

    // A valid and an invalid value of each form.
    const struct
    {
        SentForm form;
        const char *valid;
        const char *invalid;
    } forms[] = {
        {SentForm::Frequency, "162.55", "99999"},
        {SentForm::SearchLimit, "162.55", "9999"},
        {SentForm::Tone, "600.9", "12a"},
        {SentForm::Name, "NAME",
            "A\x01"
            "B"},
        {SentForm::OpeningLine, "LINE", "A,B"},
        {SentForm::FipsCode, "006001", "12,3"},
        {SentForm::NumberTag, "12", "-1"},
        {SentForm::HoldTime, "12", "-1"},
        {SentForm::Count, "12", "12.5"},
    };
    for (const SentBox &entry : sent_boxes()) {
        const auto form = std::find_if(std::begin(forms), std::end(forms),
            [&entry](const auto &f) { return f.form == entry.form; });
        ASSERT_NE(form, std::end(forms));
        for (const QString &box : sent_box_names(entry)) {
            SCOPED_TRACE(qPrintable(box));
            ConfigValues v;
            add_config_controls(v);
            fill_every_row(v);
            v.set_text(box, QLatin1String(form->valid));
            const QString field = sent_field(entry.form, QLatin1String(form->valid));
            const QString line =
                settings_record(QLatin1String(entry.record))->line(v, sent_row(entry, box));
            EXPECT_TRUE(line.split(QLatin1Char(',')).contains(field)) << qPrintable(line);
            EXPECT_TRUE(refused_values(v).empty());
            v.set_text(box, QLatin1String(form->invalid));
            const std::vector<RefusedValue> refused = refused_values(v);
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused.front().box, box);
            EXPECT_EQ(refused.front().text, QLatin1String(form->invalid));
            EXPECT_FALSE(box_place(box).contains(box)) << qPrintable(box_place(box));
        }
    }
}

} // namespace
