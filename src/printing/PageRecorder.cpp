#include "printing/PageRecorder.h"

#include "core/AwakeWait.h"
#include "printing/PaintSurfaces.h"

#include <QDataStream>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <limits>
#include <mutex>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::printing {

namespace {

constexpr quint32 kMagic = 0x51565047; // "QVPG"
// Finished pages are gathered up to this size and written in one go.
constexpr qsizetype kSpoolChunk = 1 << 20;

// A page is a run of records, each led by its kind. A font is defined where a page first uses
// it and referred to by its index on that page from then on. The spool is read back only by the
// recorder that wrote it, so values are kept in the machine's own byte order.
enum RecordKind : quint8 { kText = 1, kPicture = 2, kShape = 3, kFont = 4 };
enum TextForm : quint8 { kLatin1 = 0, kUtf16 = 1 };
// A text record's kind carries what its record leaves out or shortens: most texts of a report
// line share its font and its y, and sit at an x that a float holds exactly.
constexpr quint8 kKindMask = 0x0F;
constexpr quint8 kOwnFont = 0x10; // a font index follows; else the page's previous text's
constexpr quint8 kOwnY = 0x20;    // y follows; else the page's previous text's
constexpr quint8 kFloatX = 0x40;  // x is a float
constexpr quint8 kWide = 0x80;    // the characters are UTF-16; else Latin-1
// A text's length takes one byte below this, five from it on.
constexpr quint8 kLongText = 0xFF;

template <typename T> void Put(char*& at, T value)
{
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
}
template <typename T> void Put(char*&& at, T value) { std::memcpy(at, &value, sizeof value); }

template <typename Out, typename T> void Append(Out& out, T value) { Put(out.Grow(sizeof value), value); }

template <typename Out> void AppendText(Out& out, const QString& text)
{
    const qsizetype n = text.size();
    const QChar* chars = text.constData();
    const bool latin1 = std::all_of(chars, chars + n, [](QChar c) { return c.unicode() < 0x100; });
    Append(out, quint8(latin1 ? kLatin1 : kUtf16));
    Append(out, quint32(n));
    if (!latin1) {
        std::memcpy(out.Grow(n * qsizetype(sizeof(QChar))), chars, static_cast<size_t>(n) * sizeof(QChar));
        return;
    }
    char* dst = out.Grow(n);
    for (qsizetype i = 0; i < n; ++i) dst[i] = static_cast<char>(chars[i].unicode());
}

// A write that stops short (the disk filled on the way) is tried again for the rest, so the
// error the system gives is the file's error.
bool WriteAll(QFile& file, qint64 at, const QByteArray& bytes)
{
    if (!file.seek(at)) return false;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Reads the records of one page; any read past its end marks the page unreadable.
class PageReader {
public:
    PageReader(const char* data, qsizetype size) : at_(data), end_(data + size) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ >= end_; }
    template <typename T> T Get()
    {
        T value{};
        if (!Take(sizeof value)) return value;
        std::memcpy(&value, at_ - sizeof value, sizeof value);
        return value;
    }
    QString Text()
    {
        const auto form = Get<quint8>();
        const auto n = static_cast<qsizetype>(Get<quint32>());
        if (!ok_) return QString();
        if (form == kLatin1) {
            if (!Take(n)) return QString();
            return QString::fromLatin1(at_ - n, n);
        }
        if (form != kUtf16 || !Take(n * qsizetype(sizeof(QChar)))) {
            ok_ = false;
            return QString();
        }
        QString text(n, Qt::Uninitialized);
        std::memcpy(text.data(), at_ - n * qsizetype(sizeof(QChar)), static_cast<size_t>(n) * sizeof(QChar));
        return text;
    }
    // Characters of a text record: Latin-1 or UTF-16, the length in one byte or five.
    QString Chars(bool wide)
    {
        qsizetype n = Get<quint8>();
        if (n == kLongText) n = static_cast<qsizetype>(Get<quint32>());
        if (!ok_) return QString();
        if (!wide) {
            if (!Take(n)) return QString();
            return QString::fromLatin1(at_ - n, n);
        }
        if (!Take(n * qsizetype(sizeof(QChar)))) return QString();
        QString text(n, Qt::Uninitialized);
        std::memcpy(text.data(), at_ - n * qsizetype(sizeof(QChar)), static_cast<size_t>(n) * sizeof(QChar));
        return text;
    }
    QByteArray Bytes(qsizetype n)
    {
        if (!Take(n)) return QByteArray();
        return QByteArray(at_ - n, n);
    }

private:
    bool Take(qsizetype n)
    {
        if (!ok_ || n < 0 || end_ - at_ < n) {
            ok_ = false;
            return false;
        }
        at_ += n;
        return true;
    }
    const char* at_;
    const char* end_;
    bool ok_ = true;
};

// The ink of a fixed-pitch face's Latin-1 characters as the painter draws them, kept by each
// thread for as long as it runs: a report's pages use a few faces and a hundred or so
// characters, and blending a glyph's ink cropped to its rows costs a fraction of what the
// painter's text path costs a glyph. The painter places a glyph on a whole pixel and draws it
// from one of a few fractions of a pixel past it; each such fraction has an ink of its own.
constexpr int kOnWhitePad = 4;

struct GlyphInk {
    bool known = false;                           // taken already
    int left = 0, top = 0, width = 0, height = 0; // the ink's box from the pixel of the pen's place
    std::vector<quint8> coverage;                 // width × height
    std::vector<std::pair<qint16, qint16>> spans; // each row's first inked column and the one after its last
    // The ink's pixels over white in one colour (white where it has none), made for the colour
    // last drawn in: most of a page's ink lands on white paper, and is then copied. Each row is
    // kOnWhitePad pixels longer, white, so that rows are taken four pixels at a time.
    std::vector<quint32> onWhite;
    quint32 onWhiteColor = 0;
};

struct CharInk {
    bool known = false;    // looked at already
    bool drawable = false; // false: the face lacks it, and the painter draws the text
    quint32 glyph = 0;
    double advance = 0;
    std::vector<GlyphInk> inks; // one for each fraction the painter tells apart
};

// Places are counted in 64ths of a pixel, as the painter counts them.
constexpr int kFractions = 64;

struct InkFace {
    PrintFont font;
    int dpi = 0;
    bool fixedPitch = false;
    double ascent = 0; // as the painter places the text
    // The fractions the painter draws a glyph from alike share an ink: each 64th's, and the
    // 64th that stands for it.
    std::array<quint8, kFractions> fractionInk{};
    std::array<quint8, kFractions> fractionTaken{};
    int inks = 1;
    std::array<CharInk, 256> chars;
};

// x·a/255 for each byte of x, rounded as the painter's blending rounds it.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

// The screen's surface: smooth lines and text. A plain text in a fixed-pitch face is drawn from
// the ink of its glyphs straight away: it needs no shaping, and a page of a report is mostly such
// texts, each of which the painter would otherwise lay out and blend glyph by glyph. Any other
// text is drawn by the painter, as are characters the face lacks (they come from a fallback face).
class ScreenSurface : public PainterSurface {
public:
    explicit ScreenSurface(QImage* image) : PainterSurface(image, nullptr, QString()), image_(image)
    {
        Painter().setRenderHint(QPainter::Antialiasing);
        Painter().setRenderHint(QPainter::TextAntialiasing);
        inkable_ = image->format() == QImage::Format_ARGB32_Premultiplied || image->format() == QImage::Format_RGB32;
        if (inkable_) bits_ = image->bits(); // the painter paints into the same pixels
        width_ = image->width();
        height_ = image->height();
        stride_ = image->bytesPerLine();
        dpi_ = image->logicalDpiY();
    }

