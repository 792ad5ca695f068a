#pragma once
// The internet connection page of the system settings (tab 5): the account at the web
// reservation service and where the service is. OK checks the login id, the time-out and the
// address, and saves the rows in the dialog's transaction, the passwords sealed; Cancel keeps
// nothing. The tab is usable only while the internet functions are switched on.
#include "settings/InetSettingsLogic.h"
#include "settings/ui/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace settings_ui {

class InetSettingsTab : public SettingsPage {
    Q_OBJECT
public:
    explicit InetSettingsTab(QWidget* parent = nullptr);
    void Load() override;
    bool Check() override;
    bool Save(qv::syssettings::SaveOutcome& outcome) override;
    void AfterCommit() override;
    void Shown() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildLogin();
    QWidget* BuildService();
    // The boxes handed to the logic as they stand.
    void Collect();

    qv::syssettings::InetSettingsLogic logic_;
    QLineEdit *txtLoginId_, *txtInetPassword_, *txtServiceUrl_, *txtFtpUser_, *txtFtpPassword_;
    QComboBox* cboInetTimeOut_;
    QCheckBox *ckEncryptPassword_, *ckCheckInetMsg_;
};

} // namespace settings_ui
