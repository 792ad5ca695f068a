/*
 * Shows one mail in read-only fields and lets the user go from there to the template editor.
 * FillMailView does the composing from MailType and Id, so both must be set before the dialog
 * loads. The same filling step runs at load and again after the editor closes, which is how a
 * changed template becomes visible here. Nothing on this dialog is written back.
 */
#include "comms/ui/frmEditMail.h"

#include "comms/EditMailLogic.h"
#include "comms/MailSettings.h"
#include "comms/ui/frmMailTemplate.h"
#include "core/UserInteraction.h"
#include "menu/CommonRoutines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

frmEditMail::frmEditMail(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEditMail"));
    resize(860, 620);
    auto* grid = new QGridLayout(this);
    // The three one-line fields share this builder; the object name is passed in so that each
    // stays findable by name.
    auto box = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return e;
    };
    auto* lbpTo = new QLabel(qvui::Text(431), this);
    lbpTo->setObjectName(QStringLiteral("lbpTo"));
    auto* lbpeMailcc = new QLabel(qvui::Text(432), this);
    lbpeMailcc->setObjectName(QStringLiteral("lbpeMailcc"));
    auto* lbpSubject = new QLabel(qvui::Text(434), this);
    lbpSubject->setObjectName(QStringLiteral("lbpSubject"));
    txteMail_ = box("txteMail");
    txteMailcc_ = box("txteMailcc");
    txtMailSubject_ = box("txtMailSubject");
    txtMailBody_ = new QPlainTextEdit(this);
    txtMailBody_->setObjectName(QStringLiteral("txtMailBody"));
    txtMailBody_->setReadOnly(true);
    txtMailBody_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(lbpTo, 0, 0);
    grid->addWidget(txteMail_, 0, 1);
    grid->addWidget(lbpeMailcc, 1, 0);
    grid->addWidget(txteMailcc_, 1, 1);
    grid->addWidget(lbpSubject, 2, 0);
    grid->addWidget(txtMailSubject_, 2, 1);
    grid->addWidget(txtMailBody_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    auto* cmdMailTemplate = qvui::TouchButton(QStringLiteral("cmdMailTemplate"), qvui::Text(433), this);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), this);
    cmdClose->setDefault(true);
    buttons->addWidget(cmdMailTemplate);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setRowStretch(3, 1);
    // The editor is modal on top of this dialog, so the handler waits in exec() until it closes
    // and only then refreshes. A refused right returns early and leaves the shown mail as it was.
    connect(cmdMailTemplate, &QPushButton::clicked, this, [this] {
        {
            // The editor rewrites the mails every guest receives: it asks the right the main
            // menu's template entry asks, and its Save is made in the name of whoever gave it.
            CommonRoutines::AuthorisedAction auth(CommonRoutines::AuthorisedAction::Kind::Menu, QStringLiteral("REMAILTMPL"),
                                                  true, true);
            if (!auth) return;
            frmMailTemplate editor(this);
            editor.exec();
        }
        // Stands outside the inner block on purpose: auth and the editor are destroyed first, so
        // the granted right covers the editing and not this reading.
        getMailContent();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEditMail::Load() { getMailContent(); }

// Replaces every field on each call, with the blind copy address read afresh from the stored
// settings. A captionText of 0 keeps the present window title. A problem is reported last, when
// whatever the view does hold is already in the fields.
void frmEditMail::getMailContent()
{
    const qv::comms::MailView v = qv::comms::FillMailView(MailType, Id, qv::comms::MailSettings::Load().bcc);
    if (v.captionText) setWindowTitle(qvui::Text(v.captionText));
    txteMail_->setText(v.to);
    txteMailcc_->setText(v.bcc);
    txtMailSubject_->setText(v.subject);
    txtMailBody_->setPlainText(QString(v.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!v.problem.isEmpty()) qv::ui().ShowMsg(v.problem, qv::vbExclamation, QString(), 0);
}
