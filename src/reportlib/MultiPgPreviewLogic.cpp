/*
 * Keeps the page shown within the engine's page count, corrects what the user types into page
 * fields, and sends the report out. PrintPages, SavePdf and PageImage work from the pages already
 * recorded, while PrintAll only asks the engine to send the report to the printer. Page numbers
 * are 1-based where the user sees or types them and 0-based in current_ and in the recorder, so
 * each crossing adds or takes away one. Failures come back as false, with a text only where there
 * is one to show.
 */
#include "reportlib/MultiPgPreviewLogic.h"

#include "core/LangText.h"
#include "core/VbFunctions.h"

#include <algorithm>
#include <QPageSize>
#include <cmath>

namespace qv::reportlib {

MultiPgPreviewLogic::MultiPgPreviewLogic(clsMultiPgPreview& engine) : engine_(engine) {}

// Without pages this gives 0 rather than -1, so current_ stays a valid lower bound and the
// indicator reads 1 of 1.
int MultiPgPreviewLogic::PageNumber() const { return std::max(0, engine_.PageCount() - 1); }

void MultiPgPreviewLogic::Previous() { current_ = std::max(0, current_ - 1); }
void MultiPgPreviewLogic::Next() { current_ = std::min(PageNumber(), current_ + 1); }

QString MultiPgPreviewLogic::PageIndicator(const QString& of) const
{
    return QStringLiteral("%1\n%2\n%3").arg(current_ + 1).arg(of).arg(PageNumber() + 1);
}

bool MultiPgPreviewLogic::GoTo(const QString& answer)
{
    double v = vb::Val(answer);
    if (v == 0) return false;
    v -= 1;
    // The limits are applied while the value is still a double, so a huge number cannot overflow
    // the cast. With 5 pages, 9 becomes 8 and is cut to index 4; 3.5 becomes 2.5 and rounds to
    // index 2, the third page.
    if (v > PageNumber()) v = PageNumber();
    if (v < 0) v = 0;
    current_ = static_cast<int>(std::nearbyint(v)); // halves to the even neighbour
    return true;
}

QString MultiPgPreviewLogic::FixFrom(const QString& from, const QString& to) const
{
    double f = vb::Val(from);
    if (f < 1) f = 1;
    const double t = vb::Val(to);
    // A to field that is empty or below 1 sets no limit. Otherwise from 8 with to 5 becomes 5.
    if (t >= 1 && t < f) f = t;
    return QString::number(static_cast<long long>(f));
}

QString MultiPgPreviewLogic::FixTo(const QString& from, const QString& to) const
{
    double t = vb::Val(to);
    const int last = PageNumber() + 1;
    if (t > last) t = last;
    const double f = std::max(1.0, vb::Val(from));
    // With 5 pages, from 3 and to 9 give 5, while from 3 and to 2, or an empty to, give 3.
    if (f > t) t = f;
    return QString::number(static_cast<long long>(t));
}

bool MultiPgPreviewLogic::AcceptKey(QChar key) { return key == QChar(8) || key.unicode() < 1 || (key >= u'0' && key <= u'9'); }

bool MultiPgPreviewLogic::PrintPages(int first, int last, QString* message)
{
    const printing::PageRecorder* pages = engine_.Pages();
    if (!pages) return false;
    first = std::max(1, first);
    last = std::min(last, pages->PageCount());
    // An empty range counts as done, and no print job is started for it.
    if (first > last) return true;
    const QString device = engine_.Printer().TargetDevice();
    if (device.isEmpty()) {
        if (message) *message = bas_common::GetLangText(96001);
        return false;
    }
    try {
        auto doc = engine_.Devices()->BeginDoc(device, engine_.Printer().Options());
        // The inner handler aborts the job already begun and rethrows, so the outer one words the
        // message for every print error. When BeginDoc itself fails there is no job to abort.
        try {
            for (int p = first; p <= last; ++p) {
                // The first page goes onto the page the new job starts with; a NewPage before it
                // would put out a blank sheet.
                if (p > first) doc->NewPage();
                // A page that cannot be read back stops the job rather than print blank.
                if (!pages->Replay(p - 1, *doc))
                    throw printing::PrintError(
                        bas_common::FillPercentMarks(bas_common::GetLangText(61001), {QString::number(p)}), device);
            }
            doc->End();
        } catch (const printing::PrintError&) {
            doc->Abort();
            throw;
        }
    } catch (const printing::PrintError& e) {
        if (message)
            *message = bas_common::ExpandLineMarks(
                bas_common::FillPercentMarks(bas_common::GetLangText(50004), {device, e.message()}));
        return false;
    }
    return true;
}

bool MultiPgPreviewLogic::PrintAll(QString* message)
{
    if (engine_.Printer().TargetDevice().isEmpty()) {
        if (message) *message = bas_common::GetLangText(96001);
        return false;
    }
    // True means that the request was passed to the engine, not that anything has been printed
    // yet.
    engine_.SetSendToPrinter(true);
    return true;
}

bool MultiPgPreviewLogic::SavePdf(const QString& path, QString* message)
{
    const printing::PageRecorder* pages = engine_.Pages();
    // Nothing recorded gives false with the message left untouched, so a caller cannot count on a
    // text after every failure.
    if (!pages || pages->PageCount() == 0) return false;
    // The page the report was laid out on, with the PDF's margins around it.
    const QPageSize size = printing::PdfPaperAround(engine_.PaperInches());
    QString error;
    if (!printing::WriteRecordedPdf(*pages, 0, pages->PageCount() - 1, path, size, engine_.Orientation(), &error)) {
        if (message)
            *message = bas_common::ExpandLineMarks(bas_common::FillPercentMarks(bas_common::GetLangText(50005), {error}));
        return false;
    }
    return true;
}

QImage MultiPgPreviewLogic::PageImage(int page, int dpi) const
{
    const printing::PageRecorder* pages = engine_.Pages();
    if (!pages) return QImage();
    return printing::RenderRecordedPage(*pages, page, dpi);
}

} // namespace qv::reportlib
