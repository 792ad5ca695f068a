#pragma once
// The notification (SendMailType 1) or reminder (0) mails of a range of bookings: the list by
// date range, customer, meal period and confirmed state; a look at one booking's mail; the
// run on a worker thread with progress and Stop, each booking stamped as its mail is accepted.
#include "comms/SendMailLogic.h"
#include "comms/ui/MailWorker.h"
#include "core/ui/TouchUi.h"

#include <QDate>
#include <QElapsedTimer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QListWidget;
class QTableWidget;
namespace qvui {
class OptionalDateEdit;
}

class frmSendMail : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSendMail(QWidget* parent = nullptr);
    ~frmSendMail() override;
    long BookingId = 0;
    QDate ApptDate;
    bool SendRange = true;
    int SendMailType = 1;

    QTableWidget* Grid() const { return hfxg_; }
    comms_ui::MailWorker& Worker() { return worker_; }

protected:
    void Load() override;
    void reject() override;

private:
    QWidget* BuildRange();
    QWidget* BuildControl();
    void refreshGrid();
    void cmdListCustomer_Click();
    void cmdAllCust_Click();
    void cmdViewMail_Click();
    void cmdSend_Click();
    void RunEnded();
    void AddStatus(const QString& line);
    long CurrentBookingId() const;

    std::unique_ptr<qv::comms::SendMailLogic> logic_;
    comms_ui::MailWorker worker_;
    std::vector<qv::comms::SendListRow> rows_;
    QElapsedTimer clock_;
    QString allText_;
    long custId_ = 0;
    bool isMember_ = true;
    bool loaded_ = false;
    bool failed_ = false;
    int counter_ = 0;
    QWidget* fraEnterRange_ = nullptr;
    QDateEdit* dtpFromDate_ = nullptr;
    qvui::OptionalDateEdit* dtpToDate_ = nullptr;
    QComboBox* dbcService_ = nullptr;
    QCheckBox *ckConfirmedOnly_ = nullptr, *ckInclude_ = nullptr;
    QLabel *lblCustomer_ = nullptr, *lblProgress_ = nullptr, *lblTime_ = nullptr;
    QTableWidget* hfxg_ = nullptr;
    QPushButton *cmdViewMail_ = nullptr, *cmdSend_ = nullptr, *cmdStop_ = nullptr, *cmdExit_ = nullptr;
    QListWidget* lstStatus_ = nullptr;
};
