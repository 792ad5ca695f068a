#pragma once
// The menu chooser: one large button per order menu valid now for a meal period, sixteen to
// a page with page arrows beyond that, and the exit button.
#include "core/ui/TouchUi.h"
#include "orders/SelectMenuLogic.h"

#include <vector>

class QLabel;

namespace orders_ui {
class MenuButton;
}

class frmSelectMenu : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectMenu(QWidget* parent = nullptr);

    void SetServiceItemId(long id) { serviceItemId_ = id; }
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    // 0 until a menu button is touched.
    long MenuIdSelected() const { return logic_.MenuIdSelected(); }
    const qv::orders::SelectMenuLogic& Logic() const { return logic_; }

    orders_ui::MenuButton* cmdButton(int i) const { return cmdButton_.at(static_cast<size_t>(i)); }

protected:
    void Load() override;

private:
    void ShowPage();

    qv::orders::SelectMenuLogic logic_;
    long serviceItemId_ = 0;
    QString formCaption_;
    QLabel* lbpPrompt_;
    std::vector<orders_ui::MenuButton*> cmdButton_;
    orders_ui::MenuButton* cmdExit_;
    orders_ui::MenuButton* cmdPrevPage_;
    orders_ui::MenuButton* cmdNextPage_;
};
