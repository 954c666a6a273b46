/*
 * Runs create_site1030 against recorded "convgrid" grids and checks the channel rows it writes.
 * Each case builds a fresh fixture, adds the four bank grids, sets the inputs and the frequency
 * rows, calls the converter once and reads the grids back. The first test looks at the bank and
 * row a frequency lands in, the second at the mode and code columns by model and system type. The
 * grids have to be there before the call, and the checks afterwards read the state and call log of
 * the same fixture.
 */
#include "family_fixture.h"
#include "rr/import/other_families/converters.h"

#include <gtest/gtest.h>

using namespace rr::import::other;

namespace {

constexpr int bank_count = 4;

// Four bank grids of ten channel rows; `taken` rows of a bank hold a frequency already.
void add_banks(test::FamilyFixture &fx, const std::map<int, int> &taken = {})
{
    for (int bank = 0; bank < bank_count; ++bank) {
        core::TextGrid &grid = fx.target.add_grid(QStringLiteral("convgrid"), bank, 11, 10);
        const auto it = taken.find(bank);
        // A bank without an entry in `taken` gives the end iterator, so the loop is skipped and
        // its rows stay empty.
        for (int r = 1; it != taken.end() && r <= it->second; ++r)
            grid.set_text(r, 1, QStringLiteral("1"));
    }
}

// Column 1 of every bank row that holds something, as "bank/row=text".
QStringList used_rows(test::FamilyFixture &fx)
{
    QStringList used;
    for (int bank = 0; bank < bank_count; ++bank) {
        const core::TextGrid *grid = fx.target.grid(QStringLiteral("convgrid"), bank);
        for (int r = 1; r <= 10; ++r)
            if (!grid->text(r, 1).isEmpty())
                used << QStringLiteral("%1/%2=%3").arg(bank).arg(r).arg(grid->text(r, 1));
    }
    return used;
}

// A ticked site frequency (ListView2): MHz, colour code, RAN and NAC columns.
rr::import::Row &add_frequency(test::FamilyFixture &fx, const QString &mhz,
    const QString &colour = {}, const QString &ran = {}, const QString &nac = {})
{
    // Returning the reference lets a caller change the row after it is added, as the first test
    // does to untick one.
    return fx.add_row(2, {"0", "Site", mhz, "1", "d", "", "0", colour, "", ran, "1", nac});
}

QStringList filled(int count)
{
    // The bank number is left off for in_bank to put in front: filled(2) gives "/1=1" and "/2=1",
    // and in_bank(3, ...) turns them into "3/1=1" and "3/2=1", the form used_rows returns.
    QStringList rows;
    for (int r = 1; r <= count; ++r)
        rows << QStringLiteral("/%1=1").arg(r);
    return rows;
}

QStringList in_bank(int bank, const QStringList &rows)
{
    QStringList out;
    for (const QString &row : rows)
        out << QString::number(bank) + row;
    return out;
}

} // namespace

