#include "core/model_constants.h"

namespace core {

namespace {
ModelConstants g_model;
}

ModelConstants &model()
{
    return g_model;
}

void reset_model_constants()
{
    g_model = ModelConstants();
}

} // namespace core
