/*
 * Opens print documents on the workstation's queues, or as PDF files when a folder was given;
 * whether pdfFolder_ is empty decides the mode throughout. A device name taken from Names goes to
 * BeginDoc, which sets up a QPrinter and hands it to a surface that owns it until the document is
 * over. A refusal comes as a PrintError, either when the document begins or from the surface's
 * End. PrintableSize works out the paper area without opening a document.
 */
#include "printing/ui/CupsPrintDevices.h"

#include "printing/PaintSurfaces.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing_ui {

using qv::printing::DeviceRefusedMessage;
using qv::printing::PrintError;

namespace {

// A base class and not a member of PrinterSurface, because bases are built in order and before
// members: the printer must exist when PainterSurface receives its pointer, and must outlive it on
// destruction.
struct PrinterHolder {
    std::unique_ptr<QPrinter> printer;
};

// One document on one queue. The queue's refusal shows in the printer's state once the
// document has ended.
class PrinterSurface : private PrinterHolder, public qv::printing::PainterSurface {
public:
    // After the move p is empty; the two printer.get() calls read the member of PrinterHolder,
    // which is already filled.
    PrinterSurface(std::unique_ptr<QPrinter> p, const QString& name)
        : PrinterHolder{std::move(p)}, PainterSurface(printer.get(), printer.get(), name)
    {}
    void End() override
    {
        PainterSurface::End();
        if (printer->printerState() == QPrinter::Error)
            throw PrintError(DeviceRefusedMessage(DeviceName(), QString()), DeviceName());
    }
    void Abort() override
    {
        printer->abort();
        PainterSurface::Abort();
    }
};

QString FileSafe(const QString& name)
{
    QString out;
    // Letters, digits, "-", "_" and blanks stay and other characters become "_", so "Bar/1" gives
    // "Bar_1" and the slash cannot lead into another folder.
    for (QChar c : name) out += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ') ? c : QChar(u'_');
    return out.isEmpty() ? QStringLiteral("printer") : out;
}

} // namespace

CupsPrintDevices::CupsPrintDevices() = default;

CupsPrintDevices::CupsPrintDevices(const QString& pdfFolder, const QStringList& names) : pdfFolder_(pdfFolder), pdfNames_(names)
{}

QStringList CupsPrintDevices::Names() const { return pdfFolder_.isEmpty() ? QPrinterInfo::availablePrinterNames() : pdfNames_; }

QString CupsPrintDevices::DefaultName() const
{
    if (!pdfFolder_.isEmpty()) return pdfNames_.isEmpty() ? QString() : pdfNames_.first();
    return QPrinterInfo::defaultPrinterName();
}

QString CupsPrintDevices::PdfFileOf(const QString& device) const
{
    return QDir(pdfFolder_).filePath(FileSafe(device) + QStringLiteral(".pdf"));
}

std::unique_ptr<qv::printing::PrintSurface> CupsPrintDevices::Begin(const QString& device)
{
    return BeginDoc(device, qv::printing::DocOptions());
}

QSizeF CupsPrintDevices::PrintableSize(const QString& device, int orientation) const
{
    // An unknown queue gives a default QSizeF, which is invalid, and no exception as in BeginDoc.
    if (!Names().contains(device)) return {};
    QPageLayout layout;
    if (pdfFolder_.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(device);
        if (info.isNull()) return {};
        const QPageSize size = info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4);
        layout = QPageLayout(size, QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    } else {
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    }
    // Only 2 means landscape; other values, 0 included, count as portrait.
    layout.setOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QRectF r = layout.paintRect(QPageLayout::Inch);
    // There are 1440 twips to an inch. A4 upright less 5 mm on each side is 200 by 287 mm, about
    // 11300 by 16300 twips.
    return QSizeF(r.width() * 1440, r.height() * 1440);
}

std::unique_ptr<qv::printing::PrintSurface> CupsPrintDevices::BeginDoc(const QString& device, const qv::printing::DocOptions& options)
{
    if (!Names().contains(device)) return qv::printing::NoPrintDevices().Begin(device);
    std::unique_ptr<QPrinter> printer;
    if (pdfFolder_.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(device);
        if (info.isNull()) throw PrintError(DeviceRefusedMessage(device, QString()), device);
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(PdfFileOf(device));
        printer->setPageSize(QPageSize(QPageSize::A4));
    }
    printer->setDocName(QStringLiteral("Quorvane"));
    // Default options, as Begin passes them, skip this block, so the printer keeps its own
    // orientation, copies, colour mode and margins.
    if (options != qv::printing::DocOptions()) {
        printer->setPageOrientation(options.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
        printer->setCopyCount(std::max(1, options.copies));
        printer->setColorMode(options.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
        // The same 5 mm that PrintableSize subtracts, so a layout measured there fits the page
        // opened here.
        printer->setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    }
    if (!printer->isValid()) throw PrintError(DeviceRefusedMessage(device, QString()), device);
    return std::make_unique<PrinterSurface>(std::move(printer), device);
}

} // namespace printing_ui
