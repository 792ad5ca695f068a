/*
 * Builds the touch form for entering one pay-out and hands the result to AddPayOut. The two pick
 * lists put their ids straight into entry_, the amount goes through ReadAmount, and the two free
 * texts are copied from their fields only in OnOk. Nothing is stored before OK: cancelling ends
 * with Finish(true) and drops entry_, while a successful save ends with Finish(false).
 * CashRegHistId has to be set by then, since it is passed on as the session to book against.
 */
#include "register/ui/frmPayOut.h"

#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/frmKeyBoard.h"
#include "register/CashRegFigures.h"
#include "register/RegisterHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
void Say(const QString& text, int style) { qv::ui().ShowMsg(text, style, QString(), 0); }
} // namespace

frmPayOut::frmPayOut(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPayOut"));
    setMinimumWidth(qvui::Px(9000));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // A text number of 0 makes an empty label. The type and employee names start that way and are
    // filled in by the pick list handlers.
    auto label = [this](const char* name, long text) {
        auto* l = new QLabel(text ? qvui::Text(text) : QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(12));
        return l;
    };
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        e->setFont(qvui::TouchFont(12));
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return e;
    };
    lbpPayOutType_ = label("lbpPayOutType", 3272);
    lblPayOutType_ = label("lblPayOutType", 0);
    lblEmployeeName_ = label("lblEmployeeName", 0);
    // The limits of 40 here and 100 for the description are repeated in the keyboard handlers
    // below, so change each pair together.
    txtPayTo_ = edit("txtPayTo", 40);
    medPayOutAmount_ = edit("medPayOutAmount", 12);
    medPayOutAmount_->setAlignment(Qt::AlignRight);
    txtPayDescription_ = edit("txtPayDescription", 100);
    auto* cmdListPayoutType =
        qvui::TouchButton(QStringLiteral("cmdListPayoutType"), QStringLiteral("..."), this, qvui::kMinTouch);
    auto* cmdListEmployee = qvui::TouchButton(QStringLiteral("cmdListEmployee"), QStringLiteral("..."), this, qvui::kMinTouch);
    auto* kb0 = qvui::TouchButton(QStringLiteral("cmdKeyBoard_0"), QStringLiteral("ABC"), this, qvui::kMinTouch);
    auto* cmdAmtPad = qvui::TouchButton(QStringLiteral("cmdAmtPad"), QStringLiteral("..."), this, qvui::kMinTouch);
    auto* kb1 = qvui::TouchButton(QStringLiteral("cmdKeyBoard_1"), QStringLiteral("ABC"), this, qvui::kMinTouch);
    grid->addWidget(lbpPayOutType_, 0, 0);
    grid->addWidget(lblPayOutType_, 0, 1);
    grid->addWidget(cmdListPayoutType, 0, 2);
    grid->addWidget(label("lbpPayToEmployee", 3273), 1, 0);
    grid->addWidget(lblEmployeeName_, 1, 1);
    grid->addWidget(cmdListEmployee, 1, 2);
    grid->addWidget(label("lbpPayTo", 3274), 2, 0);
    grid->addWidget(txtPayTo_, 2, 1);
    grid->addWidget(kb0, 2, 2);
    grid->addWidget(label("lbpPayOutAmount", 3275), 3, 0);
    grid->addWidget(medPayOutAmount_, 3, 1);
    grid->addWidget(cmdAmtPad, 3, 2);
    grid->addWidget(label("lbpPayDescription", 3276), 4, 0);
    grid->addWidget(txtPayDescription_, 4, 1);
    grid->addWidget(kb1, 4, 2);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(3219), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    connect(cmdListPayoutType, &QPushButton::clicked, this, [this] {
        long id = 0;
        // Both a false result and an id of 0 or less count as no choice, and an earlier pick then
        // stays in entry_ and on its label.
        if (!qv::ui().PickSelection(
                QStringLiteral("SELECT id, PayoutName FROM P_PayoutType WHERE rec_status='A' ORDER BY PayoutName"),
                lbpPayOutType_->text(), id) ||
            id <= 0)
            return;
        // Only the id is saved. PickSelection hands back no name, so the label's text is looked up
        // again by that id.
        entry_.payOutTypeId = id;
        lblPayOutType_->setText(bas_common::GetSingleValue(QStringLiteral("SELECT PayoutName FROM P_PayoutType WHERE id=?"), {id},
                                                           QStringLiteral("frmPayOut"), QStringLiteral("cmdListPayoutType"))
                                    .toString());
    });
    connect(cmdListEmployee, &QPushButton::clicked, this, [this] {
        long id = 0;
        if (!qv::ui().PickSelection(QStringLiteral("SELECT EmployeeId, EmployeeName FROM P_Employee ORDER BY EmployeeName"),
                                    qvui::Text(3273), id) ||
            id <= 0)
            return;
        entry_.employeeId = id;
        lblEmployeeName_->setText(
            bas_common::GetSingleValue(QStringLiteral("SELECT EmployeeName FROM P_Employee WHERE EmployeeId=?"), {id},
                                       QStringLiteral("frmPayOut"), QStringLiteral("cmdListEmployee"))
                .toString());
    });
    // The on-screen keyboard starts from the present text and its result replaces the whole field,
    // cut to the field's own limit.
    connect(kb0, &QPushButton::clicked, this, [this] { txtPayTo_->setText(GetKeyboardText(txtPayTo_->text(), this).left(40)); });
    connect(kb1, &QPushButton::clicked, this,
            [this] { txtPayDescription_->setText(GetKeyboardText(txtPayDescription_->text(), this).left(100)); });
    connect(cmdAmtPad, &QPushButton::clicked, this, [this] {
        qv::Currency amount;
        // When the pad returns false, both the field and entry_ keep the amount they had.
        if (!qv::cashreg::hooks().AmtPad(amount)) return;
        entry_.amount = amount;
        // setText does not emit editingFinished, so ReadAmount does not run here. OnOk parses this
        // text again, so the field decides what is saved and toString must give text that parse
        // can read back.
        medPayOutAmount_->setText(amount.toString());
    });
    // This fires on Enter or when the field loses focus, so the user sees the amount as it was
    // understood before saving.
    connect(medPayOutAmount_, &QLineEdit::editingFinished, this, [this] { ReadAmount(); });
    connect(ok, &QPushButton::clicked, this, &frmPayOut::OnOk);
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmPayOut::Load()
{
    setWindowTitle(qvui::Text(3277));
    medPayOutAmount_->setText(QStringLiteral("0"));
}

