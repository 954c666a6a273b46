/*
 * Pins down how typed or pasted text becomes a frequency string. One table of inputs and expected
 * results feeds three tests: plain normalising, normalising a result again, and entering a text in
 * a cell, so a row added to the table is checked in all three ways. Scripted dialogs record the
 * beeps, and a fresh recorder per case keeps the counts apart. The paste tests run longer texts
 * through the list builder, where repeated, tone and malformed numbers drop out.
 */
#include "core/frequency.h"

#include "support/scripted_dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct FrequencyCase
{
    const char *input;
    const char *result;
    // Needed beside the result: "abc" and "0" both give an empty result, but only "0" beeps.
    bool beep;
};

// Normalises the input and reports the result and whether it beeped.
std::pair<QString, bool> normalise(const QString &input)
{
    test::ScriptedDialogs dialogs;
    // check_frequency rewrites its argument, so it works on a copy and the caller's text stays
    // whole.
    QString value = input;
    const QString result = core::check_frequency(value);
    // Exactly one beep counts as beeped; two would be reported as false and fail a row that
    // expects one.
    return {result, dialogs.count(test::DialogCall::Beep) == 1};
}

// Values between the accepted bands fall to the edge below, 88.5 to 54 and 600 to 512, while one
// under the lowest band rises to 25. The whole part is padded to three digits, and a five-digit
// one leaves room for three decimals only: 12345.000. A comma is dropped, so "145,5" reads as
// 1455, but a second point or a colon makes the text malformed and beeps.
const FrequencyCase frequency_cases[] = {
    {"145.5", "145.5000", false},
    {"0145.5", "145.5000", false},
    {"145.12345", "145.1200", false},
    {"145.1249", "145.1200", false},
    {"145.0025", "145.0025", false},
    {"145.0013", "145.0000", false},
    {"145.0012", "145.0012", false},
    {"460.00625", "460.0062", false},
    {"460.0062", "460.0062", false},
    {"162.0125", "162.0125", false},
    {"118.0083", "118.0083", false},
    {"118.00833", "118.0083", false},
    {"118.016", "118.0150", false},
    {"150.8099", "150.8050", false},
    {"152.1234", "152.1234", false},
    {"154.6300", "154.6300", false},
    {"154.6301", "154.6300", false},
    {"155.1234", "155.1200", false},
    {"851.0130", "851.0100", false},
    {"1500.0001", "1500.0000", false},
    {"2500.0001", "2500.0001", false},
    {"10", "025.0000", false},
    {"25", "025.0000", false},
    {"30.1", "030.1000", false},
    {"54", "054.0000", false},
    {"88.5", "054.0000", false},
    {"108", "108.0000", false},
    {"512", "512.0000", false},
    {"600", "512.0000", false},
    {"764", "764.0000", false},
    {"1300", "1300.0000", false},
    {"2000", "2000.0000", false},
    {"12345", "12345.000", false},
    {"145,5", "1455.0000", false},
    {"", "", false},
    {"abc", "", false},
    {"0", "", true},
    {"0.000", "", true},
    {"12..5", "", true},
    {"1:30", "", true},
    {".", "", true},
    // Further edges.
    {" 145.5 MHz ", "145.5000", false},
    {"1083", "1083.0000", false},
    {"118.083", "118.0830", false},
    {"118.0833", "118.0833", false},
    {".5", "025.0000", false},
    {"146.", "146.0000", false},
    // A result always normalises to itself: these stay (not 118.0800, not a second snap).
    {"118.0830", "118.0830", false},
    {"312.8249", "312.8200", false},
    // Past four decimals the value rounds, unless the cut digits name a 6.25 or 8.33 kHz channel.
    {"312.824994", "312.8250", false},
    {"145.00999", "145.0100", false},
    {"152.12349", "152.1235", false},
    {"460.00626", "460.0062", false},
    {"118.016666", "118.0166", false},
    {"118.041666", "118.0416", false},
    {"145.12083", "145.1200", false},
};

} // namespace

TEST(CheckFrequency, NormalisesTypedFrequencies)
{
    // 400 nines exceed the largest double, about 1.8e308, so this covers a number that overflows:
    // it must end as an empty result with a beep.
    const auto [huge, beeped] = normalise(QString(400, QLatin1Char('9')));
    EXPECT_TRUE(huge.isEmpty());
    EXPECT_TRUE(beeped);
    for (const FrequencyCase &c : frequency_cases) {
        const auto [result, beeped] = normalise(QString::fromLatin1(c.input));
        EXPECT_EQ(result, QString::fromLatin1(c.result)) << c.input;
        EXPECT_EQ(beeped, c.beep) << c.input;
    }
}

TEST(CheckFrequency, EveryResultNormalisesToItself)
{
    for (const FrequencyCase &c : frequency_cases) {
        const QString first = normalise(QString::fromLatin1(c.input)).first;
        // An empty result is no frequency to feed back in, so the refused and blank rows are
        // passed over.
        if (first.isEmpty())
            continue;
        const auto [second, beeped] = normalise(first);
        EXPECT_EQ(second, first) << c.input;
        EXPECT_FALSE(beeped) << c.input;
    }
}

