#pragma once
// One synchronisation with the web reservation service on demand (the reservation manager's
// sync button): the upload of the changed bookings or of those from a date, then, when it
// succeeded, the download of all new bookings or of those from a date, under one batch.
#include "comms/InetRun.h"
#include "core/ui/TouchUi.h"

class QDateEdit;
class QRadioButton;

class frmInetSync : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmInetSync(QWidget* parent = nullptr);
    bool bNewDownloadRec = false;
    // The steps of a run; the launchers of the sync unless a caller (a test) sets others.
    qv::comms::InetSyncLogic logic;

private:
    QWidget* BuildDirection(const char* frame, long caption, const char* option, long text0, long text1, const char* picker,
                            QRadioButton** opts, QDateEdit** date);
    void cmdBtn_Click();
    QRadioButton* optUpload_[2]{};
    QRadioButton* optDownload_[2]{};
    QDateEdit* dtpUploadFrom_ = nullptr;
    QDateEdit* dtpDownloadFrom_ = nullptr;
};
