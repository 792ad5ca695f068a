#include "printing/PageRecorder.h"

#include "printing/PaintSurfaces.h"

#include <algorithm>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>

namespace qv::printing {

namespace {

constexpr quint32 kMagic = 0x51565047; // "QVPG"
constexpr qint32 kVersion = 1;

enum OpKind : quint8 { kText = 1, kPicture = 2, kShape = 3 };

void WriteFont(QDataStream& out, const PrintFont& f)
{
    out << f.name << f.size << f.bold << f.italic << f.underline << f.strikeout << qint64(f.foreColor) << qint64(f.backColor);
}

PrintFont ReadFont(QDataStream& in)
{
    PrintFont f;
    qint64 fore = 0, back = -1;
    in >> f.name >> f.size >> f.bold >> f.italic >> f.underline >> f.strikeout >> fore >> back;
    f.foreColor = static_cast<long>(fore);
    f.backColor = static_cast<long>(back);
    return f;
}

// The screen's surface: smooth lines and text.
class ScreenSurface : public PainterSurface {
public:
    explicit ScreenSurface(QImage* image) : PainterSurface(image, nullptr, QString())
    {
        Painter().setRenderHint(QPainter::Antialiasing);
        Painter().setRenderHint(QPainter::TextAntialiasing);
    }
};

} // namespace

// One drawing: a text (font by index), a picture or a shape, in twips.
struct PageRecorder::Op {
    OpKind kind = kText;
    qint32 font = 0;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;
    QImage picture;
    PrintShape shape;
};

PageRecorder::PageRecorder(std::unique_ptr<PrintSurface> metrics) : metrics_(std::move(metrics))
{
    // QTemporaryDir makes its folder with mode 0700: the pages of a report are no one else's.
    folder_.setAutoRemove(true);
}

PageRecorder::~PageRecorder() = default;

QString PageRecorder::FileOf(int page) const { return folder_.filePath(QStringLiteral("page%1.qvp").arg(page)); }

void PageRecorder::DrawText(const PrintFont& font, double x, double y, const QString& text)
{
    qint32 index = -1;
    for (size_t i = fonts_.size(); i-- > 0;)
        if (fonts_[i] == font) {
            index = static_cast<qint32>(i);
            break;
        }
    if (index < 0) {
        fonts_.push_back(font);
        index = static_cast<qint32>(fonts_.size() - 1);
    }
    Op op;
    op.kind = kText;
    op.font = index;
    op.x = x;
    op.y = y;
    op.text = text;
    ops_.push_back(std::move(op));
}

bool PageRecorder::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0) return false;
    Op op;
    op.kind = kPicture;
    op.x = x;
    op.y = y;
    op.w = width;
    op.h = height;
    op.picture = picture;
    ops_.push_back(std::move(op));
    return true;
}

void PageRecorder::DrawShape(const PrintShape& shape)
{
    Op op;
    op.kind = kShape;
    op.shape = shape;
    ops_.push_back(std::move(op));
}

void PageRecorder::Spool()
{
    if (folder_.isValid()) {
        // The page is laid out in memory and written in one go: a report of thousands of pages
        // writes thousands of files, each should cost one write.
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(64 + ops_.size() * 48));
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << kMagic << kVersion << qint32(fonts_.size());
            for (const auto& font : fonts_) WriteFont(out, font);
            out << qint32(ops_.size());
            for (const Op& op : ops_) {
                out << quint8(op.kind);
                switch (op.kind) {
                case kText: out << op.font << op.x << op.y << op.text; break;
                case kPicture: out << op.x << op.y << op.w << op.h << op.picture; break;
                case kShape:
                    out << quint8(op.shape.kind) << op.shape.x1 << op.shape.y1 << op.shape.x2 << op.shape.y2
                        << qint64(op.shape.lineColor) << qint64(op.shape.fillColor) << qint32(op.shape.fillStyle)
                        << op.shape.penWidth;
                    break;
                }
            }
        }
        QFile f(FileOf(pages_));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            f.write(bytes);
        }
    }
    ++pages_;
    ops_.clear();
    fonts_.clear();
}

void PageRecorder::NewPage()
{
    if (ended_) {
        // A document that has ended takes no more pages until it is drawn again from the start.
        return;
    }
    Spool();
}

void PageRecorder::End()
{
    if (ended_) return;
    Spool();
    ended_ = true;
}

bool PageRecorder::Replay(int page, PrintSurface& target) const
{
    if (page < 0 || page >= pages_) return false;
    QFile f(FileOf(page));
    if (!f.open(QIODevice::ReadOnly)) return false;
    QDataStream in(&f);
    quint32 magic = 0;
    qint32 version = 0, nFonts = 0;
    in >> magic >> version >> nFonts;
    if (magic != kMagic || version != kVersion || nFonts < 0) return false;
    std::vector<PrintFont> fonts;
    fonts.reserve(static_cast<size_t>(nFonts));
    for (qint32 i = 0; i < nFonts; ++i) fonts.push_back(ReadFont(in));
    qint32 nOps = 0;
    in >> nOps;
    for (qint32 i = 0; i < nOps && in.status() == QDataStream::Ok; ++i) {
        quint8 kind = 0;
        in >> kind;
        if (kind == kText) {
            qint32 font = 0;
            double x = 0, y = 0;
            QString text;
            in >> font >> x >> y >> text;
            if (font < 0 || font >= nFonts) return false;
            target.DrawText(fonts[static_cast<size_t>(font)], x, y, text);
        } else if (kind == kPicture) {
            double x = 0, y = 0, w = 0, h = 0;
            QImage picture;
            in >> x >> y >> w >> h >> picture;
            target.DrawPicture(picture, x, y, w, h);
        } else if (kind == kShape) {
            PrintShape s;
            quint8 shapeKind = 0;
            qint64 line = 0, fill = 0;
            qint32 style = 1;
            in >> shapeKind >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> line >> fill >> style >> s.penWidth;
            s.kind = static_cast<PrintShape::Kind>(shapeKind);
            s.lineColor = static_cast<long>(line);
            s.fillColor = static_cast<long>(fill);
            s.fillStyle = style;
            target.DrawShape(s);
        } else {
            return false;
        }
    }
    return in.status() == QDataStream::Ok;
}

QImage RenderRecordedPage(const PageRecorder& pages, int page, int dpi)
{
    const double scale = dpi / 1440.0;
    const int w = std::max(1, static_cast<int>(pages.Width() * scale + 0.5));
    const int h = std::max(1, static_cast<int>(pages.Height() * scale + 0.5));
    QImage image(w, h, QImage::Format_RGB32);
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    {
        ScreenSurface surface(&image);
        pages.Replay(page, surface);
        surface.End();
    }
    return image;
}

bool WriteRecordedPdf(const PageRecorder& pages, int first, int last, const QString& path, const QPageSize& pageSize,
                      int orientation, QString* error)
{
    // QSaveFile writes beside the file and renames it when all is written: no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    try {
        QPdfWriter writer(&file);
        writer.setPageSize(pageSize);
        writer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        writer.setCreator(QStringLiteral("Quorvane"));
        PainterSurface surface(&writer, &writer, path);
        for (int p = first; p <= last; ++p) {
            if (p > first) surface.NewPage();
            if (!pages.Replay(p, surface)) {
                surface.Abort();
                file.cancelWriting();
                if (error) *error = path;
                return false;
            }
        }
        surface.End();
    } catch (const PrintError& e) {
        file.cancelWriting();
        if (error) *error = e.message();
        return false;
    }
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace qv::printing