// Turns the field's text into entry_.amount and writes the result back, so that the two agree.
// Every comma is dropped as a thousands separator and never read as a decimal sign: "1,250" gives
// 1250, and "12,50" gives 1250 as well.
void frmPayOut::ReadAmount()
{
    // The amount is the number typed, kept as Currency; a negative or unreadable one is 0.
    const auto parsed = qv::Currency::parse(medPayOutAmount_->text().trimmed().remove(u','));
    entry_.amount = parsed && *parsed > qv::Currency() ? *parsed : qv::Currency();
    medPayOutAmount_->setText(entry_.amount.toString());
}

void frmPayOut::OnOk()
{
    // Read again because a button that takes no focus leaves editingFinished unsent, and entry_
    // would then hold an older amount than the field shows.
    ReadAmount();
    entry_.payTo = txtPayTo_->text();
    entry_.description = txtPayDescription_->text();
    long textNo = 0;
    // AddPayOut sets textNo to the reason when it refuses. Only a saved entry closes the form;
    // after a refusal or any other outcome the input stays, so the user can correct it and touch
    // OK again.
    switch (qv::cashreg::AddPayOut(CashRegHistId, entry_, textNo)) {
    case qv::cashreg::SaveOutcome::Saved:
        Say(qvui::Text(3677), qv::vbInformation);
        Finish(false);
        return;
    case qv::cashreg::SaveOutcome::Refused:
        // Text 340 is shown with the caption of the type field in front of it, while the other
        // reasons are shown on their own.
        Say(textNo == 340 ? lbpPayOutType_->text() + u' ' + qvui::Text(340) : qvui::Text(textNo), qv::vbExclamation);
        return;
    default: Say(qvui::Text(91105), qv::vbExclamation); return;
    }
}
