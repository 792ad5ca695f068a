#pragma once
// The column chooser of a booking list: one box per column of the list's form id. The caller
// sets SetFormId, exec()s it and reads CancelForm(); OK has then written the choice.
#include "core/ui/TouchUi.h"
#include "reservations/DispColBkMgtLogic.h"

#include <vector>

class QCheckBox;
class QPushButton;

class frmDispColBkMgt : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmDispColBkMgt(QWidget* parent = nullptr);
    void SetFormId(long formId) { logic_.FormId = formId; }
    const std::vector<QCheckBox*>& Boxes() const { return check1_; }

protected:
    void Load() override;

private:
    void Ok();

    qv::reservations::DispColBkMgtLogic logic_;
    std::vector<QCheckBox*> check1_;
    QWidget* boxes_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
