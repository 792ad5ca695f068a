/*
 * Two dialogs for designing an order menu. The first lists food items by category so that several
 * can be picked: Load fills the category box, FillGrid runs the query, and the ids stored on the
 * grid's cells, not the row numbers, link the shown rows to the sub-item list and to the result
 * built by Ok. The second edits the price of one menu button: Load creates its logic from the
 * request, ShowPrice copies the logic's values to the widgets, and the OK key saves. Both need
 * SetRequest before Load, which reads the request.
 */
#include "orders/ui/frmSelectListFoodItems.h"

#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/ListPickerLogic.h"
#include "core/UserInteraction.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/HeaderSort.h"
#include "orders/DesignHooks.h"
#include "orders/MenuDesignLogic.h"
#include "orders/ui/FitTexts.h"
#include "orders/ui/MenuButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using qv::orders::SelectListFoodItemsLogic;

namespace {
constexpr int kName = 4; // the grid's name column
// Data role on the cell in column 0 that holds the item id. It is separate from the display text,
// so the code shown there can be anything.
constexpr int kIdRole = Qt::UserRole + 1;
// Common setup of both lists: no editing in place, whole rows selected, no row numbers. The parent
// widget owns the table.
QTableWidget* MakeList(const char* name, int columns, QWidget* parent)
{
    auto* t = new QTableWidget(0, columns, parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setFont(qvui::TouchFont(11));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    return t;
}
} // namespace

frmSelectListFoodItems::frmSelectListFoodItems(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectListFoodItems"));
    resize(qvui::Px(13500), qvui::Px(9000));
    auto* main = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    main->addWidget(lbpPrompt_);
    auto* top = new QHBoxLayout;
    lbpFoodCategory_ = new QLabel(this);
    lbpFoodCategory_->setObjectName(QStringLiteral("lbpFoodCategory"));
    cboFoodCategory_ = new QComboBox(this);
    cboFoodCategory_->setObjectName(QStringLiteral("cboFoodCategory"));
    cboFoodCategory_->setMinimumSize(qvui::kMinTouch * 4, qvui::kMinTouch * 3 / 4);
    ckExcludeSelected_ = new QCheckBox(this);
    ckExcludeSelected_->setObjectName(QStringLiteral("ckExcludeSelected"));
    cmdLocateFood_ = qvui::TouchButton(QStringLiteral("cmdLocateFood"), QString(), this);
    cmdAddItem_ = qvui::TouchButton(QStringLiteral("cmdAddItem"), QString(), this);
    for (QWidget* w : {static_cast<QWidget*>(lbpPrompt_), static_cast<QWidget*>(lbpFoodCategory_),
                       static_cast<QWidget*>(cboFoodCategory_), static_cast<QWidget*>(ckExcludeSelected_)})
        w->setFont(qvui::TouchFont(12));
    top->addWidget(lbpFoodCategory_);
    top->addWidget(cboFoodCategory_);
    top->addWidget(ckExcludeSelected_);
    top->addStretch();
    top->addWidget(cmdLocateFood_);
    top->addWidget(cmdAddItem_);
    main->addLayout(top);
    flex_ = MakeList("flex", 8, this);
    // A selection is one unbroken run of rows, so several neighbouring items can be taken at once.
    flex_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    main->addWidget(flex_, 3);
    lbpAutoAssign_ = new QLabel(this);
    lbpAutoAssign_->setObjectName(QStringLiteral("lbpAutoAssign"));
    lbpAutoAssign_->setFont(qvui::TouchFont(12));
    main->addWidget(lbpAutoAssign_);
    lvAssignedItems_ = MakeList("lvAssignedItems", 3, this);
    lvAssignedItems_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    main->addWidget(lvAssignedItems_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton_ = qvui::TouchButton(QStringLiteral("OKButton"), qv::CommonCaption(qv::CommonKey::Ok), this);
    CancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    buttons->addWidget(OKButton_);
    buttons->addWidget(CancelButton_);
    main->addLayout(buttons);

    connect(OKButton_, &QPushButton::clicked, this, [this] { Ok(); });
    // The first click of the pair has already selected the row, so a double touch picks that item
    // through the same path as the OK key.
    connect(flex_, &QTableWidget::cellDoubleClicked, this, [this] { Ok(); });
    connect(CancelButton_, &QPushButton::clicked, this, [this] { Finish(true); });
    // Filling the box in Load changes its index too. Without the flag the query would run during
    // that filling, before the exclude tick has been read from the settings.
    connect(cboFoodCategory_, &QComboBox::currentIndexChanged, this, [this] {
        if (loadedFlag_) FillGrid();
    });
    connect(ckExcludeSelected_, &QCheckBox::toggled, this, [this] {
        if (loadedFlag_) FillGrid();
    });
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { ShowSubItems(); });
    // The hook's result is not looked at; the grid is queried again in every case, so an item just
    // added can appear.
    connect(cmdAddItem_, &QPushButton::clicked, this, [this] {
        qv::orders::designHooks().MntFoodItem(0, 0);
        FillGrid();
    });
    connect(cmdLocateFood_, &QPushButton::clicked, this, [this] { LocateFood(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        qvui::SortByHeader(flex_, column, sort_);
        // As after a sort of the food item list: no row is chosen until one is touched.
        flex_->clearSelection();
        // Moving the current cell to no row fires currentCellChanged, and ShowSubItems then
        // empties the lower list, which would otherwise still describe the row chosen before the
        // sort.
        flex_->setCurrentCell(-1, -1);
    });
}

void frmSelectListFoodItems::LocateFood()
{
    const QString name = qv::ui().InputBox(qvui::Text(4185), qvui::Text(4188), QString());
    if (name.isEmpty()) return; // cancelled
    // In the order shown, which a heading touch may have changed.
    QStringList names;
    // A missing cell adds an empty name instead of being skipped, so a position in this list
    // equals the grid row with the same number.
    for (int r = 0; r < flex_->rowCount(); ++r) names << (flex_->item(r, kName) ? flex_->item(r, kName)->text() : QString());
    const int row = qv::ListPickerLogic::FindByName(names, name);
    if (row < 0) {
        qv::ui().ShowMsg(qvui::Text(4059), qv::vbExclamation, QString(), 0);
        return;
    }
    flex_->clearSelection();
    // Changing the current cell also brings up the sub-items of the item found, through
    // currentCellChanged; the selection made next is what Ok reads.
    flex_->setCurrentCell(row, kName);
    flex_->selectRow(row);
    flex_->scrollToItem(flex_->item(row, kName));
}

// Reads the id from the cell and not from rows_, which stays in the query's order while a sort
// moves the grid's rows. A row without a first cell, such as -1, gives 0.
long frmSelectListFoodItems::IdOfRow(int row) const
{
    const QTableWidgetItem* cell = flex_->item(row, 0);
    return cell ? static_cast<long>(cell->data(kIdRole).toLongLong()) : 0;
}

void frmSelectListFoodItems::Load()
{
    setWindowTitle(qvui::Text(3924));
    lbpPrompt_->setText(qvui::Text(4206));
    lbpFoodCategory_->setText(qvui::Text(3960));
    ckExcludeSelected_->setText(qvui::Text(3923));
    cmdLocateFood_->setText(qvui::Text(4188));
    cmdAddItem_->setText(qvui::Text(3844));
    lbpAutoAssign_->setText(qvui::Text(3925));
    CancelButton_->setText(qvui::Text(3164));
    flex_->setHorizontalHeaderLabels({qvui::Text(95995), qvui::Text(3192), qvui::Text(3294), qvui::Text(3189), qvui::Text(3845),
                                      qvui::Text(3303), qvui::Text(3162), qvui::Text(3195)});
    flex_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    flex_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    lvAssignedItems_->setHorizontalHeaderLabels({qvui::Text(3293), qvui::Text(3761), qvui::Text(3821)});
    cboFoodCategory_->clear();
    int chosen = 0;
    for (const auto& [id, name] : SelectListFoodItemsLogic::Categories()) {
        // The count before the item is added is the index it is about to get: with two categories
        // already in the box, a match on the third gives 2. Without a match, or with a requested
        // id of zero or less, the first entry stays chosen.
        if (id == request_.CategoryId && id > 0) chosen = cboFoodCategory_->count();
        cboFoodCategory_->addItem(name, QVariant::fromValue(static_cast<qlonglong>(id)));
    }
    cboFoodCategory_->setCurrentIndex(chosen);
    ckExcludeSelected_->setChecked(SelectListFoodItemsLogic::ExcludeSelectedSetting());
    cancelForm_ = true;
    // One explicit fill after the category and the tick are both set. The flag goes up afterwards,
    // and from then on a change to either of them refills the grid.
    FillGrid();
    loadedFlag_ = true;
    orders_ui::FitTexts(this, false);
}

// Rebuilds the whole grid from the query, using the request, the chosen category and the exclude
// tick. An empty category box has no data, which converts to category 0.
void frmSelectListFoodItems::FillGrid()
{
    SelectListFoodItemsLogic logic(request_);
    rows_ = logic.Items(cboFoodCategory_->currentData().toLongLong(), ckExcludeSelected_->isChecked());
    flex_->clearContents();
    flex_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const auto& row = rows_[static_cast<size_t>(r)];
        const QString cells[] = {row.Code,        row.CategoryName, row.ItemLevel, row.TypeName,
                                 row.Description, row.Price,        QString(),     row.KitchenName};
        // The cells follow the order of the eight headings set in Load, and the loop's limit must
        // match both the array and the column count given to MakeList. The table takes ownership
        // of each new cell.
        for (int c = 0; c < 8; ++c) flex_->setItem(r, c, new QTableWidgetItem(cells[c]));
        // The row's item travels with it through a sort.
        flex_->item(r, 0)->setData(kIdRole, QVariant::fromValue(static_cast<qlonglong>(row.Id)));
        // Column 6 has no text and shows the item's colour as its background. A negative colour
        // means that none is stored, and the cell turns light grey.
        flex_->item(r, 6)->setBackground(row.Colour >= 0 ? orders_ui::StoredColour(row.Colour) : QColor(0xE0, 0xE0, 0xE0));
    }
    // The list is in the query's order again: no heading is marked.
    qvui::ClearHeaderMarks(flex_);
    // Called directly because a refill can leave the current cell at the same position. No change
    // signal comes then, and the lower list would keep the sub-items of the item that was there
    // before.
    ShowSubItems();
}

void frmSelectListFoodItems::ShowSubItems()
{
    // Emptied before the checks, so that leaving early shows a blank list and not the previous
    // item's sub-items.
    lvAssignedItems_->setRowCount(0);
    const int r = flex_->currentRow();
    // Covers a grid with no current row (-1) and a row whose first cell is missing, for which
    // IdOfRow gives 0.
    if (r < 0 || r >= flex_->rowCount() || IdOfRow(r) <= 0) return;
    const auto subs = qv::orders::MenuDesignLogic::AssignedItems(IdOfRow(r));
    lvAssignedItems_->setRowCount(static_cast<int>(subs.size()));
    for (int i = 0; i < static_cast<int>(subs.size()); ++i) {
        lvAssignedItems_->setItem(i, 0, new QTableWidgetItem(subs[static_cast<size_t>(i)].Type));
        lvAssignedItems_->setItem(i, 1, new QTableWidgetItem(subs[static_cast<size_t>(i)].Name));
        lvAssignedItems_->setItem(i, 2, new QTableWidgetItem(subs[static_cast<size_t>(i)].Quantity));
    }
}

void frmSelectListFoodItems::Ok()
{
    std::vector<int> chosen;
    for (const auto& range : flex_->selectedRanges())
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) chosen.push_back(r);
    // The ranges are not relied on to come in row order. Rows collected as 5, 3, 4 become 3, 4, 5,
    // and the ids are then read in that order.
    std::sort(chosen.begin(), chosen.end());
    // In the order shown.
    std::vector<long> ids;
    for (int r : chosen) ids.push_back(IdOfRow(r));
    selectedId_ = SelectListFoodItemsLogic::SelectedId(ids);
    Finish(false);
}