    void DrawText(const PrintFont& font, double x, double y, const QString& text) override
    {
        if (!inkable_ || font.underline || font.strikeout || font.backColor >= 0 || text.isEmpty() ||
            !DrawInk(font, x * Scale(), y * Scale(), text))
            PainterSurface::DrawText(font, x, y, text);
    }

    void DrawShape(const PrintShape& shape) override
    {
        if (!inkable_ || !DrawRule(shape)) PainterSurface::DrawShape(shape);
    }

private:
    static std::deque<InkFace>& Faces()
    {
        thread_local std::deque<InkFace> faces; // kept in place for face_
        return faces;
    }

    // A rule's ink from its ends and width on the scratch image.
    struct RuleInk {
        QPointF a, b;
        double width;
        GlyphInk ink;
    };
    static std::deque<RuleInk>& Rules()
    {
        thread_local std::deque<RuleInk> rules;
        return rules;
    }

    InkFace& FaceOf(const PrintFont& font)
    {
        const int dpi = dpi_;
        if (face_ && face_->font == font && face_->dpi == dpi) return *face_;
        auto& faces = Faces();
        const auto known =
            std::find_if(faces.begin(), faces.end(), [&](const InkFace& f) { return f.dpi == dpi && f.font == font; });
        if (known != faces.end()) return *(face_ = &*known);
        InkFace& f = faces.emplace_back();
        f.font = font;
        f.dpi = dpi;
        const QRawFont& raw = RawOf(font);
        f.fixedPitch = raw.isValid() && QFontInfo(QFont(Metrics().FontOf(font), Painter().device())).fixedPitch();
        f.ascent = Metrics().MetricsOf(font).ascent();
        if (f.fixedPitch) TellFractionsApart(f, raw);
        return *(face_ = &f);
    }

    // The face as the painter draws it on this device, to take the ink of a glyph from.
    const QRawFont& RawOf(const PrintFont& font)
    {
        const auto known = std::find_if(raw_.begin(), raw_.end(), [&](const auto& r) { return r.first == font; });
        if (known != raw_.end()) return known->second;
        raw_.emplace_back(font, QRawFont::fromFont(QFont(Metrics().FontOf(font), Painter().device())));
        return raw_.back().second;
    }

    // Which 64ths of a pixel the painter draws a glyph from alike: a few wide glyphs are drawn
    // from each, and a fraction starts a new ink where any of them comes out otherwise.
    static void TellFractionsApart(InkFace& f, const QRawFont& raw)
    {
        std::vector<GlyphInk> before;
        int ink = 0;
        for (int at = 0; at < kFractions; ++at) {
            std::vector<GlyphInk> now;
            for (const char16_t c : {u'W', u'm', u'@'}) {
                const QChar qc(c);
                quint32 glyph = 0;
                int n = 1;
                if (!raw.glyphIndexesForChars(&qc, 1, &glyph, &n) || n != 1 || glyph == 0) continue;
                GlyphInk g;
                if (TakeInk(g, raw, glyph, at)) now.push_back(std::move(g));
            }
            if (at > 0 && !SameInks(before, now)) ++ink;
            f.fractionInk[static_cast<size_t>(at)] = static_cast<quint8>(ink);
            if (at == 0 || f.fractionInk[static_cast<size_t>(at - 1)] != ink) f.fractionTaken[static_cast<size_t>(ink)] = static_cast<quint8>(at);
            before = std::move(now);
        }
        f.inks = ink + 1;
    }

