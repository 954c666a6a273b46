// The Motorola band plan dialog over a fake target: filling, presets, Clear, Calculate Upper and
// Ok; its key filters; and Ok through the site editor down to the band plan record.
#include "browser/panel_values.h"
#include "bulk/motorola_band_plan_dialog.h"
#include "bulk_fixture.h"
#include "editors/site_editor.h"
#include "site_band_plan.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>

namespace core {
inline void PrintTo(const BandPlanRowTexts &r, std::ostream *out)
{
    *out << '{' << r.lower.toStdString() << ',' << r.upper.toStdString() << ','
         << r.step.toStdString() << ',' << r.offset.toStdString() << '}';
}
} // namespace core

namespace {

using bulk::BandPlanPreset;
using Row = core::BandPlanRowTexts;
using Rows = bulk::BandPlanRows;

// Six rows whose step keeps its entry when given a text the list lacks, as the site editor's.
class FakeTarget : public core::BandPlanTarget
{
public:
    explicit FakeTarget(Rows rows)
        : rows(std::move(rows))
    { }
    Row band_plan_row(int row) const override { return rows[size_t(row)]; }
    void set_band_plan_row(int row, const Row &texts) override
    {
        Row &r = rows[size_t(row)];
        r.lower = texts.lower;
        r.upper = texts.upper;
        r.offset = texts.offset;
        if (core::band_plan_steps().contains(texts.step))
            r.step = texts.step;
    }
    Rows rows;
};

Rows rows(std::initializer_list<Row> given)
{
    Rows out;
    size_t i = 0;
    for (const Row &r : given)
        out[i++] = r;
    return out;
}

Row row(const char *lower, const char *upper, const char *step, const char *offset)
{
    return {QString::fromLatin1(lower), QString::fromLatin1(upper), QString::fromLatin1(step),
        QString::fromLatin1(offset)};
}

const Row empty_row;
// Rows with a base and step 12.5 (a row without a lower opens without its step).
const Rows steps_12_5 = rows({row("150.0", "", "12.5", "0"), row("150.0", "", "12.5", "0"),
    row("150.0", "", "12.5", "0"), row("150.0", "", "12.5", "0"), row("150.0", "", "12.5", "0"),
    row("150.0", "", "12.5", "0")});

struct PlanCase
{
    const char *name;
    Rows target;
    std::function<void(bulk::MotorolaBandPlanDialog &)> work;
    Rows shown; // what the dialog shows afterwards
    Rows written; // what the target holds afterwards
    int beeps = 0;
};

class BandPlanTest : public test::BulkTest, public ::testing::WithParamInterface<PlanCase>
{
};

TEST_P(BandPlanTest, RowsAfterTheButton)
{
    const PlanCase &c = GetParam();
    FakeTarget target(c.target);
    bulk::MotorolaBandPlanDialog dialog(target);
    if (c.work)
        c.work(dialog);
    EXPECT_EQ(dialog.rows(), c.shown);
    EXPECT_EQ(target.rows, c.written);
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), c.beeps);
}

const Rows standard_800 =
    rows({row("851.0125", "868.9875", "25.0", "0"), row("866.0000", "866.9750", "25.0", "720"),
        row("867.0000", "867.4000", "25.0", "815"), row("867.4250", "868.9500", "25.0", "961"),
        row("868.9750", "868.9750", "25.0", "958"), row("", "", "12.5", "")});
const Rows filled = rows({row("851.0250", "854.0000", "25.0", "440"), row("0", "x", "12.5", "5"),
    row("851.0", "", "7.7", "3")});

