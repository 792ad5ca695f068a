/*
 * Lets the user enter or change one food item and hands the result to the save. The constructor
 * builds empty fields and connects their handlers; Load then fills the lists, puts in the stored
 * item or the remembered defaults, and runs the type and price-mode handlers so that the enabled
 * fields match. The level label carries the chosen type's level, which decides the sub-items that
 * may be kept and offered. subItems_ is the working list, and the grid is redrawn from it. Save
 * gathers the fields into a record and then moves the focus, reloads the item or closes, as the
 * outcome says.
 */
#include "menuitems/ui/frmMntFoodItem.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "menuitems/FoodItemList.h"
#include "menuitems/ui/ScreenParts.h"
#include "menuitems/ui/frmDefinePriceLevel.h"
#include "menuitems/ui/frmSelSubItem.h"
#include "rules/TableColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace menuitems_ui;
using menuitems::ItemTypeCode;

namespace {
constexpr long kTextWrongType = 41001;
constexpr long kTextInactive = 41003;
// "This type cannot hold %s1 of the sub-items listed ... Remove them?"
constexpr long kTextSubItemsDropped = 41016;

// Packs the colour with red in the lowest byte and blue in the third, and writes it as a decimal
// number. Red 255, green 128, blue 0 gives 255 + 32768 = 33023.
QString BgrText(const QColor& c) { return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16)); }

// The style sheet needs the colour as #rrggbb, which QColor::name gives, so the stored text is
// turned into a colour first.
void Paint(QLabel* swatch, const QString& stored)
{
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(ColourOfText(stored).name()));
}

// No selection gives key 0, the same key the empty modifier group entry carries, so a save cannot
// tell the two apart.
long KeyOf(const QComboBox* list) { return list->currentIndex() < 0 ? 0 : static_cast<long>(list->currentData().toLongLong()); }
} // namespace

// Action mode 0 forces the key to 0 whatever the caller passes, so the other methods can take id_
// > 0 to mean a stored item.
frmMntFoodItem::frmMntFoodItem(long actionMode, long id, QWidget* parent)
    : TouchDialog(parent), actionMode_(actionMode), id_(actionMode == 0 ? 0 : id)
{
    setObjectName(QStringLiteral("frmMntFoodItem"));
    setWindowTitle(qvui::Text(3290));
    resize(1010, 730);
    // The colour passed in is the dialog's starting point and is overwritten only on a valid
    // choice; a cancelled QColorDialog returns an invalid colour.
    pickColour = [this](QColor& c) {
        const QColor chosen = QColorDialog::getColor(c, this);
        if (!chosen.isValid()) return false;
        c = chosen;
        return true;
    };
    if (actionMode_ != 0) {
        // An empty type lets the screen through, while a type without an editing rule clears
        // openable_. The constructor still builds everything afterwards, so whoever shows the
        // screen has to ask Openable() first.
        const QString type = bas_common::GetSingleValue(QStringLiteral("SELECT ItemType FROM P_FoodItem WHERE id=?"),
                                                        {static_cast<long long>(id_)}, objectName(), QStringLiteral("Form_Load"))
                                 .toString();
        // A group, a modifier or an M item has no save here: it is not opened at all.
        if (!type.isEmpty() && !menuitems::RuleOfType(type)) {
            openable_ = false;
            qv::ui().ShowMsg(qvui::Text(kTextWrongType), 48, QString(), 0);
        }
    }
    // The root layout must be set on the dialog before the two Build calls, because they append
    // their boxes through layout(). The order of the calls is the order on the screen.
    auto* root = new QVBoxLayout(this);
    BuildFields();
    BuildSubItems();
    AddSaveCancel(
        this, root, [this] { Save(); }, [this] { Finish(true); });
}

