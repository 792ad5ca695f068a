#pragma once
// The billing screen: the open dine-in checks waiting to be settled, with quick cash, the
// tender form, the invoice, the order screen, the check operations and the check locator.
#include "core/ui/TouchUi.h"
#include "payment/BillLogic.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmBill : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmBill(QWidget* parent = nullptr);

    void SetTableId(long id) { tableId_ = id; }
    const std::vector<qv::payment::BillRow>& Rows() const { return rows_; }
    QTableWidget* Grid() const { return fxgList_; }
    long SessionId() const { return session_; }

protected:
    void Load() override;

private:
    void RefreshGrid();
    // The selected row; nullptr when the grid is empty.
    const qv::payment::BillRow* Selected() const;
    void SelectRow(int row);
    void Cash();
    void Pay();
    void PrintInvoice();
    void Details();
    void Option();
    void LocateCheck();
    void Venue();

    long tableId_ = 0;
    long session_ = 0;
    bool loaded_ = false;
    std::unique_ptr<qv::payment::BillLogic> logic_;
    std::vector<qv::payment::BillRow> rows_;

    QLabel* lblCaption_;
    QPushButton* cmdVenue_;
    QCheckBox* ckDisplayAllCheck_;
    QTableWidget* fxgList_;
};