// A cell keeps what check_frequency makes of a text, every example of the table exactly; a text
// whose filtered digits would name another number is refused as it stands, without a beep.
TEST(CheckFrequency, AnEnteredTextNeverBecomesAnotherNumber)
{
    for (const FrequencyCase &c : frequency_cases) {
        test::ScriptedDialogs dialogs;
        const core::NumberReading<QString> kept =
            core::check_entered_frequency(QString::fromLatin1(c.input));
        // A reading succeeds even where the kept text is empty, as for "abc" or "0". The assertion
        // stops the test before a failed reading is dereferenced below.
        ASSERT_TRUE(kept) << c.input;
        EXPECT_EQ(*kept, QString::fromLatin1(c.result)) << c.input;
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), c.beep ? 1 : 0) << c.input;
    }
    // Dropping the foreign characters would turn "-154.43" into 154.43, so these are refused
    // instead. Compare the table: " 145.5 MHz " and "145,5" are accepted there, "154430 kHz" and
    // "1,455.5" are not.
    const struct
    {
        const char *input;
        core::NumberFault fault;
    } refused[] = {{"1e308", core::NumberFault::NotANumber},
        {"0x10", core::NumberFault::NotANumber}, {"1e3", core::NumberFault::NotANumber},
        {"-154.43", core::NumberFault::TooLow}, {"1234567890123456", core::NumberFault::TooHigh},
        {"1,455.5", core::NumberFault::NotANumber}, {"154430 kHz", core::NumberFault::NotANumber}};
    for (const auto &c : refused) {
        test::ScriptedDialogs dialogs;
        const QString input = QString::fromLatin1(c.input);
        const core::NumberReading<QString> kept = core::check_entered_frequency(input);
        EXPECT_FALSE(kept) << c.input;
        EXPECT_EQ(kept.fault, c.fault) << c.input;
        EXPECT_TRUE(core::entered_frequency_kept(input)) << c.input;
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 0) << c.input;
    }
}

TEST(CheckFrequency, LeavesTheFilteredTextInTheArgumentAndIgnoresTheLocale)
{
    test::ScriptedDialogs dialogs;
    // The default locale is shared by the whole process, so it is saved here and put back at the
    // end. The checks between are EXPECT, which carry on after a failure, so the restore still
    // runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QString value = QStringLiteral(" 145.5 MHz ");
    EXPECT_EQ(core::check_frequency(value), QStringLiteral("145.5000"));
    // The argument ends up with the filtered text, not the padded result that is returned.
    EXPECT_EQ(value, QStringLiteral("145.5"));
    QLocale::setDefault(saved);
}

TEST(PasteFrequencies, KeepsEachFrequencyOnceAndLeavesOutTones)
{
    // Duplicates are judged after normalising: 155.775, 155.7750 and 155.77500 make one entry.
    // Numbers without a decimal point are left out, so "154 460 460.025" yields only 460.0250.
    // 118.8001 goes too, because it comes out as the tone 118.8.
    const struct
    {
        const char *clipboard;
        QStringList expected;
        int beeps; // one for a paste with malformed numbers, however many
    } cases[] = {
        {"154.4300 MHz PL 100.0, 155.7750", {"154.4300", "155.7750"}, 0},
        {"155.775 155.7750\t460.5\r\n155.77500", {"155.7750", "460.5000"}, 0},
        {"154.43MHz,155.1", {"154.4300", "155.1000"}, 0},
        {"10.5 20.0 25.0", {}, 0},
        {"154 460 460.025", {"460.0250"}, 0},
        {"118.8 162.2 118.8001 121.5", {"121.5000"}, 0},
        {"88.5 67.0 95.5", {"054.0000"}, 0},
        {"1.2.3 462.5625", {"462.5625"}, 1},
        {"1.2.3 4..5 462.5625 7.8.9", {"462.5625"}, 1},
        {"", {}, 0},
    };
    for (const auto &c : cases) {
        test::ScriptedDialogs dialogs;
        // The old entry must vanish in every case, the empty clipboard included: a paste replaces
        // the list and does not add to it.
        QStringList list = {QStringLiteral("old entry")};
        core::paste_frequencies_to_list(list, QString::fromLatin1(c.clipboard));
        EXPECT_EQ(list, c.expected) << c.clipboard;
        EXPECT_EQ(dialogs.count(test::DialogCall::Beep), c.beeps) << c.clipboard;
    }
}

TEST(PasteFrequencies, ReadsTheClipboard)
{
    test::ScriptedDialogs dialogs;
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The 2 in "Tac 2" has no decimal point, so it must not turn up as a frequency of its own.
    clipboard->setText(QStringLiteral("Dispatch 453.2125\nTac 2 460.0750"));
    QStringList list;
    core::paste_frequencies_to_list(list);
    EXPECT_EQ(list, QStringList({"453.2125", "460.0750"}));
}
