#pragma once
// The internet sync log: the upload runs, newest first; for the run selected its full message
// and the bookings the download brought in under its batch number. The arrows set how many
// days log rows are kept (1 to 180), stored when the dialog is left with Close.
#include "comms/ListIBLogLogic.h"
#include "core/ui/TouchUi.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

class frmListIBLog : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListIBLog(QWidget* parent = nullptr);
    int RetentionDays() const { return days_; }

protected:
    void Load() override;

private:
    QWidget* BuildDownload();
    QWidget* BuildRetention();
    void RowChanged(int row);
    void RunQuery(long batch);
    void StepDays(bool up);
    void cmdClose_Click();

    std::vector<qv::comms::ListIBLogLogic::LogRow> log_;
    int days_ = 1;
    QTableWidget *hfxg_, *hfxgDownload_;
    QPlainTextEdit* txtLogMessage_;
    QLabel *lblDownloadTime_, *lblBatchNumber_;
    QLineEdit* txtRetentionDays_;
};
