// The 1030 family's site converter: the ticked site frequencies as channel rows of its bank
// grids, with the mode and code columns each model of the family reads.
#include "core/number_text.h"
#include "rr/client/text_helpers.h"
#include "rr/import/other_families/converters.h"

namespace rr::import::other {

namespace {

struct SiteFrequency
{
    QString ran;
    QString nac;
    QString colour_code;
};

SiteFrequency site_frequency(const Row &row)
{
    SiteFrequency s;
    s.ran = row.cell(9);
    if (s.ran == QLatin1String("RAN=99") || s.ran == QLatin1String("99")
        || s.ran == QLatin1String("RAN>99"))
        s.ran.clear();
    s.ran.remove(QLatin1String("RAN="));
    s.nac = row.cell(11);
    s.colour_code = row.cell(7).isEmpty() ? QStringLiteral("Search") : row.cell(7);
    return s;
}

// The mode and code columns of one channel row, by model code, system type and flavor.
void write_mode_cells(const FamilyImport &f, core::TextGrid &grid, int r, SiteFrequency s)
{
    const QString type = f.selection.trunk.type_name.toUpper();
    const QString &flavor = f.selection.trunk.flavor_name;
    const bool nxdn = type == QLatin1String("NXDN");
    const bool p25 = type == QLatin1String("PROJECT 25");
    switch (f.model.model_code) {
    case 101:
        grid.set_text(r, 3,
            nxdn                                 ? QStringLiteral("D-CR")
                : p25                            ? QStringLiteral("P-25")
                : type == QLatin1String("TETRA") ? QStringLiteral("TETRA")
                                                 : QStringLiteral("AUTO/FM"));
        grid.set_text(r, 7, QStringLiteral("All"));
        break;
    case 125:
        grid.set_text(r, 3, QStringLiteral("FM"));
        break;
    case 260:
        grid.set_text(r, 3, QStringLiteral("AUTO"));
        if (type == QLatin1String("DMR")) {
            grid.set_text(r, 4, QStringLiteral("DMR"));
            grid.set_text(r, 5, s.colour_code);
        }
        if (nxdn)
            grid.set_text(r, 4, QStringLiteral("RAN"));
        if (flavor == QLatin1String("Icom IDAS Type D")
            || flavor == QLatin1String("Icom IDAS Type C")) {
            grid.set_text(r, 4, QStringLiteral("IDAS"));
            if (s.ran.isEmpty())
                s.ran = QStringLiteral("0");
        }
        if (nxdn)
            grid.set_text(r, 5, s.ran);
        break;
    case 1030:
    case 1031:
        grid.set_text(r, 3,
            nxdn      ? QStringLiteral("NXDN-VN")
                : p25 ? QStringLiteral("P25")
                      : QStringLiteral("FM"));
        if (nxdn && !s.ran.isEmpty()) {
            grid.set_text(r, 8, QStringLiteral("RAN"));
            grid.set_text(r, 9, s.ran);
        }
        if (p25 && !s.nac.isEmpty()) {
            grid.set_text(r, 8, QStringLiteral("P25"));
            grid.set_text(r, 9, s.nac);
        }
        break;
    default:
        grid.set_text(r, 3, QStringLiteral("AUTO/FM"));
        break;
    }
}

} // namespace

void create_site1030(FamilyImport &f)
{
    const int rows_per_bank = f.model.channels_per_group;
    f.state.site_freq_count = 0;
    f.state.import_bank = f.inputs.bank_index;
    for (const Row &row : f.selection.lists.list_view[2]) {
        if (!row.ticked)
            continue;
        const double mhz = core::leading_number(row.cell(2));
        f.state.import_freq_text.clear();
        f.state.import_freq_text = rr_number_text(mhz);
        const SiteFrequency s = site_frequency(row);

        // The first free row of the current bank; a full bank moves on to the next one only
        // with "Multiple Banks", else the import ends here. A bank the target lacks stops the
        // search at its first row, where nothing can be written.
        int r = 0;
        core::TextGrid *grid = nullptr;
        bool bank_full = false;
        do {
            ++r;
            if (r > rows_per_bank) {
                if (!f.inputs.multiple_banks) {
                    bank_full = true;
                    break;
                }
                ++f.state.import_bank;
                r = 1;
            }
            grid = f.target.grid(QStringLiteral("convgrid"), f.state.import_bank);
        } while (grid && core::leading_number(grid->text(r, 1)) != 0);
        if (bank_full)
            break;
        if (mhz == 0 || !grid)
            continue;
        grid->set_text(r, 1, f.state.import_freq_text);
        grid->set_text(r, 2, f.selection.options.source_name.left(f.model.alpha_tag_length));
        write_mode_cells(f, *grid, r, s);
    }
    bank_names_96(f);
}

} // namespace rr::import::other
