/*
 * Takes laid-out pages from the layout's twips to the printer's dots. A target first yields its
 * printable area for a PrintLayout; once that is filled, print_pages opens the device, lets
 * paint_pages draw the pages and closes it again. A failure on the way ends in one message and
 * false.
 */
#include "files/print_job.h"

#include "core/dialogs.h"
#include "core/text_files.h"
#include "ui/printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace files {

PrintArea print_area(const core::PrintTarget &target)
{
    const QRectF points = target.page_layout.paintRect(QPageLayout::Point);
    // A point is 20 twips, so an area of 540 by 720 points becomes 10800 by 14400.
    return PrintArea {points.width() * 20.0, points.height() * 20.0};
}

PrintLayout layout_for(const core::PrintTarget &target)
{
    const PrintArea area = print_area(target);
    return PrintLayout(area.width, area.height);
}

QFont print_font(double point_size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // These two hints steer font matching to another fixed-pitch font if the system's cannot be
    // used.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(point_size);
    return font;
}

bool paint_pages(QPainter &painter, double dots_per_inch, const std::vector<PrintedPage> &pages,
    const std::function<bool()> &next_page)
{
    // An inch has 1440 twips: at 600 dots per inch, 720 twips become 300 dots and the rule's pen
    // is 6.25 dots wide.
    const double scale = dots_per_inch / 1440.0;
    const auto at = [scale](double x, double y) {
        return QPointF((PrintLayout::origin_x + x) * scale, (PrintLayout::origin_y + y) * scale);
    };
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, 15.0 * scale)); // one pixel of the screen, 1/96 inch
    for (size_t n = 0; n < pages.size(); ++n) {
        // The device opens with its first page ready, so a new one is started only between pages.
        if (n > 0 && !next_page())
            return false;
        const PrintedPage &page = pages[n];
        painter.setPen(pen);
        for (const PrintedRule &rule : page.rules)
            painter.drawLine(at(rule.x1, rule.y1), at(rule.x2, rule.y2));
        for (const PrintedText &text : page.texts) {
            QFont font = print_font(text.point_size);
            painter.setFont(font);
            // The text's y is its top while drawText takes the baseline, so the ascent is added,
            // measured for the painted device and not the screen.
            const QFontMetricsF metrics(painter.font(), painter.device());
            painter.drawText(at(text.x, text.y) + QPointF(0, metrics.ascent()), text.text);
        }
    }
    return true;
}

bool print_pages(const core::PrintTarget &target, const std::vector<PrintedPage> &pages)
{
    if (pages.empty())
        return true;
    // A PDF goes into a file of its own, never into a device or a pipe of that name.
    if (const std::optional<QString> why =
            target.to_pdf() ? core::not_a_regular_file(target.pdf_path) : std::nullopt) {
        core::dialogs().message(QStringLiteral("The printout could not be sent to ")
            + target.shown_name() + QStringLiteral(": ") + *why + '.');
        return false;
    }
    const std::unique_ptr<QPrinter> printer = ui::make_printer(target);
    QPainter painter;
    bool ok = painter.begin(printer.get());
    if (ok) {
        ok = paint_pages(
            painter, printer->resolution(), pages, [&printer] { return printer->newPage(); });
        // end() stands first so that it runs even after a failed page; the other way round, &&
        // would skip it.
        ok = painter.end() && ok;
    }
    if (ok && printer->printerState() == QPrinter::Error)
        ok = false;
    if (!ok)
        core::dialogs().message(
            QStringLiteral("The printout could not be sent to ") + target.shown_name() + '.');
    return ok;
}

} // namespace files
