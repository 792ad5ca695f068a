/*
 * Settles the account date that a day close moves to or its revert goes back to. FormCaption,
 * DayCloseAction and AccountDate are inputs that Load reads; Load then shifts AccountDate by one
 * day, so the same public field also carries the result.
 */
#include "register/ui/frmGetCloseDate.h"

#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/VbFunctions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmGetCloseDate::frmGetCloseDate(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmGetCloseDate"));
    auto* root = new QVBoxLayout(this);
    lbpNextAccountDate_ = new QLabel(this);
    lbpNextAccountDate_->setObjectName(QStringLiteral("lbpNextAccountDate"));
    lbpNextAccountDate_->setFont(qvui::TouchFont(12));
    root->addWidget(lbpNextAccountDate_);
    auto* row = new QHBoxLayout;
    lblDate_ = new QLabel(this);
    lblDate_->setObjectName(QStringLiteral("lblDate"));
    lblDate_->setFont(qvui::TouchFont(24));
    lblDate_->setMinimumWidth(qvui::Px(2790) * 3 / 2);
    cmdNav_ = qvui::TouchButton(QStringLiteral("cmdNav"), QStringLiteral("+"), this, qvui::Px(1080));
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    row->addWidget(lblDate_);
    row->addWidget(cmdNav_);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cmdCancel_);
    root->addLayout(row);
    connect(cmdNav_, &QPushButton::clicked, this, [this] {
        // The public field changes at once, so AccountDate keeps the moved date even when the
        // dialog ends through Cancel.
        AccountDate = AccountDate.addDays(1);
        ShowDate();
    });
    connect(ok, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmGetCloseDate::Load()
{
    setWindowTitle(FormCaption);
    cmdCancel_->setText(qvui::Text(3164));
    const bool revert = DayCloseAction != 0;
    lbpNextAccountDate_->setText(qvui::Text(revert ? 4061 : 4060));
    // Starting from 31 January, a close proposes 1 February and a revert 30 January. The shift is
    // relative, so running Load twice would move the date twice.
    AccountDate = AccountDate.addDays(revert ? -1 : 1);
    cmdNav_->setVisible(!revert);
    ShowDate();
}

// Midnight is added because the formatter is given a date-time.
void frmGetCloseDate::ShowDate() { lblDate_->setText(qv::vb::Format(QDateTime(AccountDate, QTime(0, 0)), qv::g().gDateFormat)); }
