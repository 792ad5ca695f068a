/*
 * Edits discount definitions by connecting DiscountLogic to the frame that ChargeScreen provides.
 * The constructor builds the rows and then hands the frame its callbacks for showing, clearing,
 * saving and deleting. Records go to the widgets in ShowDetail and ClearDetail and come back
 * through Detail, which both SaveDB and MethodChosen use. The position in amounts_ is the method
 * number, and the position in types_ is the discount type, so neither order can change alone.
 */
#include "reffiles/ui/frmMntDiscnt.h"
#include "core/AppState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

using reffiles::DiscountLogic;
using reffiles::DiscountRecord;
using Field = DiscountLogic::Field;

namespace {
} // namespace

frmMntDiscnt::frmMntDiscnt(QWidget* parent) : ChargeScreen(QStringLiteral("frmMntDiscnt"), 3151, 3158, parent)
{
    // This has to come before the amount rows, which need the frame and the method panel it
    // creates.
    BuildFrame(logic_.List(), QStringLiteral("txtDiscountName"), QStringLiteral("lbpDiscountName"), 3157);
    // The texts are loaded here because LimitNote is read further down, while the screen is still
    // being built.
    logic_.LoadTexts();
    amounts_[0] = AddAmountRow(0, QStringLiteral("lbpDiscount"), 3158, QStringLiteral("medDiscount"), 6, QString(),
                               QStringLiteral("%"), [](double v) { return DiscountLogic::LeaveRefusal(Field::Percent, v); });
    amounts_[1] = AddAmountRow(1, QStringLiteral("lbpFixPrice"), 3159, QStringLiteral("medFixPrice"), 12, qv::g().gAmountFormat,
                               QString(), [](double v) { return DiscountLogic::LeaveRefusal(Field::Amount, v); });
    amounts_[2] = AddAmountRow(2, QStringLiteral("lbpAdjustment"), 3160, QStringLiteral("medAdjustment"), 12, qv::g().gAmountFormat,
                               QString(), [](double v) { return DiscountLogic::LeaveRefusal(Field::Adjustment, v); });
    // These names replace the ones AddAmountRow made up from the field names.
    for (int i = 0; i < 3; ++i)
        amounts_[static_cast<size_t>(i)].option->setObjectName(QStringLiteral("optDiscountMethod%1").arg(i));
    auto* lbpPrompt = new QLabel(qvui::Text(3161), this);
    lbpPrompt->setObjectName(QStringLiteral("lbpPrompt"));
    Fields()->addWidget(lbpPrompt, NextRow(), 1, 1, 3);
    // NextRow only reads the counter. Without this step the next widget would land in the same
    // grid row.
    SkipRow();

    auto* fraDiscountType = new QGroupBox(qvui::Text(3948), this);
    fraDiscountType->setObjectName(QStringLiteral("fraDiscountType"));
    auto* typeRow = new QHBoxLayout(fraDiscountType);
    const long typeTexts[] = {3945, 3946, 3947};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons with the same parent exclude each other, so the group box keeps the type
        // apart from the method options.
        auto* o = new QRadioButton(qvui::Text(typeTexts[i]), fraDiscountType);
        o->setObjectName(QStringLiteral("optDiscountType%1").arg(i));
        o->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 32px; height: 32px; }"));
        typeRow->addWidget(o);
        frame_->AddField(o);
        types_[static_cast<size_t>(i)] = o;
    }
    Fields()->addWidget(fraDiscountType, NextRow(), 0, 1, 4);
    SkipRow();
    AddColourAndNote(logic_.LimitNote());

    // The order of this list decides the index passed to MethodChosen: 0 percentage, 1 fixed
    // price, 2 adjustment.
    frame_->AddMethodOptions({amounts_[0].option, amounts_[1].option, amounts_[2].option},
                             [this](int method) { MethodChosen(method); });
    frame_->SetColumns(
        {{QStringLiteral("id"), QStringLiteral("ID"), 0}, {QStringLiteral("DiscountName"), qvui::Text(3157), 3300}});
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearDetail(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
}