    static bool SameInks(const std::vector<GlyphInk>& a, const std::vector<GlyphInk>& b)
    {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].width != b[i].width ||
                a[i].height != b[i].height || a[i].coverage != b[i].coverage)
                return false;
        return true;
    }

    // The painter draws the glyph once on a scratch image from `fraction` 64ths past a whole
    // pixel; its ink, cropped, is the glyph's coverage from every place it draws alike. False
    // when the ink runs past the scratch image.
    static bool TakeInk(GlyphInk& ink, const QRawFont& raw, quint32 glyph, int fraction)
    {
        ink.known = true;
        const int em = static_cast<int>(std::ceil(raw.pixelSize()));
        const int side = 4 * em + 16;
        QImage scratch(side, side, QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        const QPoint origin(side / 4, side / 2);
        {
            QPainter p(&scratch);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            p.setPen(Qt::black);
            const QPointF at(0, 0);
            QGlyphRun run;
            run.setRawFont(raw);
            run.setRawData(&glyph, &at, 1);
            p.drawGlyphRun(QPointF(origin.x() + fraction / double(kFractions), origin.y()), run);
        }
        return CropInk(ink, scratch, origin);
    }

    // The ink drawn in black on a transparent scratch image, cropped to its box, from `origin`;
    // false when it runs to the scratch image's edge (some of it may lie beyond).
    static bool CropInk(GlyphInk& ink, const QImage& scratch, QPoint origin)
    {
        const int w = scratch.width(), h = scratch.height();
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(line[x]) != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        }
        if (x1 < 0) return true; // a blank: it only moves the pen
        if (x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1 || x1 - x0 >= 0x7FFF) return false;
        ink.left = x0 - origin.x();
        ink.top = y0 - origin.y();
        ink.width = x1 - x0 + 1;
        ink.height = y1 - y0 + 1;
        ink.coverage.resize(static_cast<size_t>(ink.width * ink.height));
        ink.spans.resize(static_cast<size_t>(ink.height));
        for (int y = 0; y < ink.height; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y0 + y)) + x0;
            qint16 first = -1, end = 0;
            for (int x = 0; x < ink.width; ++x) {
                const auto a = static_cast<quint8>(qAlpha(line[x]));
                ink.coverage[static_cast<size_t>(y * ink.width + x)] = a;
                if (a == 0) continue;
                if (first < 0) first = static_cast<qint16>(x);
                end = static_cast<qint16>(x + 1);
            }
            ink.spans[static_cast<size_t>(y)] = {first < 0 ? 0 : first, end};
        }
        return true;
    }

    void KnowChar(InkFace& face, CharInk& ch, char16_t c)
    {
        ch.known = true;
        const QRawFont& raw = RawOf(face.font);
        const QChar qc(c);
        int n = 1;
        if (!raw.glyphIndexesForChars(&qc, 1, &ch.glyph, &n) || n != 1 || ch.glyph == 0) return;
        QPointF advance;
        if (!raw.advancesForGlyphIndexes(&ch.glyph, &advance, 1)) return;
        ch.advance = advance.x();
        ch.inks.resize(static_cast<size_t>(face.inks));
        ch.drawable = true;
    }

    // The colour each coverage gives: alone, as the painter blends it over any pixel, and over
    // white, the page's own colour and the pixel most glyphs land on.
    void UseColor(const QColor& color)
    {
        const quint32 src = color.rgba();
        if (colorKnown_ && src == color_) return;
        colorKnown_ = true;
        color_ = src;
        for (quint32 a = 0; a < 256; ++a) {
            inked_[a] = ByteMul(src, a);
            overWhite_[a] = inked_[a] + ByteMul(0xFFFFFFFFu, 255 - qAlpha(inked_[a]));
        }
    }

    bool DrawInk(const PrintFont& font, double x, double y, const QString& text)
    {
        InkFace& face = FaceOf(font);
        if (!face.fixedPitch) return false;
        const QColor color = ColorOf(font.foreColor);
        if (color.alpha() != 255) return false;
        const QChar* chars = text.constData();
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = chars[i].unicode();
            if (c >= face.chars.size()) return false;
            CharInk& ch = face.chars[c];
            if (!ch.known) KnowChar(face, ch, c);
            if (!ch.drawable) return false;
        }
        UseColor(color);
        // As the painter places a glyph: its place cut to 64ths of a pixel, down to its pixel
        // across, to the nearest one down.
        const int baseline = (static_cast<int>((y + face.ascent) * kFractions) + kFractions / 2) >> 6;
        // Every glyph's ink is known before any is drawn: a text the painter draws instead is
        // drawn once.
        placed_.clear();
        double pen = 0;
        for (qsizetype i = 0; i < n; ++i) {
            CharInk& ch = face.chars[chars[i].unicode()];
            const int place = static_cast<int>((x + pen) * kFractions);
            pen += ch.advance;
            const int ink = face.fractionInk[static_cast<size_t>(place & (kFractions - 1))];
            GlyphInk& g = ch.inks[static_cast<size_t>(ink)];
            if (!g.known && !TakeInk(g, RawOf(font), ch.glyph, face.fractionTaken[static_cast<size_t>(ink)])) {
                g = GlyphInk();
                return false;
            }
            if (g.height > 0) placed_.push_back({&g, place >> 6});
        }
        for (const auto& [g, at] : placed_) Blend(*g, at + g->left, baseline + g->top);
        return true;
    }

    // Blends an ink in the colour of UseColor with its box's top left at pixel (gx, gy), as the
    // painter blends a coverage; what lies off the image is left out.
    void Blend(GlyphInk& g, int gx, int gy)
    {
        const quint32* onWhite = OnWhite(g);
        const int whiteStride = g.width + kOnWhitePad;
        // A row of the ink over white paper only is its pixels over white. It is looked at and
        // copied four pixels at a time, up to three more than it holds where the image has them:
        // those are white on both sides, as the check finds.
        if (gx >= 0 && gy >= 0 && gx + whiteStride <= width_ && gy + g.height <= height_) {
            // The whole box on the image, as most are: nothing to cut.
            uchar* line = bits_ + gy * stride_;
            for (int row = 0; row < g.height; ++row, line += stride_) {
                const auto [first, end] = g.spans[static_cast<size_t>(row)];
                const int whole = (end - first + 3) & ~3;
                quint32* dst = reinterpret_cast<quint32*>(line) + gx;
                if (AllWhite(dst + first, whole)) CopyFours(dst + first, onWhite + row * whiteStride + first, whole);
                else BlendRow(dst, g.coverage.data() + row * g.width, first, end);
            }
            return;
        }
        const int rowTo = std::min(g.height, height_ - gy);
        for (int row = std::max(0, -gy); row < rowTo; ++row) {
            const auto [first, end] = g.spans[static_cast<size_t>(row)];
            const int from = std::max<int>(first, -gx), to = std::min<int>(end, width_ - gx);
            auto* dst = reinterpret_cast<quint32*>(bits_ + (gy + row) * stride_) + gx;
            const int n = to - from, whole = (n + 3) & ~3;
            const bool wide = gx + from + whole <= width_;
            if (AllWhite(dst + from, wide ? whole : n)) {
                const quint32* white = onWhite + row * whiteStride + from;
                if (wide) CopyFours(dst + from, white, whole);
                else std::copy_n(white, n, dst + from);
                continue;
            }
            BlendRow(dst, g.coverage.data() + row * g.width, from, to);
        }
    }

    // Blends the coverage of columns from..to over the pixels, each as the painter would.
    void BlendRow(quint32* dst, const quint8* cover, int from, int to)
    {
        for (int col = from; col < to; ++col) {
            const quint8 a = cover[col];
            if (a == 0) continue;
            quint32& d = dst[col];
            d = d == 0xFFFFFFFFu ? overWhite_[a] : inked_[a] + ByteMul(d, 255 - qAlpha(inked_[a]));
        }
    }

    // Whether the n pixels are white, four at a time while four are left.
    static bool AllWhite(const quint32* at, int n)
    {
        int i = 0;
#if defined(__SSE2__)
        __m128i fours = _mm_set1_epi32(-1);
        for (; i + 4 <= n; i += 4) fours = _mm_and_si128(fours, _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(fours, _mm_set1_epi32(-1))) != 0xFFFF) return false;
