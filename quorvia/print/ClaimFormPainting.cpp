#include "quorvia/print/ClaimFormPainting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>

QString ClaimFormFace(const std::string& face) {
    if (face.empty() || face == "Courier New" || face == "Courier") return QStringLiteral("Liberation Mono");
    if (face == "Arial") return QStringLiteral("Liberation Sans");
    if (face == "Times New Roman") return QStringLiteral("Liberation Serif");
    return QString::fromStdString(face);
}

QPainterClaimCanvas::QPainterClaimCanvas(QPainter& painter, QPaintDevice& device) : painter_(painter), device_(device) {}

QPainterClaimCanvas::~QPainterClaimCanvas() = default;

int QPainterClaimCanvas::dpiX() const { return device_.logicalDpiX(); }
int QPainterClaimCanvas::dpiY() const { return device_.logicalDpiY(); }

void QPainterClaimCanvas::setOrigin(int x, int y) {
    painter_.resetTransform();
    painter_.translate(x, y);
}

void QPainterClaimCanvas::setFont(const ClaimFont& font) {
    font_ = font;
    QFont qfont(ClaimFormFace(font.face));
    // A point font: the em is the size in points at the device's resolution.
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.tenthsOfPoint / 10.0 * dpiY() / 72.0))));
    qfont.setStyleHint(QFont::TypeWriter);
    painter_.setFont(qfont);
}

int QPainterClaimCanvas::fontAscent() const {
    return QFontMetrics(painter_.font(), &device_).ascent();
}

void QPainterClaimCanvas::drawText(int x, int y, TextAlign align, std::string_view text) {
    if (text.empty()) return;
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(painter_.font(), &device_);
    int left = x;
    if (align == TextAlign::Right) left = x - metrics.horizontalAdvance(value);
    if (align == TextAlign::Center) left = x - metrics.horizontalAdvance(value) / 2;
    painter_.drawText(QPoint(left, y + metrics.ascent()), value);
}

bool QPainterClaimCanvas::drawFormImage(const std::filesystem::path& image, int width, int height) {
    if (!image_ || imagePath_ != image) {
        image_ = std::make_unique<QSvgRenderer>(QString::fromStdString(image.string()));
        imagePath_ = image;
    }
    if (!image_->isValid()) return false;
    image_->render(&painter_, QRectF(0, 0, width, height));
    return true;
}

bool QPainterClaimCanvas::drawBitmap(const std::filesystem::path& bitmap, int x, int y) {
    const QImage picture(QString::fromStdString(bitmap.string()));
    if (picture.isNull()) return false;
    painter_.drawImage(QPoint(x, y), picture);
    return true;
}

PaintedClaimJob::PaintedClaimJob(QPagedPaintDevice& device, bool setPageLayout)
    : device_(device), setPageLayout_(setPageLayout) {}

PaintedClaimJob::~PaintedClaimJob() {
    if (painter_.isActive()) painter_.end();
}

bool PaintedClaimJob::startDoc(const std::string&) {
    if (setPageLayout_) {
        device_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    pages_ = 0;
    return true;
}

bool PaintedClaimJob::startPage() {
    // The painter starts with the first page, so a job that prints nothing leaves no empty page.
    if (pages_++ == 0) return painter_.begin(&device_);
    return device_.newPage();
}

bool PaintedClaimJob::endDoc() {
    if (!painter_.isActive()) return pages_ == 0;
    return painter_.end();
}

void PaintedClaimJob::abortDoc() {
    if (painter_.isActive()) painter_.end();
    pages_ = 0;
}

std::string WriteClaimFormPdf(const QString& path, qv::Database& db, const SingleClaimPrint& request,
                              const ClaimFormSettings& settings, const ClaimFormLayout& layout,
                              const ClaimFormFolders& folders, int dpi) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return "The file " + path.toStdString() + " could not be written: " + file.errorString().toStdString();
    }
    bool printed = false;
    {
        QPdfWriter writer(&file);
        writer.setCreator("Quorvia");
        writer.setTitle("Claim " + QString::number(request.claimId));
        writer.setResolution(dpi);
        PaintedClaimJob job(writer);
        SingleClaimPrint preview = request;
        preview.preview = true;
        printed = PrintSavedClaim(job, db, preview, settings, layout, folders);
    }
    if (!printed) {
        file.cancelWriting();
        return "The claim " + std::to_string(request.claimId) + " was not written to " + path.toStdString() + ".";
    }
    if (!file.commit()) {
        return "The file " + path.toStdString() + " could not be written: " + file.errorString().toStdString();
    }
    return {};
}