// QDialog's accept and reject both end here, so the exclude tick is remembered whether items were
// picked or the dialog was cancelled.
void frmSelectListFoodItems::done(int r)
{
    SelectListFoodItemsLogic::SaveExcludeSelected(ckExcludeSelected_->isChecked());
    TouchDialog::done(r);
}

// ---- frmDefineMenuPrice ----

frmDefineMenuPrice::frmDefineMenuPrice(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmDefineMenuPrice"));
    auto* grid = new QGridLayout(this);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(13));
        return l;
    };
    lbpItemName_ = label("lbpItemName");
    lbpDefaultPrice_ = label("lbpDefaultPrice");
    lblDefaultPrice_ = label("lblDefaultPrice");
    lbpPriceMode_ = label("lbpPriceMode");
    lblShowPriceMode_ = label("lblShowPriceMode");
    opt0_ = new QRadioButton(this);
    opt0_->setObjectName(QStringLiteral("optPriceMethod_0"));
    opt1_ = new QRadioButton(this);
    opt1_->setObjectName(QStringLiteral("optPriceMethod_1"));
    medPrice_ = new QLineEdit(this);
    medPrice_->setObjectName(QStringLiteral("medPrice"));
    medAdjustment_ = new QLineEdit(this);
    medAdjustment_->setObjectName(QStringLiteral("medAdjustment"));
    for (QWidget* w : {static_cast<QWidget*>(opt0_), static_cast<QWidget*>(opt1_), static_cast<QWidget*>(medPrice_),
                       static_cast<QWidget*>(medAdjustment_)}) {
        w->setFont(qvui::TouchFont(13));
        w->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    }
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    grid->addWidget(lbpItemName_, 0, 0, 1, 3);
    grid->addWidget(lbpDefaultPrice_, 1, 0);
    grid->addWidget(lblDefaultPrice_, 1, 1, 1, 2);
    grid->addWidget(lbpPriceMode_, 2, 0);
    grid->addWidget(lblShowPriceMode_, 2, 1, 1, 2);
    grid->addWidget(opt1_, 3, 0, 1, 3);
    // The second choice carries its own caption (a special price or an adjustment), so a touch
    // on its words chooses it; either entry box takes the same place beside it.
    grid->addWidget(opt0_, 4, 0, 1, 2);
    grid->addWidget(medPrice_, 4, 2);
    grid->addWidget(medAdjustment_, 4, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 5, 0, 1, 3);
    // The two radio buttons share a parent and so exclude each other: choosing opt1_ switches
    // opt0_ off and fires this signal as well. One connection therefore covers both directions.
    connect(opt0_, &QRadioButton::toggled, this, [this] { MethodChanged(); });
    for (QLineEdit* e : {medPrice_, medAdjustment_}) {
        FormRoutines::SelectAllOnFocus(e);
        // Tidies the text when the user leaves the box or presses Enter. The pointer is captured
        // by value, so each box keeps its own handler after the loop ends.
        connect(e, &QLineEdit::editingFinished, this,
                [e] { e->setText(qv::orders::DefineMenuPriceLogic::Normalise(e->text())); });
    }
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        // Only the box shown is typed into; the hidden one goes back as stored.
        QLineEdit* shown = logic_->ShowAdjustment() ? medAdjustment_ : medPrice_;
        // A touched button need not take the focus from the entry box, so editingFinished may not
        // have run yet. Normalising here makes sure that the typed text is in the stored form
        // before it is saved.
        shown->setText(qv::orders::DefineMenuPriceLogic::Normalise(shown->text()));
        // A failed write keeps the dialog open with what was typed; a price changed elsewhere
        // is shown as stored, for the user to enter again.
        if (logic_->SaveDB(opt0_->isChecked(), medPrice_->text(), medAdjustment_->text()))
            Finish(false);
        else if (logic_->ChangedElsewhere())
            ShowPrice();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmDefineMenuPrice::Load()
{
    setWindowTitle(qvui::Text(3150));
    lbpDefaultPrice_->setText(qvui::Text(3283));
    lbpPriceMode_->setText(qvui::Text(3197));
    opt1_->setText(qvui::Text(3283));
    cmdCancel_->setText(qvui::Text(3164));
    // Built here and not in the constructor because the request arrives in between. AssignField
    // has to come before ShowPrice, which reads the values to show.
    logic_ = std::make_unique<qv::orders::DefineMenuPriceLogic>(request_);
    logic_->AssignField();
    ShowPrice();
}

