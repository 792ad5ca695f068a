/*
 * Carries drawing calls given in twips onto real devices, or keeps them as a list to draw later.
 * One surface paints at once through a QPainter, one only measures on a tiny image, and one
 * collects items and draws them when a picture is asked for. They share one path for text: a font
 * description is mapped to installed families, resolved for the device's resolution, cached with
 * its metrics, and the measured pixels are turned back into twips. Painting starts in the
 * constructor, so a device must be fully set up before its surface is made. End has to be called
 * to learn of a failed finish, because the destructor closes the painter silently.
 */
#include "printing/PaintSurfaces.h"

#include "core/AppState.h"
#include "printing/PageRecorder.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QThread>

namespace qv::printing {

namespace {

// A twip is a twentieth of a point: 72 points of 20 make the inch.
constexpr double kTwipsPerInch = 1440;
// 96 / 0.0254 is 3779.5, rounded up; Qt turns 3780 back into 96 dots per inch.
constexpr int kDotsPerMeter96 = 3780;

// A device of the preview's resolution to measure text on.
const QImage& PreviewMeasureDevice()
{
    // Built once and kept until the program ends, so surfaces may hold its address.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(kDotsPerMeter96);
        i.setDotsPerMeterY(kDotsPerMeter96);
        return i;
    }();
    return image;
}

// A print font resolved on devices of one resolution: finding the face of a mapped font (the
// font database, the fallbacks of its families) costs far more than measuring with it, and each
// report run, each preview page drawn and each job printed would otherwise find the same few
// fonts again on its own surface.
struct ResolvedFont {
    QString name;
    double size;
    bool bold, italic, underline, strikeout;
    // Part of the key because MapFont orders the Chinese families by language: the same name can
    // resolve to another face after a language switch.
    long lang;
    int dpiX, dpiY;
    QFont font;
    QFontMetricsF metrics;
    double height;
};

// The fonts resolved for the whole program, on the thread of a graphical application only (its
// fonts belong to that thread); null elsewhere, and each surface then resolves its own. They go
// with the application, before the font system they hold on to.
std::vector<ResolvedFont>* ProgramFonts()
{
    static std::vector<ResolvedFont>* fonts = nullptr;
    const QGuiApplication* app = qGuiApp;
    // Keeping to the application's own thread is also what lets the list do without a lock.
    if (!app || QThread::currentThread() != app->thread()) return nullptr;
    if (!fonts) {
        fonts = new std::vector<ResolvedFont>();
        // Registered each time a list is made. Clearing the pointer lets a later application in
        // the same process start a fresh list instead of using the deleted one.
        qAddPostRoutine([] {
            delete fonts;
            fonts = nullptr;
        });
    }
    return fonts;
}

// The PDF file of a queue keeps only characters a file name may hold.
QString FileSafe(const QString& name)
{
    QString out;
    // For example "Lab 2/A" becomes "Lab 2_A"; a dot is replaced too, so the name cannot bring an
    // extension or a path of its own.
    for (QChar c : name) out += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ') ? c : QChar(u'_');
    return out.isEmpty() ? QStringLiteral("printer") : out;
}

// A PDF writer that the surface painting on it owns.
struct PdfHolder {
    std::unique_ptr<QPdfWriter> writer;
};

// The order of the bases matters: the holder is built first, so the writer exists when
// PainterSurface begins painting on it, and is destroyed last, so the painter has ended before the
// writer goes.
class PdfSurface : private PdfHolder, public PainterSurface {
public:
    PdfSurface(std::unique_ptr<QPdfWriter> w, const QString& name)
        : PdfHolder{std::move(w)}, PainterSurface(writer.get(), writer.get(), name)
    {}
};

} // namespace

