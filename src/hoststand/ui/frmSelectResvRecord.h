#pragma once
// The booking picker of a table. Protocol: set Action (0 parties that have arrived, 1 those
// that have arrived or are seated) and TableId, exec(), read CancelForm() and, when it is
// false, BookingId(). Cancel and the close box cancel and leave BookingId as it was; Select
// with nothing chosen does nothing. Caller: the floor plan seating or clearing a table that
// more than one booking may hold.
#include "core/ui/TouchUi.h"
#include "hoststand/SelectResvRecordLogic.h"

#include <array>

class QPushButton;
class QTreeWidget;

class frmSelectResvRecord : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectResvRecord(QWidget* parent = nullptr);
    void SetTableId(long id) { tableId_ = id; }
    void SetAction(long action) { action_ = action; }
    long BookingId() const { return bookingId_; }

protected:
    void Load() override;

private:
    long tableId_ = 0;
    long action_ = 0;
    long bookingId_ = 0;
    qv::hoststand::SelectResvRecordLogic logic_;
    QTreeWidget* lvArrived_;
    std::array<QPushButton*, 2> cmdFunction_{};
    std::array<QPushButton*, 2> cmdNav_{};
};
