/*
 * Holds one unowned pointer, null until `set_main_form` installs an object.
 */
#include "core/main_services.h"

namespace core {
namespace {
MainServices *g_main_form = nullptr;
}

MainServices *main_form()
{
    return g_main_form;
}

void set_main_form(MainServices *main)
{
    g_main_form = main;
}

} // namespace core
