/*
 * Shows the internet login and service settings on one page and moves them between the controls
 * and an InetSettingsLogic object. Load fills the controls from the logic's account, and Collect
 * copies them back. Check and Save both start with Collect, so the logic works on what the boxes
 * hold at that moment. Load has to come first, because Collect begins with the account the logic
 * already has.
 */
#include "settings/ui/InetSettingsTab.h"

#include "core/ui/TouchUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace settings_ui {

using qv::syssettings::InetSettingsLogic;

namespace {

QLineEdit* Edit(const char* name, int maxLength, bool secret, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // The limit cuts text set by code as well as typing, so it has to cover the longest stored
    // value. A limit of 0 leaves the Qt default.
    if (maxLength > 0) e->setMaxLength(maxLength);
    if (secret) e->setEchoMode(QLineEdit::Password);
    return e;
}

// A stored password that does not open here: the empty box says so, wide enough to be read whole.
void ShowUnreadable(QLineEdit* box, bool unreadable)
{
    // A placeholder shows only while the box is empty. The false case clears it, so a later Load
    // with a readable password does not keep the old notice.
    box->setPlaceholderText(unreadable ? qvui::Text(13030) : QString());
    if (!unreadable) return;
    // Applies the style's font first, so that the text is measured in the font it will be drawn
    // with.
    box->ensurePolished();
    const QMargins m = box->textMargins();
    // Text 210 pixels wide with margins of 0 asks for 234. Taking the larger value means that
    // repeated calls never narrow the box.
    box->setMinimumWidth(
        std::max(box->minimumWidth(), box->fontMetrics().horizontalAdvance(box->placeholderText()) + m.left() + m.right() + 24));
}

QLabel* Label(const char* name, long text, QWidget* parent)
{
    auto* l = new QLabel(qvui::Text(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QCheckBox* CheckBox(const char* name, long text, QWidget* parent)
{
    auto* c = new QCheckBox(qvui::Text(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    return c;
}

} // namespace

InetSettingsTab::InetSettingsTab(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("InetSettingsTab"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(BuildLogin());
    v->addWidget(BuildService());
    v->addStretch(1);
}

QWidget* InetSettingsTab::BuildLogin()
{
    auto* fra = new QGroupBox(qvui::Text(619), this);
    fra->setObjectName(QStringLiteral("fraInetLogin"));
    auto* g = new QGridLayout(fra);
    auto* prompt = Label("lbpInetPrompt", 618, fra);
    prompt->setWordWrap(true);
    g->addWidget(prompt, 0, 0, 1, 3);
    txtLoginId_ = Edit("txtLoginId", 15, false, fra);
    // Sends the box's events through eventFilter, which tells them apart by comparing with this
    // member.
    txtLoginId_->installEventFilter(this);
    txtInetPassword_ = Edit("txtInetPassword", 10, true, fra);
    g->addWidget(Label("lbpLogin", 620, fra), 1, 0);
    g->addWidget(txtLoginId_, 1, 1);
    g->addWidget(Label("lbpPassword", 518, fra), 2, 0);
    g->addWidget(txtInetPassword_, 2, 1);
    ckEncryptPassword_ = CheckBox("ckEncryptPassword", 622, fra);
    g->addWidget(ckEncryptPassword_, 3, 0, 1, 3);
    cboInetTimeOut_ = new QComboBox(fra);
    cboInetTimeOut_->setObjectName(QStringLiteral("cboInetTimeOut"));
    cboInetTimeOut_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    cboInetTimeOut_->setMinimumWidth(120);
    g->addWidget(Label("lbpInetConnectTimeOut", 623, fra), 4, 0);
    g->addWidget(cboInetTimeOut_, 4, 1, Qt::AlignLeft);
    // Kept as loaded and written back; nothing else reads it.
    ckCheckInetMsg_ = CheckBox("ckCheckInetMsg", 624, fra);
    // The box is in no layout; unhidden, it would appear in the group's top left corner. The group
    // still owns it.
    ckCheckInetMsg_->setVisible(false);
    g->setColumnStretch(2, 1);
    return fra;
}

QWidget* InetSettingsTab::BuildService()
{
    auto* fra = new QGroupBox(qvui::Text(47503), this);
    fra->setObjectName(QStringLiteral("fraInetService"));
    auto* g = new QGridLayout(fra);
    txtServiceUrl_ = Edit("txtServiceUrl", 200, false, fra);
    // Only a hint: an untouched box still reads as empty text, not as this prefix.
    txtServiceUrl_->setPlaceholderText(QStringLiteral("https://"));
    txtFtpUser_ = Edit("txtFtpUser", 64, false, fra);
    txtFtpPassword_ = Edit("txtFtpPassword", 64, true, fra);
    g->addWidget(Label("lbpServiceUrl", 47504, fra), 0, 0);
    // Spans into column 2, which takes the spare width, so the address box grows while the two
    // boxes below stay in column 1.
    g->addWidget(txtServiceUrl_, 0, 1, 1, 2);
    g->addWidget(Label("lbpFtpUser", 47505, fra), 1, 0);
    g->addWidget(txtFtpUser_, 1, 1);
    g->addWidget(Label("lbpFtpPassword", 47506, fra), 2, 0);
    g->addWidget(txtFtpPassword_, 2, 1);
    g->setColumnStretch(2, 1);
    return fra;
}

bool InetSettingsTab::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the box handles the event itself. The zero timer puts the selection
    // off until that handling, and a mouse press that brought the focus, can no longer undo it.
    if (watched == txtLoginId_) {
        // The whole login id is selected on entry, so that typing replaces it; blanks around it
        // go when the box is left.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtLoginId_, [this] { txtLoginId_->selectAll(); });
        else if (event->type() == QEvent::FocusOut)
            txtLoginId_->setText(txtLoginId_->text().trimmed());
    }
    // The focus events are passed on as well, since the box needs them for its cursor.
    return SettingsPage::eventFilter(watched, event);
}

void InetSettingsTab::Load()
{
    logic_.Load();
    const auto& a = logic_.Account();
    txtLoginId_->setText(a.loginId);
    txtInetPassword_->setText(a.password);
    ShowUnreadable(txtInetPassword_, a.passwordUnreadable);
    ckEncryptPassword_->setChecked(a.encrypt);
    ckCheckInetMsg_->setChecked(a.getInetMsg);
    // Without this a second Load would add the entries twice.
    cboInetTimeOut_->clear();
    cboInetTimeOut_->addItems(logic_.TimeoutList());
    // A stored timeout that is not in the list gives index -1, so nothing is selected and Collect
    // then hands over an empty text.
    cboInetTimeOut_->setCurrentIndex(cboInetTimeOut_->findText(a.timeout));
    txtServiceUrl_->setText(a.serviceUrl);
    txtFtpUser_->setText(a.ftpUser);
    txtFtpPassword_->setText(a.ftpPassword);
    ShowUnreadable(txtFtpPassword_, a.ftpPasswordUnreadable);
}

void InetSettingsTab::Collect()
{
    // Starts from a copy of the logic's account, so fields without a control, such as the
    // unreadable marks, keep their values.
    qv::syssettings::InetAccount a = logic_.Account();
    // Trimmed here too, because Collect can run while the box still has the focus and no FocusOut
    // has come.
    txtLoginId_->setText(txtLoginId_->text().trimmed());
    a.loginId = txtLoginId_->text();
    // Both passwords are taken as typed, since a blank may belong to them; the other text boxes
    // are trimmed.
    a.password = txtInetPassword_->text();
    a.encrypt = ckEncryptPassword_->isChecked();
    a.getInetMsg = ckCheckInetMsg_->isChecked();
    a.timeout = cboInetTimeOut_->currentText();
    a.serviceUrl = txtServiceUrl_->text().trimmed();
    a.ftpUser = txtFtpUser_->text().trimmed();
    a.ftpPassword = txtFtpPassword_->text();
    logic_.Set(a);
}

bool InetSettingsTab::Check()
{
    Collect();
    // The logic names the box it refuses, and the focus goes there so the user can correct it;
    // None lets the page pass.
    switch (logic_.Check()) {
    case InetSettingsLogic::Box::LoginId: txtLoginId_->setFocus(); return false;
    case InetSettingsLogic::Box::Timeout: cboInetTimeOut_->setFocus(); return false;
    case InetSettingsLogic::Box::ServiceUrl: txtServiceUrl_->setFocus(); return false;
    case InetSettingsLogic::Box::None: break;
    }
    return true;
}

bool InetSettingsTab::Save(qv::syssettings::SaveOutcome& outcome)
{
    // Reads the controls again, so edits made since the last Check are included.
    Collect();
    return logic_.Save(outcome);
}

// Reads no controls: the logic goes on with the account from the last Collect.
void InetSettingsTab::AfterCommit() { logic_.AfterCommit(); }

void InetSettingsTab::Shown()
{
    txtLoginId_->setFocus();
    // When the box already has the focus, setFocus sends no FocusIn and the filter selects
    // nothing, so the text is selected here directly.
    txtLoginId_->selectAll();
}

} // namespace settings_ui