// Red sits in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128, blue 255. A
// negative value means no colour and comes out transparent.
QColor ColorOf(long bgr)
{
    if (bgr < 0) return QColor(Qt::transparent);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

QBrush BrushOf(int fillStyle, long bgr)
{
    // Indexed by fillStyle, so the order is fixed; the entry at 1 only keeps the later ones in
    // their places.
    static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                            Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    if (fillStyle < 0 || fillStyle > 7 || fillStyle == 1) return QBrush(Qt::NoBrush);
    return QBrush(ColorOf(bgr), styles[fillStyle]);
}

// Builds a list of families in which Qt takes the first that has a character, so the Latin face
// comes first and the Chinese ones fill its gaps. Colours are not part of the result.
QFont MapFont(const PrintFont& f)
{
    QFont font;
    QStringList families;
    const QString name = f.name.trimmed();
    // Liberation Mono has the widths of Courier New, so fixed columns stay where they were.
    if (name.isEmpty() || name.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Liberation Mono");
    else if (name.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Liberation Serif"); // the same widths as Times New Roman
    else if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("Liberation Sans");
    else if (name.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0)
        families << QStringLiteral("DejaVu Sans"); // the symbols come as Unicode characters
    else
        families << name;
    // Han characters look right only in the font of their own script.
    QStringList cjk{QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("Noto Sans Mono CJK SC")};
    if (g().gLangIndex == 2) cjk.swapItemsAt(0, 1);
    families << cjk << QStringLiteral("Noto Sans CJK TC") << QStringLiteral("DejaVu Sans Mono");
    font.setFamilies(families);
    font.setStyleHint(QFont::TypeWriter);
    // A size in points lets the device's resolution decide the pixels; Qt refuses sizes of zero or
    // less, hence the 10.
    font.setPointSizeF(f.size > 0 ? f.size : 10);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}

// ---- metrics ----

void FontMetricsCache::SetDevice(const QPaintDevice* device)
{
    // Entries hold metrics of the old device, so a change of device drops them all, while setting
    // the same one again keeps the cache.
    if (device == device_) return;
    device_ = device;
    items_.clear();
    last_ = 0;
}

// Looks in three places, cheapest first: the entry used last, this surface's own entries, then the
// program's list. Only when all miss is the font resolved anew. The reference points into items_
// and must not be kept past SetDevice.
FontMetricsCache::Item& FontMetricsCache::Entry(const PrintFont& f)
{
    const long lang = g().gLangIndex;
    // Serves both entry types, which share these field names. Colours are left out, so a font
    // drawn in two colours has one entry. Names sharing the same string data are equal without
    // comparing characters.
    const auto same = [&](const auto& it) {
        return it.size == f.size && it.bold == f.bold && it.italic == f.italic && it.underline == f.underline &&
               it.strikeout == f.strikeout && it.lang == lang &&
               (it.name.constData() == f.name.constData() ? it.name.size() == f.name.size() : it.name == f.name);
    };
    // The bound check covers the empty list left by SetDevice, where last_ is 0.
    if (last_ < items_.size() && same(items_[last_])) return items_[last_];
    for (size_t i = 0; i < items_.size(); ++i)
        if (same(items_[i])) {
            last_ = i;
            return items_[i];
        }
    // Only the device's resolution changes the metrics of a font.
    const int dpiX = device_ ? device_->logicalDpiX() : 0;
    const int dpiY = device_ ? device_->logicalDpiY() : 0;
    std::vector<ResolvedFont>* program = ProgramFonts();
    const ResolvedFont* known = nullptr;
    if (program)
        for (const ResolvedFont& r : *program)
            if (r.dpiX == dpiX && r.dpiY == dpiY && same(r)) {
                known = &r;
                break;
            }
    if (known) {
        items_.push_back({f.name, f.size, f.bold, f.italic, f.underline, f.strikeout, lang, known->font, known->metrics,
                          known->height, {}});
    } else {
        QFont font = MapFont(f);
        QFontMetricsF metrics = device_ ? QFontMetricsF(font, device_) : QFontMetricsF(font);
        const double height = metrics.height();
        // A program draws in a handful of fonts; a run of odd sizes is not kept without end.
        constexpr size_t kMaxProgramFonts = 256;
        // Past the limit a font still works; it is just resolved again by each surface that needs
        // it.
        if (program && program->size() < kMaxProgramFonts)
            program->push_back(
                {f.name, f.size, f.bold, f.italic, f.underline, f.strikeout, lang, dpiX, dpiY, font, metrics, height});
        // The font is moved from only here, after the program's list has taken its copy.
        items_.push_back({f.name, f.size, f.bold, f.italic, f.underline, f.strikeout, lang, std::move(font), metrics, height, {}});
    }
    last_ = items_.size() - 1;
    return items_.back();
}

// The result is in device units; callers convert it to twips.
double FontMetricsCache::Width(const PrintFont& font, const QString& text)
{
    // Few texts repeat beyond a page's titles; a long run of distinct values starts afresh
    // rather than growing without end.
    constexpr qsizetype kMaxWidths = 512;
    Item& it = Entry(font);
    const auto found = it.widths.constFind(text);
    if (found != it.widths.cend()) return *found;
    const double w = it.metrics.horizontalAdvance(text);
    // Emptied before the insert, so an entry never holds more than 512 widths.
    if (it.widths.size() >= kMaxWidths) it.widths.clear();
    it.widths.insert(text, w);
    return w;
}

// ---- painter ----

PainterSurface::PainterSurface(QPaintDevice* device, QPagedPaintDevice* paged, const QString& deviceName)
    : device_(device), paged_(paged), name_(deviceName)
{
    if (!device_ || !painter_.begin(device_)) throw PrintError(DeviceRefusedMessage(name_, QString()), name_);
    // Device units per twip, used for both directions: at 600 dpi 600 / 1440, so 720 twips become
    // 300 units.
    scale_ = device_->logicalDpiX() / kTwipsPerInch;
    if (scale_ <= 0) scale_ = 1;
    metrics_.SetDevice(device_);
}

PainterSurface::~PainterSurface()
{
    // A failure is not reported here, since a destructor must not throw.
    if (painter_.isActive()) painter_.end();
}

double PainterSurface::Width() const { return device_->width() / scale_; }
double PainterSurface::Height() const { return device_->height() / scale_; }

double PainterSurface::TextWidth(const PrintFont& font, const QString& text) const
{
    return metrics_.Width(font, text) / scale_;
}

double PainterSurface::LineHeight(const PrintFont& font) const { return metrics_.Height(font) / scale_; }

// Takes y as the top of the line, while Qt draws from the baseline, hence the ascent added. Font
// and pen are set only when they differ from the last text's, which saves work on long runs in one
// font.
void PainterSurface::DrawText(const PrintFont& font, double x, double y, const QString& text)
{
    const QFont& f = metrics_.FontOf(font);
    const QColor color = ColorOf(font.foreColor);
    // With textState_ false the remembered font and colour no longer describe the painter, so both
    // are set again even if equal.
    if (!textState_ || !(f == textFont_)) {
        painter_.setFont(f);
        textFont_ = f;
    }
    if (!textState_ || color != textColor_) {
        painter_.setPen(color);
        textColor_ = color;
    }
    textState_ = true;
    const QFontMetricsF& fm = metrics_.MetricsOf(font);
    if (font.backColor >= 0)
        painter_.fillRect(QRectF(x * scale_, y * scale_, fm.horizontalAdvance(text), fm.height()), ColorOf(font.backColor));
    painter_.drawText(QPointF(x * scale_, y * scale_ + fm.ascent()), text);
}

void PainterSurface::DrawShape(const PrintShape& s)
{
    textState_ = false; // the pen below is not the text's
    QPen pen(ColorOf(s.lineColor));
    pen.setWidthF(s.penWidth * scale_);
    // Qt's default cap would lengthen a line by half the pen's width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.setBrush(BrushOf(s.fillStyle, s.fillColor));
    const QRectF r(QPointF(s.x1 * scale_, s.y1 * scale_), QPointF(s.x2 * scale_, s.y2 * scale_));
    switch (s.kind) {
    // The corners are used as given: normalizing a line from (0,100) to (100,0) would turn it into
    // the opposite diagonal. Box and ellipse have no direction and are normalized, so their
    // corners may come in either order.
    case PrintShape::Kind::Line: painter_.drawLine(r.topLeft(), r.bottomRight()); break;
    case PrintShape::Kind::Box: painter_.drawRect(r.normalized()); break;
    case PrintShape::Kind::Ellipse: painter_.drawEllipse(r.normalized()); break;
    }
    painter_.setBrush(Qt::NoBrush);
}

bool PainterSurface::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0) return false;
    // The picture is stretched to fill the rectangle; its own proportions are not kept.
    painter_.drawImage(QRectF(x * scale_, y * scale_, width * scale_, height * scale_), picture);
    return true;
}

void PainterSurface::NewPage()
{
    textState_ = false; // a new page of a device may begin with a fresh painter state
    // A surface made without a paged device holds a single page, so asking it for another is an
    // error.
    if (!paged_ || !paged_->newPage()) throw PrintError(DeviceRefusedMessage(name_, QString()), name_);
}

void PainterSurface::End()
{
    // A second call, or one after Abort, finds the painter inactive and does nothing.
    if (painter_.isActive() && !painter_.end()) throw PrintError(DeviceRefusedMessage(name_, QString()), name_);
}

void PainterSurface::Abort()
{
    if (painter_.isActive()) painter_.end();
}

// ---- measuring ----

MeasureSurface::MeasureSurface(double widthTwips, double heightTwips, int dpi) : width_(widthTwips), height_(heightTwips)
{
    device_ = QImage(1, 1, QImage::Format_RGB32);
    // Rounded to the nearest whole number: 600 dpi gives 23622 dots per meter, which Qt reads back
    // as 600.
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dpm);
    device_.setDotsPerMeterY(dpm);
    // Read back from the device rather than taken from dpi, so widths are divided by the very
    // resolution they were measured at.
    scale_ = device_.logicalDpiX() / kTwipsPerInch;
    // The cache keeps this address, so device_ must stay where it is as long as the surface
    // measures.
    metrics_.SetDevice(&device_);
}

