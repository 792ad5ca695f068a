#pragma once
// The order screen: category and item buttons of the order menu, the food-code pad, the order
// grid with the check's totals, the line functions and the check header. OrderItemsLogic
// decides; the form places the controls from the layout calculation and redraws what a touch
// changed. One form per opening: the caller sets the request, exec(), reads NoItem().
#include "core/ui/TouchUi.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderItemsLogic.h"
#include "orders/OrderTypes.h"

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QTableWidget;
class QTimer;

namespace orders_ui {
class DesignerPanel;
class MenuButton;
} // namespace orders_ui

class frmOrderItems : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmOrderItems(QWidget* parent = nullptr);
    ~frmOrderItems() override;

    void SetRequest(const qv::orders::OrderScreenRequest& request) { logic_.SetRequest(request); }
    bool NoItem() const { return logic_.NoItem(); }
    qv::orders::OrderItemsLogic& Logic() { return logic_; }
    // The menu designer's header, panel and pop-ups (design mode only, else null).
    orders_ui::DesignerPanel* Designer() const { return designer_; }
    // Loads the screen now (the first showing loads it otherwise).
    void EnsureLoaded();

    // ---- controls, for the tests and the later function work ----
    orders_ui::MenuButton* cmdItem(int i) const { return cmdItem_.at(static_cast<size_t>(i)); }
    int ItemButtonCount() const { return static_cast<int>(cmdItem_.size()); }
    orders_ui::MenuButton* optItemCat(int i) const { return optItemCat_.at(static_cast<size_t>(i)); }
    orders_ui::MenuButton* cmdFixButton(int i) const { return cmdFixButton_.at(static_cast<size_t>(i)); }
    orders_ui::MenuButton* cmdListFunction(int i) const { return cmdListFunction_.at(static_cast<size_t>(i)); }
    orders_ui::MenuButton* cmdNumPad(int i) const { return cmdNumPad_.at(static_cast<size_t>(i)); }
    QTableWidget* fxgSelectedItems() const { return fxgSelectedItems_; }
    QTimer* tmr1Min() const { return tmr1Min_; }
    // The one-minute caption refresh; a tick that finds one at work returns at once.
    void Tick1Min();
    // The menu chooser (function 1 and the activation); true when another menu is shown.
    bool ChooseOrderMenu();

    // ---- function buttons, check navigation, printing and payment ----
    qv::orders::OrderFunctions& Functions() { return funcs_; }
    orders_ui::MenuButton* cmdFunction(int i) const { return cmdFunction_.at(static_cast<size_t>(i)); }
    void cmdFunction_Click(int index);
    void RefreshFunctionButtons();
    void EnableFunctionButtons(bool enable, bool allowHome, bool allowPrint);
    void ResetFunctionButtons(bool allowHome);
    // The header of a dine-in check picked elsewhere (the main menu's check finder); loads the
    // screen first when it has not been shown.
    void ShowDineCheckInfo(long checkId);
    bool QuickCashPayment();

protected:
    void Load() override;
    void reject() override;
    void done(int r) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void BuildItemButtons();
    void SetLangCaptions();
    void Layout();
    void Render();
    void RenderGrid();
    void RenderButtons();
    void RenderCategories();
    void RenderHeader();
    void RenderFunctionButtons();
    void AfterFunction(qv::orders::OrderFunctions::Outcome outcome);
    void Activate();
    void cmdFixButton_Click(int index);
    void cmdListFunction_Click(int index);
    void cmdItem_Click(int index);
    void optItemCat_Click(int index);
    void cmdNumPad_Click(int index);
    void GridClicked(int row);

    qv::orders::OrderItemsLogic logic_;
    qv::orders::OrderFunctions funcs_{logic_};
    unsigned drawnFunctions_ = ~0u;
    orders_ui::DesignerPanel* designer_ = nullptr;
    unsigned drawnButtons_ = ~0u, drawnCats_ = ~0u, drawnGrid_ = ~0u, drawnHeader_ = ~0u;
    bool rendering_ = false;
    bool timerBusy_ = false;
    bool ownDialogOpen_ = false;
    bool unloaded_ = false;

    QFrame* fraButtons_;
    std::array<orders_ui::MenuButton*, 10> cmdFunction_{};
    std::array<orders_ui::MenuButton*, 2> cmdFixButton_{};
    QFrame* fraListItem_;
    QFrame* fraListButtons_;
    std::array<orders_ui::MenuButton*, 4> cmdListFunction_{};
    QTableWidget* fxgSelectedItems_;
    QFrame* fraNavButtons_;
    std::array<orders_ui::MenuButton*, 4> cmdNav_{};
    QFrame* fraTotal_;
    QLabel *lbpSubTotal_, *lbpExtra_, *lbpSurchargeTotal_, *lbpTotalDiscount_, *lbpNet_;
    bool showExtraTotal_ = false;
    bool showSurchargeTotal_ = false;
    void ShowChargeTotals(bool extra, bool surcharge);
    QLabel *lblSubTotal_, *lblExtraTotal_, *lblSurchargeTotal_, *lblDiscountTotal_, *lblNet_;
    QFrame* fraCheckInfo_;
    QLabel *lbpTableName_, *lblTableName_, *lbpNumOfCovers_, *lblNumOfCovers_;
    QFrame* fraItemCategory_;
    std::vector<orders_ui::MenuButton*> optItemCat_;
    orders_ui::MenuButton* cmdNavItemCat_;
    QFrame* fraItem_;
    std::vector<orders_ui::MenuButton*> cmdItem_;
    QFrame* picInformation_;
    QLabel *lbpCheckSerial_, *lblCheckSerial_, *lblMealPeriod_, *lbpMenuLevel_, *lblMenuLevel_, *lblCustomerName_;
    QFrame* StatusBar1_;
    QLabel* lblMenuLine_;
    orders_ui::MenuButton* cmdPageOne_;
    QFrame* fraNumPad_;
    QLabel* lblNumDisplay_;
    QFrame* fraNumPad2_;
    std::vector<orders_ui::MenuButton*> cmdNumPad_;
    QTimer* tmr1Min_;
};
