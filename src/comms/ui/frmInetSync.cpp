/*
 * Asks what to upload and what to download, then runs one synchronisation with the answers. The
 * constructor builds both choice boxes with BuildDirection and fills logic with launchers from
 * SysFunction. The confirm button copies the choices into logic, calls Start and copies the result
 * flag back, so a caller reads bNewDownloadRec once the dialog has finished. Launchers of a
 * caller's own must be set after construction and before that button is pressed, because the
 * constructor assigns all three.
 */
#include "comms/ui/frmInetSync.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "menu/InetLaunchers.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmInetSync::frmInetSync(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInetSync"));
    setWindowTitle(qvui::Text(148));
    resize(760, 480);
    auto* root = new QVBoxLayout(this);
    // BuildDirection hands back its radio buttons and date box through the last two arguments, so
    // both calls must come before the date boxes are used below.
    root->addWidget(BuildDirection("fraUpload", 4313, "optUpload", 4311, 4312, "dtpUploadFrom", optUpload_, &dtpUploadFrom_));
    root->addWidget(BuildDirection("fraDownload", 4314, "optDownload", 446, 447, "dtpDownloadFrom", optDownload_, &dtpDownloadFrom_));
    // The upload from a date starts today at the earliest.
    const QDate today = bas_common::GetCurrentTime().date();
    dtpUploadFrom_->setMinimumDate(today);
    dtpUploadFrom_->setDate(today);
    // The download date only starts at today. It gets no minimum, so earlier days can be chosen.
    dtpDownloadFrom_->setDate(today);
    auto* status = new QLabel(qvui::Text(2146), this);
    status->setObjectName(QStringLiteral("lbpProcStatus"));
    root->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdBtn = qvui::TouchButton(QStringLiteral("cmdBtn"), qvui::Text(241), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(cmdBtn);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    connect(cmdBtn, &QPushButton::clicked, this, &frmInetSync::cmdBtn_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });

    logic.getBatch = [] { return SysFunction::GetSyncBatchNumber(); };
    logic.upload = [](long batch, bool range, const QDate& first, const QDate& last) {
        return SysFunction::InetUploadResv(batch, range, first, last);
    };
    logic.download = [](long batch, bool byDate, const QDate& first, bool& fresh) {
        return SysFunction::InetDownloadResv(batch, byDate, first, fresh);
    };
}

// opts must have room for two buttons. The index in the array ends up in the object name
// ("optUpload" with 1 gives "optUpload1") and is also the mode that cmdBtn_Click derives.
QWidget* frmInetSync::BuildDirection(const char* frame, long caption, const char* option, long text0, long text1, const char* picker,
                                     QRadioButton** opts, QDateEdit** date)
{
    auto* box = new QGroupBox(qvui::Text(caption), this);
    box->setObjectName(QString::fromLatin1(frame));
    auto* v = new QVBoxLayout(box);
    const long texts[2] = {text0, text1};
    auto* dateEdit = new QDateEdit(box);
    dateEdit->setObjectName(QString::fromLatin1(picker));
    dateEdit->setCalendarPopup(true);
    dateEdit->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    dateEdit->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    dateEdit->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        opts[i] = new QRadioButton(qvui::Text(texts[i]), box);
        opts[i]->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(option)).arg(i));
        opts[i]->setMinimumHeight(qvui::kMinTouch);
        opts[i]->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 40px; height: 40px; }"));
        v->addWidget(opts[i]);
    }
    // Radio buttons with the same parent exclude each other, so the group box per direction keeps
    // the upload choice independent of the download choice. The date box was disabled by hand
    // above to match this first choice.
    opts[0]->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addSpacing(48);
    row->addWidget(dateEdit);
    row->addStretch();
    v->addLayout(row);
    // The date counts only with the second choice.
    connect(opts[1], &QRadioButton::toggled, dateEdit, &QWidget::setEnabled);
    *date = dateEdit;
    return box;
}

void frmInetSync::cmdBtn_Click()
{
    // The second button gives mode 1, otherwise 0. The dates are copied in either mode, so only
    // the mode tells whether a date was meant.
    logic.uploadMode = optUpload_[1]->isChecked() ? 1 : 0;
    logic.downloadMode = optDownload_[1]->isChecked() ? 1 : 0;
    logic.uploadFrom = dtpUploadFrom_->date();
    logic.downloadFrom = dtpDownloadFrom_->date();
    hide();
    logic.Start();
    bNewDownloadRec = logic.bNewDownloadRec;
    Finish(false);
}
