#pragma once
// The program's printer object, the one every drawing screen prints on.

#include "platform/printer/printer.h"

namespace printer {

// Created on first use over makePrinterSurface() (the system printer, or numbered PDF files
// in the print-to-PDF folder).
Printer& systemPrinter();

// Replaces what the program's printer draws on (a recording in tests); the state of the
// printer object starts afresh.
void setSystemPrinterSurface(std::shared_ptr<Surface> surface);

} // namespace printer
