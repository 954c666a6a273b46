// Conventional channels into the bank grids of a bank-based family, and the 83 family's bank
// table: where each ticked frequency goes, its name, the mode, squelch and tone columns, and the
// closing steps.
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rr::import::other;
using rr::import::SystemNameOption;

namespace {

const QString bank_grid = QStringLiteral("convgrid");

// Three banks of ten channels; the columns after frequency and name are the given titles, and
// the column lookup reads the same titles.
struct Banks
{
    test::FamilyFixture fx;

    // Row 0 holds the titles, so 11 rows leave rows 1 to 10 for the ten channels, and start
    // channel n means row n + 1. Extra titles begin at column 3. Bank 1 and start 0 are the
    // defaults, which is why tests that change neither look for their result in row 1 of grid(1).
    explicit Banks(const QStringList &extra_titles = {})
    {
        fx.model.channels_per_group = 10;
        const QStringList titles = QStringList {"#", "Frequency", "Alpha Tag"} + extra_titles;
        fx.inputs.channel_grid_titles = titles;
        for (int b = 0; b < 3; ++b) {
            core::TextGrid &g = fx.target.add_grid(bank_grid, b, 11, int(titles.size()));
            g.set_row_texts(0, titles);
        }
        fx.target.add_table(QStringLiteral("bank_names"), {100, 0, 0});
        fx.inputs.bank_index = 1;
        fx.inputs.start_channel = QStringLiteral("0");
    }
    // The pointer is dereferenced unchecked, so bank has to be 0, 1 or 2, the grids the
    // constructor adds.
    core::TextGrid &grid(int bank) { return *fx.target.grid(bank_grid, bank); }
    // A ticked ListView3 row: frequency, description, short name, tone, ..., mode (7), colour
    // code (10), slot (11), encryption (13).
    rr::import::Row &add(const QString &freq, const QString &descr = QStringLiteral("Fire"),
        const QString &tone = {}, const QString &mode = QStringLiteral("1"))
    {
        return fx.add_row(
            3, {freq, descr, "", tone, "Cat", "2", "Sub", mode, "0,0,0", "", "", "", "", "0", ""});
    }
    // "bank:row=frequency" of every row an imported frequency (15x.x) filled, bank by bank.
    QStringList placed()
    {
        QStringList out;
        for (int b = 0; b < 3; ++b) {
            for (int r = 1; r <= 10; ++r) {
                const QString f = grid(b).text(r, 1);
                // The prefix keeps out rows preset with 160.5 and the 199.0 of unticked rows, so a
                // frequency that should be counted here has to begin with 15.
                if (f.startsWith(QLatin1String("15")))
                    out << QStringLiteral("%1:%2=%3").arg(b).arg(r).arg(f);
            }
        }
        return out;
    }
};

} // namespace

