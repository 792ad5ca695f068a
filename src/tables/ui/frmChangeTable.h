#pragma once
// The change of table: the open checks of a source table moved, one by one, to a target
// table, written on OK.
//
// Modal protocol: SetVenueID, SetServiceItemId, SetCalendarDate (the date the free tables
// are judged on), SetFromTableId; exec(); then CancelForm() (false after OK, whether or not
// a check was moved). A fresh instance per use.
#include "core/ui/TouchUi.h"
#include "tables/ChangeTableLogic.h"

#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

class frmChangeTable : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmChangeTable(QWidget* parent = nullptr);

    void SetVenueID(long id) { logic_.VenueID = id; }
    void SetServiceItemId(long id) { logic_.ServiceItemId = id; }
    void SetCalendarDate(const QDate& date) { logic_.CalendarDate = date; }
    void SetFromTableId(long id) { logic_.FromTableId = id; }

protected:
    void Load() override;

private:
    void PickTable(int side);
    void MoveCheck();
    void Ok();
    void ShowSides();
    void ShowGrid(QTableWidget* grid, const std::vector<qv::tables::ChangeTableLogic::CheckRow>& rows);

    qv::tables::ChangeTableLogic logic_;
    QLabel* lbpFromTableName_;
    QLabel* lbpToTableName_;
    std::array<QPushButton*, 2> cmdTable_{};
    std::array<QLabel*, 2> lblVenueName_{};
    QTableWidget* fxgFromTable_;
    QTableWidget* fxgToTable_;
    QPushButton* cmdMove_;
    std::array<QPushButton*, 4> cmdNav_{};
    QPushButton* OKButton_;
    QPushButton* CancelButton_;
};
