/*
 * Lists the order menus and lets the user create, design, delete, print or simply choose one, with
 * a small second dialog asking for a new menu's name and meal period. Two flags, set before the
 * list is shown, decide in Load which buttons and columns appear. FormLoad fills rows_ and the
 * table in the same order, so a table row number is also an index into rows_. The action buttons
 * meet in cmdAction_Click, which acts on the highlighted row, reads the list again and restores
 * the highlight.
 */
#include "orders/ui/frmListOrderMenu.h"

#include "core/AppState.h"
#include "core/CommonCaptions.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "menu/MenuHooks.h"
#include "orders/MenuDesignLogic.h"
#include "orders/OrdersHooks.h"
#include "orders/ui/FitTexts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::orders::ListOrderMenuLogic;

// ---- frmEnterMenuName ----

frmEnterMenuName::frmEnterMenuName(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEnterMenuName"));
    auto* grid = new QGridLayout(this);
    lbpMenuName_ = new QLabel(this);
    lbpMenuName_->setObjectName(QStringLiteral("lbpMenuName"));
    txtMenuName_ = new QLineEdit(this);
    txtMenuName_->setObjectName(QStringLiteral("txtMenuName"));
    txtMenuName_->setMaxLength(30);
    txtMenuName_->setMinimumSize(qvui::kMinTouch * 6, qvui::kMinTouch);
    lbpMeal_ = new QLabel(this);
    lbpMeal_->setObjectName(QStringLiteral("lbpMeal"));
    cboService_ = new QComboBox(this);
    cboService_->setObjectName(QStringLiteral("cboService"));
    cboService_->setMinimumHeight(qvui::kMinTouch);
    for (QWidget* w : {static_cast<QWidget*>(lbpMenuName_), static_cast<QWidget*>(txtMenuName_), static_cast<QWidget*>(lbpMeal_),
                       static_cast<QWidget*>(cboService_)})
        w->setFont(qvui::TouchFont(13));
    OKButton_ = qvui::TouchButton(QStringLiteral("OKButton"), qv::CommonCaption(qv::CommonKey::Ok), this);
    CancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    grid->addWidget(lbpMenuName_, 0, 0);
    grid->addWidget(txtMenuName_, 0, 1);
    grid->addWidget(lbpMeal_, 1, 0);
    grid->addWidget(cboService_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton_);
    buttons->addWidget(CancelButton_);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(OKButton_, &QPushButton::clicked, this, [this] { OkButton_Click(); });
    connect(CancelButton_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEnterMenuName::Load()
{
    setWindowTitle(qvui::Text(3498));
    lbpMenuName_->setText(qvui::Text(3310));
    lbpMeal_->setText(qvui::Text(3034));
    CancelButton_->setText(qvui::Text(3164));
    cboService_->clear();
    // The meal period's id travels as the entry's data, so ServiceItemId can read it back without
    // looking up the name.
    for (const auto& [id, name] : qv::orders::MenuDesignLogic::MealPeriods())
        cboService_->addItem(name, QVariant::fromValue(static_cast<qlonglong>(id)));
    cboService_->setCurrentIndex(0);
    // Starts as cancelled, so that only a confirmed name counts as accepted when showNameDialog
    // asks afterwards.
    cancelForm_ = true;
    orders_ui::FitTexts(this, true);
}

QString frmEnterMenuName::MenuName() const { return txtMenuName_->text(); }
// The first entry counts as no choice and gives 0 whatever id it carries, and so does an empty
// list, whose index is -1. If the second entry holds id 7, picking it returns 7.
long frmEnterMenuName::ServiceItemId() const
{
    return cboService_->currentIndex() >= 1 ? static_cast<long>(cboService_->currentData().toLongLong()) : 0;
}

// A refused name keeps the dialog open with the cursor back in the name box. The label's text goes
// along with the name to the check.
void frmEnterMenuName::OkButton_Click()
{
    if (!ListOrderMenuLogic::NameAccepted(txtMenuName_->text(), lbpMenuName_->text())) {
        txtMenuName_->setFocus();
        return;
    }
    Finish(false);
}

// ---- frmListOrderMenu ----

frmListOrderMenu::frmListOrderMenu(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListOrderMenu"));
    resize(qvui::Px(11000), qvui::Px(8000));
    auto* main = new QHBoxLayout(this);
    lvMenu_ = new QTableWidget(0, 5, this);
    lvMenu_->setObjectName(QStringLiteral("lvMenu"));
    lvMenu_->setFont(qvui::TouchFont(12));
    lvMenu_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvMenu_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMenu_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMenu_->verticalHeader()->hide();
    lvMenu_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    lvMenu_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lvMenu_->setColumnHidden(3, true); // the meal period's key
    main->addWidget(lvMenu_, 1);

    // Both button frames are built here, and Load shows exactly one of them.
    fraAction_ = new QFrame(this);
    fraAction_->setObjectName(QStringLiteral("fraAction"));
    auto* actions = new QVBoxLayout(fraAction_);
    // The index is the command in cmdAction_Click: 0 new, 1 design, 2 delete, 3 print, 4 close.
    // The caption numbers in Load follow the same order.
    for (int i = 0; i < 5; ++i) {
        cmdAction_[static_cast<size_t>(i)] = qvui::TouchButton(QStringLiteral("cmdAction_%1").arg(i), QString(), fraAction_);
        actions->addWidget(cmdAction_[static_cast<size_t>(i)]);
        connect(cmdAction_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });
    }
    actions->addStretch();
    fraView_ = new QFrame(this);
    fraView_->setObjectName(QStringLiteral("fraView"));
    auto* view = new QVBoxLayout(fraView_);
    cmdSelect_ = qvui::TouchButton(QStringLiteral("cmdSelect"), QString(), fraView_);
    cmdExitView_ = qvui::TouchButton(QStringLiteral("cmdExitView"), QString(), fraView_);
    view->addWidget(cmdSelect_);
    view->addWidget(cmdExitView_);
    view->addStretch();
    main->addWidget(fraAction_);
    main->addWidget(fraView_);
    connect(cmdSelect_, &QPushButton::clicked, this, [this] {
        // With no row highlighted the click does nothing and the list stays open. The id is stored
        // before Finish so that it is in place once the dialog has closed.
        const int r = Highlighted();
        if (r < 0) return;
        menuIdSelected_ = rows_[static_cast<size_t>(r)].Id;
        Finish(false);
    });
    connect(cmdExitView_, &QPushButton::clicked, this, [this] { Finish(true); });

    showNameDialog = [](frmEnterMenuName& d) {
        d.exec();
        return !d.CancelForm();
    };
    // The designer is the order screen opened in design mode through the hook. That screen runs
    // modally, so the list read afterwards in cmdAction_Click already includes what was changed
    // there.
    showDesigner = [](long menuId) {
        qv::orders::OrderScreenRequest r;
        r.mode = qv::orders::kModeDesign;
        r.menuId = menuId;
        qv::orders::hooks().ShowOrderScreen(r);
    };
    showPrint = [](long menuId) {
        menu::PreviewPrnListRequest r;
        r.ListName = 0;
        r.MenuId = menuId;
        menu::hooks().ShowPreviewPrnList(r);
    };
}

// Three presentations come from the two flags. Set-up shows all five actions and the status
// column; print-only shows just print and close; with neither flag, the select and exit buttons
// replace the actions. Set-up wins if both are set. The flags have to be set before the dialog is
// shown, as nothing here follows a later change.
void frmListOrderMenu::Load()
{
    setWindowTitle(qvui::Text(isMenuSetup_ || !isPrintOnly_ ? 3298 : 3977));
    lvMenu_->setHorizontalHeaderLabels(
        {qvui::Text(3310), qvui::Text(3311), qvui::Text(3312), QStringLiteral("ServiceItemId"), qvui::Text(123)});
    static const long captions[] = {248, 102, 250, 3127, 113};
    for (size_t i = 0; i < 5; ++i) cmdAction_[i]->setText(qvui::Text(captions[i]));
    cmdSelect_->setText(qvui::Text(3309));
    cmdExitView_->setText(qvui::Text(113));
    const bool chooser = !isMenuSetup_ && !isPrintOnly_;
    fraAction_->setVisible(!chooser);
    fraView_->setVisible(chooser);
    for (int i : {0, 1, 2}) cmdAction_[static_cast<size_t>(i)]->setVisible(isMenuSetup_);
    lvMenu_->setColumnHidden(4, !isMenuSetup_);
    FormLoad();
    orders_ui::FitTexts(this, false);
}

// Replaces rows_ and the table together, which keeps their indexes equal. Row numbers taken
// earlier may now mean another menu or none. setItem deletes the item it replaces, so repeated
// loads do not pile up cells.
void frmListOrderMenu::FormLoad()
{
    rows_ = ListOrderMenuLogic::LoadList(isMenuSetup_);
    lvMenu_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const auto& m = rows_[static_cast<size_t>(r)];
        const QString cells[] = {m.MenuName, m.MealPeriod, m.DefaultText, QString::number(m.ServiceItemId), m.StatusText};
        for (int c = 0; c < 5; ++c) lvMenu_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// Returns -1 when no row is current or the table's row lies outside rows_, so callers test the
// sign before indexing.
int frmListOrderMenu::Highlighted() const
{
    const int r = lvMenu_->currentRow();
    return r >= 0 && r < static_cast<int>(rows_.size()) ? r : -1;
}

void frmListOrderMenu::cmdAction_Click(int index)
{
    if (index == 4) {
        Finish(true);
        return;
    }
    const int r = Highlighted();
    // On an empty list design, delete and print end silently. If there are rows but none is
    // highlighted, design and delete show a message, while print gets through to the switch and
    // does nothing there. A new menu needs no row.
    if ((index == 1 || index == 2 || index == 3) && rows_.empty()) return;
    if ((index == 1 || index == 2) && r < 0) {
        qv::ui().ShowMsg(qvui::Text(3152), qv::vbExclamation, QString(), 0);
        return;
    }
    const int position = r;
    const long menuId = r >= 0 ? rows_[static_cast<size_t>(r)].Id : 0;
    switch (index) {
    case 0: {
        frmEnterMenuName dialog(this);
        if (showNameDialog(dialog)) {
            const long id = ListOrderMenuLogic::NewMenu(dialog.MenuName(), dialog.ServiceItemId());
            // A menu that could not be written opens nothing.
            if (id >= 1) showDesigner(id);
        }
        break;
    }
    case 1: showDesigner(menuId); break;
    // r is valid here, since the check above has already returned for a delete without a
    // highlighted row.
    case 2: ListOrderMenuLogic::DeleteMenu(rows_[static_cast<size_t>(r)]); break;
    case 3:
        if (r >= 0) showPrint(menuId);
        break;
    default: break;
    }
    FormLoad();
    if (position >= 0 && !rows_.empty()) {
        // The highlight stays at the same position or moves to the new last row. Deleting row 2 of
        // three leaves two rows, and min(2, 1) picks row 1; deleting row 0 highlights the menu
        // that moved up into its place.
        const int row = std::min(position, static_cast<int>(rows_.size()) - 1);
        lvMenu_->selectRow(row);
        lvMenu_->scrollToItem(lvMenu_->item(row, 0));
    }
    lvMenu_->setFocus();
}
