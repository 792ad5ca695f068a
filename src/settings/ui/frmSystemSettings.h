#pragma once
// The system settings dialog: nine tabs of database-wide settings, this workstation's ticket
// printing (reservation edition) and the pages other subsystems register. Modal protocol: set
// InitTab, exec(), read CancelForm. OK writes every change in one transaction.
#include "core/ui/TouchUi.h"
#include "settings/CloseSettingsLogic.h"
#include "settings/ColorSettingsLogic.h"
#include "settings/LSysInfoLogic.h"
#include "settings/SystemSettingsLogic.h"

#include <map>
#include <vector>

class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QGroupBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QGridLayout;
class QVBoxLayout;

namespace settings_ui {

class SettingsPage;

class frmSystemSettings : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSystemSettings(QWidget* parent = nullptr);
    int InitTab = 0;

    const qv::syssettings::SystemSettingsLogic& Logic() const { return logic_; }
    SettingsPage* Page(int tab) const;

protected:
    void Load() override;

private:
    // One builder per tab.
    QWidget* BuildGeneral();
    QWidget* BuildReservation();
    QWidget* BuildColor();
    QWidget* BuildPreference();
    QWidget* BuildSystem();
    QWidget* BuildDineIn();
    QWidget* BuildOrderEntry();
    QWidget* BuildPage(int tab);
    QString KeyOf(const QString& control) const;

    // Controls bound to a key by their objectName.
    QCheckBox* Check(const char* name, long textId, QWidget* parent);
    QComboBox* Combo(const char* name, QWidget* parent, bool editable = false);
    QRadioButton* Option(const QString& name, const QString& caption, QWidget* parent);
    QGroupBox* Frame(const char* name, long textId, QWidget* parent);

    void ShowValues();
    void ApplyRules();
    void KeyChanged(const QString& key, const QString& value);
    void FillColorGrid();
    void ChangeColor();
    void FillPeriods();
    void MembershipFormatLeft();
    void NextMembershipNoLeft();
    void CheckDigitsLeft();
    void StepDigits(int delta);
    void TabChanged(int index);
    bool ValidGeneral();
    void cmdOk_Click();

    qv::syssettings::SystemSettingsLogic logic_;
    qv::syssettings::ColorSettingsLogic colors_;
    qv::syssettings::CloseSettingsLogic close_;
    qv::syssettings::LSysInfoLogic tickets_;
    std::vector<QString> printerNames_;
    QStringList printerItems_;
    std::map<int, SettingsPage*> pages_;
    QTabWidget* SSTab1_ = nullptr;
    QTableWidget* fxgColor_ = nullptr;
    QTreeWidget* lvPeriod_ = nullptr;
    QComboBox* cboPrinterDevice_ = nullptr;
    bool ready_ = false; // the load has finished: interlocks act, tab changes move the focus
};

// Opens the dialog at a tab; true when closed with OK.
bool ShowSystemSettings(int initTab, QWidget* parent = nullptr);

} // namespace settings_ui
