// Paints the claim form with Qt on a printer, PDF or preview page, over our own SVG form image.
#include "quorvia/print/ClaimFormPainting.h"

#include "platform/report/ui/PrivateSaveFile.h"
#include "platform/report/ui/ReportPrinting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

// Draws claim forms with QPainter in device pixels, on whatever paged device the caller supplies.
// The canvas places text and pictures relative to a movable origin and keeps the last form image
// loaded, so further pages need not parse it again. The image's own labels are taken out of the
// SVG and drawn separately, with the same face substitution as the claim's text. A job runs
// startDoc, then startPage for each page, then endDoc or abortDoc, and shares one painter across
// its pages. The PDF writer runs such a job into a file that it commits only after printing
// succeeded.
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

// The reset makes each origin absolute: calling it twice with x 10 leaves the origin at 10, not
// 20.
void QPainterClaimCanvas::setOrigin(int x, int y) {
    painter_.resetTransform();
    painter_.translate(x, y);
}

// For 120 tenths of a point at 600 dpi this gives 12 * 600 / 72 = 100 pixels. The floor of 1 is
// there because Qt rejects a pixel size of zero.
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

// y is the top of the text, while QPainter wants the baseline, so the ascent is added. With x 500
// and a text 120 wide, right alignment starts at 380 and centre at 440. The current font decides
// the width, so setFont has to come first.
void QPainterClaimCanvas::drawText(int x, int y, TextAlign align, std::string_view text) {
    if (text.empty()) return;
    const QString value = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(painter_.font(), &device_);
    int left = x;
    if (align == TextAlign::Right) left = x - metrics.horizontalAdvance(value);
    if (align == TextAlign::Center) left = x - metrics.horizontalAdvance(value) / 2;
    painter_.drawText(QPoint(left, y + metrics.ascent()), value);
}

// Parses the file only when no image is held or the path differs. Labels are drawn after the
// image, so they lie on top of it.
bool QPainterClaimCanvas::drawFormImage(const std::filesystem::path& image, int width, int height) {
    if ((!image_ || imagePath_ != image) && !loadImage(image)) return false;
    image_->render(&painter_, QRectF(0, 0, width, height));
    const QRectF box = image_->viewBoxF();
    // Without a usable view box there is no scale to compute, and dividing by its size would fail;
    // the image alone then counts as drawn.
    if (box.width() <= 0 || box.height() <= 0) return true;
    painter_.save();
    // Labels keep their SVG coordinates and the painter scales them: a view box 850 wide drawn
    // 5100 wide gives a factor of 6, so a 16-pixel label comes out 96 high. The surrounding save
    // and restore give the caller back its font, pen and transform.
    painter_.scale(width / box.width(), height / box.height());
    painter_.translate(-box.topLeft());
    for (const ImageLabel& label : imageLabels_) {
        painter_.setFont(label.font);
        painter_.setPen(label.color);
        painter_.drawText(label.at, label.text);
    }
    painter_.restore();
    return true;
}

