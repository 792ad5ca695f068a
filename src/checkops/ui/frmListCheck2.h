#pragma once
// The open-check picker: the open checks of one type but the excluded one; Select returns the
// check of the current row.
#include "checkops/ManageCheckLogic.h"
#include "core/ui/TouchUi.h"

class QTableWidget;

class frmListCheck2 : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListCheck2(QWidget* parent = nullptr);
    void SetCheckType(const QString& type) { logic_.CheckType = type; }
    void SetExcludeCheckId(long id) { logic_.ExcludeCheckId = id; }
    long CheckIdSelected() const { return selected_; }

protected:
    void Load() override;

private:
    qv::checkops::ListCheck2Logic logic_;
    QTableWidget* hfxgCheck_;
    long selected_ = 0;
};
