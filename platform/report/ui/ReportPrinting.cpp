// Draws a laid-out report on a printer, a PDF file or a preview page, and writes the detail rows as CSV.
#include "platform/report/ui/ReportPrinting.h"

#include "platform/report/ui/PrivateSaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <malloc.h>

#include <mutex>

namespace qv::report {

namespace {

std::string CannotWrite(const QString& path, const QString& cause) {
    return "The report could not be written to " + path.toStdString() + ": " + cause.toStdString() + ".";
}

QString CsvField(const std::string& text) {
    QString field = QString::fromStdString(text);
    if (field.contains(',') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace("\"", "\"\"");
        field = "\"" + field + "\"";
    }
    return field;
}

}  // namespace

void KeepFreedMemoryForPaging() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The PDF engine reads each page through a buffer of 16 MiB: below the largest mapping
        // threshold, so it stays in the heap instead of being mapped and unmapped every page.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
}

bool BeginAtPageOrigin(QPainter& painter, QPaintDevice& device) {
    if (!painter.begin(&device)) return false;
    // The painter starts out thinking its transform is the identity, so only setting it again
    // reaches the engine.
    painter.setWorldTransform(QTransform());
    return true;
}

std::string PaintReport(const ReportDocument& document, QPagedPaintDevice& device) {
    KeepFreedMemoryForPaging();
    const QPageSize size(QSizeF(document.pageWidth, document.pageHeight), QPageSize::Point, QString(), QPageSize::ExactMatch);
    // The document places texts from the page's corner, so the device keeps no margins of its own.
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!BeginAtPageOrigin(painter, device)) return "The printer could not start the report.";
    const double scale = device.logicalDpiX() / 72.0;
    QFont plain("Liberation Sans");
    plain.setPixelSize(std::max(1, static_cast<int>(9 * scale)));
    QFont bold = plain;
    bold.setBold(true);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0 && !device.newPage()) {
            painter.end();
            return "The printer could not start page " + std::to_string(p + 1) + ".";
        }
        for (const PlacedText& text : document.pages[p].texts) {
            painter.setFont(text.bold ? bold : plain);
            const QRectF box(text.x * scale, text.y * scale, text.width * scale, text.height * scale);
            const Qt::Alignment horizontal = text.align == Align::Right    ? Qt::AlignRight
                                             : text.align == Align::Center ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft;
            painter.drawText(box, static_cast<int>(horizontal | Qt::AlignTop) | Qt::TextSingleLine,
                             QString::fromStdString(text.text));
        }
    }
    if (!painter.end()) return "The printer could not finish the report.";
    return {};
}

std::string WriteReportPdf(const ReportDocument& document, const QString& path) {
    // Written beside the target and renamed only when whole: a failed export leaves no half file.
    PrivateSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
    std::string error;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QString::fromStdString(document.title));
        writer.setCreator("Quorvia");
        writer.setResolution(720);
        error = PaintReport(document, writer);
    }
    if (!error.empty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return CannotWrite(path, file.errorString());
    return {};
}

std::string WriteReportCsv(const ReportDocument& document, const QString& path) {
    PrivateSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite(path, file.errorString());
    QString text;
    auto line = [&text](const auto& fields) {
        QStringList cells;
        for (const auto& field : fields) cells << CsvField(field);
        text += cells.join(',') + "\r\n";
    };
    line(document.detailHeadings);
    for (const auto& row : document.detailTable) line(row);
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) return CannotWrite(path, file.errorString());
    return {};
}

}  // namespace qv::report