INSTANTIATE_TEST_SUITE_P(Plans, BandPlanTest,
    ::testing::Values(
        // A row with lower "0" opens empty; a step the list lacks shows none.
        PlanCase {"Fill", filled, {},
            rows({row("851.0250", "854.0000", "25.0", "440"), row("0", "", "", ""),
                row("851.0", "", "", "3")}),
            filled},
        // A preset keeps the steps of the rows it leaves empty.
        PlanCase {"Rebanded", steps_12_5,
            [](bulk::MotorolaBandPlanDialog &d) { d.load_preset(BandPlanPreset::Rebanded); },
            rows({row("851.025", "854.000", "25.0", "440"), row("851.0125", "868.9875", "25.0", "0"),
                row("", "", "12.5", ""), row("", "", "12.5", ""), row("", "", "12.5", ""),
                row("", "", "12.5", "")}),
            steps_12_5},
        PlanCase {"Standard800", steps_12_5,
            [](bulk::MotorolaBandPlanDialog &d) { d.load_preset(BandPlanPreset::Standard800); },
            standard_800, steps_12_5},
        PlanCase {"Splinter800", {},
            [](bulk::MotorolaBandPlanDialog &d) { d.load_preset(BandPlanPreset::Splinter800); },
            rows({row("851.0000", "865.9750", "25.0", "0"), row("866.0125", "868.9875", "25.0", "600"),
                row("866.0000", "866.9750", "25.0", "720"), row("867.0000", "867.4000", "25.0", "815"),
                row("867.4250", "868.9500", "25.0", "961"), row("868.9750", "868.9750", "25.0", "958")}),
            {}},
        PlanCase {"ClearKeepsSteps", standard_800, [](bulk::MotorolaBandPlanDialog &d) { d.clear_rows(); },
            rows({row("", "", "25.0", ""), row("", "", "25.0", ""), row("", "", "25.0", ""),
                row("", "", "25.0", ""), row("", "", "25.0", ""), empty_row}),
            standard_800},
        PlanCase {"CalculateOneRow", rows({row("851.0125", "", "25.0", "0")}),
            [](bulk::MotorolaBandPlanDialog &d) { d.calculate_upper(); },
            rows({row("851.0125", "869.9875", "25.0", "0")}),
            rows({row("851.0125", "", "25.0", "0")})},
        // Without a step the upper is the lower; a filled upper stays.
        PlanCase {"CalculateNoStepAndFilledUpper",
            rows({row("851.0250", "", "", "0"), row("860.0", "861.5", "25.0", "100")}),
            [](bulk::MotorolaBandPlanDialog &d) { d.calculate_upper(); },
            rows({row("851.0250", "851.025", "", "0"), row("860.0", "861.5", "25.0", "100")}),
            rows({row("851.0250", "", "", "0"), row("860.0", "861.5", "25.0", "100")})},
        // An unused row ends the row above at 759 and keeps no offset; a used row without an
        // offset takes 760 and keeps it.
        PlanCase {"CalculateGapAndMissingOffset",
            rows({row("136.0", "", "12.5", "0"), empty_row, row("150.0", "", "25.0", "400"),
                row("160.0", "", "5.0", "")}),
            [](bulk::MotorolaBandPlanDialog &d) { d.calculate_upper(); },
            rows({row("136.0", "145.4875", "12.5", "0"), empty_row,
                row("150.0", "158.975", "25.0", "400"), row("160.0", "159.995", "5.0", "760")}),
            rows({row("136.0", "", "12.5", "0"), empty_row, row("150.0", "", "25.0", "400"),
                row("160.0", "", "5.0", "")})},
        // Ok: frequencies normalised (a zero lower beeps and empties), uppers worked out,
        // written back; the target keeps its step where the dialog has none.
        PlanCase {"Ok", rows({row("851.025", "854.000", "25.0", "440"), row("0", "", "12.5", "5"),
                            row("851.0125", "", "25.0", "0")}),
            [](bulk::MotorolaBandPlanDialog &d) { d.ok(); },
            rows({row("851.0250", "854.0000", "25.0", "440"), empty_row,
                row("851.0125", "869.9875", "25.0", "0")}),
            rows({row("851.0250", "854.0000", "25.0", "440"), row("", "", "12.5", ""),
                row("851.0125", "869.9875", "25.0", "0")}),
            1},
        // Ok writes each offset as the channel number it reads as.
        PlanCase {"OkWritesOffsetsAsChannelNumbers",
            rows({row("851.0125", "852.0", "25.0", "  154.0  "),
                row("860.0", "861.5", "25.0", "+200"), row("870.0", "870.5", "25.0", "300.")}),
            [](bulk::MotorolaBandPlanDialog &d) { d.ok(); },
            rows({row("851.0125", "852.0000", "25.0", "154"),
                row("860.0000", "861.5000", "25.0", "200"),
                row("870.0000", "870.5000", "25.0", "300")}),
            rows({row("851.0125", "852.0000", "25.0", "154"),
                row("860.0000", "861.5000", "25.0", "200"),
                row("870.0000", "870.5000", "25.0", "300")})},
        PlanCase {"RebandedThenOk", steps_12_5,
            [](bulk::MotorolaBandPlanDialog &d) {
                d.load_preset(BandPlanPreset::Rebanded);
                d.ok();
            },
            rows({row("851.0250", "854.0000", "25.0", "440"), row("851.0125", "868.9875", "25.0", "0"),
                row("", "", "12.5", ""), row("", "", "12.5", ""), row("", "", "12.5", ""),
                row("", "", "12.5", "")}),
            rows({row("851.0250", "854.0000", "25.0", "440"), row("851.0125", "868.9875", "25.0", "0"),
                row("", "", "12.5", ""), row("", "", "12.5", ""), row("", "", "12.5", ""),
                row("", "", "12.5", "")})}),
    [](const auto &info) { return std::string(info.param.name); });

