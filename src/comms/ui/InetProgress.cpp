#include "comms/ui/InetProgress.h"

#include "core/UserInteraction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace comms_ui {

InetProgressDialog::InetProgressDialog(const QString& objectName, QWidget* parent) : TouchDialog(parent)
{
    setObjectName(objectName);
    resize(620, 260);
    body_ = new QVBoxLayout(this);
    lbpProcStatus_ = new QLabel(this);
    lbpProcStatus_->setObjectName(QStringLiteral("lbpProcStatus"));
    lbpProcStatus_->setWordWrap(true);
    lbpProcStatus_->setMinimumHeight(qvui::kMinTouch);
    body_->addWidget(lbpProcStatus_);
    auto* seconds = new QHBoxLayout;
    lblSeconds_ = new QLabel(QStringLiteral("0"), this);
    lblSeconds_->setObjectName(QStringLiteral("lblSeconds"));
    lbpSeconds_ = new QLabel(qvui::Text(702), this);
    lbpSeconds_->setObjectName(QStringLiteral("lbpSeconds"));
    seconds->addStretch();
    seconds->addWidget(lblSeconds_);
    seconds->addWidget(lbpSeconds_);
    seconds->addStretch();
    body_->addLayout(seconds);
    body_->addStretch();
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons_->addWidget(cmdCancel_);
    buttons_->addStretch();
    body_->addLayout(buttons_);
    connect(cmdCancel_, &QPushButton::clicked, this, &InetProgressDialog::cmdCancel_Click);
    Timer1_.setInterval(1000);
    connect(&Timer1_, &QTimer::timeout, this, &InetProgressDialog::Tick);
}

void InetProgressDialog::SetStatus(const QString& text) { lbpProcStatus_->setText(text); }

void InetProgressDialog::Watch(qv::comms::InetRun* run, int limitSeconds)
{
    run_ = run;
    limit_ = limitSeconds;
    seconds_ = 0;
    timedOut_ = false;
    lblSeconds_->setText(QStringLiteral("0"));
    Timer1_.start();
}

void InetProgressDialog::StopWatching()
{
    Timer1_.stop();
    run_ = nullptr;
}

void InetProgressDialog::Tick()
{
    // A message box of the run keeps the timer firing: one tick at a time.
    if (ticking_) return;
    ticking_ = true;
    ++seconds_;
    lblSeconds_->setText(QString::number(seconds_));
    // Only a run that waits on the network is given up: one that shows a message (the summary of
    // a download that went through) waits for the user, and a time-out would belie its outcome.
    if (limit_ > 0 && seconds_ > limit_ && run_ && !timedOut_ && run_->Waiting()) {
        timedOut_ = true;
        Timer1_.stop();
        OnTimeout(timeoutTitle_);
    }
    ticking_ = false;
}

void InetProgressDialog::OnTimeout(long titleText)
{
    if (run_) run_->Cancel();
    qv::ui().ShowMsg(qvui::Text(636) + QStringLiteral("\r\n") + qvui::Text(669), qv::vbInformation, qvui::Text(titleText), 0);
}

void InetProgressDialog::cmdCancel_Click()
{
    cancelForm_ = true;
    if (run_) {
        // The run returns at once and its caller closes the dialog.
        run_->Cancel();
        return;
    }
    Finish(true);
}

} // namespace comms_ui
