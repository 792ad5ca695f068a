#pragma once
// The change of table of parties that have arrived or are seated. Protocol: set FromTableId,
// VenueID, CalendarDate and ServiceItemId, exec(), read CancelForm(): false after OK with a
// target table (the moves, if any, written in one transaction); Cancel and the close box write
// nothing. Caller: the floor plan, for its selected table. The table pickers are the table
// dialogs' frmSelectTable, through qv::hoststand::hooks().SelectTable.
#include "core/ui/TouchUi.h"
#include "hoststand/ChangeResvTableLogic.h"

#include <QDate>
#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

class frmChangeResvTable : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmChangeResvTable(QWidget* parent = nullptr);
    void SetFromTableId(long id) { fromTableId_ = id; }
    void SetVenueID(long id) { venueId_ = id; }
    void SetCalendarDate(const QDate& d) { date_ = d; }
    void SetServiceItemId(long id) { mealPeriodId_ = id; }
    qv::hoststand::ChangeResvTableLogic& Logic() { return logic_; }

protected:
    void Load() override;

private:
    void ShowSides();
    void FillList(QTableWidget* list, const std::vector<qv::hoststand::ChangeResvTableLogic::Entry>& rows, bool target);

    long fromTableId_ = 0, venueId_ = 0, mealPeriodId_ = 0;
    QDate date_;
    qv::hoststand::ChangeResvTableLogic logic_;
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
