/*
 * Records print documents in memory instead of sending them to a queue. RecordingDevices opens a
 * surface for a known device, and the surface turns drawing calls and page or document events into
 * records appended to one shared PrintJournal. The journal therefore holds the documents of
 * several devices in call order, and its queries filter by device or rebuild the drawn lines. Text
 * measures come from fixed arithmetic on the font size, so they do not depend on installed fonts.
 * Refusals to begin or end a document can be set per device.
 */
#include "printing/RecordingOutput.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace qv::printing {

namespace {

// Judges one UTF-16 unit. A character stored as a surrogate pair matches no range, so its two
// halves count one cell each, two together.
bool IsWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
           (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) ||
           (u >= 0xFFE0 && u <= 0xFFE6);
}

} // namespace

double RecordedTextWidth(const PrintFont& font, const QString& text)
{
    double cells = 0;
    for (QChar c : text) cells += IsWide(c) ? 2 : 1;
    // At size 10, "AB" is 2 cells, 2 * 10 * 12 = 240 twips; a single wide character gives the same
    // 240.
    return std::round(cells * font.size * 12); // 0.6 of the size in points, 20 twips a point
}

// 23 twips a point is 1.15 times the size: size 10 gives 230.
double RecordedLineHeight(const PrintFont& font) { return std::round(font.size * 23); }

// An empty device name counts the records of all devices.
int PrintJournal::Count(PrintRecord::Kind kind, const QString& device) const
{
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const PrintRecord& r) {
        return r.kind == kind && (device.isEmpty() || r.device == device);
    }));
}

std::vector<PrintRecord> PrintJournal::Texts(const QString& device) const
{
    std::vector<PrintRecord> out;
    for (const auto& r : records)
        if (r.kind == PrintRecord::Kind::Text && (device.isEmpty() || r.device == device)) out.push_back(r);
    return out;
}

// Rebuilds the printed lines from loose text records: pieces at the same height of the same page
// are joined from left to right with a bar. "Tea" at x 900 and "2" at x 0 on one height give
// "2|Tea".
QStringList PrintJournal::Lines(const QString& device) const
{
    struct Line {
        QString device;
        int page;
        int clears; // a cleared picture starts again at the top
        double y;
        std::vector<std::pair<double, QString>> pieces;
    };
    std::vector<Line> lines;
    QHash<QString, int> clears;
    for (const auto& r : records) {
        if (!device.isEmpty() && r.device != device) continue;
        if (r.kind == PrintRecord::Kind::NewPage || r.kind == PrintRecord::Kind::Clear) {
            if (r.kind == PrintRecord::Kind::Clear) ++clears[r.device];
            // Page -1 marks a separator, which comes out below as "--".
            lines.push_back({r.device, -1, 0, 0, {}});
            continue;
        }
        if (r.kind != PrintRecord::Kind::Text) continue;
        const int generation = clears.value(r.device);
        // Searches all lines so far, not just the last, so text drawn later at an earlier height
        // joins that line. The half-twip tolerance is measured from the line's first piece.
        auto it = std::find_if(lines.begin(), lines.end(), [&](const Line& l) {
            return l.device == r.device && l.page == r.page && l.clears == generation && std::abs(l.y - r.y) < 0.5;
        });
        if (it == lines.end()) {
            lines.push_back({r.device, r.page, generation, r.y, {}});
            it = lines.end() - 1;
        }
        it->pieces.emplace_back(r.x, r.text);
    }
    QStringList out;
    for (auto& l : lines) {
        if (l.page < 0) {
            out << QStringLiteral("--");
            continue;
        }
        // The stable sort keeps drawing order for pieces that start at the same x.
        std::stable_sort(l.pieces.begin(), l.pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList parts;
        for (const auto& p : l.pieces) parts << p.second;
        out << parts.join(u'|');
    }
    return out;
}

PrintRecord PrintJournal::Find(const QString& text, const QString& device) const
{
    for (const auto& r : records)
        if (r.kind == PrintRecord::Kind::Text && r.text == text && (device.isEmpty() || r.device == device)) return r;
    return PrintRecord();
}

// ---- surface ----

RecordingSurface::RecordingSurface(std::shared_ptr<PrintJournal> journal, const QString& device, double width, double height,
                                   bool refuseEnd, std::function<void(const QString&)> onEnd)
    : journal_(std::move(journal)), device_(device), width_(width), height_(height), refuseEnd_(refuseEnd),
      onEnd_(std::move(onEnd))
{}

void RecordingSurface::Note(PrintRecord r)
{
    r.device = device_;
    r.page = page_;
    journal_->records.push_back(std::move(r));
}

void RecordingSurface::DrawText(const PrintFont& font, double x, double y, const QString& text)
{
    PrintRecord r;
    r.kind = PrintRecord::Kind::Text;
    r.x = x;
    r.y = y;
    r.font = font;
    r.text = text;
    Note(r);
}

bool RecordingSurface::DrawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull()) return false;
    PrintRecord r;
    r.kind = PrintRecord::Kind::Picture;
    r.x = x;
    r.y = y;
    r.width = width;
    r.height = height;
    Note(r);
    return true;
}

