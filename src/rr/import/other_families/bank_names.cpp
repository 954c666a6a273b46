// The bank-name step of the bank-based families: the bank chosen in "Import In Bank:" takes its
// name from the "Bank Name:" choice, the family's bank editor takes the names over, and the bank
// list is rebuilt with the same bank still chosen.
#include "core/text_filters.h"
#include "rr/import/other_families/converters.h"

namespace rr::import::other {

namespace {

const QString bank_names_table = QStringLiteral("bank_names");

void store_bank_name(FamilyImport &f, const QString &name)
{
    if (f.inputs.bank_index >= 0)
        f.target.set_cell(bank_names_table, {f.inputs.bank_index, 0, 0}, name);
}

void rebuild_bank_list(FamilyImport &f)
{
    const int chosen = f.inputs.bank_index;
    QStringList &entries = f.inputs.bank_entries;
    entries.clear();
    for (int i = 0; i < f.model.group_count; ++i)
        entries << QStringLiteral("Bank %1: %2")
                       .arg(f.inputs.bank_list_offset + i)
                       .arg(f.target.cell(bank_names_table, {i, 0, 0}));
    f.inputs.bank_index = chosen;
}

// `agency_commas`: the 250 family's names keep no comma; `apply`: whether the family's bank
// editor is told to take the names over.
void bank_names_step(FamilyImport &f, bool agency_commas, bool apply)
{
    ImportOptions &o = f.selection.options;
    const int length = f.model.alpha_tag_length;
    QString *name = nullptr;
    if (o.name_option == SystemNameOption::AgencyOrCounty) {
        o.source_name.remove(QLatin1Char(' '));
        if (agency_commas)
            o.source_name.replace(QLatin1Char(','), QLatin1Char(';'));
        name = &o.source_name;
    } else if (o.name_option == SystemNameOption::Custom) {
        o.custom_name = core::filter_tag_text(o.custom_name);
        name = &o.custom_name;
    } else {
        return;
    }
    *name = name->left(length);
    store_bank_name(f, *name);
    if (apply)
        f.target.call(QStringLiteral("apply_bnames"));
    rebuild_bank_list(f);
}

} // namespace

void bank_names_96(FamilyImport &f)
{
    bank_names_step(f, false, true);
}

void bank_names_250(FamilyImport &f)
{
    // The 250 family's bank editor reads the names itself: no apply_bnames.
    bank_names_step(f, true, false);
}

} // namespace rr::import::other
