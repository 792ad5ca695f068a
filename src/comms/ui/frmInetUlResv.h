#pragma once
// The booking-change upload, shown modally by the sync launchers: it runs as soon as it is
// shown, shows its steps and the seconds, and closes itself when the run has ended.
#include "comms/ui/InetProgress.h"

#include <QDate>

class frmInetUlResv : public comms_ui::InetProgressDialog {
    Q_OBJECT
public:
    explicit frmInetUlResv(QWidget* parent = nullptr);
    long UploadMode = 0;
    QDate FromDate;
    QDate toDate;
    long SyncBatchNumber = 0;
    bool bUploadSuccess = false;

protected:
    void Load() override;

private:
    void Run();
};
