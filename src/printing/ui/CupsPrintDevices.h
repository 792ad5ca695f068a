#pragma once
// The workstation's print queues (CUPS), each document a QPrinter on its queue. In PDF mode
// each queue writes a PDF file instead, through the same printer output.
#include "printing/PrintOutput.h"

namespace printing_ui {

class CupsPrintDevices : public qv::printing::PrintDevices {
public:
    // The print system's queues.
    CupsPrintDevices();
    // PDF mode: the queues named, each printing into "<folder>/<queue>.pdf".
    CupsPrintDevices(const QString& pdfFolder, const QStringList& names);

    QStringList Names() const override;
    QString DefaultName() const override;
    std::unique_ptr<qv::printing::PrintSurface> Begin(const QString& device) override;
    // A document with its orientation, copies and colour mode.
    std::unique_ptr<qv::printing::PrintSurface> BeginDoc(const QString& device, const qv::printing::DocOptions& options) override;
    // The printable area of the queue's default page (A4 in PDF mode), in twips.
    QSizeF PrintableSize(const QString& device, int orientation) const override;
    QString PdfFileOf(const QString& device) const;

private:
    QString pdfFolder_;
    QStringList pdfNames_;
};

} // namespace printing_ui
