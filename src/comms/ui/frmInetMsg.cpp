/*
 * Shows the message taken from a web reply and keeps the user's yes or no. InetMsgLogic holds all
 * the state: it is built from Msg, says whether there is a message and a link, and stores the
 * answer. The dialog only displays it and passes the button presses on. Msg must therefore be set
 * before exec(), and the answer is read from the logic, not from exec()'s result.
 */
#include "comms/ui/frmInetMsg.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "menu/InetPortal.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace comms_ui {

// Counts as a click only when the left button is released inside the label, so pressing and then
// sliding off the link cancels it.
void LinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

} // namespace comms_ui

frmInetMsg::frmInetMsg(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInetMsg"));
    setWindowTitle(qvui::Text(453));
    resize(640, 460);
    auto* root = new QVBoxLayout(this);
    txtInetMsg_ = new QPlainTextEdit(this);
    txtInetMsg_->setObjectName(QStringLiteral("txtInetMsg"));
    txtInetMsg_->setReadOnly(true);
    txtInetMsg_->setFont(qvui::TouchFont(qvui::kDialogPoints));
    root->addWidget(txtInetMsg_, 1);
    // The label is rich text for the underline, so the translated text is escaped; a "<" or "&" in
    // it would otherwise be read as markup.
    lbpMoreDetails_ = new comms_ui::LinkLabel(QStringLiteral("<u>%1</u>").arg(qvui::Text(454).toHtmlEscaped()), this);
    lbpMoreDetails_->setObjectName(QStringLiteral("lbpMoreDetails"));
    lbpMoreDetails_->setTextFormat(Qt::RichText);
    lbpMoreDetails_->setStyleSheet(QStringLiteral("color: #0645ad;"));
    lbpMoreDetails_->setCursor(Qt::PointingHandCursor);
    lbpMoreDetails_->setMinimumHeight(qvui::kMinTouch);
    root->addWidget(lbpMoreDetails_, 0, Qt::AlignLeft);
    auto* ask = new QLabel(qvui::Text(455), this);
    ask->setObjectName(QStringLiteral("lbpAsk"));
    ask->setWordWrap(true);
    root->addWidget(ask);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* yes = qvui::TouchButton(QStringLiteral("cmdYes"), qvui::Text(341), this);
    auto* no = qvui::TouchButton(QStringLiteral("cmdNo"), qvui::Text(342), this);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    root->addLayout(buttons);
    // Both buttons finish the dialog in the same way; only the value stored just before tells them
    // apart.
    connect(yes, &QPushButton::clicked, this, [this] {
        logic_.SetAnswer(true);
        Finish(false);
    });
    connect(no, &QPushButton::clicked, this, [this] {
        logic_.SetAnswer(false);
        Finish(false);
    });
    connect(lbpMoreDetails_, &comms_ui::LinkLabel::clicked, this, &frmInetMsg::ShowMoreDetails);
}

int frmInetMsg::exec()
{
    // Built anew on each call, so an answer from an earlier showing of the same dialog object
    // doesn't carry over.
    logic_ = qv::comms::InetMsgLogic(Msg);
    // Nothing to show: the dialog never appears and the answer stays yes.
    if (!logic_.HasMessage()) return QDialog::Rejected;
    return TouchDialog::exec();
}

void frmInetMsg::Load()
{
    logic_ = qv::comms::InetMsgLogic(Msg);
    txtInetMsg_->setPlainText(logic_.Message());
    lbpMoreDetails_->setVisible(logic_.ShowsLink());
}

void frmInetMsg::ShowMoreDetails()
{
    if (!logic_.ShowsLink()) return;
    // The address comes from outside: only a web page is handed to the browser.
    if (!qv::comms::InetMsgLogic::IsOpenableLink(logic_.Url())) {
        qv::ui().ShowMsg(bas_common::GetLangText(47509), qv::vbExclamation, bas_common::GetLangText(2039), 0);
        return;
    }
    // The trimmed address is parsed strictly: QUrl then treats a malformed one as invalid instead
    // of trying to correct it.
    menu::inetHooks().OpenUrl(QUrl(logic_.Url().trimmed(), QUrl::StrictMode));
}
