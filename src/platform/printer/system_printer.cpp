/*
 * Holds the one Printer in a function-local static, built lazily or replaced whole.
 */
#include "platform/printer/system_printer.h"

#include "platform/printer/painter_surface.h"

namespace printer {
namespace {
std::unique_ptr<Printer>& slot()
{
    static std::unique_ptr<Printer> printer;
    return printer;
}
} // namespace

Printer& systemPrinter()
{
    if (!slot())
        slot() = std::make_unique<Printer>(std::shared_ptr<Surface>(makePrinterSurface()));
    return *slot();
}

// Destroys the previous Printer, so a reference kept from systemPrinter() must not be used
// afterwards.
void setSystemPrinterSurface(std::shared_ptr<Surface> surface)
{
    slot() = std::make_unique<Printer>(std::move(surface));
}

} // namespace printer
