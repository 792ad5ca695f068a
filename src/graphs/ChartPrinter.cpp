/*
 * Puts a finished chart picture on paper or into a PDF file, placed in both cases by the chart box
 * of a PrintPage in twips. The selected queue is the one state kept between calls: PageSize
 * measures its paper and Print sends to it. SavePdf takes its size and orientation from the page
 * it is given, so that page should have been built from PageSize for the same queue.
 */
#include "graphs/ChartPrinter.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "printing/PageRecorder.h"
#include "printing/PaintSurfaces.h"
#include "printing/PrintRoutines.h"

namespace qv::graphs {

namespace {

// A4 less margins of 5 mm, in twips.
const QSizeF kA4Printable(200 / 25.4 * 1440, 287 / 25.4 * 1440);

} // namespace

// A null pointer is replaced by NoPrintDevices, so the methods need no null check. devices_ is
// declared before queue_ and must stay so, because the default name is read through it.
ChartPrinter::ChartPrinter(std::shared_ptr<printing::PrintDevices> devices)
    : devices_(devices ? std::move(devices) : std::make_shared<printing::NoPrintDevices>()), queue_(devices_->DefaultName())
{}

bool ChartPrinter::SelectQueue(const QString& name)
{
    if (name.isEmpty() || !devices_->Names().contains(name)) return false;
    queue_ = name;
    return true;
}

QSizeF ChartPrinter::PageSize(int orientation) const
{
    // Without a queue the devices are not asked; the empty size then leads to the A4 fallback,
    // turned for orientation 2.
    const QSizeF size = queue_.isEmpty() ? QSizeF() : devices_->PrintableSize(queue_, orientation);
    if (!size.isEmpty()) return size;
    return orientation == 2 ? kA4Printable.transposed() : kA4Printable;
}

bool ChartPrinter::Print(const PrintPage& page, const QImage& picture)
{
    // The output lives for this call alone, so no option set here carries over to the next print.
    printing::PrinterOutput out(devices_);
    out.SelectDevice(queue_);
    printing::DocOptions options;
    options.orientation = page.Orientation();
    options.copies = 1; // a page per copy
    out.SetDocOptions(options);
    const QRectF box = page.ChartBox();
    const int copies = page.Copies();
    const auto result = PrintRoutines::RunPrintOut(out, [&](printing::PrintOutput& o) {
        for (int c = 0; c < copies; ++c) {
            if (c > 0) o.NewPage();
            // Throwing leaves the loop, so no further copies are painted after a failed one.
            if (!o.PaintPicture(picture, box.x(), box.y(), box.width(), box.height()))
                throw printing::PrintError(bas_common::GetLangText(51025));
        }
    });
    return result.reachedPrinter;
}

bool ChartPrinter::SavePdf(const PrintPage& page, const QImage& picture, const QString& path, QString* message)
{
    auto fail = [message](const QString& why) {
        if (message) *message = bas_common::ExpandLineMarks(bas_common::FillPercentMarks(bas_common::GetLangText(50005), {why}));
        return false;
    };
    const QSizeF size = page.PageSize();
    printing::PageRecorder recorder(std::make_unique<printing::MeasureSurface>(size.width(), size.height()));
    const QRectF box = page.ChartBox();
    if (!recorder.DrawPicture(picture, box.x(), box.y(), box.width(), box.height())) return fail(path);
    recorder.End();
    QString error;
    const QSizeF inches(size.width() / 1440, size.height() / 1440);
    if (!printing::WriteRecordedPdf(recorder, 0, 0, path, printing::PdfPaperAround(inches), page.Orientation(), &error))
        return fail(error);
    return true;
}

} // namespace qv::graphs