double MeasureSurface::TextWidth(const PrintFont& font, const QString& text) const
{
    return metrics_.Width(font, text) / scale_;
}

double MeasureSurface::LineHeight(const PrintFont& font) const { return metrics_.Height(font) / scale_; }

// ---- PDF files ----

PdfPrintDevices::PdfPrintDevices(const QString& folder, const QStringList& names, const QPageSize& pageSize)
    : folder_(folder), names_(names), pageSize_(pageSize)
{}

QString PdfPrintDevices::FileOf(const QString& device) const
{
    return QDir(folder_).filePath(FileSafe(device) + QStringLiteral(".pdf"));
}

std::unique_ptr<PrintSurface> PdfPrintDevices::Begin(const QString& device)
{
    if (!names_.contains(device)) throw PrintError(DeviceRefusedMessage(device, QString()), device);
    auto writer = std::make_unique<QPdfWriter>(FileOf(device));
    writer->setPageSize(pageSize_);
    // Page size and margins must be set before the surface below begins painting, which starts the
    // first page. Width and Height then give the area inside the margins: 200 mm across on paper
    // 210 mm wide.
    writer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    writer->setCreator(QStringLiteral("Quorvane"));
    return std::make_unique<PdfSurface>(std::move(writer), device);
}

// ---- preview picture ----