// Dropping the old image first means a failed load leaves nothing cached, and the next draw tries
// again.
bool QPainterClaimCanvas::loadImage(const std::filesystem::path& image) {
    image_.reset();
    imageLabels_.clear();
    QFile file(QString::fromStdString(image.string()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray svg = file.readAll();
    // The labels' font comes from their group; a label may name its own.
    QXmlStreamReader reader(svg);
    std::vector<QXmlStreamAttributes> groups;
    while (!reader.atEnd()) {
        reader.readNext();
        // Open groups form a stack, pushed at the start tag and popped at the end tag, so at a
        // label it holds just the groups around it.
        if (reader.isStartElement() && reader.name() == QLatin1String("g")) groups.push_back(reader.attributes());
        if (reader.isEndElement() && reader.name() == QLatin1String("g") && !groups.empty()) groups.pop_back();
        if (!reader.isStartElement() || reader.name() != QLatin1String("text")) continue;
        const QXmlStreamAttributes own = reader.attributes();
        // The label's own attribute wins, then the innermost group that has it, then the fallback.
        auto attribute = [&](const char* name, const QString& fallback) {
            if (own.hasAttribute(name)) return own.value(name).toString();
            for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
                if (g->hasAttribute(name)) return g->value(name).toString();
            }
            return fallback;
        };
        ImageLabel label;
        label.at = QPointF(own.value("x").toDouble(), own.value("y").toDouble());
        label.size = attribute("font-size", "16").toDouble();
        label.bold = attribute("font-weight", "normal") == "bold";
        label.family = ClaimFormFace(attribute("font-family", "Liberation Sans").toStdString());
        label.color = QColor(attribute("fill", "#000000"));
        label.font = QFont(label.family);
        label.font.setPixelSize(std::max(1, static_cast<int>(std::lround(label.size))));
        label.font.setBold(label.bold);
        // This also consumes the label's end tag. A child element inside the label raises a reader
        // error, which makes the whole load fail below.
        label.text = reader.readElementText();
        imageLabels_.push_back(label);
    }
    if (reader.hasError()) return false;
    // Labels are cut from the SVG before rendering, or they would appear twice. The pattern
    // matches only text elements without children, the same kind the reader accepts.
    static const QRegularExpression text("<text\\b[^>]*>[^<]*</text>");
    svg = QString::fromUtf8(svg).remove(text).toUtf8();
    image_ = std::make_unique<QSvgRenderer>(svg);
    imagePath_ = image;
    if (!image_->isValid()) {
        image_.reset();
        return false;
    }
    return true;
}

// The picture is not scaled: one image pixel covers one painter unit, with x and y counted from
// the current origin.
bool QPainterClaimCanvas::drawBitmap(const std::filesystem::path& bitmap, int x, int y) {
    const QImage picture(QString::fromStdString(bitmap.string()));
    if (picture.isNull()) return false;
    painter_.drawImage(QPoint(x, y), picture);
    return true;
}

PaintedClaimJob::PaintedClaimJob(QPagedPaintDevice& device, bool setPageLayout)
    : device_(device), setPageLayout_(setPageLayout) {}

// Ends a painter still active when a job is left without endDoc or abortDoc. The device is held by
// reference and must outlive the job.
PaintedClaimJob::~PaintedClaimJob() {
    if (painter_.isActive()) painter_.end();
}

// The name passed in is ignored. The page layout has to be set before the first startPage, which
// starts the painter.
bool PaintedClaimJob::startDoc(const std::string&) {
    qv::report::KeepFreedMemoryForPaging();
    if (setPageLayout_) {
        device_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    // The form's boxes are measured from the paper's corner: a printer's own margins must not
    // move the text into the next box (the user's alignment offsets add to the paper's origin).
    if (auto* printer = dynamic_cast<QPrinter*>(&device_)) printer->setFullPage(true);
    pages_ = 0;
    return true;
}

bool PaintedClaimJob::startPage() {
    // The painter starts with the first page, so a job that prints nothing leaves no empty page.
    if (pages_++ == 0) return qv::report::BeginAtPageOrigin(painter_, device_);
    return device_.newPage();
}

// With no active painter, the job ended well only if no page was asked for. A first page that
// failed to begin has already raised the count to 1, so the result is false.
bool PaintedClaimJob::endDoc() {
    if (!painter_.isActive()) return pages_ == 0;
    return painter_.end();
}

void PaintedClaimJob::abortDoc() {
    if (painter_.isActive()) painter_.end();
    pages_ = 0;
}

// Returns an empty string on success, otherwise a message for the user.
std::string WriteClaimFormPdf(const QString& path, qv::Database& db, const SingleClaimPrint& request,
                              const ClaimFormSettings& settings, const ClaimFormLayout& layout,
                              const ClaimFormFolders& folders, int dpi) {
    qv::report::PrivateSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return "The file " + path.toStdString() + " could not be written: " + file.errorString().toStdString();
    }
    bool printed = false;
    {
        // The job is destroyed before the writer, and both before the commit, so the PDF is
        // finished when the file is put in place.
        QPdfWriter writer(&file);
        writer.setCreator("Quorvia");
        writer.setTitle("Claim " + QString::number(request.claimId));
        writer.setResolution(dpi);
        PaintedClaimJob job(writer);
        SingleClaimPrint preview = request;
        // Set on a copy, so the claim is handled as a preview whatever the caller's request says.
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