void RecordingSurface::DrawShape(const PrintShape& shape)
{
    PrintRecord r;
    r.kind = PrintRecord::Kind::Shape;
    // The box is normalised: a line from x 500 to x 200 records x 200 and width 300, while r.shape
    // keeps the original end points.
    r.x = std::min(shape.x1, shape.x2);
    r.y = std::min(shape.y1, shape.y2);
    r.width = std::abs(shape.x2 - shape.x1);
    r.height = std::abs(shape.y2 - shape.y1);
    r.shape = shape;
    Note(r);
}

void RecordingSurface::NewPage()
{
    // Counted up before the record is made, so the NewPage record carries the number of the page
    // it opens.
    ++page_;
    PrintRecord r;
    r.kind = PrintRecord::Kind::NewPage;
    Note(r);
}

void RecordingSurface::End()
{
    // Runs before the outcome is recorded, so the callback sees a journal without this End or
    // Abort.
    if (onEnd_) onEnd_(device_);
    PrintRecord r;
    r.kind = PrintRecord::Kind::End;
    if (refuseEnd_) {
        // A refused document leaves an Abort and no End, so counting End records gives only the
        // accepted ones.
        r.kind = PrintRecord::Kind::Abort;
        Note(r);
        throw PrintError(DeviceRefusedMessage(device_, QStringLiteral("refused")), device_);
    }
    Note(r);
}

void RecordingSurface::Abort()
{
    PrintRecord r;
    r.kind = PrintRecord::Kind::Abort;
    Note(r);
}

void RecordingSurface::Clear()
{
    PrintRecord r;
    r.kind = PrintRecord::Kind::Clear;
    Note(r);
}

void RecordingSurface::SetHeight(double twips)
{
    height_ = twips;
    PrintRecord r;
    r.kind = PrintRecord::Kind::Height;
    r.height = twips;
    Note(r);
}

// ---- devices ----

RecordingDevices::RecordingDevices(const QStringList& names, const QString& defaultName, double width, double height)
    : names_(names), default_(defaultName), width_(width), height_(height)
{}

std::unique_ptr<PrintSurface> RecordingDevices::Begin(const QString& device) { return BeginDoc(device, DocOptions()); }

QSizeF RecordingDevices::PrintableSize(const QString& device, int orientation) const
{
    if (!names_.contains(device)) return {};
    // Orientation 2 swaps the sides, as BeginDoc does for its surface; the two must agree or
    // layout and page would differ.
    return orientation == 2 ? QSizeF(height_, width_) : QSizeF(width_, height_);
}

std::unique_ptr<PrintSurface> RecordingDevices::BeginDoc(const QString& device, const DocOptions& options)
{
    if (device.isEmpty() || !names_.contains(device)) return NoPrintDevices().Begin(device);
    // Thrown before anything is recorded, so a refused start leaves no Begin in the journal.
    if (refuseBegin.contains(device)) throw PrintError(DeviceRefusedMessage(device, QStringLiteral("offline")), device);
    PrintRecord r;
    r.kind = PrintRecord::Kind::Begin;
    r.device = device;
    r.options = options;
    journal->records.push_back(r);
    // Called after the Begin record is stored, so the callback already finds it in the journal.
    if (onBegin) onBegin(device);
    const bool landscape = options.orientation == 2;
    // The refusal is read here, once: changing refuseEnd later does not affect a document already
    // open.
    return std::make_unique<RecordingSurface>(journal, device, landscape ? height_ : width_, landscape ? width_ : height_,
                                              refuseEnd.contains(device), onEnd);
}

} // namespace qv::printing
