/*
 * Connects the surcharge list to a detail form in which a surcharge is either a percentage, method
 * 0, or an amount, method 1. The frame's callbacks drive it: ShowDetail and ClearDetail fill the
 * boxes, and SaveDB gathers them through Detail and passes them to SurchargeLogic. The array
 * amounts_ is indexed by the method number, so the order of its rows must match the method values.
 */
#include "reffiles/ui/frmMntSurCharge.h"
#include "core/AppState.h"

#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using reffiles::SurchargeLogic;
using reffiles::SurchargeRecord;
using Field = SurchargeLogic::Field;

frmMntSurCharge::frmMntSurCharge(QWidget* parent) : ChargeScreen(QStringLiteral("frmMntSurCharge"), 3173, 3178, parent)
{
    BuildFrame(logic_.List(), QStringLiteral("txtSurchargeName"), QStringLiteral("lbpSurchargeName"), 3174);
    logic_.LoadTexts();
    amounts_[0] =
        AddAmountRow(0, QStringLiteral("lbpPercentage"), 3176, QStringLiteral("medPercent"), 6, QString(), QStringLiteral("%"));
    amounts_[1] = AddAmountRow(1, QStringLiteral("lbpAmount"), 3175, QStringLiteral("medAmount"), 12,
                               qv::g().gAmountFormat, QString());
    for (int i = 0; i < 2; ++i) amounts_[static_cast<size_t>(i)].option->setObjectName(QStringLiteral("optMethod%1").arg(i));
    AddColourAndNote(logic_.LimitNote());

    frame_->AddMethodOptions({amounts_[0].option, amounts_[1].option}, [this](int method) { MethodChosen(method); });
    frame_->SetColumns(
        {{QStringLiteral("id"), QStringLiteral("ID"), 0}, {QStringLiteral("SurchargeName"), qvui::Text(3174), 3300}});
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearDetail(); };
    frame_->save = [this] { return SaveDB(); };
}

void frmMntSurCharge::ShowDetail()
{
    // An empty list shows the same values as a new surcharge.
    if (logic_.List().CurrentRow() < 0) {
        ClearDetail();
        return;
    }
    const SurchargeRecord r = logic_.Current();
    ShowKey(logic_.List().CurrentKey());
    name_->setText(r.name);
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.amount);
    frame_->SetColourValue(r.buttonColor);
    frame_->SetMethodIndex(r.method);
}

// A new surcharge: a percentage, only the percentage open.
void frmMntSurCharge::ClearDetail()
{
    const SurchargeRecord r = SurchargeLogic::ForNew();
    ShowKey(0);
    name_->clear();
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.amount);
    frame_->SetMethodIndex(r.method);
    frame_->SetColourValue(r.buttonColor);
    // ShowDetail also comes here when there is no row, so the amount box is opened only if editing
    // is really under way.
    if (frame_->EditMode()) EnableMethodField(r.method);
}

// Every choice opens its own amount: no state of an earlier Cancel locks both amounts.
void frmMntSurCharge::EnableMethodField(int method)
{
    std::array<bool, 2> open{};
    // If OpenFields rejects the method, both boxes keep the state they had.
    if (!SurchargeLogic::OpenFields(method, open)) return;
    for (size_t i = 0; i < 2; ++i) amounts_[i].field->setEnabled(open[i]);
}

// Takes the record as typed, lets ChooseMethod adjust it and writes both numbers back. The chosen
// box is enabled first because a disabled widget cannot take the focus. The method is used as an
// index, so it must be 0 or 1.
void frmMntSurCharge::MethodChosen(int method)
{
    EnableMethodField(method);
    SurchargeRecord r = Detail();
    SurchargeLogic::ChooseMethod(r, method);
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.amount);
    qvui::MaintenanceFrame::FocusField(amounts_[static_cast<size_t>(method)].field);
}

SurchargeRecord frmMntSurCharge::Detail() const
{
    SurchargeRecord r;
    r.name = name_->text();
    // A negative index, such as -1, becomes 0, the percentage.
    r.method = std::max(frame_->MethodIndex(), 0);
    r.percent = qvui::MaintenanceFrame::NumberValue(amounts_[0].field);
    r.amount = qvui::MaintenanceFrame::NumberValue(amounts_[1].field);
    r.buttonColor = frame_->ColourValue();
    return r;
}

qv::MaintenanceLogic::SaveOutcome frmMntSurCharge::SaveDB()
{
    // Stays None unless Save names a field, and then the focus does not move.
    Field refused = Field::None;
    const auto outcome = logic_.Save(Detail(), &refused);
    if (refused == Field::Name) qvui::MaintenanceFrame::FocusField(name_);
    if (refused == Field::Percent) qvui::MaintenanceFrame::FocusField(amounts_[0].field);
    if (refused == Field::Amount) qvui::MaintenanceFrame::FocusField(amounts_[1].field);
    return outcome;
}

void ShowMntSurCharge(QWidget* parent)
{
    frmMntSurCharge f(parent);
    f.exec();
}
