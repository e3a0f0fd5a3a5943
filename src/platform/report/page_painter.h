#pragma once
// Draws the pages of a prepared report with QPainter on a paged device (printer, preview
// or PDF writer) whose coordinates start at the paper's top left corner.

#include "platform/report/prepared_report.h"

class QPainter;
class QPagedPaintDevice;

namespace report {

// Paints every page; the painter must be active on `device`. Pages after the first are
// started with device.newPage().
void paintReport(const PreparedReport& report, QPainter& painter, QPagedPaintDevice& device);

} // namespace report
