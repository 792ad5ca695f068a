#include "printing/PrintOutput.h"

#include "core/LangText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qv::printing {

bool HasControlChars(const QString& text)
{
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = c + text.size();
    // Every value of a report is asked: four characters at a time. Taking 0x20 from each lane
    // borrows into a lane's top bit exactly when some lane is below 0x20 (the lowest such lane
    // shows it; none borrows otherwise), and lanes from 0x8000 up are not counted.
    constexpr uint64_t kLanes = 0x0001000100010001ULL, kTops = 0x8000800080008000ULL;
    for (; end - c >= 4; c += 4) {
        uint64_t x;
        std::memcpy(&x, c, sizeof x);
        if ((x - kLanes * u' ') & ~x & kTops) return true;
    }
    for (; c != end; ++c)
        if (*c < u' ') return true;
    return false;
}

void GrowingBytes::Reserve(qsizetype n)
{
    const qsizetype capacity = std::max<qsizetype>({n, 2 * capacity_, least_});
    // Not zeroed: the room beyond what is copied stays untouched, so it takes no memory until
    // written, and growing holds the old room and the new one only as far as the copy goes.
    auto data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity));
    if (size_ > 0) std::memcpy(data.get(), data_.get(), static_cast<size_t>(size_));
    data_ = std::move(data);
    capacity_ = capacity;
}

double PrintOutput::TextWidth(const QString& text) { return Surface().TextWidth(font_, text); }

void PrintOutput::EndOfLine()
{
    const double lineHeight = TextHeight();
    Position& p = Pos();
    MoveX(p, 0);
    p.y += lineHeight;
}

void PrintOutput::PrintPlain(const QString& text, bool endLine)
{
    // Most texts: one line and no tab, drawn as they stand.
    if (!text.isEmpty()) {
        BeforeLine();
        DrawPart(text, true);
    }
    if (endLine) EndOfLine();
}

void PrintOutput::Print(const QString& text, bool endLine)
{
    if (!HasControlChars(text)) {
        PrintPlain(text, endLine);
        return;
    }
    if (!text.contains(u'\n')) {
        // One line (a CR alone is drawn as it stands, as before): no copy, no split.
        DrawPiece(text);
    } else {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = t.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) EndOfLine();
            DrawPiece(lines[i]);
        }
    }
    if (endLine) EndOfLine();
}

void PrintOutput::DrawPiece(const QString& piece)
{
    if (piece.isEmpty()) return;
    PrintSurface& s = Surface();
    BeforeLine();
    if (!piece.contains(u'\t')) {
        DrawPart(piece, true);
        return;
    }
    const QStringList parts = piece.split(u'\t');
    for (int j = 0; j < parts.size(); ++j) {
        if (j > 0) {
            const double stop = 8 * s.TextWidth(font_, QStringLiteral(" "));
            Position& p = Pos();
            Settle(p);
            if (stop > 0) p.x = (std::floor(p.x / stop + 1e-9) + 1) * stop;
        }
        DrawPart(parts[j], j + 1 == parts.size());
    }
}

namespace {

// Copies `text` into `into`, reusing its buffer when no one else holds it.
void KeepText(QString& into, const QString& text)
{
    if (into.constData() == text.constData() && into.size() == text.size()) return;
    into.resize(text.size());
    std::copy_n(text.constData(), text.size(), into.data());
}

} // namespace

void PrintOutput::DrawPart(const QString& part, bool last)
{
    if (part.isEmpty()) return;
    Position& p = Pos();
    Settle(p);
    Surface().DrawText(font_, p.x, p.y, part);
    p.pageHasInk = true;
    if (last) {
        p.advancePending = true;
        KeepText(p.advanceText, part);
        if (p.advanceFontGeneration != fontGeneration_) {
            p.advanceFont = font_;
            p.advanceFontGeneration = fontGeneration_;
        }
    } else {
        p.x += Surface().TextWidth(font_, part);
    }
}

void PrintOutput::Settle(Position& p)
{
    if (!p.advancePending) return;
    p.advancePending = false;
    p.x += Surface().TextWidth(p.advanceFont, p.advanceText);
}

double PrintOutput::SettledX()
{
    Position& p = Pos();
    Settle(p);
    return p.x;
}

void PrintOutput::MoveX(Position& p, double x)
{
    p.x = x;
    p.advancePending = false;
}

