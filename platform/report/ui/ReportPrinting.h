// Draws a laid-out report onto paper: a printer, a PDF file or a preview page, all through
// QPainter on a paged device; and the detail rows as CSV.
#pragma once

#include "platform/report/ReportRun.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

#include <string>

namespace qv::report {

// Keeps memory the program frees for its reuse instead of giving it back to the system at once.
// A PDF or printer job sets up and frees a compressor's buffers for every page; given back each
// time, every page faults them in again (a third of a 1,000-page job). Called by every paged job.
void KeepFreedMemoryForPaging();

// Begins painting on the device from the page's own origin. A printer's paint engine keeps the
// last job's translation until a painter sets one, so a job that set none would land where the job
// before it (a claim form, moved to the form's data origin) left off: every job sets its own.
bool BeginAtPageOrigin(QPainter& painter, QPaintDevice& device);

// Sets the device's page to the document's size and paints every page; an empty text when all
// went well, else the reason.
std::string PaintReport(const ReportDocument& document, QPagedPaintDevice& device);
// Writes the report as PDF; an empty text, or the message naming the file and the cause.
std::string WriteReportPdf(const ReportDocument& document, const QString& path);
// Writes the detail rows as CSV (a heading line, then one line a row); an empty text or the message.
std::string WriteReportCsv(const ReportDocument& document, const QString& path);

}  // namespace qv::report
