// The 83 family's conventional import: the first 20 ticked frequencies become channels 1..20 of
// the chosen bank in the shared bank table, and the bank choice is cleared for the next import.
#include "rr/import/other_families/converters.h"

namespace rr::import::other {

namespace {

// The 83 family's own limits, not the model's group size or tag length.
constexpr int channels_per_bank = 20;
constexpr int name_length = 16;

} // namespace

void import_conventional_83(FamilyImport &f)
{
    const QString table = QStringLiteral("bank_settings_table");
    ImportOptions &o = f.selection.options;
    o.source_name = o.source_name.left(name_length);
    const int bank = f.inputs.bank_index;
    int channel = 0;
    const Rows &items = f.selection.lists.list_view[3];
    for (const Row &item : items) {
        if (!item.ticked || channel >= channels_per_bank)
            continue;
        ++channel;
        QString name = item.cell(1);
        if (o.remove_spaces && name.size() > name_length)
            name.remove(QLatin1Char(' '));
        name = record_field_text(name.left(name_length));
        f.target.set_cell(table, {2, channel, bank}, name);
        f.target.set_cell(table, {1, channel, bank}, item.cell(0));
    }
    f.target.set_member(QStringLiteral("Timer1"), 0, true);
    f.inputs.bank_index = -1;
}

} // namespace rr::import::other
