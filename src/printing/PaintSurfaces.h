#pragma once
// Surfaces that paint: on any paint device (a PDF writer, a printer of the forms layer), and
// the preview picture that the preview screens show. The fixed-pitch "Courier New" of the
// print-outs is drawn in Liberation Mono (the same widths) with Noto CJK for Chinese.
#include "printing/PrintOutput.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>

class QPaintDevice;
class QPagedPaintDevice;

namespace qv::printing {

// The font a print font is drawn in. Times New Roman is drawn in Liberation Serif and Arial in
// Liberation Sans, which have their widths.
QFont MapFont(const PrintFont& font);
// The metrics of the print fonts on one device, each font's looked up once: building a font
// and finding its face costs far more than measuring with it, and a report measures every
// piece it draws in the few fonts it uses.
class FontMetricsCache {
public:
    explicit FontMetricsCache(const QPaintDevice* device = nullptr) : device_(device) {}
    void SetDevice(const QPaintDevice* device);
    const QFont& FontOf(const PrintFont& font) { return Entry(font).font; }
    const QFontMetricsF& MetricsOf(const PrintFont& font) { return Entry(font).metrics; }
    // In device units.
    double Height(const PrintFont& font) { return Entry(font).height; }
    double Width(const PrintFont& font, const QString& text);

private:
    struct Item {
        // What the mapped font depends on: the face, its size and style, and the language
        // (which orders the Han faces).
        QString name;
        double size;
        bool bold, italic, underline, strikeout;
        long lang;
        QFont font;
        QFontMetricsF metrics;
        double height;
        // The widths of texts measured in this font: the titles, dates and headings every
        // page repeats are shaped once.
        QHash<QString, double> widths;
    };
    Item& Entry(const PrintFont& font);
    const QPaintDevice* device_;
    std::vector<Item> items_;
    size_t last_ = 0;
};

// A stored BGR colour; -1 transparent.
QColor ColorOf(long bgr);
// The brush of a fill style code (0 solid, 1 none, 2-7 hatches).
QBrush BrushOf(int fillStyle, long bgr);

// Paints on a device that outlives it. With a paged device NewPage starts a new page.
class PainterSurface : public PrintSurface {
public:
    // Begins painting; throws PrintError when the device cannot be painted on.
    PainterSurface(QPaintDevice* device, QPagedPaintDevice* paged, const QString& deviceName);
    ~PainterSurface() override;

    double Width() const override;
    double Height() const override;
    double TextWidth(const PrintFont& font, const QString& text) const override;
    double LineHeight(const PrintFont& font) const override;
    void DrawText(const PrintFont& font, double x, double y, const QString& text) override;
    bool DrawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void DrawShape(const PrintShape& shape) override;
    void NewPage() override;
    void End() override;
    void Abort() override;

protected:
    // Device units per twip.
    double Scale() const { return scale_; }
    QPainter& Painter() { return painter_; }
    const QString& DeviceName() const { return name_; }
    FontMetricsCache& Metrics() const { return metrics_; }

private:
    QPaintDevice* device_;
    QPagedPaintDevice* paged_;
    QString name_;
    QPainter painter_;
    double scale_ = 1;
    mutable FontMetricsCache metrics_;
    // The painter's font and text colour as the last text left them: a page's texts mostly share
    // them, and setting them again costs the painter a font resolution and a state change each.
    QFont textFont_;
    QColor textColor_;
    bool textState_ = false;
};

// Measures text at a device resolution and draws nothing: the metrics of a page that is
// recorded now and painted later on a printer, a PDF or the screen.
class MeasureSurface : public PrintSurface {
public:
    MeasureSurface(double widthTwips, double heightTwips, int dpi = 1200);
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    double TextWidth(const PrintFont& font, const QString& text) const override;
    double LineHeight(const PrintFont& font) const override;
    void DrawText(const PrintFont&, double, double, const QString&) override {}
    bool DrawPicture(const QImage& picture, double, double, double, double) override { return !picture.isNull(); }
    void NewPage() override {}
    void End() override {}
    void Abort() override {}

private:
    double width_;
    double height_;
    QImage device_;
    double scale_ = 1;
    mutable FontMetricsCache metrics_;
};

// Each queue is a PDF file "<folder>/<queue>.pdf": printing without a print system.
class PdfPrintDevices : public PrintDevices {
public:
    PdfPrintDevices(const QString& folder, const QStringList& names, const QPageSize& pageSize = QPageSize(QPageSize::A4));
    QStringList Names() const override { return names_; }
    QString DefaultName() const override { return names_.isEmpty() ? QString() : names_.first(); }
    std::unique_ptr<PrintSurface> Begin(const QString& device) override;
    QString FileOf(const QString& device) const;

private:
    QString folder_;
    QStringList names_;
    QPageSize pageSize_;
};

// The preview picture: what is drawn is kept and can be rendered at screen resolution
// (15 twips a pixel) as often as the screen needs it.
class PictureSurface : public PrintSurface {
public:
    explicit PictureSurface(double widthTwips, double heightTwips = 100000);

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    double TextWidth(const PrintFont& font, const QString& text) const override;
    double LineHeight(const PrintFont& font) const override;
    void DrawText(const PrintFont& font, double x, double y, const QString& text) override;
    bool DrawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void NewPage() override {}
    void End() override {}
    void Abort() override {}
    void Clear() override;
    void SetHeight(double twips) override;

    // The paper's width as shown: Width(), or wider where a drawn line runs past its edge, so
    // nothing is drawn off the paper; the right margin then matches the narrowest left one.
    double PaperWidth() const;
    // A white page of PaperWidth() x Height() with everything drawn on it.
    QImage Render() const;
    // Goes up with every change, so a screen knows when to render again.
    int Revision() const { return revision_; }
    bool IsEmpty() const { return items_.empty(); }

private:
    struct Item {
        PrintFont font;
        double x, y, width, height;
        QString text;
        QImage picture;
    };
    double width_;
    double height_;
    std::vector<Item> items_;
    int revision_ = 0;
    mutable FontMetricsCache metrics_;
};

} // namespace qv::printing