TEST(Family1030Sites, FrequenciesFillTheFirstFreeRowsBankAfterBank)
{
    struct Case
    {
        const char *name;
        int bank;
        bool multiple_banks;
        std::map<int, int> taken;
        QStringList frequencies;
        QStringList used;
        int last_bank;
        int named_row; // a row written in the last bank; 0 for none
    };
    // In the second case bank 1 is full and bank 2 has one row left, so 1240 takes 2/10 and
    // 851.0125 goes on to 3/1. Without multiple_banks a full bank 0 ends the import and the bank
    // index stays 0. An empty text, "0" and "abc" use up no row.
    const Case cases[] = {
        {"first free row of the chosen bank", 3, false, {{3, 4}}, {"851.0125"},
            in_bank(3, filled(4)) + QStringList {"3/5=851.01250"}, 3, 5},
        {"a full bank moves on with Multiple Banks", 1, true, {{1, 10}, {2, 9}},
            {"", "1240", "851.0125"},
            in_bank(1, filled(10)) + in_bank(2, filled(9))
                + QStringList {"2/10=1240.00000", "3/1=851.01250"},
            3, 1},
        {"a full bank ends the import without", 0, false, {{0, 10}}, {"851.0125", "852"},
            in_bank(0, filled(10)), 0, 0},
        {"a row without a frequency uses no row", 2, false, {}, {"0", "abc", "460.5"},
            {"2/1=460.50000"}, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::FamilyFixture fx;
        fx.model.model_code = 1030;
        add_banks(fx, c.taken);
        fx.inputs.bank_index = c.bank;
        fx.inputs.multiple_banks = c.multiple_banks;
        fx.selection.options.name_option = rr::import::SystemNameOption::AgencyOrCounty;
        fx.selection.options.source_name = QStringLiteral("Twenty Char Name Abc");
        // A count left over from earlier must not survive the call, which is expected to bring it
        // back to 0.
        fx.state.site_freq_count = 7;
        for (const QString &mhz : c.frequencies)
            add_frequency(fx, mhz);
        // This row comes last, so if its tick were ignored it would show up as an extra entry
        // wherever a row is still free.
        add_frequency(fx, QStringLiteral("453.1")).ticked = false;
        create_site1030(fx.import);
        EXPECT_EQ(used_rows(fx), c.used);
        EXPECT_EQ(fx.state.import_bank, c.last_bank);
        EXPECT_EQ(fx.state.site_freq_count, 0);
        // The assertion guards back() against an empty list. The names are applied last even when
        // the bank was full and no row was written.
        ASSERT_FALSE(fx.target.calls.empty());
        EXPECT_EQ(fx.target.calls.back().first, QStringLiteral("apply_bnames"));
        if (c.named_row > 0) {
            // The 20 characters of the source name are cut to 16, which ends it after "Name".
            EXPECT_EQ(fx.target.grid(QStringLiteral("convgrid"), c.last_bank)->text(c.named_row, 2),
                QStringLiteral("Twenty Char Name"));
        }
    }
}

TEST(Family1030Sites, ModeAndCodeColumnsByModelAndSystem)
{
    struct Case
    {
        int model_code;
        const char *type, *flavor, *colour, *ran, *nac;
        QStringList columns; // 3 to 9
    };
    // Entry n of `columns` is grid column n + 3. Models 1030 and 1031 put the kind of code and its
    // value in columns 8 and 9, model 260 in columns 4 and 5. RAN=12 gives "RAN" and "12", while
    // RAN=99 and RAN>99 leave both empty. The IDAS flavors are matched with their case, so the
    // lower-case one falls back to "RAN".
    const Case cases[] = {
        {1030, "NXDN", "", "", "RAN=12", "", {"NXDN-VN", "", "", "", "", "RAN", "12"}},
        {1030, "NXDN", "", "", "RAN=99", "", {"NXDN-VN", "", "", "", "", "", ""}},
        {1031, "NXDN", "", "", "RAN>99", "", {"NXDN-VN", "", "", "", "", "", ""}},
        {1030, "Project 25", "", "", "", "293", {"P25", "", "", "", "", "P25", "293"}},
        {1031, "Project 25", "", "", "", "", {"P25", "", "", "", "", "", ""}},
        {1030, "DMR", "", "1", "", "", {"FM", "", "", "", "", "", ""}},
        {260, "DMR", "", "", "", "", {"AUTO", "DMR", "Search", "", "", "", ""}},
        {260, "DMR", "", "3", "", "", {"AUTO", "DMR", "3", "", "", "", ""}},
        {260, "NXDN", "", "", "RAN=5", "", {"AUTO", "RAN", "5", "", "", "", ""}},
        {260, "NXDN", "Icom IDAS Type C", "", "", "", {"AUTO", "IDAS", "0", "", "", "", ""}},
        {260, "NXDN", "icom idas type c", "", "", "", {"AUTO", "RAN", "", "", "", "", ""}},
        {260, "NXDN", "Icom IDAS Type D", "", "99", "", {"AUTO", "IDAS", "0", "", "", "", ""}},
        {101, "Motorola", "", "", "", "", {"AUTO/FM", "", "", "", "All", "", ""}},
        {101, "TETRA", "", "", "", "", {"TETRA", "", "", "", "All", "", ""}},
        {101, "NXDN", "", "", "", "", {"D-CR", "", "", "", "All", "", ""}},
        {101, "Project 25", "", "", "", "", {"P-25", "", "", "", "All", "", ""}},
        {125, "NXDN", "", "", "RAN=1", "", {"FM", "", "", "", "", "", ""}},
        {705, "Project 25", "", "", "", "293", {"AUTO/FM", "", "", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.model_code).arg(c.type, c.flavor).toStdString());
        test::FamilyFixture fx;
        fx.model.model_code = c.model_code;
        add_banks(fx);
        fx.inputs.bank_index = 0;
        fx.selection.trunk.type_name = QLatin1String(c.type);
        fx.selection.trunk.flavor_name = QLatin1String(c.flavor);
        add_frequency(fx, QStringLiteral("851.0125"), QLatin1String(c.colour), QLatin1String(c.ran),
            QLatin1String(c.nac));
        create_site1030(fx.import);
        const core::TextGrid *grid = fx.target.grid(QStringLiteral("convgrid"), 0);
        EXPECT_EQ(grid->text(1, 1), QStringLiteral("851.01250"));
        QStringList columns;
        for (int col = 3; col <= 9; ++col)
            columns << grid->text(1, col);
        EXPECT_EQ(columns, c.columns);
    }
}
