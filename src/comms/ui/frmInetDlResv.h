#pragma once
// The internet booking download, shown modally by the sync launchers: one request as soon as
// it is shown, the reply applied, the dialog closed when the run has ended.
#include "comms/ui/InetProgress.h"

#include <QDate>

class frmInetDlResv : public comms_ui::InetProgressDialog {
    Q_OBJECT
public:
    explicit frmInetDlResv(QWidget* parent = nullptr);
    long DownloadMode = 0;
    QDate DownloadFromDate = QDate::currentDate();
    long SyncBatchNumber = 0;
    bool bNewDownloadRec = false;
    bool bDownloadSuccess = false;

protected:
    void Load() override;

private:
    void Run();
};
