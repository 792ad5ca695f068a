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
    QString PdfFileOf(const QString& device) const;

private:
    QString pdfFolder_;
    QStringList pdfNames_;
};

} // namespace printing_ui
