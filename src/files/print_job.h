// Sends laid-out pages to the printer the user chose: one job per command, the page's texts in
// the fixed-pitch font, reported once when the printer cannot start or fails during the job.
#pragma once

#include "core/dialogs.h"
#include "files/print_layout.h"

#include <QFont>
#include <functional>
#include <vector>

class QPainter;

namespace files {

// The printable area of the target's paper in twips (width, height).
struct PrintArea
{
    double width = 0;
    double height = 0;
};
PrintArea print_area(const core::PrintTarget &target);

// A layout over the target's printable area.
PrintLayout layout_for(const core::PrintTarget &target);

// The fixed-pitch font every printout uses.
QFont print_font(double point_size);

// Paints the pages; `next_page` starts the next page of the device and answers false when it
// fails. `dots_per_inch` is the device's resolution. False when a page could not be started.
bool paint_pages(QPainter &painter, double dots_per_inch, const std::vector<PrintedPage> &pages,
    const std::function<bool()> &next_page);

// Prints the pages on the target. A printer that cannot start or fails shows one message naming
// it. True when the job went through (also when there was nothing to print).
bool print_pages(const core::PrintTarget &target, const std::vector<PrintedPage> &pages);

} // namespace files
