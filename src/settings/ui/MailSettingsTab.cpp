/*
 * Shows the mail account in its boxes and hands it back to MailSettingsLogic. Load reads the
 * account into loaded_ and fills the boxes; Entered lays the boxes over a copy of loaded_, and
 * both Save and AfterCommit work from that result. Save only tests whether the account can be
 * kept, and the writing waits for AfterCommit, so a transaction that fails on another page leaves
 * the stored account alone. The two login boxes decide which of the other fields are visible.
 */
#include "settings/ui/MailSettingsTab.h"

#include "core/ui/TouchUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace settings_ui {

using qv::comms::TlsMode;

MailSettingsTab::MailSettingsTab(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("MailSettingsTab"));
    auto* grid = new QGridLayout(this);
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return e;
    };
    auto label = [this](const char* name, long text) {
        auto* l = new QLabel(qvui::Text(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto check = [this](const char* name, long text) {
        auto* c = new QCheckBox(qvui::Text(text), this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return c;
    };
    txtServer_ = edit("txtServer");
    txtPort_ = new QSpinBox(this);
    txtPort_->setObjectName(QStringLiteral("txtPort"));
    txtPort_->setRange(0, 65535);
    // The special text stands in for the minimum of the range: port 0 appears as "-", while
    // value() still returns 0.
    txtPort_->setSpecialValueText(QStringLiteral("-"));
    txtPort_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    cboSecurity_ = new QComboBox(this);
    cboSecurity_->setObjectName(QStringLiteral("cboSecurity"));
    cboSecurity_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // Each entry carries its TlsMode as item data. Load and Entered go by that data and not by
    // position or caption, so the entries may be reordered or translated without changing the mode
    // that is saved.
    cboSecurity_->addItem(qvui::Text(48006), static_cast<int>(TlsMode::None));
    cboSecurity_->addItem(qvui::Text(48007), static_cast<int>(TlsMode::StartTls));
    cboSecurity_->addItem(qvui::Text(48008), static_cast<int>(TlsMode::Tls));
    txtPopServer_ = edit("txtPopServer");
    txtFrom_ = edit("txtFrom");
    txtFromName_ = edit("txtFromName");
    txtBcc_ = edit("txtBcc");
    ckReceipt_ = check("ckReceipt", 514);
    ckLogin_ = check("ckLogin", 515);
    ckPopLogin_ = check("ckPopLogin", 516);
    lblPopServer_ = label("lblPopServer", 510);

    int row = 0;
    grid->addWidget(label("lblServer", 509), row, 0);
    grid->addWidget(txtServer_, row, 1);
    grid->addWidget(label("lblPort", 48004), row, 2);
    // The last widget of a line advances the row: the port shares row 0 with the server, and the
    // security box shares row 1 with the POP server.
    grid->addWidget(txtPort_, row++, 3);
    grid->addWidget(label("lblSecurity", 48005), row, 2);
    grid->addWidget(cboSecurity_, row, 3);
    grid->addWidget(lblPopServer_, row, 0);
    grid->addWidget(txtPopServer_, row++, 1);
    grid->addWidget(label("lblFrom", 512), row, 0);
    grid->addWidget(txtFrom_, row++, 1, 1, 3);
    grid->addWidget(label("lblFromName", 511), row, 0);
    grid->addWidget(txtFromName_, row++, 1, 1, 3);
    grid->addWidget(label("lblBcc", 513), row, 0);
    grid->addWidget(txtBcc_, row++, 1, 1, 3);
    grid->addWidget(ckReceipt_, row, 1);
    grid->addWidget(ckLogin_, row, 2);
    grid->addWidget(ckPopLogin_, row++, 3);

    fraLogin_ = new QWidget(this);
    fraLogin_->setObjectName(QStringLiteral("fraLogin"));
    auto* login = new QGridLayout(fraLogin_);
    login->setContentsMargins(0, 0, 0, 0);
    // Created as children of the page, but the layout of fraLogin_ takes them over as children of
    // that frame, so hiding the frame hides both boxes with their labels.
    txtUserName_ = edit("txtUserName");
    txtPassword_ = edit("txtPassword");
    txtPassword_->setEchoMode(QLineEdit::Password);
    login->addWidget(new QLabel(qvui::Text(517), fraLogin_), 0, 0);
    login->addWidget(txtUserName_, 0, 1);
    login->addWidget(new QLabel(qvui::Text(518), fraLogin_), 1, 0);
    login->addWidget(txtPassword_, 1, 1);
    grid->addWidget(fraLogin_, row++, 0, 1, 4);
    // After the last row++ the index is 7, an empty row that takes the spare height and keeps the
    // boxes together at the top.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    connect(ckLogin_, &QCheckBox::toggled, this, &MailSettingsTab::ApplyVisibility);
    connect(ckPopLogin_, &QCheckBox::toggled, this, &MailSettingsTab::ApplyVisibility);
}

// Hiding a box does not clear it, and Entered reads hidden boxes too: with the POP login unticked,
// the POP server stays part of the account.
void MailSettingsTab::ApplyVisibility()
{
    fraLogin_->setVisible(qv::syssettings::MailSettingsLogic::LoginFrameVisible(ckLogin_->isChecked(), ckPopLogin_->isChecked()));
    txtPopServer_->setVisible(ckPopLogin_->isChecked());
    lblPopServer_->setVisible(ckPopLogin_->isChecked());
}

void MailSettingsTab::Load()
{
    loaded_ = logic_.InitMail();
    txtServer_->setText(loaded_.smtpHost);
    txtPort_->setValue(loaded_.smtpPort);
    cboSecurity_->setCurrentIndex(cboSecurity_->findData(static_cast<int>(loaded_.tls)));
    txtPopServer_->setText(loaded_.popHost);
    txtFrom_->setText(loaded_.from);
    txtFromName_->setText(loaded_.fromName);
    txtUserName_->setText(loaded_.user);
    txtPassword_->setText(loaded_.password);
    // A placeholder shows only while the box is empty, so this notice disappears as soon as a new
    // password is typed.
    txtPassword_->setPlaceholderText(loaded_.passwordUnreadable ? qvui::Text(13030) : QString());
    txtBcc_->setText(loaded_.bcc);
    ckLogin_->setChecked(loaded_.smtpLogin);
    ckPopLogin_->setChecked(loaded_.popLogin);
    ckReceipt_->setChecked(loaded_.receipt);
    // The toggled signals alone are not enough: a check box set to the state it already has sends
    // none, so an account with both logins off would leave the initial visibility in place.
    ApplyVisibility();
}

// Puts the focus into the box that was refused, so that the user lands on it once the dialog shows
// this tab.
bool MailSettingsTab::Check()
{
    switch (logic_.ValidMail(txtFrom_->text(), txtBcc_->text())) {
    case qv::syssettings::MailSettingsLogic::From: txtFrom_->setFocus(); return false;
    case qv::syssettings::MailSettingsLogic::Bcc: txtBcc_->setFocus(); return false;
    default: return true;
    }
}

bool MailSettingsTab::Save(qv::syssettings::SaveOutcome& outcome)
{
    // Nothing of it is in the database, but a password or an account that cannot be kept must
    // stop the save before the dialog reports it saved.
    using qv::syssettings::MailSettingsLogic;
    if (MailSettingsLogic::PasswordKeepable(txtPassword_->text()) && MailSettingsLogic::StoreKeepable(Entered(), loaded_))
        return true;
    outcome.failed = true;
    return false;
}

qv::comms::MailSettings MailSettingsTab::Entered() const
{
    // Only the two host names are trimmed. The other texts are taken exactly as typed, since a
    // blank at either end may belong to a password.
    qv::comms::MailSettings s = loaded_; // keeps what this page does not show (a trusted certificate)
    s.smtpHost = txtServer_->text().trimmed();
    s.smtpPort = txtPort_->value();
    s.tls = static_cast<TlsMode>(cboSecurity_->currentData().toInt());
    s.popHost = txtPopServer_->text().trimmed();
    s.from = txtFrom_->text();
    s.fromName = txtFromName_->text();
    s.bcc = txtBcc_->text();
    s.receipt = ckReceipt_->isChecked();
    s.smtpLogin = ckLogin_->isChecked();
    s.popLogin = ckPopLogin_->isChecked();
    s.user = txtUserName_->text();
    s.password = txtPassword_->text();
    return s;
}

void MailSettingsTab::AfterCommit()
{
    // loaded_ still holds what Load read, so SaveMail receives the earlier password beside the new
    // account. The server box is then refilled to show the trimmed name that was saved.
    const qv::comms::MailSettings s = Entered();
    logic_.SaveMail(s, loaded_.password);
    txtServer_->setText(s.smtpHost);
}

void MailSettingsTab::Shown() { txtServer_->setFocus(); }

} // namespace settings_ui