PictureSurface::PictureSurface(double widthTwips, double heightTwips)
    : width_(widthTwips), height_(heightTwips), metrics_(&PreviewMeasureDevice())
{}

double PictureSurface::TextWidth(const PrintFont& font, const QString& text) const
{
    // One preview pixel is 1440 / 96 = 15 twips, so a text 10 pixels wide measures 150.
    return metrics_.Width(font, text) * kTwipsPerInch / kPreviewDpi;
}

double PictureSurface::LineHeight(const PrintFont& font) const { return metrics_.Height(font) * kTwipsPerInch / kPreviewDpi; }

void PictureSurface::DrawText(const PrintFont& font, double x, double y, const QString& text)
{
    // The null image marks the item as a text; its width is left 0 and measured when needed.
    items_.push_back({font, x, y, 0, 0, text, QImage()});
    ++revision_;
}

bool PictureSurface::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    // An item with a null picture would be taken for a text by PaperWidth and Render.
    if (picture.isNull() || width <= 0 || height <= 0) return false;
    items_.push_back({PrintFont(), x, y, width, height, QString(), picture});
    ++revision_;
    return true;
}

void PictureSurface::Clear()
{
    items_.clear();
    ++revision_;
}

void PictureSurface::SetHeight(double twips)
{
    height_ = twips;
    ++revision_;
}

// Widens the paper when something sticks out on the right, repeating the left margin there. With a
// width of 9000 and one item at 500 that is 10000 wide, the right edge is 10500 and the result
// 11000.
double PictureSurface::PaperWidth() const
{
    double right = 0;
    double left = width_;
    for (const Item& it : items_) {
        const double w = it.picture.isNull() ? TextWidth(it.font, it.text) : it.width;
        // Empty texts take no room and must not pull the left margin in.
        if (w <= 0) continue;
        right = std::max(right, it.x + w);
        left = std::min(left, std::max(0.0, it.x));
    }
    return right > width_ ? right + left : width_;
}

QImage PictureSurface::Render() const
{
    const double scale = static_cast<double>(kPreviewDpi) / kTwipsPerInch;
    // At least one pixel each way, since an image of no size cannot be painted on. A paper of
    // 12240 twips gives 816 pixels.
    const int w = std::max(1, static_cast<int>(PaperWidth() * scale + 0.5));
    const int h = std::max(1, static_cast<int>(height_ * scale + 0.5));
    QImage image(w, h, QImage::Format_RGB32);
    // Set before the painter begins, because sizes in points become pixels by the image's
    // resolution.
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Texts come out black here whatever foreColor their font carries, and without a background.
    p.setPen(Qt::black);
    for (const Item& it : items_) {
        if (!it.picture.isNull()) {
            p.drawImage(QRectF(it.x * scale, it.y * scale, it.width * scale, it.height * scale), it.picture);
            continue;
        }
        const QFont f = MapFont(it.font);
        p.setFont(f);
        const QFontMetricsF fm(f, &image);
        p.drawText(QPointF(it.x * scale, it.y * scale + fm.ascent()), it.text);
    }
    return image;
}

} // namespace qv::printing
