// One import for the converters of another family: the snapshot, the window inputs, the
// family's constants, the carried state and a recording target, all owned here.
#pragma once

#include "rr/import/other_families/family_import.h"
#include "support/recording_target.h"

namespace test {

struct FamilyFixture
{
    rr::import::ImportSelection selection;
    rr::import::other::FamilyInputs inputs;
    core::ModelConstants model;
    rr::import::other::FamilyState state;
    RecordingTarget target;
    rr::import::other::FamilyImport import {selection, inputs, model, state, target};

    // A ticked (or not) row of ListView `list` with the given sub-items from column 0 on.
    rr::import::Row &add_row(int list, const QStringList &cells, bool ticked = true)
    {
        rr::import::Rows &rows = selection.lists.list_view[size_t(list)];
        rows.append(rr::import::Row {QString(), cells, ticked});
        return rows.last();
    }
};

} // namespace test