// Calculate Upper works only from a frequency the scanner takes and gives only one: otherwise the
// upper stays empty and the user is told which row and why.
class CalculateUpperTest : public test::BulkTest
{
};

TEST_F(CalculateUpperTest, TellsTheRowsItCannotWorkOut)
{
    FakeTarget target(rows({row("851.0125", "", "25.0", "0"), row("1e308", "", "25.0", "380"),
        row("1290", "", "100.0", "400")}));
    bulk::MotorolaBandPlanDialog dialog(target);
    dialog.calculate_upper();
    EXPECT_EQ(dialog.rows()[0].upper, QStringLiteral("860.4875"));
    EXPECT_EQ(dialog.rows()[1].upper, QString());
    EXPECT_EQ(dialog.rows()[2].upper, QString());
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral(
            "Row 2: The lower frequency \"1e308\" is not a number from 25 to 1300 MHz.\n"
            "Row 3: The upper frequency works out at 1325.9 MHz, outside 25 to 1300 MHz; it "
            "stays empty.")});
}

// A lower that is no number says so, with or without a step; a zero lower marks an unused row.
TEST_F(CalculateUpperTest, SaysWhyALowerThatIsNoNumberGivesNoUpper)
{
    FakeTarget target(rows({row("abc", "", "", "0"), row("nan", "", "25.0", "100"),
        row("0", "", "25.0", "200"), row("851.0125", "", "", "300")}));
    bulk::MotorolaBandPlanDialog dialog(target);
    dialog.calculate_upper();
    EXPECT_EQ(dialog.rows()[0].upper, QString());
    EXPECT_EQ(dialog.rows()[1].upper, QString());
    EXPECT_EQ(dialog.rows()[3].upper, QStringLiteral("851.0125"));
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral(
            "Row 1: The lower frequency \"abc\" is not a number from 25 to 1300 MHz.\n"
            "Row 2: The lower frequency \"nan\" is not a number from 25 to 1300 MHz.")});
}

// An offset too large for its channels gives no upper worked out from it, never an infinite one.
TEST_F(CalculateUpperTest, AnOffsetBeyondThePlansChannelsGivesNoUpper)
{
    const QString huge(308, QLatin1Char('9'));
    FakeTarget target(rows({row("851.0125", "", "25.0", "0"), row("851.0", "", "25.0", "")}));
    target.rows[1].offset = huge;
    bulk::MotorolaBandPlanDialog dialog(target);
    dialog.calculate_upper();
    EXPECT_EQ(dialog.rows()[0].upper, QString());
    EXPECT_EQ(dialog.rows()[1].upper, QString());
    EXPECT_EQ(dialogs.messages(),
        QStringList {"Row 2: The offset \"" + huge.left(40) + "...\" is outside -1023 to 1023."});
}

// The step lists offer the scanner's steps alone; a step the scanner does not take that a row
// opens with is named, not changed without a word.
TEST_F(CalculateUpperTest, OnlyTheScannersStepsAreOfferedAndAnotherIsNamed)
{
    FakeTarget target(rows({row("851.0125", "", "25.0", "0"), row("851.5", "", "2.5", "100"),
        row("0", "", "2.5", "")}));
    bulk::MotorolaBandPlanDialog dialog(target);
    EXPECT_EQ(dialog.rows()[1].step, QString());
    EXPECT_EQ(dialogs.messages(),
        QStringList {QStringLiteral(
            "Row 2: the step 2.5 kHz is not one the scanner takes; choose one of the list.")});
    const QStringList steps = core::band_plan_steps();
    EXPECT_EQ(steps.size(), 32);
    EXPECT_EQ(steps.constFirst(), QStringLiteral("5.0"));
    EXPECT_EQ(steps.constLast(), QStringLiteral("100.0"));
}

