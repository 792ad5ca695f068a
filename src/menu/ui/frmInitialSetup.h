#pragma once
// The initial-setup checklist: each item opens the editor of its data; its mark says whether
// the data exists, and follows what was just entered each time an editor closes.
#include "core/ui/TouchUi.h"
#include "menu/InitialSetupLogic.h"

#include <array>

class QGroupBox;

class frmInitialSetup : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmInitialSetup(QWidget* parent = nullptr);
    // Runs the check and shows its marks (also on each activation).
    void Refresh();
    const menu::InitialSetupLogic::Result& LastCheck() const { return last_; }

protected:
    void Load() override;
    void changeEvent(QEvent* e) override;

private:
    using Item = menu::InitialSetupLogic::Item;
    void Open(Item item);
    void Arrange();
    std::array<QPushButton*, Item::kItemCount> items_{};
    std::array<QLabel*, Item::kItemCount> marks_{};
    QGroupBox* fraResv_;
    QGroupBox* fraOrdering_;
    QLabel* lblTableFloorPlan_;
    QPushButton* cmdClose_;
    menu::InitialSetupLogic::Result last_;
    bool checked_ = false;
    bool opening_ = false;
};

namespace menu_ui {
// Shows the checklist modally to a super user; others are told it is not theirs.
void ShowInitialSetup(QWidget* parent);
} // namespace menu_ui