// Also runs again when a save finds the price changed elsewhere, so it sets every value on the
// form and overwrites what was typed.
void frmDefineMenuPrice::ShowPrice()
{
    const bool adj = logic_->ShowAdjustment();
    opt0_->setText(qvui::Text(adj ? 3160 : 3285));
    medPrice_->setVisible(!adj);
    medAdjustment_->setVisible(adj);
    lbpItemName_->setText(logic_->ItemName());
    lblDefaultPrice_->setText(logic_->DefaultPriceText());
    lblShowPriceMode_->setText(logic_->PriceModeText());
    medPrice_->setText(logic_->PriceText());
    medAdjustment_->setText(logic_->AdjustmentText());
    (logic_->OwnAmount() ? opt0_ : opt1_)->setChecked(true);
    // The toggled signal comes only when a button's state changes. On first showing without an own
    // amount, opt0_ was off and stays off, so no signal fires and the entry box would stay enabled
    // without this call.
    MethodChanged();
    orders_ui::FitTexts(this, true);
}

// Both boxes follow the second choice, including the hidden one, so this need not know which of
// them is on show.
void frmDefineMenuPrice::MethodChanged()
{
    medPrice_->setEnabled(opt0_->isChecked());
    medAdjustment_->setEnabled(opt0_->isChecked());
}
