#pragma once
// The combination of open dine-in checks of one meal period: the checks on offer and those
// chosen, side by side; OK makes one new check of the chosen ones.
#include "checkops/CombineCheckLogic.h"
#include "core/ui/TouchUi.h"

class QComboBox;
class QTableWidget;

class frmCombineCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmCombineCheck(QWidget* parent = nullptr);
    long NewCheckId() const { return newCheckId_; }

protected:
    void Load() override;

private:
    void RefreshAvaGrid();
    void SelectCheck();
    void UnSelectCheck();
    void ViewCheck(QTableWidget* grid);
    void SortAvailable(int column);
    static void AppendRow(QTableWidget* grid, const QStringList& cells);
    static QStringList RowCells(const QTableWidget* grid, int row);
    static bool IsBlank(const QTableWidget* grid);

    bool ready_ = false;
    bool ascending_ = false;
    int sortedColumn_ = 0;
    long newCheckId_ = 0;
    QComboBox *cboVenue_, *cboService_;
    QTableWidget *fxgAvailable_, *fxgSelected_;
    QLabel *lbpAvailable_, *lbpSelected_;
    QPushButton *cmdSelectCheck_, *cmdUnSelectCheck_, *cmdViewCheck0_, *cmdViewCheck1_, *cmdOk_, *cmdCancel_;
};