bool PrintOutput::PaintPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull()) return false;
    if (!Surface().DrawPicture(picture, x, y, width, height)) return false;
    Pos().pageHasInk = true;
    return true;
}

bool PrintOutput::PrintRecordedLine(const RecordedLine& line)
{
    PrintSurface& s = Surface();
    if (!s.TakesRecordedLines()) return false;
    if (line.size > 0) {
        BeforeLine();
        Position& p = Pos();
        s.DrawRecordedLine(font_, p.y, line);
        p.pageHasInk = true;
    }
    EndOfLine();
    return true;
}

void PrintOutput::Draw(const PrintShape& shape)
{
    Surface().DrawShape(shape);
    Pos().pageHasInk = true;
}

// ---- printer ----

PrinterOutput::PrinterOutput(std::shared_ptr<PrintDevices> devices) : devices_(std::move(devices))
{
    if (!devices_) devices_ = std::make_shared<NoPrintDevices>();
}

bool PrinterOutput::SelectDevice(const QString& name)
{
    if (name.isEmpty() || !devices_->Names().contains(name)) return false;
    if (name != current_) {
        current_ = name;
        idle_ = Position();
    }
    return true;
}

void PrinterOutput::SelectDefault()
{
    if (current_.isEmpty()) return;
    current_.clear();
    idle_ = Position();
}

QStringList PrinterOutput::OpenDevices() const
{
    QStringList names;
    for (const auto& d : open_) names << d.first;
    return names;
}

QString PrinterOutput::Target() const
{
    if (!current_.isEmpty()) return current_;
    const QString def = devices_->DefaultName();
    if (!def.isEmpty()) return def;
    const QStringList names = devices_->Names();
    return names.isEmpty() ? QString() : names.first();
}

PrintSurface& PrinterOutput::Surface()
{
    const QString target = Target();
    for (auto& d : open_)
        if (d.first == target) return *d.second.surface;
    Document doc;
    doc.surface = devices_->BeginDoc(target, options_);
    doc.pos = idle_;
    idle_ = Position();
    open_.emplace_back(target, std::move(doc));
    return *open_.back().second.surface;
}

PrintOutput::Position& PrinterOutput::Pos()
{
    const QString target = Target();
    for (auto& d : open_)
        if (d.first == target) return d.second.pos;
    return idle_;
}

void PrinterOutput::BeforeLine()
{
    const double lineHeight = TextHeight();
    Position& p = Pos();
    if (p.pageHasInk && p.y + lineHeight > Surface().Height()) {
        // The line goes on at the top of the next page where it was placed: a right-aligned
        // amount taken to the left edge would stand under the item names.
        const double x = CurrentX();
        NewPage();
        SetCurrentX(x);
    }
}

void PrinterOutput::NewPage()
{
    Position& p = Pos();
    // A page nothing was drawn on yet is the new page: no blank sheet comes out.
    if (p.pageHasInk) Surface().NewPage();
    p = Position();
}

void PrinterOutput::EndDoc()
{
    auto docs = std::move(open_);
    open_.clear();
    idle_ = Position();
    ended_.clear();
    for (size_t i = 0; i < docs.size(); ++i) {
        try {
            docs[i].second.surface->End();
            ended_ << docs[i].first;
        } catch (const PrintError&) {
            for (size_t j = i + 1; j < docs.size(); ++j) {
                try {
                    docs[j].second.surface->Abort();
                } catch (const PrintError&) {}
            }
            throw;
        }
    }
}

void PrinterOutput::Abort()
{
    auto docs = std::move(open_);
    open_.clear();
    idle_ = Position();
    for (auto& d : docs) {
        try {
            d.second.surface->Abort();
        } catch (const PrintError&) {}
    }
}

// ---- preview ----

PreviewOutput::PreviewOutput(std::unique_ptr<PrintSurface> surface) : surface_(std::move(surface)) {}

void PreviewOutput::Cls()
{
    surface_->Clear();
    pos_ = Position();
}

void PreviewOutput::SetHeight(double twips) { surface_->SetHeight(twips); }

// ---- no queues ----

std::unique_ptr<PrintSurface> NoPrintDevices::Begin(const QString& device)
{
    throw NoPrinterError(bas_common::GetLangText(96001), device);
}

QString DeviceRefusedMessage(const QString& device, const QString& reason)
{
    return bas_common::ExpandLineMarks(bas_common::FillPercentMarks(bas_common::GetLangText(96002), {device, reason}));
}

} // namespace qv::printing