TEST(BankGridImport, EachTickedFrequencyTakesTheNextFreeRowFromTheStartChannel)
{
    struct Case
    {
        const char *name;
        QString start_typed;
        int first_channel;
        int bank;
        bool multiple_banks;
        QStringList taken; // "bank:row=text" before the import
        int rows; // ticked frequencies 151.0, 152.0, ...
        // The start channel text after the import, which the converter rewrites as the channel it
        // really used.
        QString start_shown;
        QStringList placed;
    };
    // The typed start is rounded with halves going to the even number, then wrapped to the bank:
    // 2.5 gives 2 and row 3, 3.5 gives 4 and row 5, 27 gives 27 mod 10 = 7 and row 8. The row is
    // the shown channel plus 1 even when the first channel number is 1. A row counts as taken when
    // it holds a real frequency, so "0", blank and "abc" are overwritten but 160.5 is skipped.
    // Without multiple_banks, frequencies left over at row 10 are dropped.
    const Case cases[] = {
        {"negative start", "-3", 0, 1, false, {}, 1, "0", {"1:1=151.0"}},
        {"negative start, first channel 1", "-3", 1, 1, false, {}, 1, "1", {"1:2=151.0"}},
        {"start modulo the bank", "27", 0, 1, false, {}, 1, "7", {"1:8=151.0"}},
        {"half down to even", "2.5", 0, 1, false, {}, 1, "2", {"1:3=151.0"}},
        {"half up to even", "3.5", 0, 1, false, {}, 1, "4", {"1:5=151.0"}},
        {"no number", "abc", 0, 1, false, {}, 1, "0", {"1:1=151.0"}},
        {"too large to round", "1e12", 0, 1, false, {}, 1, "9", {"1:10=151.0"}},
        {"full bank stops", "9", 0, 1, false, {}, 2, "9", {"1:10=151.0"}},
        {"last row taken", "9", 0, 1, false, {"1:10=160.5"}, 2, "9", {}},
        {"next bank", "9", 0, 1, true, {}, 2, "9", {"1:10=151.0", "2:1=152.0"}},
        {"next bank, first row taken", "9", 0, 1, true, {"2:1=160.5"}, 2, "9",
            {"1:10=151.0", "2:2=152.0"}},
        {"zero, blank and text rows are free", "0", 0, 0, false, {"0:1=0", "0:3=abc", "0:4=160.5"},
            4, "0", {"0:1=151.0", "0:2=152.0", "0:3=153.0", "0:5=154.0"}},
        {"past the last grid", "9", 0, 2, true, {}, 3, "9", {"2:10=151.0"}},
        {"no bank", "0", 0, -1, true, {}, 2, "0", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Banks banks;
        banks.fx.inputs.start_channel = c.start_typed;
        banks.fx.inputs.first_channel_number = c.first_channel;
        banks.fx.inputs.bank_index = c.bank;
        banks.fx.inputs.multiple_banks = c.multiple_banks;
        for (const QString &t : c.taken) {
            // Splitting on both marks turns "1:10=160.5" into bank 1, row 10 and the text to
            // preset.
            const QStringList parts = t.split(QRegularExpression("[:=]"));
            banks.grid(parts[0].toInt()).set_text(parts[1].toInt(), 1, parts[2]);
        }
        for (int i = 0; i < c.rows; ++i) {
            banks.add(QStringLiteral("15%1.0").arg(i + 1));
            // An unticked row follows each ticked one. If the import took it, placed() would not
            // list it, but the next ticked frequency would land a row too low.
            banks.add(QStringLiteral("199.0"), QStringLiteral("unticked")).ticked = false;
        }
        import_conventional_into_banks(banks.fx.import);
        EXPECT_EQ(banks.fx.inputs.start_channel, c.start_shown);
        EXPECT_EQ(banks.placed(), c.placed);
        // The closing steps run however far the placing went.
        EXPECT_EQ(banks.fx.target.log.last(), QStringLiteral("call apply_bnames()"));
    }
}

TEST(BankGridImport, NamesFollowTheTagOptions)
{
    struct Case
    {
        const char *name;
        int model_code;
        bool remove_spaces, short_alpha, upper_case;
        QString description, short_name;
        QString written; // column 2 afterwards
    };
    // Names are cut at 16 characters, and blanks go just when the name is longer than that:
    // "County Fire Dept" is exactly 16 and keeps them, while the longer description shrinks to
    // "CountyFireDeptDispatch" and is then cut to "CountyFireDeptDi". A short name is used when
    // the option is on and the text is not empty; otherwise the description serves. Cleaning turns
    // a comma into a semicolon and double quotes into single ones.
    const Case cases[] = {
        {"description", 96, false, false, false, "County Fire Dept Dispatch", "FD",
            "County Fire Dept"},
        {"16 characters keep their spaces", 96, true, false, false, "County Fire Dept", "",
            "County Fire Dept"},
        {"longer ones lose them before the cut", 96, true, false, false,
            "County Fire Dept Dispatch", "", "CountyFireDeptDi"},
        {"short name keeps its spaces", 96, true, true, false, "County Fire Dept Dispatch",
            "Fire Disp", "Fire Disp"},
        {"empty short name", 96, true, true, false, "County Fire Dept Dispatch", "",
            "CountyFireDeptDi"},
        {"upper case, then cleaned", 96, false, false, true, "Fire, \"Rescue\"", "",
            "FIRE; 'RESCUE'"},
        {"75 names its channels itself", 75, false, false, false, "Fire", "", "OLD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Banks banks;
        banks.fx.model.model_code = c.model_code;
        rr::import::ImportOptions &o = banks.fx.selection.options;
        o.remove_spaces = c.remove_spaces;
        o.short_alpha = c.short_alpha;
        o.upper_case = c.upper_case;
        // The preset name shows whether column 2 was written at all: model 75 takes the frequency
        // but must leave "OLD" standing.
        banks.grid(1).set_text(1, 2, QStringLiteral("OLD"));
        banks.add(QStringLiteral("151.0"), c.description).cells[2] = c.short_name;
        import_conventional_into_banks(banks.fx.import);
        EXPECT_EQ(banks.grid(1).text(1, 1), QStringLiteral("151.0"));
        EXPECT_EQ(banks.grid(1).text(1, 2), c.written);
    }
}

TEST(BankGridImport, ModeSquelchAndToneColumnsInTheFamilysTexts)
{
    struct Case
    {
        const char *name;
        int model_code;
        QStringList columns;
        QString tone, mode;
        QStringList cells; // "title=text" of every column but frequency and name, as left
        // Runs after the row is added and before the import, so it can change the model, the
        // inputs, the row's cells or the grid.
        std::function<void(Banks &)> set_up = nullptr;
    };
    const QStringList sq {"Mode", "SQ Mode", "SQ Code"};
    // The marker in the tone text picks the column, and the columns present decide what can be
    // written. With two markers the last one wins, but the text of both is kept: "100.0 PL 12 RAN"
    // goes to NXDN as "100.012". The same mode code reads differently by model: "2" gives FM on
    // 96, P-25 on 101 and P25 on 1030. A tone can also replace the mode text, as when 754 DPL
    // leaves Mode at DCS.
    const Case cases[] = {
        {"PL tone into the CTCSS column", 96, {"Mode", "CTCSS", "SQ Mode"}, "100.0 PL", "1",
            {"Mode=FM", "CTCSS=100.0", "SQ Mode=CTCSS"}},
        {"tone search writes no tone", 96, {"Mode", "PL/DPL", "CTCSS", "SQ Mode"}, "CSQ", "1",
            {"Mode=FM"}},
        {"NAC", 96, {"Mode", "P25NAC"}, "293 NAC", "2", {"Mode=FM", "P25NAC=293"}},
        {"colour code and slot", 96, {"DMR Color", "DMR Slot", "SQ Mode"}, "1 CC", "6",
            {"DMR Color=5", "DMR Slot=2", "SQ Mode=All"},
            [](Banks &b) {
                // The row's own colour code beats the one in the tone text, so the result is 5 and
                // not the 1 of "1 CC".
                b.fx.selection.lists.list_view[3][0].cells[10] = "5";
                b.fx.selection.lists.list_view[3][0].cells[11] = "2";
            }},
        {"no colour code searches", 96, {"DMR Color", "DMR Slot"}, "", "6", {"DMR Color=Search"}},
        {"last marker wins", 96, {"NXDN", "CTCSS"}, "100.0 PL 12 RAN", "1", {"NXDN=100.012"}},
        {"bare tone: PL/DPL and TSQL, not CTCSS", 96,
            {"Mode", "PL/DPL", "Tone", "TSQL", "DTCS", "CTCSS"}, "100.0", "1",
            {"Mode=CTCSS", "PL/DPL=100.0", "Tone=TSQL", "TSQL=100.0"}},
        {"754 is a DCS code", 96, {"Mode", "DCS", "PL/DPL", "SQ Mode", "SQ Code"}, "754 DPL", "1",
            {"Mode=DCS", "DCS=754", "PL/DPL=754", "SQ Mode=DCS", "SQ Code=754"}},
        {"023 into DTCS", 96, {"Tone", "TSQL", "DTCS"}, "023 DPL", "1", {"Tone=DTCS", "DTCS=023"}},
        {"no tone type without the flag", 96, {"Mode", "PL/DPL"}, "023 DPL", "1",
            {"Mode=FM", "PL/DPL=023"}, [](Banks &b) { b.fx.model.dcs_type_available = false; }},
        {"AM", 96, {"Mode"}, "", "3", {"Mode=AM"}},
        {"no AM", 96, {"Mode"}, "", "3", {"Mode=FM"},
            [](Banks &b) { b.fx.model.am_mode_available = false; }},
        {"1030 narrow FM", 1030, sq, "", "4", {"Mode=FM-N", "SQ Mode=All"}},
        {"101 default", 101, {"Mode"}, "", "1", {"Mode=AUTO/FM"}},
        {"101 P25", 101, {"Mode"}, "", "2", {"Mode=P-25"}},
        {"1030 NXDN with its RAN", 1030, sq, "12 RAN", "7",
            {"Mode=NXDN-VN", "SQ Mode=RAN", "SQ Code=12"}},
        {"1031 has no RAN squelch", 1031, sq, "12 RAN", "1", {"Mode=FM", "SQ Mode=All"}},
        {"1031 CTCSS", 1031, sq, "100.0 PL", "1", {"Mode=FM", "SQ Mode=CTCSS", "SQ Code=100.0"}},
        {"260 digital", 260, sq, "", "7", {"Mode=AUTO", "SQ Mode=Digital", "SQ Code=Search"}},
        {"260 DMR colour", 260, sq, "1 CC", "1", {"Mode=FM", "SQ Mode=DMR", "SQ Code=1"}},
        {"1030 P25", 1030, sq, "293 NAC", "2", {"Mode=P25", "SQ Mode=P25", "SQ Code=293"}},
        {"1030 numbered codes empty the code", 1030, {"SQ Mode", "SQ Code"}, "", "6",
            {"SQ Mode=All"},
            [](Banks &b) {
                b.fx.inputs.numeric_tone_codes = true;
                b.fx.selection.lists.list_view[3][0].cells[10] = "3";
                // Column 4 is SQ Code. The old "X" has to be cleared, and since blank cells are
                // left out of the comparison, a cleared code shows up by its absence.
                b.grid(1).set_text(1, 4, QStringLiteral("X"));
            }},
        {"numbered codes take the colour code", 96, {"SQ Mode", "SQ Code"}, "", "6",
            {"SQ Mode=DMR", "SQ Code=3"},
            [](Banks &b) {
                // The same inputs as the 1030 case above, but model 96 selects DMR squelch and
                // writes the colour code 3.
                b.fx.inputs.numeric_tone_codes = true;
                b.fx.selection.lists.list_view[3][0].cells[10] = "3";
            }},
        {"encrypted locked out", 96, {"LockOut"}, "", "1", {"LockOut=On"},
            [](Banks &b) {
                b.fx.inputs.lock_encrypted = true;
                b.fx.selection.lists.list_view[3][0].cells[13] = "1";
            }},
        {"clear one left alone", 96, {"LockOut"}, "", "1", {"LockOut=Off"},
            [](Banks &b) {
                b.fx.inputs.lock_encrypted = true;
                // The preset "Off" proves that the import does not touch LockOut for an
                // unencrypted row, even with locking switched on.
                b.grid(1).set_text(1, 3, QStringLiteral("Off"));
            }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Banks banks(c.columns);
        banks.fx.model.model_code = c.model_code;
        banks.add(QStringLiteral("151.0"), QStringLiteral("Fire"), c.tone, c.mode);
        if (c.set_up)
            c.set_up(banks);
        import_conventional_into_banks(banks.fx.import);
        QStringList cells;
        // Columns 0 to 2 are the number, frequency and name, so the comparison starts at 3. Blank
        // cells are skipped, which means a case also fails when a column it does not list gets a
        // text.
        for (int col = 3; col < banks.grid(1).cols(); ++col) {
            const QString text = banks.grid(1).text(1, col);
            if (!text.isEmpty())
                cells << banks.grid(1).title(col) + '=' + text;
        }
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(BankGridImport, ClosingNamesTheChosenBankAndShowsItsGrid)
{
    Banks banks;
    banks.fx.model.group_count = 3;
    banks.fx.selection.options.name_option = SystemNameOption::AgencyOrCounty;
    banks.fx.selection.options.source_name = QStringLiteral("Butte County");
    // Start channel 9 is the last row of bank 1, so the second frequency spills into bank 2. That
    // makes the starting bank and the last filled bank differ, and the checks below can tell them
    // apart.
    banks.fx.inputs.start_channel = QStringLiteral("9");
    banks.fx.inputs.multiple_banks = true;
    banks.add(QStringLiteral("151.0"));
    banks.add(QStringLiteral("152.0"));
    import_conventional_into_banks(banks.fx.import);
    EXPECT_EQ(banks.placed(), QStringList({"1:10=151.0", "2:1=152.0"}));
    EXPECT_EQ(banks.fx.state.import_bank, 2);
    // The first bank of the import is named and shown, not the last one filled.
    EXPECT_EQ(banks.fx.target.log,
        QStringList(
            {"bank_names[1,0,0]=ButteCounty", "call apply_bnames()", "call convgrid.Refresh(1)",
                "convgrid.Visible(1)=true", "call leeg_status()", "call apply_bnames()"}));
    EXPECT_EQ(
        banks.fx.inputs.bank_entries, QStringList({"Bank 0: ", "Bank 1: ButteCounty", "Bank 2: "}));
    EXPECT_EQ(banks.fx.inputs.bank_index, 1);
}

TEST(Family83Import, FirstTwentyTickedIntoTheChosenBank)
{
    test::FamilyFixture fx;
    fx.target.add_table(QStringLiteral("bank_settings_table"), {2, 20, 9});
    fx.selection.options.source_name = QStringLiteral("Butte County Sheriff Office");
    fx.selection.options.remove_spaces = true;
    fx.inputs.bank_index = 4;
    // The first name has 20 characters and loses its blanks before the cut. The second has exactly
    // 16 and keeps its blank. The third has 17, so its blank goes and its comma becomes a
    // semicolon. Later rows fall back to "Ch".
    const QStringList names {"Twenty chars w space", "Exactly sixteen!", "Sheriff, Dispatch"};
    fx.add_row(3, {"150.0", "never"}, false);
    // 25 ticked rows exceed the 20 channels of a bank, so the last five must be ignored. The
    // unticked rows, including the one added first, must not use up a channel.
    for (int i = 0; i < 25; ++i) {
        fx.add_row(3, {QStringLiteral("151.%1").arg(i), names.value(i, "Ch")});
        fx.add_row(3, {"199.0", "unticked"}, false);
    }
    import_conventional_83(fx.import);
    QStringList expected;
    const QStringList written {"Twentycharswspac", "Exactly sixteen!", "Sheriff;Dispatch"};
    for (int ch = 1; ch <= 20; ++ch) {
        // The indexes are the kind of value (2 for the name, 1 for the frequency), the channel and
        // the bank. Each channel's name is written before its frequency, and channel ch holds
        // 151.(ch - 1), so channel 20 ends with 151.19.
        expected << QStringLiteral("bank_settings_table[2,%1,4]=%2")
                        .arg(ch)
                        .arg(written.value(ch - 1, "Ch"));
        expected << QStringLiteral("bank_settings_table[1,%1,4]=151.%2").arg(ch).arg(ch - 1);
    }
    expected << QStringLiteral("Timer1(0)=true");
    EXPECT_EQ(fx.target.log, expected);
    // The system name is cut to 16 characters but keeps its blanks although remove_spaces is on.
    // The bank choice is reset to -1 after the import.
    EXPECT_EQ(fx.selection.options.source_name, QStringLiteral("Butte County She"));
    EXPECT_EQ(fx.inputs.bank_index, -1);

    // Without the option a long name is only cut; a later import keeps channels it does not
    // reach.
    test::FamilyFixture again;
    again.target.add_table(QStringLiteral("bank_settings_table"), {2, 20, 9});
    // Channel 4 of bank 0 is filled beforehand. The single imported row reaches channel 1, so this
    // value must still be there afterwards.
    again.target.set_cell(QStringLiteral("bank_settings_table"), {1, 4, 0}, QStringLiteral("old"));
    again.inputs.bank_index = 0;
    again.add_row(3, {"151.0", "Twenty chars w space"});
    import_conventional_83(again.import);
    EXPECT_EQ(again.target.cell(QStringLiteral("bank_settings_table"), {2, 1, 0}),
        QStringLiteral("Twenty chars w s"));
    EXPECT_EQ(
        again.target.cell(QStringLiteral("bank_settings_table"), {1, 4, 0}), QStringLiteral("old"));
}