// A field losing the focus while the screen is destroyed must not reach its handler.
frmMntFoodItem::~frmMntFoodItem()
{
    // The base class deletes the child widgets after this class's own members are gone, so the
    // connections are cut while the object is still whole. The search is recursive and also finds
    // the edit inside the cook time list.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Lays the fields out in six columns: labels in 0, 2 and 4, fields in 1, 3 and 5. The lists read
// from tables stay empty until FillLists.
void frmMntFoodItem::BuildFields()
{
    auto* menu = new QGroupBox(qvui::Text(3843), this);
    menu->setObjectName(QStringLiteral("fraMenu"));
    auto* g = new QGridLayout(menu);
    g->setVerticalSpacing(4);
    // Three label-and-field pairs a row, so the screen fits a 1024x768 terminal.
    int row = 0;
    // A pair takes two columns, and a wider field also covers the label columns of the pairs it
    // runs over. Pair 1 with span 2 puts the label in column 2 and the field in column 3 across 3
    // columns, up to column 5. Text number 0 stands for the fixed caption "ID".
    const auto add = [&](int pair, const QString& label, long text, QWidget* w, int span = 1) {
        g->addWidget(NewLabel(label, text ? qvui::Text(text) : QStringLiteral("ID"), menu), row, pair * 2);
        g->addWidget(w, row, pair * 2 + 1, 1, span * 2 - 1);
    };
    lblId_ = NewLabel(QStringLiteral("lblId"), QString(), menu);
    add(0, QStringLiteral("lbpID"), 0, lblId_);
    code_ = NewEdit(QStringLiteral("txtCode"), 10, menu);
    add(1, QStringLiteral("lbpCode"), 3190, code_);
    lblLevel_ = NewLabel(QStringLiteral("lblLevel"), QStringLiteral("0"), menu);
    add(2, QStringLiteral("lbpLevel"), 3294, lblLevel_);
    ++row;
    type_ = NewList(QStringLiteral("cboItemType"), menu);
    add(0, QStringLiteral("lbpItemType"), 3189, type_);
    category_ = NewList(QStringLiteral("cboFoodCategory"), menu);
    add(1, QStringLiteral("lbpFoodCategory"), 3180, category_);
    status_ = NewStatusList(QStringLiteral("cboStatus"), menu);
    add(2, QStringLiteral("lbpStatus"), 3199, status_);
    ++row;
    name1_ = NewEdit(QStringLiteral("txtDescription0"), 50, menu);
    add(0, QStringLiteral("lbpDescriptionLang1"), 3819, name1_);
    name2_ = NewEdit(QStringLiteral("txtDescription1"), 50, menu);
    add(1, QStringLiteral("lbpDescriptionLang2"), 3820, name2_, 2);
    ++row;
    price_ = NewEdit(QStringLiteral("medPrice"), 12, menu);
    price_->setAlignment(Qt::AlignRight);
    add(0, QStringLiteral("lbpPrice"), 3303, price_);
    priceMode_ = NewList(QStringLiteral("cboShowPriceMode"), menu);
    add(1, QStringLiteral("lbpPriceMode"), 3302, priceMode_);
    auto* colour = new QWidget(menu);
    auto* colourRow = new QHBoxLayout(colour);
    colourRow->setContentsMargins(0, 0, 0, 0);
    auto* cmdColor = qvui::TouchButton(QStringLiteral("cmdColor"), qvui::Text(3305), colour, qvui::kMinTouch);
    // The row is narrow: the sample gives way, never the caption.
    cmdColor->setMinimumWidth(std::max(cmdColor->minimumWidth(), cmdColor->sizeHint().width()));
    lblColor_ = NewLabel(QStringLiteral("lblColor"), QString(), colour);
    lblColor_->setMinimumSize(qvui::kMinTouch, qvui::kMinTouch * 3 / 4);
    colourRow->addWidget(cmdColor);
    colourRow->addWidget(lblColor_, 1);
    add(2, QStringLiteral("fraButtonColor"), 3300, colour);
    ++row;
    kitchenDesc1_ = NewEdit(QStringLiteral("txtKitchenDesc1"), 50, menu);
    add(0, QStringLiteral("lbpKitchenDescription"), 3297, kitchenDesc1_);
    kitchenDesc2_ = NewEdit(QStringLiteral("txtKitchenDesc2"), 50, menu);
    add(1, QStringLiteral("lbpKitchenDescription2"), 4783, kitchenDesc2_);
    cmdPriceLevel_ = qvui::TouchButton(QStringLiteral("cmdPriceLevel"), qvui::Text(3304), menu);
    g->addWidget(cmdPriceLevel_, row, 4, 1, 2);
    ++row;
    kitchen_ = NewList(QStringLiteral("cboKitchen"), menu);
    add(0, QStringLiteral("lbpKitchen"), 3195, kitchen_);
    printer_ = NewList(QStringLiteral("cboPrinter"), menu);
    add(1, QStringLiteral("lbpPrinter"), 3437, printer_);
    group_ = NewList(QStringLiteral("cboModifierGroup"), menu);
    add(2, QStringLiteral("lbpModifierGroup"), 4432, group_);
    ++row;
    cookTime_ = NewList(QStringLiteral("cboCookTime"), menu);
    // Editable, so a time other than the four offered can be typed. Save therefore reads the text
    // of this list and not its data.
    cookTime_->setEditable(true);
    add(0, QStringLiteral("lbpCooktime"), 3198, cookTime_);
    unit_ = NewEdit(QStringLiteral("txtUnitName"), 10, menu);
    add(1, QStringLiteral("lbpUnitName"), 4039, unit_);
    askQty_ = new QCheckBox(qvui::Text(3891), menu);
    askQty_->setObjectName(QStringLiteral("ckEnterQty"));
    askQty_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    askQty_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    g->addWidget(askQty_, row, 4, 1, 2);
    ++row;
    notes_ = new QPlainTextEdit(menu);
    notes_->setObjectName(QStringLiteral("txtNotes"));
    notes_->setMaximumHeight(qvui::kMinTouch);
    add(0, QStringLiteral("lbpNotes"), 3262, notes_, 3);
    // Only the field columns take up spare width; the labels keep their own.
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    layout()->addWidget(menu);

    // These connections exist before the lists are filled, and Qt makes the first entry added to
    // an empty list the current one, so filling already runs the handlers. loading_ keeps the type
    // handler from asking about sub-items during that time.
    connect(type_, &QComboBox::currentIndexChanged, this, [this] { TypeChosen(); });
    connect(priceMode_, &QComboBox::currentIndexChanged, this, [this] { PriceModeChosen(); });
    // editingFinished comes from Enter or the loss of focus, not from setText, so the handlers can
    // rewrite their own field without calling themselves again.
    connect(code_, &QLineEdit::editingFinished, this, [this] { CodeLeft(); });
    connect(name1_, &QLineEdit::editingFinished, this, [this] { NameLeft(); });
    connect(cmdColor, &QPushButton::clicked, this, [this] { ChooseColour(); });
    connect(cmdPriceLevel_, &QPushButton::clicked, this, [this] { OpenPriceLevels(); });
}

void frmMntFoodItem::BuildSubItems()
{
    auto* box = new QWidget(this);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(NewLabel(QStringLiteral("lbpAssignedItem"), qvui::Text(3307), box), 0, 0);
    subList_ = qvui::NewListGrid(QStringLiteral("lvAssignedItems"), box);
    // The captions stand in the order in which FillSubItems writes its cells: level, type, name,
    // quantity. A column added or moved here has to change there too.
    qvui::SetFormatString(subList_, qvui::Text(3294) + u'|' + qvui::Text(3293) + u'|' + qvui::Text(3761) + QStringLiteral("|>") +
                                        qvui::Text(3821));
    subList_->setMinimumHeight(qvui::kMinTouch * 2);
    subList_->setMaximumHeight(qvui::kMinTouch * 3);
    g->addWidget(subList_, 1, 0, 3, 1);
    auto* assign = qvui::TouchButton(QStringLiteral("cmdAssignSubItems"), qvui::Text(3306), box);
    auto* plus = qvui::TouchButton(QStringLiteral("cmdUDSubItemQty0"), QStringLiteral("+"), box, qvui::kMinTouch);
    auto* minus = qvui::TouchButton(QStringLiteral("cmdUDSubItemQty1"), QStringLiteral("-"), box, qvui::kMinTouch);
    g->addWidget(assign, 1, 1, 1, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpSubItemQuantity"), qvui::Text(3821), box), 2, 1, 1, 2);
    g->addWidget(plus, 3, 1);
    g->addWidget(minus, 3, 2);
    g->setColumnStretch(0, 1);
    layout()->addWidget(box);
    connect(assign, &QPushButton::clicked, this, [this] { AssignSubItems(); });
    connect(plus, &QPushButton::clicked, this, [this] { StepQuantity(+1); });
    connect(minus, &QPushButton::clicked, this, [this] { StepQuantity(-1); });
}

// Appends without clearing, so it must run once per screen; a second call would double the
// entries.
void frmMntFoodItem::FillLists()
{
    for (const char* t : {"15", "30", "45", "60"}) cookTime_->addItem(QString::fromLatin1(t));
    priceMode_->addItem(qvui::Text(3287), 0);
    priceMode_->addItem(qvui::Text(3288), 1);
    // The entry's data is the type index and not its position in the list, as the list holds just
    // the editable types. TypeChosen turns that index back into a code to look up the rule.
    for (const auto& rule : menuitems::EditableTypes())
        type_->addItem(qv::rules::GetItemTypeName(QString::fromLatin1(rule.code)),
                       menuitems::ItemTypeIndex(QString::fromLatin1(rule.code)));
    // Expects the key in the first column of the query and the shown name in the second. The key
    // becomes the entry's data, where KeyOf and SelectStored look for it.
    const auto fill = [this](QComboBox* list, const QString& sql) {
        const qv::Recordset rs = bas_common::OpenRecordset(sql, {}, objectName(), QStringLiteral("Form_Load"));
        for (const auto& r : rs.Rows()) list->addItem(r[1].toString(), QVariant::fromValue(static_cast<qlonglong>(r[0].toInt())));
    };
    fill(category_, QStringLiteral("SELECT Id, CategoryName FROM P_FoodCategory WHERE rec_status='A' ORDER BY CategoryName"));
    fill(kitchen_, QStringLiteral("SELECT id, KitchenName FROM P_Kitchen WHERE rec_status='A' ORDER BY KitchenName"));
    fill(printer_, QStringLiteral("SELECT id, PrinterName FROM P_Printer ORDER BY PrinterName"));
    // An empty entry with key 0 comes first, so an item can be left without a modifier group.
    group_->addItem(QString(), QVariant::fromValue(qlonglong(0)));
    fill(group_,
         QStringLiteral("SELECT Id, ModifierGroupName FROM P_ModifierGroup WHERE rec_status='A' ORDER BY ModifierGroupName"));
}

// loading_ stays set until the end, so showing the stored type does not count as a change of type.
// TypeChosen runs before PriceModeChosen because it enables the price field, and the price mode
// must have the last word on that.
void frmMntFoodItem::Load()
{
    loading_ = true;
    FillLists();
    if (actionMode_ != 0) {
        if (const auto it = menuitems::LoadFoodItem(id_)) LoadItem(*it);
    } else {
        LoadNew();
    }
    TypeChosen();
    PriceModeChosen();
    FillSubItems();
    loading_ = false;
}

// A new item: the first entries, or the positions remembered from the last save.
void frmMntFoodItem::LoadNew()
{
    const menuitems::ItemDefaults d = menuitems::ReadItemDefaults();
    // The defaults are list positions, not keys, so a list that has become shorter may no longer
    // have them. Position 5 in a list of 3 falls back to the first entry; an empty list gets no
    // selection.
    const auto place = [](QComboBox* list, int pos) {
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        if (pos >= 0 && pos < list->count()) list->setCurrentIndex(pos);
    };
    place(type_, d.type);
    place(category_, d.category);
    place(kitchen_, d.kitchen);
    place(printer_, d.printer);
    // Filling the list made its first time current; a new item starts without one.
    cookTime_->setCurrentIndex(-1);
    priceMode_->setCurrentIndex(0);
    status_->setCurrentIndex(0);
    group_->setCurrentIndex(0);
    price_->setText(d.price);
    colour_.clear();
    Paint(lblColor_, colour_);
}

// Selects by key, and reads the name from the table when the key is not listed. Table and column
// names go straight into the SQL text, so callers must pass fixed names, as LoadItem does; just
// the key is bound as a parameter.
void frmMntFoodItem::SelectStored(QComboBox* list, long key, const QString& table, const QString& nameColumn)
{
    if (key <= 0 || SelectByData(list, key)) return;
    // An inactive row stays the item's until the user picks another; a row no longer on file
    // leaves the list empty, so the save asks for one.
    const qv::Value name = bas_common::GetSingleValue(QStringLiteral("SELECT ") + nameColumn + QStringLiteral(" FROM ") + table +
                                                          QStringLiteral(" WHERE id=?"),
                                                      {static_cast<long long>(key)}, objectName(), QStringLiteral("Form_Load"));
    if (name.isNothing()) return;
    // The added entry carries the real key as its data, so saving without touching the list keeps
    // the item's link to the inactive row.
    list->addItem(name.toString() + u' ' + qvui::Text(kTextInactive), QVariant::fromValue(static_cast<qlonglong>(key)));
    list->setCurrentIndex(list->count() - 1);
}

// Puts a stored item into the fields and renews the copies used for saving. The caller must run
// TypeChosen, PriceModeChosen and FillSubItems afterwards, since the enabled fields and the grid
// are not settled here.
void frmMntFoodItem::LoadItem(const menuitems::LoadedItem& it)
{
    const menuitems::FoodItemRecord& r = it.record;
    lblId_->setText(QString::number(r.Id));
    name1_->setText(r.DescriptionLang1);
    name2_->setText(r.DescriptionLang2);
    code_->setText(r.FoodCode > 0 ? QString::number(r.FoodCode) : QString());
    unit_->setText(r.UnitName);
    price_->setText(r.DefaultPrice.toString());
    askQty_->setChecked(r.IsAskQuantity);
    SelectByData(type_, r.ItemTypeIndex);
    priceMode_->setCurrentIndex(r.ShowPriceModeIndex == 1 ? 1 : 0);
    // The list knows two modes, and an index other than 1 shows as the first. The mode as read is
    // therefore kept beside it and given to the save.
    loadedPriceMode_ = it.priceMode;
    SelectStored(category_, r.CategoryId, QStringLiteral("P_FoodCategory"), QStringLiteral("CategoryName"));
    if (r.CategoryId <= 0) category_->setCurrentIndex(-1);
    lblLevel_->setText(QString::number(r.ItemLevel));
    cookTime_->setCurrentText(r.CookTime > 0 ? QString::number(r.CookTime) : QString());
    // The first entry is current once a list is filled. Without this reset, an item with no
    // kitchen or printer, or with one no longer on file, would show the first one and save it. The
    // group falls back to its empty entry instead.
    kitchen_->setCurrentIndex(-1);
    printer_->setCurrentIndex(-1);
    SelectStored(kitchen_, r.KitchenId, QStringLiteral("P_Kitchen"), QStringLiteral("KitchenName"));
    SelectStored(printer_, r.PrinterId, QStringLiteral("P_Printer"), QStringLiteral("PrinterName"));
    group_->setCurrentIndex(0);
    SelectStored(group_, r.ModifierGroupId, QStringLiteral("P_ModifierGroup"), QStringLiteral("ModifierGroupName"));
    status_->setCurrentIndex(r.RecStatusIndex);
    kitchenDesc1_->setText(r.KitchenDescription);
    kitchenDesc2_->setText(r.KitchenDescription2);
    notes_->setPlainText(r.Notes);
    colour_ = r.Color;
    Paint(lblColor_, colour_);
    // subItems_ is what the user edits; storedSubItems_ and stored_ stay as read, so the save can
    // be given both the new state and the one it started from.
    subItems_ = it.subItems;
    storedSubItems_ = it.subItems;
    stored_ = it.stored;
}

// Applies the rule of the chosen type to the level label and the enabled fields. When the user
// refuses to lose sub-items, it puts the former type back and applies that one's rules instead.
void frmMntFoodItem::TypeChosen()
{
    const menuitems::TypeRule* rule = menuitems::RuleOfType(ItemTypeCode(type_->currentData().toInt()));
    const bool known = rule != nullptr;
    // Asked before anything on the screen follows the new type, so a refusal has only the list
    // selection to undo. The signal is blocked during that, as the handler is called directly
    // right after; the return keeps the refused rule from being applied below.
    if (known && !loading_ && !KeepSubItemsAtLevel(rule->level)) {
        // Kept: the type chosen before, with its rules.
        const QSignalBlocker quiet(type_);
        type_->setCurrentIndex(shownType_);
        TypeChosen();
        return;
    }
    // Recorded only once the type is accepted, which makes it the position to go back to at the
    // next refusal.
    shownType_ = type_->currentIndex();
    if (known) lblLevel_->setText(QString::number(rule->level));
    // Without a rule, kitchen, printer and group are all closed and the level label keeps its
    // former value.
    const bool kitchen = known && rule->kitchenAndPrinter;
    kitchen_->setEnabled(kitchen);
    printer_->setEnabled(kitchen);
    group_->setEnabled(known && rule->modifierGroupChosen);
    price_->setEnabled(true);
    // Price levels are opened by the item's key, which a new item gets at its first save.
    cmdPriceLevel_->setEnabled(id_ > 0);
}

// A mode that closes the price also overwrites it with 0, and going back to the open mode does not
// bring the typed price back.
void frmMntFoodItem::PriceModeChosen()
{
    const bool open = menuitems::PriceOpenInMode(menuitems::PriceModeCode(priceMode_->currentData().toInt()));
    if (!open) price_->setText(QStringLiteral("0"));
    price_->setEnabled(open);
}

// Replaces the text by the number read from it, or by a generated code when that number is 0. A
// code already in use is cleared after the message and the focus returns; leaving the field with
// nothing readable then brings a generated code.
void frmMntFoodItem::CodeLeft()
{
    const long code = menuitems::CodeOfText(code_->text());
    if (code == 0) {
        code_->setText(QString::number(menuitems::GenFoodCode()));
        return;
    }
    code_->setText(QString::number(code));
    if (menuitems::FoodCodeInUse(code, id_)) {
        qv::ui().ShowMsg(qvui::Text(3334), 48, QString(), 0);
        code_->clear();
        code_->setFocus();
    }
}

// Copies the name only into a blank kitchen description, so a text typed there is kept and later
// changes of the name do not follow.
void frmMntFoodItem::NameLeft()
{
    if (kitchenDesc1_->text().trimmed().isEmpty()) kitchenDesc1_->setText(name1_->text());
}

// Cancel changes nothing; any colour chosen, black too, becomes the item's.
void frmMntFoodItem::ChooseColour()
{
    // The picker starts from the item's present colour. An unset pickColour counts as a cancelled
    // choice.
    QColor c = ColourOfText(colour_);
    if (!pickColour || !pickColour(c) || !c.isValid()) return;
    colour_ = BgrText(c);
    Paint(lblColor_, colour_);
}

void frmMntFoodItem::OpenPriceLevels()
{
    // Passes on the price as it stands in the field, saved or not.
    if (id_ <= 0) return;
    frmDefinePriceLevel f(id_, menuitems::PriceOfText(price_->text()), this);
    f.exec();
}

// The picker keeps the lists as the user left them, but only for the level it was opened at:
// after a change of type it offers what the new level may hold.
frmSelSubItem* frmMntFoodItem::SubItemPicker()
{
    // The level is read back from the label, so TypeChosen must have set it before the picker is
    // asked for.
    const double level = lblLevel_->text().toDouble();
    if (picker_ && picker_->Level() != level) picker_.reset();
    // The picker has both this dialog as its parent and picker_ as its owner. Members are
    // destroyed before the base class deletes its children, and a deleted child leaves its
    // parent's list, so it is deleted once.
    if (!picker_) picker_ = std::make_unique<frmSelSubItem>(id_, level, this);
    return picker_.get();
}

bool frmMntFoodItem::KeepSubItemsAtLevel(double level)
{
    // Compares the counts to see whether anything would go. With 5 sub-items of which 3 may stay,
    // the question names 2. Any answer but Yes leaves the list untouched.
    const std::vector<menuitems::SubItemLine> held = menuitems::SubItemsHeldAt(subItems_, level);
    if (held.size() == subItems_.size()) return true;
    const QString question =
        qvui::Text(kTextSubItemsDropped).replace(QStringLiteral("%s1"), QString::number(subItems_.size() - held.size()));
    if (qv::ui().ShowMsg(question, qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes) return false;
    subItems_ = held;
    FillSubItems();
    return true;
}

void frmMntFoodItem::AssignSubItems()
{
    // The picker outlives its exec, so the cancel flag and the chosen keys can still be read after
    // it has closed. The keys are merged into the working list, and nothing is stored until Save.
    frmSelSubItem* p = SubItemPicker();
    p->exec();
    if (p->CancelForm()) return;
    subItems_ = menuitems::MergeSubItems(subItems_, p->SelectedIds());
    FillSubItems();
}

// Grid row and index in subItems_ are the same, because FillSubItems writes the lines in order. No
// selected row gives -1 and does nothing. The redraw replaces the rows, so the row is selected
// again for the next press.
void frmMntFoodItem::StepQuantity(int step)
{
    const int row = subList_->currentRow();
    if (row < 0 || row >= static_cast<int>(subItems_.size())) return;
    menuitems::StepQuantity(subItems_[static_cast<size_t>(row)], step);
    FillSubItems();
    qvui::SelectGridRow(subList_, row);
}

// Redraws the whole grid from subItems_; call it after every change to that list, or the rows and
// StepQuantity's index no longer agree.
void frmMntFoodItem::FillSubItems()
{
    std::vector<QStringList> rows;
    for (const auto& l : subItems_)
        rows.push_back({QString::number(l.level), qv::rules::GetItemTypeName(l.type), l.name, QString::number(l.quantity)});
    qvui::SetRows(subList_, rows);
    qvui::SetColWidth(subList_, 0, 900);
    qvui::SetColWidth(subList_, 1, 1500);
    qvui::SetColWidth(subList_, 2, 4500);
    qvui::SetColWidth(subList_, 3, 1200);
}

// Collects the fields as they stand, disabled ones included, and leaves the checks to
// SaveFoodItem. The members and remembered defaults change only after a successful save or a
// reload.
void frmMntFoodItem::Save()
{
    menuitems::FoodItemRecord r;
    r.Id = id_;
    // Without a selection the data would read as 0, which could pass for a type index, so -1 says
    // that none is chosen.
    r.ItemTypeIndex = type_->currentIndex() < 0 ? -1 : type_->currentData().toInt();
    r.FoodCode = menuitems::CodeOfText(code_->text());
    r.DescriptionLang1 = name1_->text();
    r.DescriptionLang2 = name2_->text();
    r.KitchenDescription = kitchenDesc1_->text();
    r.KitchenDescription2 = kitchenDesc2_->text();
    r.DefaultPrice = menuitems::PriceOfText(price_->text());
    r.Color = colour_;
    r.CategoryId = KeyOf(category_);
    r.KitchenId = KeyOf(kitchen_);
    r.PrinterId = KeyOf(printer_);
    r.ModifierGroupId = KeyOf(group_);
    r.Notes = notes_->toPlainText();
    r.UnitName = unit_->text();
    bool ok = false;
    // Text that is no number, zero and negative values are all stored as 0: "abc" and "-5" give 0,
    // "12.5" stays 12.5.
    const double cook = cookTime_->currentText().trimmed().toDouble(&ok);
    r.CookTime = ok && cook > 0 ? cook : 0;
    r.ShowPriceModeIndex = priceMode_->currentData().toInt();
    r.IsAskQuantity = askQty_->isChecked();
    r.RecStatusIndex = status_->currentIndex() == 1 ? 1 : 0;
    // The captions of the fields that may be asked for, taken from the same text numbers as the
    // labels on the screen.
    const menuitems::RequiredLabels labels{qvui::Text(3819), qvui::Text(3180), qvui::Text(3195), qvui::Text(3437)};
    // For a stored item the row and sub-items as last read go along; a new item passes null for
    // both.
    const menuitems::SaveResult s = menuitems::SaveFoodItem(r, subItems_, loadedPriceMode_, labels, stored_ ? &*stored_ : nullptr,
                                                            stored_ ? &storedSubItems_ : nullptr);
    switch (s.field) {
    case menuitems::Field::Name: name1_->setFocus(); break;
    case menuitems::Field::Category: category_->setFocus(); break;
    case menuitems::Field::Kitchen: kitchen_->setFocus(); break;
    case menuitems::Field::Printer: printer_->setFocus(); break;
    case menuitems::Field::Code: code_->setFocus(); break;
    case menuitems::Field::None: break;
    }
    // The item as the other workstation stored it, which the message has told the user to change again.
    if (s.outcome == menuitems::SaveOutcome::Changed) {
        // The reload replaces the user's input and renews stored_ and storedSubItems_, so the next
        // save starts from the other workstation's version.
        if (const auto it = menuitems::LoadFoodItem(id_)) {
            LoadItem(*it);
            TypeChosen();
            PriceModeChosen();
            FillSubItems();
        }
        return;
    }
    // A refused or failed save keeps the screen open with its input and remembers nothing.
    if (s.outcome != menuitems::SaveOutcome::Saved) return;
    // Set before closing, so that Id() gives the caller the key of a newly added item.
    id_ = s.id;
    // Positions in the lists are remembered, matching what LoadNew puts back, along with the price
    // text.
    menuitems::ItemDefaults d;
    d.category = category_->currentIndex();
    d.type = type_->currentIndex();
    d.kitchen = kitchen_->currentIndex();
    d.printer = printer_->currentIndex();
    d.price = price_->text();
    menuitems::SaveItemDefaults(d);
    Finish(false);
}

// The refusal message has already been shown by the constructor, so an item that cannot be opened
// just returns here.
void ShowMntFoodItem(long actionMode, long id, QWidget* parent)
{
    frmMntFoodItem f(actionMode, id, parent);
    if (f.Openable()) f.exec();
}
