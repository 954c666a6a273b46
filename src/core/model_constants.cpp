/*
 * Finds a model family by its code in a table of one entry, built on first use and alive until the
 * program ends.
 */
#include "core/model_constants.h"

#include <array>

namespace core {

namespace {

const std::array<ModelConstants, 1> &families()
{
    static const std::array<ModelConstants, 1> table {ModelConstants {}};
    return table;
}

} // namespace

const ModelConstants *find_model_constants(int model_code)
{
    for (const ModelConstants &family : families()) {
        if (family.model_code == model_code)
            return &family;
    }
    return nullptr;
}

const ModelConstants &xt_constants()
{
    // Never null: the entry's default code is also 396.
    return *find_model_constants(xt_model_code);
}

} // namespace core
