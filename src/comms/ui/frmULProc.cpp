/*
 * Drives the upload from one button whose meaning depends on done_: a press runs ULProcLogic
 * within the click handler, and once that has succeeded the next press closes the dialog.
 */
#include "comms/ui/frmULProc.h"

#include <QHBoxLayout>
#include <QLabel>

frmULProc::frmULProc(QWidget* parent) : InetProgressDialog(QStringLiteral("frmULProc"), parent)
{
    setWindowTitle(qvui::Text(146));
    SetStatus(qvui::Text(2146));
    cmdBtn_ = qvui::TouchButton(QStringLiteral("cmdBtn"), qvui::Text(241), this);
    buttons_->insertWidget(1, cmdBtn_);
    connect(cmdBtn_, &QPushButton::clicked, this, &frmULProc::cmdBtn_Click);
}

void frmULProc::cmdBtn_Click()
{
    if (done_) {
        Finish(false);
        return;
    }
    cmdBtn_->hide();
    qv::comms::InetClient client;
    qv::comms::ULProcLogic run(client, RunAccount());
    run.onStatus = [this](const QString& s) { SetStatus(s); };
    Watch(&run, 3 * run.Account().timeoutSec);
    const bool ok = run.Run();
    // The watch holds a pointer to the local run, so it must end before this method returns.
    StopWatching();
    if (!ok) {
        Finish(true);
        return;
    }
    done_ = true;
    cmdCancel_->hide();
    cmdBtn_->setText(qvui::Text(244));
    cmdBtn_->show();
}
