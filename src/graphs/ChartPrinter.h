#pragma once
// Where the chart's page goes: a print queue of the workstation, the default one unless the
// user picks another, on that queue's own page; or a PDF file of the same page. The chart keeps
// a printer output of its own, so the queue, orientation and copies of the ticket printer,
// which prints the guest checks and kitchen tickets, are never touched by a chart.
#include "graphs/GraphLogic.h"
#include "printing/PrintOutput.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

namespace qv::graphs {

class ChartPrinter {
public:
    explicit ChartPrinter(std::shared_ptr<printing::PrintDevices> devices);

    QStringList Queues() const { return devices_->Names(); }
    // The queue printed on: the print system's default at first; empty when there is none.
    const QString& Queue() const { return queue_; }
    // False (nothing changes) for a name no queue has.
    bool SelectQueue(const QString& name);
    // The printable area of the queue's page for the orientation, in twips; a queue that does
    // not say (or none) gets A4 less margins of 5 mm.
    QSizeF PageSize(int orientation) const;

    // The picture in the page's box, one page per copy, on the queue in the page's orientation.
    // A failure is told to the user; true when every copy reached the queue.
    bool Print(const PrintPage& page, const QImage& picture);
    // The page as a PDF file on the queue's paper; the file appears whole or not at all. False
    // with the message for the user when it cannot be written.
    bool SavePdf(const PrintPage& page, const QImage& picture, const QString& path, QString* message);

private:
    std::shared_ptr<printing::PrintDevices> devices_;
    QString queue_;
};

} // namespace qv::graphs
