/*
 * Edits stock items by connecting a MaintenanceFrame, which runs the list and the edit mode, to
 * MntInventoryItemLogic, which holds the records and the rules. The frame calls back into the
 * form: ShowDetail copies the current record into the fields, ClearDetail prepares a new one, and
 * SaveDB collects the fields through Detail and hands them to the logic. The cost labels are
 * worked out from the fields, so they follow values not yet saved. A field added to the record
 * needs its place in ShowDetail, ClearDetail and Detail alike.
 */
#include "inventory/ui/frmMntInventoryItem.h"

#include "inventory/ui/InventoryWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using inventory::InventoryItemRecord;
using inventory::ListKind;
using inventory::MntInventoryItemLogic;
using inventory_ui::NewLabel;
using Field = MntInventoryItemLogic::Field;

namespace {
const QString kQtyFormat = QStringLiteral("0.00");
// The part after the semicolon is the form for negative amounts: -12.5 reads ($12.50).
const QString kMoneyFormat = QStringLiteral("$#,##0.00;($#,##0.00)");
} // namespace

frmMntInventoryItem::frmMntInventoryItem(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntInventoryItem"));
    setWindowTitle(qvui::Text(4435));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    auto* title = NewLabel(QStringLiteral("lbpTitle"), qvui::Text(4435), this);
    title->setFont(qvui::TouchFont(20));
    root->addWidget(title);
    // The frame works on the list inside logic_, so the form and the frame see the same current
    // row and edit state.
    frame_ = new qvui::MaintenanceFrame(logic_.List(), qvui::MaintenanceFrame::RecordNames(), this);
    frame_->setObjectName(QStringLiteral("fraMaintenance"));
    root->addWidget(frame_, 1);
    connect(frame_, &qvui::MaintenanceFrame::closeRequested, this, [this] { Finish(false); });
    // Has to follow the creation of frame_, since the fields go into the frame's own grid and are
    // registered with it.
    BuildFields();

    // Unlike other lists the key column shows; every heading comes from one text.
    const QStringList heads = qvui::Text(4450).split(u'|');
    // value() gives an empty heading when the text has fewer than five parts, where indexing would
    // fail.
    frame_->SetColumns({{QStringLiteral("id"), heads.value(0), 400},
                        {QStringLiteral("InventoryGroupName"), heads.value(1), 800},
                        {QStringLiteral("DisplaySequence"), heads.value(2), 400},
                        {QStringLiteral("InventoryItemName"), heads.value(3), 1400},
                        {QStringLiteral("rec_status"), heads.value(4), 400}});
    // These hooks are how the frame reaches the form; they are set before Load, which starts the
    // frame.
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearDetail(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(txtName_); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
    // The average cost is entered with a new item only; receiving keeps it afterwards.
    connect(frame_, &qvui::MaintenanceFrame::editModeChanged, this, [this](bool edit) {
        // Handles existing items only; ClearDetail enables the cost again for a new one.
        if (edit && !logic_.List().IsNew()) medCost_->setEnabled(false);
    });
}

// Puts the label at the given column and the field in the next one, so callers pass 0 or 2 for the
// two halves of the grid. The field is also registered with the frame.
QLineEdit* frmMntInventoryItem::AddText(int row, int col, const QString& label, long text, const QString& field, int maxLength)
{
    frame_->Fields()->addWidget(NewLabel(label, qvui::Text(text), this), row, col);
    QLineEdit* e = inventory_ui::NewEdit(field, maxLength, this);
    frame_->Fields()->addWidget(e, row, col + 1);
    frame_->AddField(e);
    return e;
}

// A text field of at most 12 characters that the frame also knows as a number with a format. Its
// value is written with SetNumber and read with NumberValue, not through the raw text.
QLineEdit* frmMntInventoryItem::AddNumber(int row, int col, const QString& label, long text, const QString& field,
                                          const QString& format)
{
    QLineEdit* e = AddText(row, col, label, text, field, 12);
    e->setAlignment(Qt::AlignRight);
    frame_->AddNumberField(e, format);
    return e;
}

// The list starts empty; Load fills it.
QComboBox* frmMntInventoryItem::AddList(int row, int col, const QString& label, long text, const QString& field)
{
    frame_->Fields()->addWidget(NewLabel(label, qvui::Text(text), this), row, col);
    QComboBox* c = inventory_ui::NewCombo(field, this);
    frame_->Fields()->addWidget(c, row, col + 1);
    frame_->AddField(c);
    return c;
}

// Two columns of fields, so the whole record fits a 768-line screen.
void frmMntInventoryItem::BuildFields()
{
    QGridLayout* g = frame_->Fields();
    g->addWidget(NewLabel(QStringLiteral("lbpID"), QStringLiteral("ID"), this), 0, 0);
    lblId_ = NewLabel(QStringLiteral("lblId"), QString(), this);
    g->addWidget(lblId_, 0, 1);
    txtName_ = AddText(1, 0, QStringLiteral("lbpInventoryItemName"), 4436, QStringLiteral("txtInventoryItemName"), 30);
    txtSecondName_ = AddText(2, 0, QStringLiteral("lbpItemSecondaryLang"), 4437, QStringLiteral("txtSecondaryItemName"), 30);
    medSequence_ =
        AddNumber(3, 0, QStringLiteral("lbpDisplaySequence"), 4449, QStringLiteral("medDisplaySequence"), QStringLiteral("0"));
    // Narrows the 12 characters AddNumber allows to 4, so the highest sequence that can be typed
    // is 9999.
    medSequence_->setMaxLength(4);
    cboGroup_ = AddList(4, 0, QStringLiteral("lbpInventoryGroup"), 4446, QStringLiteral("cboInventoryGroup"));
    cboVendor_ = AddList(5, 0, QStringLiteral("lbpInventoryVendor"), 4447, QStringLiteral("cboInventoryVendor"));
    cboLocation_ = AddList(6, 0, QStringLiteral("lbpInventoryLocation"), 4448, QStringLiteral("cboInventoryLocation"));
    cboStatus_ = AddList(7, 0, QStringLiteral("lbpStatus"), 3199, QStringLiteral("cboStatus"));
    g->addWidget(NewLabel(QStringLiteral("lbpInventoryDescription"), qvui::Text(4443), this), 8, 0);
    txtDescription_ = new QPlainTextEdit(this);
    txtDescription_->setObjectName(QStringLiteral("txtInventoryDescription"));
    txtDescription_->setMaximumHeight(qvui::kMinTouch * 3 / 2);
    g->addWidget(txtDescription_, 8, 1);
    frame_->AddField(txtDescription_);

    auto* pack = NewLabel(QStringLiteral("lbpPackSize"), qvui::Text(4467), this);
    pack->setFont(qvui::TouchFont(12));
    // The heading spans the label and field columns of the right half.
    g->addWidget(pack, 0, 2, 1, 2);
    txtPackDesc_ = AddText(1, 2, QStringLiteral("lbpPackSizeDesc"), 4438, QStringLiteral("txtPackSizeDesc"), 30);
    txtBarCode_ = AddText(2, 2, QStringLiteral("lbpPackSizeBarCode"), 4439, QStringLiteral("txtPackSizeBarCode"), 30);
    medReorderPoint_ =
        AddNumber(3, 2, QStringLiteral("lbpPackSizeReorderPoint"), 4442, QStringLiteral("medPackSizeReorderPoint"), kQtyFormat);
    medReorderQty_ = AddNumber(4, 2, QStringLiteral("lbpReorderQty"), 4469, QStringLiteral("medReorderQty"), kQtyFormat);
    medPrice_ =
        AddNumber(5, 2, QStringLiteral("lbpPurchasePrice"), 4486, QStringLiteral("medPackSizePurchasePrice"), kMoneyFormat);
    medOnHand_ = AddNumber(6, 2, QStringLiteral("lbpPackSizeOnHand"), 4444, QStringLiteral("medPackSizeQtyOnHand"), kQtyFormat);
    medCost_ = AddNumber(7, 2, QStringLiteral("lbpCostPerPackSize"), 4445, QStringLiteral("medCostPerPackSizeQty"), kMoneyFormat);
    auto* unit = NewLabel(QStringLiteral("lbpRecipeUnit"), qvui::Text(4468), this);
    unit->setFont(qvui::TouchFont(12));
    g->addWidget(unit, 8, 2, 1, 2);
    medPerPack_ =
        AddNumber(9, 2, QStringLiteral("lbpRecipeUnitPerPack"), 4441, QStringLiteral("medRecipeUnitPerPack"), kQtyFormat);
    txtUnitName_ = AddText(10, 2, QStringLiteral("lbpRecipeUnitName"), 4459, QStringLiteral("txtRecipeUnitName"), 15);
    g->addWidget(NewLabel(QStringLiteral("lbpTips1"), qvui::Text(46000), this), 11, 3);
    g->addWidget(NewLabel(QStringLiteral("lbpRecipeUnitCost"), qvui::Text(4461), this), 9, 0);
    lblUnitCost_ = NewLabel(QStringLiteral("lblRecipeUnitCost"), QStringLiteral("0"), this);
    g->addWidget(lblUnitCost_, 9, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpTotalPackCost"), qvui::Text(4462), this), 10, 0);
    lblTotalCost_ = NewLabel(QStringLiteral("lblTotalPackCost"), QStringLiteral("0"), this);
    g->addWidget(lblTotalCost_, 10, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // These three fields are the inputs of ShowCosts. editingFinished comes from the user leaving
    // a field or pressing Enter, not from values set by code, so ShowDetail calls ShowCosts
    // itself.
    for (QLineEdit* e : {medCost_, medOnHand_, medPerPack_})
        connect(e, &QLineEdit::editingFinished, this, [this] { ShowCosts(); });
}

void frmMntInventoryItem::Load()
{
    // The lists are filled once; a stored entry no longer offered is added when shown.
    inventory_ui::FillChoices(cboGroup_, inventory::ActiveChoices(ListKind::Group));
    inventory_ui::FillChoices(cboVendor_, inventory::ActiveChoices(ListKind::Vendor));
    // Unlike groups and vendors, locations get a leading entry with key 0. An item stored without
    // a location therefore finds an entry to select, while a missing group or vendor leaves its
    // list unselected.
    inventory_ui::FillChoices(cboLocation_, inventory::ActiveChoices(ListKind::Location), QString(""));
    // The order matters: ShowDetail and Detail go by the index, 0 for active and 1 for inactive,
    // and don't read the stored letters.
    cboStatus_->addItem(qvui::Text(236), QStringLiteral("A"));
    cboStatus_->addItem(qvui::Text(319), QStringLiteral("I"));
    // The choice lists must be filled by now, because showing a record selects entries in them.
    // The records are read before the frame starts to present them.
    logic_.Load();
    frame_->Load();
}

// Dismissing the dialog while a record is being edited first cancels the edit. If the frame is
// still in edit mode after that, the dialog stays open with the entries in place.
void frmMntInventoryItem::reject()
{
    if (frame_->EditMode()) {
        frame_->Cancel();
        if (frame_->EditMode()) return;
    }
    TouchDialog::reject();
}

// Reads the fields rather than the stored record. The total comes from the cost and the quantity
// on hand, the unit cost from the cost and the recipe units per pack.
void frmMntInventoryItem::ShowCosts()
{
    const double cost = qvui::MaintenanceFrame::NumberValue(medCost_);
    lblTotalCost_->setText(MntInventoryItemLogic::TotalCostText(cost, qvui::MaintenanceFrame::NumberValue(medOnHand_)));
    lblUnitCost_->setText(MntInventoryItemLogic::UnitCostText(cost, qvui::MaintenanceFrame::NumberValue(medPerPack_)));
}

void frmMntInventoryItem::ShowDetail()
{
    // No current row, as with an empty list: the fields are cleared instead of showing a record
    // that isn't there.
    if (logic_.List().CurrentRow() < 0) {
        ClearDetail();
        return;
    }
    const InventoryItemRecord r = logic_.Current();
    lblId_->setText(QString::number(logic_.List().CurrentKey()));
    txtName_->setText(r.name);
    txtSecondName_->setText(r.secondName);
    txtPackDesc_->setText(r.packDescription);
    txtBarCode_->setText(r.barCode);
    txtUnitName_->setText(r.recipeUnitName);
    txtDescription_->setPlainText(r.description);
    // SetNumber rather than setText, so the value appears in the format the field was registered
    // with.
    frame_->SetNumber(medSequence_, r.displaySequence);
    frame_->SetNumber(medReorderPoint_, r.reorderPoint);
    frame_->SetNumber(medReorderQty_, r.reorderQty);
    frame_->SetNumber(medPrice_, r.purchasePrice);
    frame_->SetNumber(medOnHand_, r.qtyOnHand);
    frame_->SetNumber(medCost_, r.cost);
    frame_->SetNumber(medPerPack_, r.recipeUnitPerPack);
    // For a stored key that is no longer offered this adds an entry, which then stays in the list
    // while other records are shown.
    inventory_ui::SelectChoice(cboGroup_, ListKind::Group, r.groupId);
    inventory_ui::SelectChoice(cboVendor_, ListKind::Vendor, r.vendorId);
    inventory_ui::SelectChoice(cboLocation_, ListKind::Location, r.locationId);
    cboStatus_->setCurrentIndex(r.active ? 0 : 1);
    // This value has no field on the screen. It is kept here so that Detail can hand it back;
    // otherwise a save would lose what the record held.
    totalItemsPerPack_ = r.totalItemsPerPack;
    // Comes last because it reads the number fields set above.
    ShowCosts();
}

// A new item starts with the status and purchase price shown before, and 0 elsewhere.
void frmMntInventoryItem::ClearDetail()
{
    lblId_->clear();
    for (QLineEdit* e : {txtName_, txtSecondName_, txtPackDesc_, txtBarCode_, txtUnitName_}) e->clear();
    txtDescription_->clear();
    for (QLineEdit* e : {medSequence_, medReorderPoint_, medReorderQty_, medOnHand_, medCost_, medPerPack_})
        frame_->SetNumber(e, 0);
    // New items start with the first group and vendor; an empty list is left without a selection.
    for (QComboBox* c : {cboGroup_, cboVendor_})
        if (c->count() > 0) c->setCurrentIndex(0);
    // The first storage place, past the blank entry that stays to be chosen for none.
    cboLocation_->setCurrentIndex(cboLocation_->count() > 1 ? 1 : 0);
    // Keeps a new item from taking over the value of the item shown before it.
    totalItemsPerPack_ = 0;
    lblUnitCost_->setText(QStringLiteral("0"));
    // The form also comes through here when the list has no current row, and outside edit mode the
    // cost must not become editable.
    if (frame_->EditMode()) medCost_->setEnabled(true);
}

// The reverse of ShowDetail: builds a record from what is on the screen. The item's key isn't part
// of it.
InventoryItemRecord frmMntInventoryItem::Detail() const
{
    using F = qvui::MaintenanceFrame;
    InventoryItemRecord r;
    // Only the name is trimmed, so one made of spaces reaches the checks as an empty name; the
    // other texts go on as typed.
    r.name = txtName_->text().trimmed();
    r.secondName = txtSecondName_->text();
    r.description = txtDescription_->toPlainText();
    r.packDescription = txtPackDesc_->text();
    r.barCode = txtBarCode_->text();
    r.recipeUnitName = txtUnitName_->text();
    r.totalItemsPerPack = totalItemsPerPack_;
    r.recipeUnitPerPack = F::NumberValue(medPerPack_);
    r.displaySequence = F::NumberValue(medSequence_);
    r.reorderPoint = F::NumberValue(medReorderPoint_);
    r.reorderQty = F::NumberValue(medReorderQty_);
    r.qtyOnHand = F::NumberValue(medOnHand_);
    r.cost = F::NumberValue(medCost_);
    r.purchasePrice = F::NumberValue(medPrice_);
    // Gives 0 when nothing is selected, as for a record stored without a group.
    r.groupId = inventory_ui::ChoiceId(cboGroup_);
    r.vendorId = inventory_ui::ChoiceId(cboVendor_);
    r.locationId = inventory_ui::ChoiceId(cboLocation_);
    // Index 1 means inactive; an unselected list (-1) counts as active, like index 0.
    r.active = cboStatus_->currentIndex() <= 0;
    return r;
}

qv::MaintenanceLogic::SaveOutcome frmMntInventoryItem::SaveDB()
{
    // Stays None unless Save names the field it refused.
    Field refused = Field::None;
    const auto outcome = logic_.Save(Detail(), &refused);
    QWidget* focus = nullptr;
    // Turns the refused field into its widget. There is no default branch, so a new Field value
    // needs its own case here, or its refusal moves no focus.
    switch (refused) {
    case Field::Name: focus = txtName_; break;
    case Field::DisplaySequence: focus = medSequence_; break;
    case Field::PackDescription: focus = txtPackDesc_; break;
    case Field::ReorderPoint: focus = medReorderPoint_; break;
    case Field::ReorderQty: focus = medReorderQty_; break;
    case Field::Cost: focus = medCost_; break;
    case Field::PurchasePrice: focus = medPrice_; break;
    case Field::RecipeUnitPerPack: focus = medPerPack_; break;
    case Field::RecipeUnitName: focus = txtUnitName_; break;
    case Field::QtyOnHand: focus = medOnHand_; break;
    case Field::Group: focus = cboGroup_; break;
    case Field::Vendor: focus = cboVendor_; break;
    case Field::None: break;
    }
    if (focus) qvui::MaintenanceFrame::FocusField(focus);
    // The frame gets the outcome unchanged, whether or not a field took the focus.
    return outcome;
}

// Runs the form modally: the call returns when the form is closed, and the form with its loaded
// records ends with it.
void ShowMntInventoryItem(QWidget* parent)
{
    frmMntInventoryItem f(parent);
    f.exec();
}