#endif
        quint32 all = 0xFFFFFFFFu;
        for (; i < n; ++i) all &= at[i];
        return all == 0xFFFFFFFFu;
    }

    // Copies n pixels, n a multiple of four.
    static void CopyFours(quint32* to, const quint32* from, int n)
    {
#if defined(__SSE2__)
        for (int i = 0; i < n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
#else
        std::copy_n(from, n, to);
#endif
    }

    // The ink's pixels over white in the colour of UseColor.
    const quint32* OnWhite(GlyphInk& ink)
    {
        if (ink.onWhite.empty() || ink.onWhiteColor != color_) {
            const int stride = ink.width + kOnWhitePad;
            ink.onWhite.assign(static_cast<size_t>(stride * ink.height), 0xFFFFFFFFu);
            for (int y = 0; y < ink.height; ++y)
                for (int x = 0; x < ink.width; ++x)
                    if (const quint8 a = ink.coverage[static_cast<size_t>(y * ink.width + x)])
                        ink.onWhite[static_cast<size_t>(y * stride + x)] = overWhite_[a];
            ink.onWhiteColor = color_;
        }
        return ink.onWhite.data();
    }

    // A rule across or down the page in an opaque colour, from the ink the painter gives the
    // same line on a scratch image, kept by the thread for the next page: every page's footer
    // draws the same rule, which the painter's line drawing takes longer over than all of a
    // page's texts. The line is moved by whole pixels only, so its ink is the painter's own.
    bool DrawRule(const PrintShape& s)
    {
        if (s.kind != PrintShape::Kind::Line) return false;
        const QColor color = ColorOf(s.lineColor);
        if (color.alpha() != 255) return false;
        // The ends as the painter's line gets them.
        const double scale = Scale();
        const QRectF r(QPointF(s.x1 * scale, s.y1 * scale), QPointF(s.x2 * scale, s.y2 * scale));
        const QPointF p1 = r.topLeft(), p2 = r.bottomRight();
        const double width = s.penWidth * scale;
        if ((p1.x() != p2.x() && p1.y() != p2.y()) || !(width >= 0 && width < 64)) return false;
        constexpr int kMargin = 4;
        const double reach = std::ceil(width) + kMargin; // past the ends, for the pen and the caps
        const double left = std::floor(std::min(p1.x(), p2.x()) - reach), top = std::floor(std::min(p1.y(), p2.y()) - reach);
        const double across = std::max(p1.x(), p2.x()) - left + reach, down = std::max(p1.y(), p2.y()) - top + reach;
        if (!(across < 8192 && down < 8192) || std::abs(left) > 1e6 || std::abs(top) > 1e6) return false;
        const QPointF a(p1.x() - left, p1.y() - top), b(p2.x() - left, p2.y() - top);
        // Only a move by whole pixels draws alike: the ends must come back exactly.
        if (a.x() + left != p1.x() || a.y() + top != p1.y() || b.x() + left != p2.x() || b.y() + top != p2.y()) return false;
        auto& rules = Rules();
        auto known = std::find_if(rules.begin(), rules.end(), [&](const RuleInk& k) {
            // Exactly the same ends: QPointF's own comparison lets nearby points pass.
            return k.a.x() == a.x() && k.a.y() == a.y() && k.b.x() == b.x() && k.b.y() == b.y() && k.width == width;
        });
        if (known == rules.end()) {
            RuleInk k{a, b, width, {}};
            QImage scratch(static_cast<int>(std::ceil(across)), static_cast<int>(std::ceil(down)),
                           QImage::Format_ARGB32_Premultiplied);
            if (scratch.isNull()) return false;
            scratch.fill(Qt::transparent);
            {
                QPainter p(&scratch);
                p.setRenderHint(QPainter::Antialiasing);
                QPen pen(Qt::black);
                pen.setWidthF(width);
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                p.drawLine(a, b);
            }
            if (!CropInk(k.ink, scratch, QPoint(0, 0))) return false;
            constexpr size_t kMostRules = 16;
            if (rules.size() >= kMostRules) rules.pop_front();
            rules.push_back(std::move(k));
            known = rules.end() - 1;
        }
        UseColor(color);
        if (known->ink.height > 0)
            Blend(known->ink, static_cast<int>(left) + known->ink.left, static_cast<int>(top) + known->ink.top);
        return true;
    }

    QImage* image_;
    uchar* bits_ = nullptr;
    int width_ = 0, height_ = 0, dpi_ = 0;
    qsizetype stride_ = 0;
    bool inkable_ = false;
    InkFace* face_ = nullptr;
    std::deque<std::pair<PrintFont, QRawFont>> raw_; // kept in place for the references given out
    std::vector<std::pair<GlyphInk*, int>> placed_; // a text's inks and their pixels across
    quint32 color_ = 0;
    bool colorKnown_ = false;
    std::array<quint32, 256> inked_{};
    std::array<quint32, 256> overWhite_{};
};

