/*
 * Asks for a start and an end date, either of which can be optional. The caller's presets lie in
 * the logic object; Load takes the dates to show from it, and Ok hands the picked dates back for
 * checking. The dialog closes as accepted only when the logic takes the range, and the accessors
 * then read the result from the same object.
 */
#include "reservations/ui/frmGetDateRange.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/CommonCaptions.h"
#include "core/ui/OptionalDateEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmGetDateRange::frmGetDateRange(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGetDateRange"));
    setWindowTitle(QStringLiteral("Input Date Range"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(QStringLiteral("Please enter range of date "), this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    root->addWidget(lbpPrompt_);
    auto* grid = new QGridLayout;
    lbpFrom_ = new QLabel(QStringLiteral("From"), this);
    lbpFrom_->setObjectName(QStringLiteral("lbpFrom"));
    lbpTo_ = new QLabel(this);
    lbpTo_->setObjectName(QStringLiteral("lbpTo"));
    dtpFromDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpFromDate"), this);
    dtpToDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpToDate"), this);
    grid->addWidget(lbpFrom_, 0, 0);
    grid->addWidget(dtpFromDate_, 0, 1);
    grid->addWidget(lbpTo_, 1, 0);
    grid->addWidget(dtpToDate_, 1, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qv::CommonCaption(qv::CommonKey::Cancel), this);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        // The logic hears of the cancel before the dialog closes, so it has dealt with it by the
        // time the caller reads the dates.
        logic_.Cancel();
        Finish(true);
    });
    resize(460, 260);
}

void frmGetDateRange::Load()
{
    lbpPrompt_->setText(qvui::Text(443));
    lbpFrom_->setText(qvui::Text(444));
    lbpTo_->setText(qvui::Text(206));
    cmdOk_->setText(qvui::Text(13003));
    cmdCancel_->setText(qvui::Text(3164));
    // One reading of the clock serves both ends, so a midnight between the two calls cannot give
    // them different days.
    const QDate today = qv::clock::Now().date();
    dtpFromDate_->SetDisplayFormat(qv::g().gDateFormat);
    dtpToDate_->SetDisplayFormat(qv::g().gDateFormat);
    dtpFromDate_->SetDate(logic_.StartShown(today));
    dtpToDate_->SetDate(logic_.EndShown(today));
    dtpFromDate_->SetOptional(logic_.optionalFromDate);
    dtpToDate_->SetOptional(logic_.optionalToDate);
    // An optional date starts ticked, holding its date; the user clears it to leave it out.
    dtpFromDate_->SetTicked(true);
    dtpToDate_->SetTicked(true);
    // The captions set above may need other sizes than the built ones, so the layout is computed
    // now and not at a later event.
    layout()->activate();
}

void frmGetDateRange::Ok()
{
    if (!logic_.Ok(dtpFromDate_->Date(), dtpToDate_->Date())) {
        // A refused range leaves the dialog open, and the focus goes to the start date whichever
        // end was at fault.
        dtpFromDate_->Picker()->setFocus();
        return;
    }
    Finish(false);
}
