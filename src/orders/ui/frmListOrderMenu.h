#pragma once
// The order-menu list: every menu with its meal period, default mark and status; new, modify
// (the designer), delete and print in the set-up presentation, print alone in the print
// presentation, a choice of one menu in the choose presentation. frmEnterMenuName asks the
// name and meal period of a new menu.
#include "core/ui/TouchUi.h"
#include "orders/ListOrderMenuLogic.h"

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLineEdit;
class QTableWidget;

class frmEnterMenuName : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEnterMenuName(QWidget* parent = nullptr);
    QString MenuName() const;
    long ServiceItemId() const;
    void OkButton_Click();

protected:
    void Load() override;

private:
    QLabel *lbpMenuName_, *lbpMeal_;
    QLineEdit* txtMenuName_;
    QComboBox* cboService_;
    QPushButton *OKButton_, *CancelButton_;
};

class frmListOrderMenu : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListOrderMenu(QWidget* parent = nullptr);
    void SetIsMenuSetup(bool on) { isMenuSetup_ = on; }
    void SetIsPrintOnly(bool on) { isPrintOnly_ = on; }
    long MenuIdSelected() const { return menuIdSelected_; }
    QTableWidget* lvMenu() const { return lvMenu_; }
    const std::vector<qv::orders::OrderMenuRow>& Rows() const { return rows_; }
    void cmdAction_Click(int index);

    // How the list opens its dialogs; the tests replace them.
    std::function<bool(frmEnterMenuName&)> showNameDialog;
    std::function<void(long menuId)> showDesigner;
    std::function<void(long menuId)> showPrint;

protected:
    void Load() override;

private:
    void FormLoad();
    int Highlighted() const;

    bool isMenuSetup_ = false;
    bool isPrintOnly_ = false;
    long menuIdSelected_ = 0;
    std::vector<qv::orders::OrderMenuRow> rows_;
    QTableWidget* lvMenu_;
    QFrame *fraAction_, *fraView_;
    std::array<QPushButton*, 5> cmdAction_{};
    QPushButton *cmdSelect_, *cmdExitView_;
};