// Ok checks every row before anything is written: a lower, upper or offset that is no number of
// its kind, or an upper that works out beyond the limits, is told with the limits and the box
// keeps the focus; the site editor's boxes keep what they held.
TEST(BandPlanOk, RefusesEveryRowThatIsNoPlanAndStoresNothing)
{
    const struct
    {
        const char *box;
        const char *text;
        const char *message;
        const char *focus = nullptr; // the box with the focus, when not the one typed into
    } cases[] = {
        {"Text1(0)", "-154.43",
            "Row 1: The lower frequency \"-154.43\" is outside 25 to 1300 MHz."},
        {"Text1(0)", "1308", "Row 1: The lower frequency \"1308\" is outside 25 to 1300 MHz."},
        {"Text2(1)", "99999", "Row 2: The upper frequency \"99999\" is outside 25 to 1300 MHz."},
        {"Text1(1)", "nan",
            "Row 2: The lower frequency \"nan\" is not a number from 25 to 1300 MHz."},
        {"Text2(0)", "inf",
            "Row 1: The upper frequency \"inf\" is not a number from 25 to 1300 MHz."},
        {"Text1(0)", "5-5",
            "Row 1: The lower frequency \"5-5\" is not a number from 25 to 1300 MHz."},
        {"Text3(1)", "99999", "Row 2: The offset \"99999\" is outside -1023 to 1023."},
        {"Text3(0)", "5-5", "Row 1: The offset \"5-5\" is not a number from -1023 to 1023."},
        {"Text3(1)", "12.5",
            "Row 2: The offset \"12.5\" is not a whole number from -1023 to 1023."},
        // A row runs upwards from its lower frequency.
        {"Text2(1)", "856",
            "Row 2: The upper frequency 856.0000 MHz is below the lower frequency 860.0000 MHz."},
        // Worked out from a plan of numbers, beyond the limits: refused the same way.
        {"Text1(1)", "1290",
            "Row 2: The upper frequency works out at 1305.9 MHz, outside 25 to 1300 MHz; it "
            "stays empty.",
            "Text2(1)"},
    };
    test::TempEnvironment env;
    test::ScriptedDialogs dialogs;
    const Rows held = rows({row("851.0125", "", "25.0", "0"), row("860.0", "", "100.0", "600")});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        FakeTarget target(held);
        bulk::MotorolaBandPlanDialog dialog(target);
        dialog.show();
        auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(c.box));
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromLatin1(c.text));
        dialogs.clear();
        dialog.ok();
        EXPECT_EQ(dialogs.messages(), QStringList {QString::fromLatin1(c.message)});
        EXPECT_EQ(target.rows, held);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.focusWidget(),
            c.focus ? dialog.findChild<QLineEdit *>(QString::fromLatin1(c.focus)) : edit);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
    }
}

TEST(BandPlanKeys, FiltersOfTheBoxes)
{
    struct Case
    {
        int code;
        bool frequency;
        bool offset;
    };
    for (const Case &c : {Case {0, true, true}, Case {8, true, true}, Case {13, false, false},
             Case {23, true, true}, Case {24, false, false}, Case {27, false, false},
             Case {' ', false, false}, Case {',', false, false}, Case {'-', true, true},
             Case {'.', true, false}, Case {'/', false, false}, Case {'0', true, true},
             Case {'9', true, true}, Case {':', false, false}, Case {'a', false, false}}) {
        EXPECT_EQ(bulk::frequency_key_accepted(c.code), c.frequency) << c.code;
        EXPECT_EQ(bulk::offset_key_accepted(c.code), c.offset) << c.code;
    }

    test::ScriptedDialogs dialogs;
    FakeTarget target({});
    bulk::MotorolaBandPlanDialog dialog(target);
    auto *lower = dialog.findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
    auto *upper = dialog.findChild<QLineEdit *>(QStringLiteral("Text2(5)"));
    auto *offset = dialog.findChild<QLineEdit *>(QStringLiteral("Text3(2)"));
    ASSERT_TRUE(lower && upper && offset);
    for (QLineEdit *box : {lower, upper, offset})
        QTest::keyClicks(box, QStringLiteral("8 5,1.-/a"));
    EXPECT_EQ(lower->text(), QStringLiteral("851.-"));
    EXPECT_EQ(upper->text(), QStringLiteral("851.-"));
    EXPECT_EQ(offset->text(), QStringLiteral("851-"));
}

class SiteBandPlanTest : public test::BulkTest
{
};

TEST_F(SiteBandPlanTest, OkReachesTheBandPlanRecordThroughTheSiteEditor)
{
    ws.tv_data.set_text(ws.tv_data.node(QStringLiteral("MCP-002-001")),
        QStringLiteral("MCP,type,851.025,854.000,25.0,440,0,,12.5,5,,,,,,,,,,,,,,,,,"));
    test::commit_band_plan_ok(ws, 2, 1, [&] { EXPECT_FALSE(ws.system_changed(2)); });
    EXPECT_EQ(line("MCP-002-001"),
        QStringLiteral("MCP,type,851.0250,854.0000,25.0,440,,,12.5,,") + QStringLiteral(",,,,")
            + QStringLiteral(",,,,") + QStringLiteral(",,,,") + QStringLiteral(",,,,"));
    EXPECT_TRUE(ws.system_changed(2));
    EXPECT_EQ(dialogs.count(test::DialogCall::Beep), 1);
}

} // namespace
