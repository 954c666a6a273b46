// The hand-over from the Import command to the other families' roads: the window's controls
// read into the converters' inputs, the road of the model code run over one import's state, and
// what the converters changed in the window's boxes handed back.
#pragma once

#include "rr/import/other_families/road.h"
#include "rr/import/other_family_road.h"

#include <memory>

namespace rr::import::other {

// The converters' inputs from the window's controls by name. A control the window lacks keeps
// its default; the values the window sets at its start come from the model code.
FamilyInputs family_inputs(const WindowControls &controls, const ImportSelection &selection,
    int model_code, int first_channel_number);

class FamilyRoad final : public OtherFamilyRoad
{
public:
    FamilyRoad(Converters &converters, TargetFamily &target);
    bool takes(int model_code) const override;
    bool run(ImportSelection &selection, WindowControls &controls, model::Workspace &ws) override;

private:
    Converters &converters_;
    TargetFamily &target_;
};

// The road this program installs: no family window answers to the converters' steps.
std::unique_ptr<OtherFamilyRoad> installed_family_road();

} // namespace rr::import::other
