#pragma once
// The order screen's design mode: the menu header above the buttons, the button information
// panel beside them, and the pop-up menus of the item and category buttons (right click or a
// long press). MenuDesignLogic decides; the panel asks the dialogs and hands their answers in.
#include "orders/MenuDesignLogic.h"
#include "orders/OrderLayout.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;

namespace orders_ui {

class DesignerPanel : public QObject {
    Q_OBJECT
public:
    // form: the order screen; render redraws what the logic changed.
    DesignerPanel(QDialog& form, qv::orders::OrderItemsLogic& screen, std::function<void()> render);
    ~DesignerPanel() override;

    // Places the header and the panel from the screen's layout.
    void Place(const qv::orders::OrderLayout& layout, double pxPerTwip);
    // A left click on an item button: completes a pending move or copy, shows the button.
    void ItemClick(int index);
    void CategoryClick(int index);
    // The close: the name must be free; then the header is written. False keeps the designer.
    bool Close();

    qv::orders::MenuDesignLogic& Logic() { return logic_; }
    // The pop-ups, for the tests: prepared for the button, not shown.
    QMenu* PrepareItemPopup(int index);
    QMenu* PrepareCategoryPopup(int index);
    QMenu* mnuPopup() const { return mnuPopup_; }
    QMenu* mnuPopup2() const { return mnuPopup2_; }
    // The dialogs the entries open; the tests replace them.
    std::function<bool(const qv::orders::SelectItemsRequest&, QString& selectedIds)> selectItems;
    std::function<bool(const QString& caption, QString& text1, QString& text2)> buttonText;
    std::function<long(long current)> chooseColour; // 0: cancelled
    std::function<void(const qv::orders::MenuPriceRequest&)> definePrice;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildHeader();
    void BuildPanel();
    void BuildMenus();
    void ShowHeader();
    qv::orders::MenuHeaderEdit ReadHeader() const;
    void DefaultActiveClicked();
    void ShowButtonInfo(int index);
    void ClearItemInfo();
    void ShowPending();
    void Done();
    void OpenPopup(QObject* button, const QPoint& globalPos);

    QDialog& form_;
    qv::orders::OrderItemsLogic& screen_;
    qv::orders::MenuDesignLogic logic_;
    std::function<void()> render_;
    bool loadedFlag_ = false;
    int clickedButton_ = -1;

    QFrame* fraSetup_;
    QPushButton* cmdExitSetup_ = nullptr;
    QLineEdit* txtMenuName_;
    QComboBox* cboService_;
    QCheckBox *ckFrom_, *ckTo_;
    QDateEdit *dtpEffectiveFrom_, *dtpEffectiveTo_;
    std::array<QCheckBox*, 7> ckWkday_{};
    QCheckBox *ckDefaultMenu_, *ckActive_, *ckShowPrice_;
    QLabel *lbpMenuName_, *lbpService_, *lbpFrom_, *lbpTo_;

    QFrame* fraSetupStatus_;
    QLabel* lbpPrompt1_;
    QTableWidget* lvAssignedItems_;
    QLabel *lblSetupPrice_, *lbpPriceAdj_, *lbpPriceMode_, *lblPriceMode_, *lblAskQty_;
    QLabel* lblPending_;

    QMenu *mnuPopup_, *mnuPopup2_;
    QAction *MnuNextLevel_, *mnuEdit_, *mnuSelectFoodItem_, *mnuButtonColor_, *mnuClearButtonColor_, *mnuEditItem_,
        *mnuClearItem_, *mnuDefinePrice_, *mnuMove_, *mnuCopyButton_;
    QAction *mnuEdit2_, *mnuClearItemCat_, *mnuMove2_;

    QTimer* longPress_;
    QObject* pressed_ = nullptr;
    QPoint pressPos_;
    bool openedByPress_ = false;
};

} // namespace orders_ui
