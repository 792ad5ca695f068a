#pragma once
// A booking's checks, items and payments, read-only, one check at a time. The caller sets
// SetBookingId (or SetCheckId with booking 0) and exec()s it. The rules live in
// ReservationInfoLogic.
#include "core/ui/TouchUi.h"
#include "reservations/ReservationInfoLogic.h"

#include <map>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmReservationInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmReservationInfo(QWidget* parent = nullptr);
    void SetBookingId(long id) { logic_.BookingId = id; }
    void SetCheckId(long id) { logic_.CheckId = id; }
    QLabel* Value(const QString& name) const { return values_.at(name); }
    QTableWidget* Lines() const { return fxgCheckDtls_; }
    QTableWidget* PaymentsGrid() const { return fxgPayment_; }

protected:
    void Load() override;

private:
    void ShowCurrentCheck();
    QLabel* AddValue(QWidget* parent, class QGridLayout* grid, int row, int col, const char* prompt, long text,
                     const char* value);

    qv::reservations::ReservationInfoLogic logic_;
    std::map<QString, QLabel*> values_;
    QLabel* lbpBookingId_;
    QGroupBox* fraDinein_;
    QTableWidget* fxgCheckDtls_;
    QTableWidget* fxgPayment_;
    QPushButton* cmdNextCheck_;
    QPushButton* cmdManageCheck_;
    QPushButton* cmdExit_;
};
