// The Qt printer of a print job's target: the named printer or a PDF file, on the paper the
// user chose.
#pragma once

#include "core/dialogs.h"

#include <QPrinter>
#include <memory>

namespace ui {

std::unique_ptr<QPrinter> make_printer(const core::PrintTarget &target);

} // namespace ui