// The size of a page's image at `dpi`, of a page `width` by `height` twips.
QSize PageImageSize(double width, double height, int dpi)
{
    const double scale = dpi / 1440.0;
    return {std::max(1, static_cast<int>(width * scale + 0.5)), std::max(1, static_cast<int>(height * scale + 0.5))};
}

QImage WhitePage(QSize size, int dpi)
{
    // The premultiplied form is the one the painter blends text into fastest.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    const int dpm = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

// Draws the records of one page, in one go or piece by piece (each piece whole records, the
// first one with the page's mark at its start): a record refers to the fonts, and may leave out
// the font and the y, of the records before it.
class PageReplay {
public:
    // False where the records do not read as a page.
    bool Draw(const char* data, qint64 size, PrintSurface& target);

private:
    bool begun_ = false;
    std::vector<PrintFont> fonts_;
    qint32 textFont_ = -1;
    double textY_ = std::numeric_limits<double>::quiet_NaN();
};

bool PageReplay::Draw(const char* data, qint64 size, PrintSurface& target)
{
    PageReader in(data, size);
    if (!begun_ && in.Get<quint32>() != kMagic) return false;
    begun_ = true;
    std::vector<PrintFont>& fonts = fonts_;
    qint32& textFont = textFont_;
    double& textY = textY_;
    while (in.Ok() && !in.AtEnd()) {
        const auto record = in.Get<quint8>();
        const quint8 kind = record & kKindMask;
        if (kind == kText) {
            if (record & kOwnFont) textFont = in.Get<qint32>();
            const double x = record & kFloatX ? double(in.Get<float>()) : in.Get<double>();
            if (record & kOwnY) textY = in.Get<double>();
            const QString text = in.Chars(record & kWide);
            if (!in.Ok() || textFont < 0 || static_cast<size_t>(textFont) >= fonts.size()) return false;
            target.DrawText(fonts[static_cast<size_t>(textFont)], x, textY, text);
        } else if (record != kind) {
            return false;
        } else if (kind == kFont) {
            PrintFont f;
            f.name = in.Text();
            f.size = in.Get<double>();
            const auto flags = in.Get<quint8>();
            f.bold = flags & 1;
            f.italic = flags & 2;
            f.underline = flags & 4;
            f.strikeout = flags & 8;
            f.foreColor = static_cast<long>(in.Get<qint64>());
            f.backColor = static_cast<long>(in.Get<qint64>());
            fonts.push_back(std::move(f));
        } else if (kind == kPicture) {
            double box[4];
            for (double& v : box) v = in.Get<double>();
            const QByteArray bytes = in.Bytes(static_cast<qsizetype>(in.Get<quint32>()));
            if (!in.Ok()) return false;
            QImage picture;
            QDataStream pin(bytes);
            pin >> picture;
            target.DrawPicture(picture, box[0], box[1], box[2], box[3]);
        } else if (kind == kShape) {
            PrintShape s;
            s.kind = static_cast<PrintShape::Kind>(in.Get<quint8>());
            s.x1 = in.Get<double>();
            s.y1 = in.Get<double>();
            s.x2 = in.Get<double>();
            s.y2 = in.Get<double>();
            s.lineColor = static_cast<long>(in.Get<qint64>());
            s.fillColor = static_cast<long>(in.Get<qint64>());
            s.fillStyle = in.Get<qint32>();
            s.penWidth = in.Get<double>();
            if (!in.Ok()) return false;
            target.DrawShape(s);
        } else {
            return false;
        }
    }
    return in.Ok();
}

// Draws the records of one page on the target; false where they do not read as a page.
bool ReplayPage(const char* data, qint64 size, PrintSurface& target) { return PageReplay().Draw(data, size, target); }

// The one thread that draws first pages ahead, kept for the whole run of the program: the faces
// a thread has drawn with, and the inks of their glyphs, are its own, and a thread started afresh
// would take them up again for every preview.
QThreadPool* FirstPageThread()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(-1);
        qAddPostRoutine([] {
            pool->waitForDone();
            delete pool;
            pool = nullptr;
        });
        return p;
    }();
    return pool;
}