void frmMntDiscnt::ShowDetail()
{
    // With no current row there is no record to read, so the fields go back to the values of a new
    // discount.
    if (logic_.List().CurrentRow() < 0) {
        ClearDetail();
        ShowKey(0);
        return;
    }
    const DiscountRecord r = logic_.Current();
    ShowKey(logic_.List().CurrentKey());
    name_->setText(r.name);
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.fixPrice);
    frame_->SetNumber(amounts_[2].field, r.adjustment);
    frame_->SetColourValue(r.buttonColor);
    frame_->SetMethodIndex(r.method);
    // The test keeps a stored type outside 0 to 2 from indexing past the three buttons.
    if (r.type >= 0 && r.type < 3) types_[static_cast<size_t>(r.type)]->setChecked(true);
}

// A new discount: a check discount by percentage, only the percentage open.
void frmMntDiscnt::ClearDetail()
{
    const DiscountRecord r = DiscountLogic::ForNew();
    ShowKey(0);
    name_->clear();
    // The options can be touched only while a record is being edited, and clearing also happens
    // outside edit mode.
    for (const AmountRow& a : amounts_) a.option->setEnabled(frame_->EditMode());
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.fixPrice);
    frame_->SetNumber(amounts_[2].field, r.adjustment);
    frame_->SetMethodIndex(r.method);
    types_[static_cast<size_t>(r.type)]->setChecked(true);
    frame_->SetColourValue(r.buttonColor);
    if (frame_->EditMode()) EnableMethodField(r.method);
}

void frmMntDiscnt::EnableMethodField(int method)
{
    std::array<bool, 3> open{};
    // For a method that OpenFields refuses, the fields keep their present state instead of all
    // being closed by the empty array.
    if (!DiscountLogic::OpenFields(method, open)) return;
    for (size_t i = 0; i < 3; ++i) amounts_[i].field->setEnabled(open[i]);
}

void frmMntDiscnt::MethodChosen(int method)
{
    // The field is opened first, because a disabled box cannot take the focus given at the end.
    EnableMethodField(method);
    DiscountRecord r = Detail();
    // ChooseMethod changes only this copy of the screen's values, so all three numbers are written
    // back afterwards.
    DiscountLogic::ChooseMethod(r, method);
    frame_->SetNumber(amounts_[0].field, r.percent);
    frame_->SetNumber(amounts_[1].field, r.fixPrice);
    frame_->SetNumber(amounts_[2].field, r.adjustment);
    qvui::MaintenanceFrame::FocusField(amounts_[static_cast<size_t>(method)].field);
}

DiscountRecord frmMntDiscnt::Detail() const
{
    DiscountRecord r;
    r.name = name_->text();
    // A negative index, as when no option is checked, becomes method 0.
    r.method = std::max(frame_->MethodIndex(), 0);
    r.percent = qvui::MaintenanceFrame::NumberValue(amounts_[0].field);
    r.fixPrice = qvui::MaintenanceFrame::NumberValue(amounts_[1].field);
    r.adjustment = qvui::MaintenanceFrame::NumberValue(amounts_[2].field);
    for (int i = 0; i < 3; ++i)
        if (types_[static_cast<size_t>(i)]->isChecked()) r.type = i;
    // The colour has no input box here; the frame holds the value between SetColourValue and this
    // read.
    r.buttonColor = frame_->ColourValue();
    return r;
}

qv::MaintenanceLogic::SaveOutcome frmMntDiscnt::SaveDB()
{
    // Starts as None, so a save that names no field falls to the default branch and leaves the
    // focus where it is. Otherwise the cursor goes to the box to be corrected.
    Field refused = Field::None;
    const auto outcome = logic_.Save(Detail(), &refused);
    switch (refused) {
    case Field::Name: qvui::MaintenanceFrame::FocusField(name_); break;
    case Field::Percent: qvui::MaintenanceFrame::FocusField(amounts_[0].field); break;
    case Field::Amount: qvui::MaintenanceFrame::FocusField(amounts_[1].field); break;
    case Field::Adjustment: qvui::MaintenanceFrame::FocusField(amounts_[2].field); break;
    default: break;
    }
    return outcome;
}

void ShowMntDiscnt(QWidget* parent)
{
    frmMntDiscnt f(parent);
    f.exec();
}
