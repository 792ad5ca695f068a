#pragma once
// The open waiting tickets of a date and meal period, read once as the form opens; nothing is
// written. Protocol: SetCalendarDate, SetServiceItemId, exec().
#include "core/ui/TouchUi.h"
#include "waitinglist/ListWaitingListLogic.h"

class QLabel;
class QPushButton;
class QTableWidget;

class frmListWaitingList : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListWaitingList(QWidget* parent = nullptr);
    void SetCalendarDate(const QDate& d) { calendarDate_ = d; }
    void SetServiceItemId(long id) { serviceItemId_ = id; }

protected:
    void Load() override;

private:
    void ShowList();

    QDate calendarDate_;
    long serviceItemId_ = 0;
    qv::waitinglist::ListWaitingListLogic logic_;
    QLabel* lblDate_;
    QLabel* lblPeriod_;
    QTableWidget* fxgWaitList_;
    QPushButton* cmdClose_;
};