// A page's records, or the next of them, drawn on `blank`, the white page of `size` at `dpi` made
// ahead (made here when there is none) or the page drawn so far; null when they cannot be drawn.
QImage RenderPage(QImage blank, PageReplay& replay, const QByteArray& records, QSize size, int dpi)
{
    QImage image = blank.size() == size ? std::move(blank) : WhitePage(size, dpi);
    try {
        ScreenSurface surface(&image);
        const bool read = replay.Draw(records.constData(), records.size(), surface);
        surface.End();
        if (!read) return QImage();
    } catch (...) {
        // Drawn again where it is shown, which tells the failure there.
        return QImage();
    }
    return image;
}

} // namespace

struct PageRecorder::BlankPage {
    std::mutex m;
    QImage image;
    PageReplay replay;
    bool failed = false;
};

PageRecorder::PageRecorder(std::unique_ptr<PrintSurface> metrics) : metrics_(std::move(metrics))
{
    // A chunk's worth of pages is held before it is written: no growing on the way.
    pending_.reserve(kSpoolChunk + (kSpoolChunk >> 2));
    StartPage();
}

PageRecorder::~PageRecorder()
{
    // Closed before the folder is removed with it.
    spool_.close();
}

// The folder and its spool are made when the first chunk of pages is written: most reports fit
// in one, and a run that never writes one has no folder to make and remove again.
bool PageRecorder::OpenSpool()
{
    if (spool_.isOpen()) return true;
    if (folder_) return false; // tried once already
    // QTemporaryDir makes its folder with mode 0700: the pages of a report are no one else's.
    folder_ = std::make_unique<QTemporaryDir>();
    folder_->setAutoRemove(true);
    if (!folder_->isValid()) {
        error_ = folder_->errorString();
        return false;
    }
    spool_.setFileName(folder_->filePath(QStringLiteral("pages.qvp")));
    if (spool_.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    error_ = spool_.errorString();
    spool_.setFileName(QString());
    return false;
}

void PageRecorder::StartPage()
{
    page_.Clear();
    Append(page_, kMagic);
    fonts_.clear();
    lastFont_ = -1;
    textFont_ = -1;
    textY_ = std::numeric_limits<double>::quiet_NaN();
}

// Every text asks whether its font is the one before: the numbers are compared first, and the
// name by its shared text before its characters, since the copies of one font share it.
static bool SameFont(const PrintFont& a, const PrintFont& b)
{
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
           a.strikeout == b.strikeout && a.foreColor == b.foreColor && a.backColor == b.backColor &&
           (a.name.constData() == b.name.constData() ? a.name.size() == b.name.size() : a.name == b.name);
}

qint32 PageRecorder::FontIndex(const PrintFont& font)
{
    if (lastFont_ >= 0 && SameFont(fonts_[static_cast<size_t>(lastFont_)], font)) return lastFont_;
    for (size_t i = fonts_.size(); i-- > 0;)
        if (SameFont(fonts_[i], font)) return lastFont_ = static_cast<qint32>(i);
    fonts_.push_back(font);
    Append(page_, kFont);
    AppendText(page_, font.name);
    Append(page_, font.size);
    Append(page_, quint8((font.bold ? 1 : 0) | (font.italic ? 2 : 0) | (font.underline ? 4 : 0) | (font.strikeout ? 8 : 0)));
    Append(page_, qint64(font.foreColor));
    Append(page_, qint64(font.backColor));
    return lastFont_ = static_cast<qint32>(fonts_.size() - 1);
}

namespace {

// The longest a text record of n characters can take.
constexpr qsizetype MostTextRecord(qsizetype n)
{
    return 1 + qsizetype(sizeof(qint32)) + 2 * qsizetype(sizeof(double)) + 1 + qsizetype(sizeof(quint32)) +
           n * qsizetype(sizeof(QChar));
}

// Writes x into a text record whose kind is at `head`; `out` is where x goes.
void PutX(char* head, char*& out, double x)
{
    if (const auto fx = std::abs(x) < 1e30 ? static_cast<float>(x) : 0.0f; static_cast<double>(fx) == x) {
        *head = static_cast<char>(*head | kFloatX);
        Put(out, fx);
    } else {
        Put(out, x);
    }
}

// Writes the length and characters of a text record whose kind is at `head`, from `out`;
// returns the record's end. With kPlainOnly, null where a character is below the blank.
enum class Chars { Any, PlainOnly };
template <Chars kChars = Chars::Any> char* PutChars(char* head, char* out, const QString& text)
{
    const qsizetype n = text.size();
    const QChar* chars = text.constData();
    quint8 kind = static_cast<quint8>(*head);
    if (n < kLongText) {
        Put(out, quint8(n));
    } else {
        Put(out, kLongText);
        Put(out, quint32(n));
    }
    // Latin-1 unless a character needs more; then the characters as they are.
    char* const text0 = out;
    qsizetype i = 0;
    // Four characters at a time while none of them is beyond Latin-1 (see HasControlChars for
    // the lanes below the blank).
    constexpr uint64_t kLanes = 0x0001000100010001ULL, kTops = 0x8000800080008000ULL;
    for (; n - i >= 4; i += 4, out += 4) {
        uint64_t lanes;
        std::memcpy(&lanes, chars + i, sizeof lanes);
        if (lanes & 0xFF00FF00FF00FF00ULL) break;
        if constexpr (kChars == Chars::PlainOnly)
            if ((lanes - kLanes * u' ') & ~lanes & kTops) return nullptr;
        const char16_t* c = reinterpret_cast<const char16_t*>(chars + i);
        out[0] = static_cast<char>(c[0]);
        out[1] = static_cast<char>(c[1]);
        out[2] = static_cast<char>(c[2]);
        out[3] = static_cast<char>(c[3]);
    }
    for (; i < n && chars[i].unicode() < 0x100; ++i) {
        if constexpr (kChars == Chars::PlainOnly)
            if (chars[i].unicode() < u' ') return nullptr;
        *out++ = static_cast<char>(chars[i].unicode());
    }
    if (i < n) {
        if constexpr (kChars == Chars::PlainOnly)
            if (HasControlChars(text)) return nullptr;
        kind |= kWide;
        std::memcpy(text0, chars, static_cast<size_t>(n) * sizeof(QChar));
        out = text0 + n * qsizetype(sizeof(QChar));
    }
    *head = static_cast<char>(kind);
    return out;
}

} // namespace

void PageRecorder::DrawText(const PrintFont& font, double x, double y, const QString& text)
{
    // Most texts are in the font of the text before.
    const qint32 index =
        lastFont_ >= 0 && SameFont(fonts_[static_cast<size_t>(lastFont_)], font) ? lastFont_ : FontIndex(font);
    // The record is written in place at its longest (its characters as UTF-16) and given back
    // what it did not take.
    const qsizetype most = MostTextRecord(text.size());
    char* const head = page_.Grow(most);
    char* out = head + 1;
    *head = static_cast<char>(kText);
    if (index != textFont_) {
        *head = static_cast<char>(*head | kOwnFont);
        Put(out, index);
        textFont_ = index;
    }
    PutX(head, out, x);
    if (y != textY_) { // always on the page's first text, whose textY_ is NaN
        *head = static_cast<char>(*head | kOwnY);
        Put(out, y);
        textY_ = y;
    }
    page_.Shrink(most - (PutChars(head, out, text) - head));
}

bool PageRecorder::AddToLine(GrowingBytes& records, bool first, qsizetype& yAt, double x, const QString& text)
{
    // The line's first text carries the font and the y, filled in where the line is drawn; the
    // texts after it share them.
    const qsizetype most = MostTextRecord(text.size());
    char* const head = records.Grow(most);
    char* out = head + 1;
    *head = static_cast<char>(first ? kText | kOwnFont | kOwnY : kText);
    if (first) Put(out, qint32(0));
    PutX(head, out, x);
    qsizetype at = 0;
    if (first) {
        at = out - records.Data();
        Put(out, 0.0);
    }
    char* const end = PutChars<Chars::PlainOnly>(head, out, text);
    if (!end) {
        records.Shrink(most);
        return false;
    }
    if (first) yAt = at;
    records.Shrink(most - (end - head));
    return true;
}

void PageRecorder::DrawRecordedLine(const PrintFont& font, double y, const RecordedLine& line)
{
    if (line.size <= 0) return;
    const qint32 index =
        lastFont_ >= 0 && SameFont(fonts_[static_cast<size_t>(lastFont_)], font) ? lastFont_ : FontIndex(font);
    char* const at = page_.Grow(line.size);
    std::memcpy(at, line.records, static_cast<size_t>(line.size));
    Put(at + 1, index);
    Put(at + line.yAt, y);
    textFont_ = index;
    textY_ = y;
}

bool PageRecorder::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0) return false;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << picture;
    }
    Append(page_, kPicture);
    for (double v : {x, y, width, height}) Append(page_, v);
    Append(page_, quint32(bytes.size()));
    std::memcpy(page_.Grow(bytes.size()), bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

void PageRecorder::DrawShape(const PrintShape& shape)
{
    Append(page_, kShape);
    Append(page_, quint8(shape.kind));
    for (double v : {shape.x1, shape.y1, shape.x2, shape.y2}) Append(page_, v);
    Append(page_, qint64(shape.lineColor));
    Append(page_, qint64(shape.fillColor));
    Append(page_, qint32(shape.fillStyle));
    Append(page_, shape.penWidth);
}

void PageRecorder::Spool()
{
    if (pages_ == 0 && blank_) {
        // The worker draws from a copy of its own: the pages after it grow the buffers here. It
        // draws after it has made the white page (one thread, in order), on that page.
        auto promise = std::make_shared<std::promise<QImage>>();
        firstPage_ = promise->get_future();
        firstPageDrawn_ = std::make_shared<std::atomic<bool>>(false);
        FirstPageThread()->start([promise, drawn = firstPageDrawn_, blank = std::move(blank_),
                                  records = QByteArray(page_.Data() + drawnAhead_, page_.Size() - drawnAhead_),
                                  size = PageImageSize(Width(), Height(), prerenderDpi_), dpi = prerenderDpi_] {
            const std::lock_guard<std::mutex> l(blank->m);
            promise->set_value(blank->failed ? QImage() : RenderPage(std::move(blank->image), blank->replay, records, size, dpi));
            drawn->store(true, std::memory_order_release);
        });
    }
    extents_.push_back({written_ + pending_.size(), page_.Size()});
    pending_.append(page_.Data(), page_.Size());
    if (pending_.size() >= kSpoolChunk) {
        if (OpenSpool()) {
            Flush();
        } else {
            // No spool: the held pages are lost, as a failed write loses them, and the memory
            // they took stays bounded.
            if (lost_ < 0) lost_ = written_;
            written_ += pending_.size();
            pending_.resize(0);
        }
    }
    ++pages_;
    StartPage();
}

void PageRecorder::Flush()
{
    if (pending_.isEmpty()) return;
    // Pages that could not be written (a full disk) are not replayed; the ones before them are.
    if (!WriteAll(spool_, written_, pending_) && lost_ < 0) {
        lost_ = written_;
        error_ = spool_.errorString();
    }
    written_ += pending_.size();
    pending_.resize(0); // keeps its room for the next pages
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
    // The empty start of a next page is not part of the spool.
    page_.Clear();
    // Pages still held stay in memory unless a spool is being written already.
    if (spool_.isOpen()) Flush();
    ended_ = true;
}

void PageRecorder::PrerenderFirstPage(int dpi)
{
    // Text is drawn only where a graphical application holds the fonts.
    if (pages_ > 0 || blank_ || dpi <= 0 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    prerenderDpi_ = dpi;
    // The white page is made now, while the first page is still laid out (a report reads its
    // rows first): clearing some megabytes of image is no longer left for its end.
    blank_ = std::make_shared<BlankPage>();
    FirstPageThread()->start([blank = blank_, size = PageImageSize(Width(), Height(), dpi), dpi] {
        QImage image = WhitePage(size, dpi);
        const std::lock_guard<std::mutex> l(blank->m);
        blank->image = std::move(image);
    });
}

void PageRecorder::DrawAhead()
{
    if (pages_ > 0 || !blank_ || page_.Size() <= drawnAhead_) return;
    FirstPageThread()->start([blank = blank_, records = QByteArray(page_.Data() + drawnAhead_, page_.Size() - drawnAhead_),
                              size = PageImageSize(Width(), Height(), prerenderDpi_), dpi = prerenderDpi_] {
        const std::lock_guard<std::mutex> l(blank->m);
        if (blank->failed) return;
        blank->image = RenderPage(std::move(blank->image), blank->replay, records, size, dpi);
        // The page is drawn again where it is shown, which tells the failure there.
        blank->failed = blank->image.isNull();
    });
    drawnAhead_ = page_.Size();
}

QImage PageRecorder::TakeFirstPage(int dpi) const
{
    if (!firstPage_.valid() || dpi != prerenderDpi_) return QImage();
    // The worker is drawing the page's last lines as the report ends; being woken once it is done
    // would cost more than watching for it.
    if (firstPageDrawn_)
        WaitAwake([&] { return firstPageDrawn_->load(std::memory_order_acquire); }, std::chrono::microseconds(500));
    // Taken whole, so whoever shows it holds the only copy.
    return firstPage_.get();
}

bool PageRecorder::Replay(int page, PrintSurface& target) const
{
    if (page < 0 || page >= pages_) return false;
    const Extent& e = extents_[static_cast<size_t>(page)];
    if (e.offset < 0) return false;
    QByteArray read;
    const char* data = nullptr;
    if (e.offset >= written_) {
        data = pending_.constData() + (e.offset - written_);
    } else {
        if (lost_ >= 0 && e.offset + e.size > lost_) return false;
        if (!spool_.seek(e.offset)) return false;
        read = spool_.read(e.size);
        if (read.size() != e.size) return false;
        data = read.constData();
    }
    return ReplayPage(data, e.size, target);
}

QImage RenderRecordedPage(const PageRecorder& pages, int page, int dpi)
{
    if (page == 0)
        if (QImage first = pages.TakeFirstPage(dpi); !first.isNull()) return first;
    QImage image = WhitePage(PageImageSize(pages.Width(), pages.Height(), dpi), dpi);
    {
        ScreenSurface surface(&image);
        pages.Replay(page, surface);
        surface.End();
    }
    return image;
}

QPageSize PdfPaperAround(const QSizeF& printableInches)
{
    const double w = printableInches.width() * 25.4 + 10, h = printableInches.height() * 25.4 + 10;
    return QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter);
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
