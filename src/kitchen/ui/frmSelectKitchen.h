#pragma once
// The kitchen chooser. Protocol: optionally SetFormCaption and SetShowAllBtn; exec(); then
// CancelForm() (Exit or the close box) and KitchenIdSelected() (0 for the all-kitchens
// button). Every active kitchen is offered, eight buttons a page, the all-kitchens button
// after them.
#include "core/ui/TouchUi.h"
#include "kitchen/KitchenDSLogic.h"

#include <vector>

class QLabel;
class QGridLayout;

class frmSelectKitchen : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectKitchen(QWidget* parent = nullptr);
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    void SetShowAllBtn(bool on) { showAllBtn_ = on; }
    long KitchenIdSelected() const { return kitchenIdSelected_; }

protected:
    void Load() override;

private:
    void ShowPage();

    static constexpr int kPerPage = 8;
    QString formCaption_;
    bool showAllBtn_ = false;
    long kitchenIdSelected_ = 0;
    int page_ = 0;
    std::vector<qv::kitchen::KitchenChoice> slots_;
    QLabel* lbpPrompt_;
    std::vector<QPushButton*> cmdKitchen_;
    QPushButton* cmdMore_;
    QPushButton* cmdExit_;
};
