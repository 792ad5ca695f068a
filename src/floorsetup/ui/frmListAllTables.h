#pragma once
// The table picker of the layout editor: the venue's active tables not yet on the plan.
// Select hands back the current row's table; Exit and the close box cancel.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "floorsetup/ListAllTablesLogic.h"

class QLabel;
class QTableWidget;

class frmListAllTables : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListAllTables(QWidget* parent = nullptr);
    qv::floorsetup::ListAllTablesLogic& Logic() { return logic_; }
    // The chosen table, after Select.
    long TableId() const { return tableId_; }
    QString TableName() const { return tableName_; }
    int Covers() const { return covers_; }

protected:
    void Load() override;

private:
    void Select();

    qv::floorsetup::ListAllTablesLogic logic_;
    QTableWidget* flex_;
    QLabel* lblVenueName_;
    qvui::HeaderSortState sort_;
    long tableId_ = 0;
    QString tableName_;
    int covers_ = 0;
};
