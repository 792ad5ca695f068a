#pragma once
// The workstation settings: which documents print automatically and which are previewed, the
// ticket printer, the kitchen system switch and the next check number. Modal; OK writes the
// changes in one transaction, Cancel nothing.
#include "core/ui/TouchUi.h"
#include "settings/LSysInfoLogic.h"

class QTabWidget;
class QLineEdit;
class QComboBox;

namespace settings_ui {

class frmLSysInfo : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmLSysInfo(QWidget* parent = nullptr);
    const qv::syssettings::LSysInfoLogic& Logic() const { return logic_; }

protected:
    void Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* BuildPrint();
    QWidget* BuildGeneral();
    void NormaliseCheckNo();
    void cmdOk_Click();

    qv::syssettings::LSysInfoLogic logic_;
    std::vector<QString> printerNames_;
    QTabWidget* SSTab1_ = nullptr;
    QLineEdit* txtNextCheckNo_ = nullptr;
    QComboBox* cboPrinterDevice_ = nullptr;
};

} // namespace settings_ui
