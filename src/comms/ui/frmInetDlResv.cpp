/*
 * Runs one booking download inside the dialog's own event loop and copies its results to the
 * public fields, which the caller reads after exec().
 */
#include "comms/ui/frmInetDlResv.h"

#include <QLabel>
#include <QTimer>

frmInetDlResv::frmInetDlResv(QWidget* parent) : InetProgressDialog(QStringLiteral("frmInetDlResv"), parent)
{
    setWindowTitle(qvui::Text(698));
    lbpProcStatus_->setObjectName(QStringLiteral("lblMsg"));
    timeoutTitle_ = 2047;
}

void frmInetDlResv::Load()
{
    // Deferred to the event loop, so Load returns before the blocking run starts.
    QTimer::singleShot(0, this, &frmInetDlResv::Run);
}

void frmInetDlResv::Run()
{
    qv::comms::InetClient client;
    qv::comms::InetDlResvLogic run(client, RunAccount());
    run.DownloadMode = DownloadMode;
    run.DownloadFromDate = DownloadFromDate;
    run.SyncBatchNumber = SyncBatchNumber;
    run.onStatus = [this](const QString& s) { SetStatus(s); };
    // The request gives up by itself at the time-out; this is the backstop.
    Watch(&run, run.Account().timeoutSec + 2);
    run.Run();
    // The base class holds a pointer to the local run; it must be dropped before run goes out of
    // scope.
    StopWatching();
    bDownloadSuccess = run.bDownloadSuccess;
    bNewDownloadRec = run.bNewDownloadRec;
    Finish(CancelForm());
}
