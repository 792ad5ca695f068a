#pragma once
// The booking history page the member and the guest screens share: the bookings, sorted by a
// touch on a heading, the status statistics, the count, Detail (the booking's checks) and
// Delete. What it decides lives in customers::CustHistoryLogic.
#include "customers/CustHistoryLogic.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

class CustHistoryPanel : public QWidget {
    Q_OBJECT
public:
    // withDetail: the Detail button of the bookings (the member screen outside the
    // reservation system).
    CustHistoryPanel(qv::customers::CustKind kind, bool withDetail, QWidget* parent);
    // Reads the customer's bookings and statistics; allowEdit offers Delete.
    void Load(long key, bool allowEdit);
    const qv::customers::CustHistoryLogic& Logic() const { return logic_; }

private:
    void Show();
    void SetButtons();
    void HeadingTouched(int column);
    long CurrentBooking() const;

    qv::customers::CustKind kind_;
    qv::customers::CustHistoryLogic logic_;
    bool allowEdit_ = false;
    QTableWidget* fxGrid1_;
    QLabel* lbpTotalRecords_;
    QLabel *lblUpcomingStat_, *lblServedStat_, *lblNoShowStat_, *lblCancStat_, *lblTotalStat_;
    QPushButton *cmdView_ = nullptr, *cmdDel_;
};

// The member's checks page: the checks and Detail.
class CustChecksPanel : public QWidget {
    Q_OBJECT
public:
    explicit CustChecksPanel(QWidget* parent);
    void Load(long custId);

private:
    QTableWidget* fxgCheck_;
    QPushButton* cmdView_;
    std::vector<qv::customers::CustHistoryLogic::Check> checks_;
};
