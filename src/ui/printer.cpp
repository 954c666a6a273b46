/*
 * Turns a print target into a high-resolution QPrinter, owned by the caller, that writes to a PDF
 * path or a named printer.
 */
#include "ui/printer.h"

namespace ui {

std::unique_ptr<QPrinter> make_printer(const core::PrintTarget &target)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (target.to_pdf()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(target.pdf_path);
    } else {
        printer->setPrinterName(target.printer_name);
    }
    printer->setPageLayout(target.page_layout);
    return printer;
}

} // namespace ui
