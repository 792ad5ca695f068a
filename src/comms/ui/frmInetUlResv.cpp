/*
 * Runs one booking upload inside a progress dialog, copying the public fields into the logic and
 * leaving the result in bUploadSuccess.
 */
#include "comms/ui/frmInetUlResv.h"

#include <QTimer>

frmInetUlResv::frmInetUlResv(QWidget* parent) : InetProgressDialog(QStringLiteral("frmInetUlResv"), parent)
{
    setWindowTitle(qvui::Text(4650));
}

void frmInetUlResv::Load()
{
    // The zero timer lets Load return before the run starts.
    QTimer::singleShot(0, this, &frmInetUlResv::Run);
}

void frmInetUlResv::Run()
{
    qv::comms::InetClient client;
    qv::comms::InetUlResvLogic run(client, RunAccount());
    run.UploadMode = UploadMode;
    run.FromDate = FromDate;
    run.toDate = toDate;
    run.SyncBatchNumber = SyncBatchNumber;
    run.onStatus = [this](const QString& s) { SetStatus(s); };
    Watch(&run, 3 * run.Account().timeoutSec);
    bUploadSuccess = run.Run();
    // The watcher was given the address of the local run, so it must stop before this function
    // ends.
    StopWatching();
    Finish(CancelForm());
}
