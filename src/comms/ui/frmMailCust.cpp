/*
 * Sends one typed mail to one customer without blocking the dialog. Load takes the recipient from
 * the public fields, so the caller must set them before the dialog is shown. cmdSend_Click checks
 * the input, builds the message and gives it to worker_, whose signals then fill the status list,
 * report a failure and end the busy state. While the worker runs, the send button is off and
 * reject does nothing.
 */
#include "comms/ui/frmMailCust.h"

#include "comms/CommsHooks.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "menu/CommonRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

frmMailCust::frmMailCust(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMailCust"));
    setWindowTitle(qvui::Text(48000));
    resize(860, 700);
    auto* grid = new QGridLayout(this);
    auto* lbpTo = new QLabel(qvui::Text(431), this);
    lbpTo->setObjectName(QStringLiteral("lbpTo"));
    lblSentTo_ = new QLabel(this);
    lblSentTo_->setObjectName(QStringLiteral("lblSentTo"));
    lbpSubject_ = new QLabel(qvui::Text(434), this);
    lbpSubject_->setObjectName(QStringLiteral("lbpSubject"));
    txtSubject_ = new QLineEdit(this);
    txtSubject_->setObjectName(QStringLiteral("txtSubject"));
    txtSubject_->setMaxLength(100);
    txtSubject_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    auto* lbpEmailcc = new QLabel(qvui::Text(432), this);
    lbpEmailcc->setObjectName(QStringLiteral("lbpEmailcc"));
    txteMailcc_ = new QLineEdit(this);
    txteMailcc_->setObjectName(QStringLiteral("txteMailcc"));
    txteMailcc_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    txtBody_ = new QPlainTextEdit(this);
    txtBody_->setObjectName(QStringLiteral("txtBody"));
    txtBody_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(lbpTo, 0, 0);
    grid->addWidget(lblSentTo_, 0, 1);
    grid->addWidget(lbpSubject_, 1, 0);
    grid->addWidget(txtSubject_, 1, 1);
    grid->addWidget(lbpEmailcc, 2, 0);
    grid->addWidget(txteMailcc_, 2, 1);
    grid->addWidget(txtBody_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    cmdSend_ = qvui::TouchButton(QStringLiteral("cmdSend"), qvui::Text(48000), this);
    cmdMailSettings_ = qvui::TouchButton(QStringLiteral("cmdMailSettings"), qvui::Text(435), this);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), this);
    buttons->addWidget(cmdSend_);
    buttons->addWidget(cmdMailSettings_);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 4, 0, 1, 2);
    lstStatus_ = new QListWidget(this);
    lstStatus_->setObjectName(QStringLiteral("lstStatus"));
    lstStatus_->setMaximumHeight(140);
    grid->addWidget(lstStatus_, 5, 0, 1, 2);
    lblTime_ = new QLabel(this);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    grid->addWidget(lblTime_, 6, 0, 1, 2);
    // The body row takes all the spare height, so resizing the dialog enlarges the text box and
    // not the status list.
    grid->setRowStretch(3, 1);

    connect(cmdSend_, &QPushButton::clicked, this, &frmMailCust::cmdSend_Click);
    connect(cmdMailSettings_, &QPushButton::clicked, this, &frmMailCust::cmdMailSettings_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(&worker_, &comms_ui::MailWorker::Status, this, &frmMailCust::AddStatus);
    connect(&worker_, &comms_ui::MailWorker::SendFailed, this, [this](const QString& why) {
        qv::ui().ShowMsg(qvui::Text(2089) + QStringLiteral("\r\n") + why, 0, QString(), 0);
    });
    // Undoes the busy state set in cmdSend_Click: the button comes back and the cursor is
    // restored. The elapsed milliseconds are divided by 1000.0 to keep the fraction, so 2340 ms is
    // formatted from 2.34 with one decimal.
    connect(&worker_, &comms_ui::MailWorker::Finished, this, [this] {
        const QString secs = qv::vb::FormatNumber(clock_.elapsed() / 1000.0, QStringLiteral("#,##0.0"));
        lblTime_->setText(bas_common::FillAmpMarks(qvui::Text(4179), {secs}));
        cmdSend_->setEnabled(true);
        unsetCursor();
    });
}

void frmMailCust::Load()
{
    // The recipient is copied once. Changing the public fields after this point has no effect on
    // the mail.
    logic_.SendToName = SendToName;
    logic_.SendToEmail = SendToEmail;
    cmdMailSettings_->setEnabled(CommonRoutines::FunctionAuthOK(QStringLiteral("EMAIL"), true, true));
    lblSentTo_->setText(logic_.SentToLine());
    txteMailcc_->setText(qv::comms::MailSettings::Load().bcc);
}

void frmMailCust::reject()
{
    // Both the Close button and the Escape key of a dialog end up here, so this one test covers
    // them.
    if (worker_.Running()) return; // the mail in flight finishes first
    TouchDialog::reject();
}

void frmMailCust::AddStatus(const QString& line)
{
    lstStatus_->addItem(line);
    lstStatus_->scrollToBottom();
    lstStatus_->clearSelection();
}

void frmMailCust::cmdMailSettings_Click()
{
    qv::comms::hooks().ShowSystemSettings(3);
    // The kept blind copies, whatever was typed meanwhile.
    txteMailcc_->setText(qv::comms::MailSettings::Load().bcc);
}

void frmMailCust::cmdSend_Click()
{
    // The result names the box to correct: 0 the subject, 1 the body, 2 the blind copies. With 3
    // the sending stops without moving the focus, and every other value goes on to send.
    const int fault = logic_.Check(txtSubject_->text(), txtBody_->toPlainText(), txteMailcc_->text(), lbpSubject_->text());
    if (fault == 0) return txtSubject_->setFocus();
    if (fault == 1) return txtBody_->setFocus();
    if (fault == 2) return txteMailcc_->setFocus();
    if (fault == 3) return;
    // Turned off until Finished arrives, so a second click cannot start another run on the same
    // worker.
    cmdSend_->setEnabled(false);
    lstStatus_->clear();
    lblTime_->setText(qvui::Text(2138));
    setCursor(Qt::BusyCursor);
    clock_.start();
    // The text box separates lines with a bare line feed, while the message gets CR LF: "a", LF,
    // "b" becomes "a", CR, LF, "b". The QString copy is there because replace changes the string
    // in place.
    const qv::comms::MailMessage message =
        logic_.Message(txtSubject_->text(), QString(txtBody_->toPlainText()).replace(u'\n', QStringLiteral("\r\n")), txteMailcc_->text());
    // The settings are loaded at each send, so changes made through the settings button count at
    // once. The message is captured by value because the job may still run after this function has
    // returned. The cancel flag is left unnamed, as this dialog has no way to stop a mail.
    worker_.Start(qv::comms::MailSettings::Load(), [message](qv::comms::MailSender& sender, const std::atomic<bool>&) {
        // Without a connection there is nothing to send or to disconnect.
        if (!sender.Connect()) return;
        sender.Send(message);
        sender.Disconnect();
    });
}
