// The claim form painted with Qt: a canvas over QPainter and a print job on any paged device
// (a printer, a PDF file, a preview page). The form image is our own SVG drawing.
#pragma once

#include "quorvia/print/form/ClaimCanvas.h"
#include "quorvia/print/form/ClaimPrintRun.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <QColor>
#include <QPointF>

#include <memory>
#include <vector>

class QSvgRenderer;

// The face the claim form asks for, as this system has it: "Courier New" is drawn in the metric
// twin Liberation Mono, so text keeps the widths the form was laid out with.
QString ClaimFormFace(const std::string& face);

class QPainterClaimCanvas : public ClaimCanvas {
public:
    // The device gives the resolution also while the painter is not yet active on it.
    QPainterClaimCanvas(QPainter& painter, QPaintDevice& device);
    ~QPainterClaimCanvas() override;
    int dpiX() const override;
    int dpiY() const override;
    void setOrigin(int x, int y) override;
    void setFont(const ClaimFont& font) override;
    ClaimFont font() const override { return font_; }
    int fontAscent() const override;
    void drawText(int x, int y, TextAlign align, std::string_view text) override;
    bool drawFormImage(const std::filesystem::path& image, int width, int height) override;
    bool drawBitmap(const std::filesystem::path& bitmap, int x, int y) override;

private:
    QPainter& painter_;
    QPaintDevice& device_;
    ClaimFont font_;
    // The form image, read once for all the pages of a job: its shapes, and its labels, which
    // are drawn as text so a page of the form stays a few kilobytes in a PDF.
    struct ImageLabel {
        QPointF at;
        double size = 16;
        bool bold = false;
        QString family;
        QFont font;   // made once: a font resolved again for each label of each page costs a tenth of a batch
        QColor color;
        QString text;
    };
    bool loadImage(const std::filesystem::path& image);
    std::filesystem::path imagePath_;
    std::unique_ptr<QSvgRenderer> image_;
    std::vector<ImageLabel> imageLabels_;
};

// A job on a paged device. The device's page is letter size without margins of its own, so a PDF
// page's corner is the form's origin as a printer's printable area corner is.
class PaintedClaimJob : public ClaimPrintJob {
public:
    explicit PaintedClaimJob(QPagedPaintDevice& device, bool setPageLayout = true);
    ~PaintedClaimJob() override;
    bool startDoc(const std::string& name) override;
    bool startPage() override;
    ClaimCanvas& canvas() override { return canvas_; }
    void endPage() override {}
    bool endDoc() override;
    void abortDoc() override;

private:
    QPagedPaintDevice& device_;
    bool setPageLayout_;
    QPainter painter_;
    QPainterClaimCanvas canvas_{painter_, device_};
    int pages_ = 0;
};

// Writes the claim's pages as PDF at the given resolution, nothing marked; an empty text, or the
// message naming the file and the cause. The file is replaced only when whole.
std::string WriteClaimFormPdf(const QString& path, qv::Database& db, const SingleClaimPrint& request,
                              const ClaimFormSettings& settings, const ClaimFormLayout& layout,
                              const ClaimFormFolders& folders, int dpi = 600);
