#pragma once
// The register session history: sessions of one register or all over a range of sign-in
// days, newest first; a session's status opens or prints from here.
#include "core/ui/TouchUi.h"
#include "register/StatusCRHistoryLogic.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;

class frmStatusCRHistory : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmStatusCRHistory(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void RefreshFxg();
    long SelectedSession() const;

    qv::cashreg::StatusCRHistoryLogic logic_;
    bool ready_ = false;
    QCheckBox* chkFromDate_ = nullptr;
    QCheckBox* chkToDate_ = nullptr;
    QDateEdit* dtpFromDate_ = nullptr;
    QDateEdit* dtpToDate_ = nullptr;
    QComboBox* cboRegister_ = nullptr;
    QTableWidget* hfxg_ = nullptr;
    QPushButton* cmdShowStatus_ = nullptr;
    QPushButton* cmdPrintStatus_ = nullptr;
};
