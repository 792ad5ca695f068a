#pragma once
// The mail account page of the system settings (tab 3): SMTP server, port and security, POP3
// server, sender, blind copies, receipt and the logins. OK checks the addresses and keeps the
// account for every mail screen, the password sealed; Cancel keeps nothing.
#include "settings/MailSettingsLogic.h"
#include "settings/ui/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace settings_ui {

class MailSettingsTab : public SettingsPage {
    Q_OBJECT
public:
    explicit MailSettingsTab(QWidget* parent = nullptr);
    void Load() override;
    bool Check() override;
    bool Save(qv::syssettings::SaveOutcome& outcome) override;
    void AfterCommit() override;
    void Shown() override;

private:
    void ApplyVisibility();
    // The account as the boxes hold it, with what the page does not show as loaded.
    qv::comms::MailSettings Entered() const;

    qv::syssettings::MailSettingsLogic logic_;
    qv::comms::MailSettings loaded_;
    QLineEdit *txtServer_, *txtPopServer_, *txtFrom_, *txtFromName_, *txtBcc_, *txtUserName_, *txtPassword_;
    QSpinBox* txtPort_;
    QComboBox* cboSecurity_;
    QCheckBox *ckReceipt_, *ckLogin_, *ckPopLogin_;
    QLabel* lblPopServer_;
    QWidget* fraLogin_;
};

} // namespace settings_ui
