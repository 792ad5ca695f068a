/*
 * Lays the design mode over an open order screen: a header band, an information panel and two
 * pop-up menus, placed in the form's widget tree. A right click or long press on a button reaches
 * eventFilter, then OpenPopup, which prepares the menu for that button; the chosen entry calls
 * MenuDesignLogic, and Done shows the pending state and redraws the screen. Prompts for items,
 * texts, colours and prices go through replaceable functions, so the menu entries depend only on
 * their answers. The header fields are filled once by ShowHeader and written back by Close.
 */
#include "orders/ui/DesignerPanel.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/TouchUi.h"
#include "menu/CommonRoutines.h"
#include "orders/DesignHooks.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/frmSelectListFoodItems.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace qv::orders;

namespace orders_ui {

namespace {

// The button number an item or category button stands for, from its name.
int NumberOf(const QObject* o, const char* prefix)
{
    // "cmdItem_12" with the prefix "cmdItem_" gives 12. A null object or another name gives -1,
    // which callers read as "not this kind of button"; a matching name whose rest is no number
    // gives 0, because toInt returns 0 on failure.
    const QString n = o ? o->objectName() : QString();
    const QString p = QString::fromLatin1(prefix);
    return n.startsWith(p) ? n.mid(p.size()).toInt() : -1;
}

int Px(double twips, double k) { return static_cast<int>(std::lround(twips * k)); }

QLabel* MakeLabel(const char* name, QWidget* parent, double points = 10)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(qvui::TouchFont(points));
    return l;
}

} // namespace

// The order matters. The three Build methods create the widgets that ShowHeader and ShowPending
// write into, and the screen's menu buttons must already exist, because the event filter is
// installed just on those found here. loadedFlag_ is raised last, so the handlers that test it do
// nothing while the header is being filled.
DesignerPanel::DesignerPanel(QDialog& form, OrderItemsLogic& screen, std::function<void()> render)
    : QObject(&form), form_(form), screen_(screen), logic_(screen), render_(std::move(render))
{
    setObjectName(QStringLiteral("DesignerPanel"));
    BuildHeader();
    BuildPanel();
    BuildMenus();
    // Started by a left press and stopped by the release, so it fires only when the button has
    // been held for 650 ms.
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(650);
    connect(longPress_, &QTimer::timeout, this, [this] {
        // Null when the press has already ended or a pop-up was opened for it in the meantime.
        if (!pressed_) return;
        openedByPress_ = true;
        // The button does not get to handle the release of this press, so its pressed look is
        // taken back here.
        if (auto* b = qobject_cast<QAbstractButton*>(pressed_)) b->setDown(false);
        OpenPopup(pressed_, pressPos_);
    });
    for (auto* b : form_.findChildren<MenuButton*>()) {
        if (NumberOf(b, "cmdItem_") >= 0 || NumberOf(b, "optItemCat_") >= 0) b->installEventFilter(this);
    }
    // The form is watched too, for the Esc key during a pending move or copy.
    form_.installEventFilter(this);

    // ids is filled even when the picker is cancelled; the return value alone tells whether it may
    // be used.
    selectItems = [this](const SelectItemsRequest& r, QString& ids) {
        frmSelectListFoodItems picker(&form_);
        picker.SetRequest(r);
        picker.exec();
        ids = picker.SelectedId();
        return !picker.CancelForm();
    };
    // The texts go in as the starting values and come back changed only when the dialog was not
    // cancelled.
    buttonText = [this](const QString& caption, QString& t1, QString& t2) {
        frmButtonText dialog(&form_);
        dialog.SetFormCaption(caption);
        dialog.SetInputValue(t1);
        dialog.SetInputValue2(t2);
        dialog.exec();
        if (dialog.CancelForm()) return false;
        t1 = dialog.InputValue();
        t2 = dialog.InputValue2();
        return true;
    };
    chooseColour = [this](long current) -> long {
        // A negative stored colour means none, and the chooser then opens on white.
        const QColor c =
            QColorDialog::getColor(current >= 0 ? StoredColour(current) : QColor(Qt::white), &form_, qvui::Text(3194));
        if (!c.isValid()) return 0;
        // Packs red in the lowest byte, then green, then blue: (255, 224, 192) gives 255 + 57344 +
        // 12582912 = 12640511.
        return c.red() + 256L * c.green() + 65536L * c.blue();
    };
    definePrice = [this](const MenuPriceRequest& r) {
        frmDefineMenuPrice dialog(&form_);
        dialog.SetRequest(r);
        dialog.exec();
    };
    ShowHeader();
    ShowPending();
    loadedFlag_ = true;
}

// The header, panel and menus belong to the form's widget tree, not to this object, so they go
// with the form. The timer is a child of this object and goes with it.
DesignerPanel::~DesignerPanel() = default;

// ---- header ----

void DesignerPanel::BuildHeader()
{
    fraSetup_ = new QFrame(&form_);
    fraSetup_->setObjectName(QStringLiteral("fraSetup"));
    qvui::Colour(fraSetup_, QColor(255, 224, 192));
    auto* grid = new QGridLayout(fraSetup_);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    lbpMenuName_ = MakeLabel("lbpMenuName", fraSetup_);
    txtMenuName_ = new QLineEdit(fraSetup_);
    txtMenuName_->setObjectName(QStringLiteral("txtMenuName"));
    txtMenuName_->setMaxLength(30);
    lbpService_ = MakeLabel("lbpService", fraSetup_);
    cboService_ = new QComboBox(fraSetup_);
    cboService_->setObjectName(QStringLiteral("cboService"));
    lbpFrom_ = MakeLabel("lbpEffectiveFrom", fraSetup_);
    lbpTo_ = MakeLabel("lbpEffectiveTo", fraSetup_);
    ckFrom_ = new QCheckBox(fraSetup_);
    ckFrom_->setObjectName(QStringLiteral("ckEffectiveFrom"));
    ckTo_ = new QCheckBox(fraSetup_);
    ckTo_->setObjectName(QStringLiteral("ckEffectiveTo"));
    dtpEffectiveFrom_ = new QDateEdit(fraSetup_);
    dtpEffectiveFrom_->setObjectName(QStringLiteral("dtpEffectiveFrom"));
    dtpEffectiveTo_ = new QDateEdit(fraSetup_);
    dtpEffectiveTo_->setObjectName(QStringLiteral("dtpEffectiveTo"));
    for (QDateEdit* d : {dtpEffectiveFrom_, dtpEffectiveTo_}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    }
    // An end of the period counts only while its box is ticked, so the date field can be edited
    // just then.
    connect(ckFrom_, &QCheckBox::toggled, dtpEffectiveFrom_, &QWidget::setEnabled);
    connect(ckTo_, &QCheckBox::toggled, dtpEffectiveTo_, &QWidget::setEnabled);
    auto* days = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        ckWkday_[static_cast<size_t>(i)] = new QCheckBox(fraSetup_);
        ckWkday_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("ckWkday_%1").arg(i));
        days->addWidget(ckWkday_[static_cast<size_t>(i)]);
    }
    ckDefaultMenu_ = new QCheckBox(fraSetup_);
    ckDefaultMenu_->setObjectName(QStringLiteral("ckDefaultMenu"));
    ckActive_ = new QCheckBox(fraSetup_);
    ckActive_->setObjectName(QStringLiteral("ckActive"));
    ckShowPrice_ = new QCheckBox(fraSetup_);
    ckShowPrice_->setObjectName(QStringLiteral("ckShowPrice"));
    // findChildren sees only what exists at this moment, so this has to stay after the last header
    // widget is created.
    for (QWidget* w : fraSetup_->findChildren<QWidget*>()) w->setFont(qvui::TouchFont(10));
    grid->addWidget(lbpMenuName_, 0, 0);
    grid->addWidget(txtMenuName_, 0, 1);
    grid->addWidget(lbpService_, 0, 2);
    grid->addWidget(cboService_, 0, 3);
    grid->addWidget(lbpFrom_, 0, 4);
    grid->addWidget(ckFrom_, 0, 5);
    grid->addWidget(dtpEffectiveFrom_, 0, 6);
    grid->addWidget(lbpTo_, 0, 7);
    grid->addWidget(ckTo_, 0, 8);
    grid->addWidget(dtpEffectiveTo_, 0, 9);
    grid->addLayout(days, 1, 0, 1, 6);
    grid->addWidget(ckDefaultMenu_, 1, 6);
    grid->addWidget(ckActive_, 1, 7, 1, 2);
    grid->addWidget(ckShowPrice_, 1, 9);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 2);
    // These use clicked, not toggled, so setting the boxes from code in ShowHeader or
    // DefaultActiveClicked does not run the handlers.
    connect(ckActive_, &QCheckBox::clicked, this, [this] { DefaultActiveClicked(); });
    connect(ckDefaultMenu_, &QCheckBox::clicked, this, [this] { DefaultActiveClicked(); });
    // Applied and redrawn at once, so the effect on the buttons shows without waiting for Close.
    connect(ckShowPrice_, &QCheckBox::clicked, this, [this](bool on) {
        if (!loadedFlag_) return;
        logic_.ApplyShowPrice(on);
        render_();
    });
    fraSetup_->show();
}

void DesignerPanel::ShowHeader()
{
    lbpMenuName_->setText(qvui::Text(3310));
    lbpService_->setText(qvui::Text(3034));
    lbpFrom_->setText(qvui::Text(444));
    lbpTo_->setText(qvui::Text(206));
    // The text ids are in the same order as ckWkday_ and the Wkday flags of the header; the three
    // share one index.
    static const long days[] = {559, 560, 561, 562, 563, 564, 565};
    for (size_t i = 0; i < 7; ++i) ckWkday_[i]->setText(qvui::Text(days[i]));
    ckDefaultMenu_->setText(qvui::Text(3312));
    ckActive_->setText(qvui::Text(236));
    ckShowPrice_->setText(qvui::Text(95993));

    const MenuHeaderEdit h = logic_.ShowMenuHeader();
    txtMenuName_->setText(h.MenuName);
    cboService_->clear();
    // Stays at entry 0 when the menu has no meal period or its period is not in the list.
    // ReadHeader turns that entry back into id 0.
    int chosen = 0;
    for (const auto& [id, name] : MenuDesignLogic::MealPeriods()) {
        // Taken before addItem, the count is the index this entry is about to get: with two
        // entries already in the box, the match is entry 2.
        if (id == h.ServiceItemId && id > 0) chosen = cboService_->count();
        cboService_->addItem(name, QVariant::fromValue(static_cast<qlonglong>(id)));
    }
    cboService_->setCurrentIndex(chosen);
    // The program's own date comes first; the computer's date is used only when that one is not
    // valid.
    const QDate today = qv::g().gCurrentTime.date().isValid() ? qv::g().gCurrentTime.date() : QDate::currentDate();
    // A missing date is shown as an unticked box with today's date in a disabled field. Today is
    // only a starting value there: ReadHeader ignores it as long as the box is unticked.
    ckFrom_->setChecked(h.EffectiveFrom.isValid());
    dtpEffectiveFrom_->setDate(h.EffectiveFrom.isValid() ? h.EffectiveFrom : today);
    // Set directly as well, because toggled is not emitted when the box already had this state; an
    // unticked box that stays unticked would otherwise leave the date enabled.
    dtpEffectiveFrom_->setEnabled(h.EffectiveFrom.isValid());
    ckTo_->setChecked(h.EffectiveTo.isValid());
    dtpEffectiveTo_->setDate(h.EffectiveTo.isValid() ? h.EffectiveTo : today);
    dtpEffectiveTo_->setEnabled(h.EffectiveTo.isValid());
    for (size_t i = 0; i < 7; ++i) ckWkday_[i]->setChecked(h.Wkday[i]);
    ckDefaultMenu_->setChecked(h.IsDefault);
    ckActive_->setChecked(h.IsActive);
    ckShowPrice_->setChecked(h.IsShowPrice);
}

// The reverse of ShowHeader, reading the widgets as they stand and writing nothing. An unticked
// date comes back as an invalid QDate, and the first entry or no entry of the meal period box as
// id 0.
MenuHeaderEdit DesignerPanel::ReadHeader() const
{
    MenuHeaderEdit h;
    h.MenuName = txtMenuName_->text();
    h.ServiceItemId = cboService_->currentIndex() >= 1 ? static_cast<long>(cboService_->currentData().toLongLong()) : 0;
    h.EffectiveFrom = ckFrom_->isChecked() ? dtpEffectiveFrom_->date() : QDate();
    h.EffectiveTo = ckTo_->isChecked() ? dtpEffectiveTo_->date() : QDate();
    for (size_t i = 0; i < 7; ++i) h.Wkday[i] = ckWkday_[i]->isChecked();
    h.IsDefault = ckDefaultMenu_->isChecked();
    h.IsActive = ckActive_->isChecked();
    h.IsShowPrice = ckShowPrice_->isChecked();
    return h;
}

void DesignerPanel::DefaultActiveClicked()
{
    if (!loadedFlag_) return;
    MenuHeaderEdit h = ReadHeader();
    // When the logic answers true, the active box is ticked again, whichever of the two boxes was
    // touched. setChecked does not emit clicked, so this does not call itself again.
    if (MenuDesignLogic::CheckDefaultActive(h)) {
        ckActive_->setFocus();
        ckActive_->setChecked(true);
    }
}

// The name is tested before anything is written, so a refusal leaves the stored header as it was
// and puts the focus on the name to be changed.
bool DesignerPanel::Close()
{
    const MenuHeaderEdit h = ReadHeader();
    if (!logic_.NameFreeForClose(h.MenuName)) {
        txtMenuName_->setFocus();
        return false;
    }
    // A failed write is told by the data layer; the designer closes all the same.
    logic_.SaveSetupData(h);
    return true;
}

// ---- panel ----

void DesignerPanel::BuildPanel()
{
    // The panel sits inside the frame of the item list when the form has one, and directly on the
    // form otherwise. Place gives its position relative to that parent.
    auto* listItem = form_.findChild<QFrame*>(QStringLiteral("fraListItem"));
    fraSetupStatus_ = new QFrame(listItem ? static_cast<QWidget*>(listItem) : static_cast<QWidget*>(&form_));
    fraSetupStatus_->setObjectName(QStringLiteral("fraSetupStatus"));
    auto* v = new QVBoxLayout(fraSetupStatus_);
    lbpPrompt1_ = MakeLabel("lbpPrompt1", fraSetupStatus_, 11);
    lbpPrompt1_->setWordWrap(true);
    v->addWidget(lbpPrompt1_);
    lvAssignedItems_ = new QTableWidget(0, 3, fraSetupStatus_);
    lvAssignedItems_->setObjectName(QStringLiteral("lvAssignedItems"));
    lvAssignedItems_->setFont(qvui::TouchFont(10));
    lvAssignedItems_->verticalHeader()->hide();
    lvAssignedItems_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAssignedItems_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    v->addWidget(lvAssignedItems_, 1);
    auto* grid = new QGridLayout;
    lbpPriceAdj_ = MakeLabel("lbpPriceAdj", fraSetupStatus_, 11);
    lblSetupPrice_ = MakeLabel("lblSetupPrice", fraSetupStatus_, 11);
    lbpPriceMode_ = MakeLabel("lbpPriceMode", fraSetupStatus_, 11);
    lblPriceMode_ = MakeLabel("lblPriceMode", fraSetupStatus_, 11);
    lblAskQty_ = MakeLabel("lblAskQty", fraSetupStatus_, 11);
    grid->addWidget(lbpPriceAdj_, 0, 0);
    grid->addWidget(lblSetupPrice_, 0, 1);
    grid->addWidget(lbpPriceMode_, 1, 0);
    grid->addWidget(lblPriceMode_, 1, 1);
    grid->addWidget(lblAskQty_, 2, 0, 1, 2);
    v->addLayout(grid);
    lblPending_ = MakeLabel("lblPending", fraSetupStatus_, 11);
    lblPending_->setWordWrap(true);
    qvui::Colour(lblPending_, QColor(255, 255, 192));
    v->addWidget(lblPending_);
    // The designer's own way out: the order screen's exit buttons are hidden while it designs.
    cmdExitSetup_ = qvui::TouchButton(QStringLiteral("cmdExitSetup"), qvui::Text(3129), fraSetupStatus_);
    v->addWidget(cmdExitSetup_);
    // Leaves through the form's own reject instead of calling Close from here.
    connect(cmdExitSetup_, &QPushButton::clicked, &form_, &QDialog::reject);
    lvAssignedItems_->setHorizontalHeaderLabels({qvui::Text(3189), qvui::Text(3191), qvui::Text(3308)});
    lbpPrompt1_->setText(qvui::Text(95994));
    lbpPriceMode_->setText(qvui::Text(3197));
    // No button has been touched yet, so the price lines start hidden and the list empty.
    ClearItemInfo();
    fraSetupStatus_->show();
}

// k is pixels per twip. The band is at least as wide as the layout asks, and deep enough to reach
// the lower edge of fraButtons (its top plus its height) when its own height is smaller. Since the
// width comes from the form, this has to be called again when the form's size changes.
void DesignerPanel::Place(const OrderLayout& L, double k)
{
    // The band runs the window's whole width (its layout spreads the fields), so no strip of the
    // window's own colour shows at its ends.
    fraSetup_->setGeometry(0, Px(L.fraSetup.top, k), std::max(form_.width(), Px(L.fraSetup.width, k)),
                           Px(std::max(L.fraSetup.height, L.fraButtons.height + L.fraButtons.top), k));
    // Brings the band in front of its sibling widgets, whatever order they were created in.
    fraSetup_->raise();
    // The panel fills the list frame from its own top down to 120 twips above the lower edge: a
    // frame of 6000 with the panel at 1000 leaves 4880 twips, or 325 pixels at 1/15.
    fraSetupStatus_->setGeometry(Px(L.fraSetupStatus.left, k), Px(L.fraSetupStatus.top, k), Px(L.fraSetupStatus.width, k),
                                 Px(L.fraListItem.height - L.fraSetupStatus.top - 120, k));
}

// Used whenever the information shown no longer belongs to a button. The captions are hidden along
// with their values so that none stands alone.
void DesignerPanel::ClearItemInfo()
{
    lvAssignedItems_->setRowCount(0);
    lblSetupPrice_->clear();
    lblPriceMode_->clear();
    lbpPriceAdj_->hide();
    lblSetupPrice_->hide();
    lbpPriceMode_->hide();
    lblPriceMode_->hide();
    lblAskQty_->clear();
}

// Shown rules the whole price block; the adjustment caption and the price mode need their own flag
// as well. The quantity text does not depend on Shown.
void DesignerPanel::ShowButtonInfo(int index)
{
    const PriceLabels p = logic_.ShowPriceLabels(index);
    lblSetupPrice_->setVisible(p.Shown);
    lbpPriceAdj_->setVisible(p.Shown && p.AdjShown);
    lbpPriceAdj_->setText(p.AdjCaption);
    lbpPriceMode_->setVisible(p.Shown && p.ModeShown);
    lblPriceMode_->setVisible(p.Shown && p.ModeShown);
    lblPriceMode_->setText(p.PriceMode);
    lblAskQty_->setText(p.AskQty);
    lblSetupPrice_->setText(p.Amount);
    const auto& buttons = screen_.ItemButtons();
    // An index outside the item buttons becomes item id 0 instead of reading past the end of the
    // list.
    const long itemId = index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[static_cast<size_t>(index)].ItemId : 0;
    const auto subs = MenuDesignLogic::AssignedItems(itemId);
    lvAssignedItems_->setRowCount(static_cast<int>(subs.size()));
    for (int i = 0; i < static_cast<int>(subs.size()); ++i) {
        lvAssignedItems_->setItem(i, 0, new QTableWidgetItem(subs[static_cast<size_t>(i)].Type));
        lvAssignedItems_->setItem(i, 1, new QTableWidgetItem(subs[static_cast<size_t>(i)].Name));
        lvAssignedItems_->setItem(i, 2, new QTableWidgetItem(subs[static_cast<size_t>(i)].Quantity));
    }
}

// Brings the message line and the mouse pointer into step with the logic's pending move or copy.
// Text id 0 means nothing is pending, and the line is then hidden.
void DesignerPanel::ShowPending()
{
    const long text = logic_.PendingTextId();
    lblPending_->setText(text ? qvui::Text(text) : QString());
    lblPending_->setVisible(text != 0);
    // The limits differ: for an item move or copy, menu id 0 already counts as pending and only a
    // negative id means none, while a category move counts from id 1.
    const bool itemPending = logic_.MoveItemMenuId() >= 0 || logic_.CopyItemMenuId() >= 0;
    // Buttons without a pointer of their own take the frame's, so setting it on the frame is
    // enough.
    if (auto* f = form_.findChild<QFrame*>(QStringLiteral("fraItem")))
        itemPending ? f->setCursor(Qt::DragMoveCursor) : f->unsetCursor();
    if (auto* f = form_.findChild<QFrame*>(QStringLiteral("fraItemCategory")))
        logic_.MoveCatId() >= 1 ? f->setCursor(Qt::DragMoveCursor) : f->unsetCursor();
}

// The common last step of the touch and menu handlers. A handler that changes the logic's state
// without it would leave the old message, pointer and buttons on the screen.
void DesignerPanel::Done()
{
    ShowPending();
    render_();
}

// ---- touches ----

void DesignerPanel::ItemClick(int index)
{
    // A pending move or copy is completed first, so the information shown is that of the button
    // after the change.
    logic_.CompleteOnButton(index);
    ShowButtonInfo(index);
    Done();
}

void DesignerPanel::CategoryClick(int index)
{
    logic_.ClickCategory(index);
    // The information belonged to an item button, and no item button is chosen after a category
    // touch.
    ClearItemInfo();
    Done();
}

void DesignerPanel::BuildMenus()
{
    mnuPopup_ = new QMenu(&form_);
    mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
    // The object name lets an entry be found by name; the caption is looked up once, when the menu
    // is built.
    auto add = [](QMenu* m, const char* name, long text) {
        QAction* a = m->addAction(qvui::Text(text));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    MnuNextLevel_ = add(mnuPopup_, "MnuNextLevel", 3938);
    mnuPopup_->addSeparator();
    mnuEdit_ = add(mnuPopup_, "mnuEdit", 3146);
    mnuSelectFoodItem_ = add(mnuPopup_, "mnuSelectFoodItem", 4774);
    mnuPopup_->addSeparator();
    mnuButtonColor_ = add(mnuPopup_, "mnuButtonColor", 3194);
    mnuClearButtonColor_ = add(mnuPopup_, "mnuClearButtonColor", 4779);
    mnuPopup_->addSeparator();
    mnuEditItem_ = add(mnuPopup_, "mnuEditItem", 3958);
    mnuClearItem_ = add(mnuPopup_, "mnuClearItem", 3149);
    mnuPopup_->addSeparator();
    mnuDefinePrice_ = add(mnuPopup_, "mnuDefinePrice", 3150);
    mnuPopup_->addSeparator();
    mnuMove_ = add(mnuPopup_, "mnuMove", 3887);
    mnuCopyButton_ = add(mnuPopup_, "mnuCopyButton", 3904);
    // Runs after the last entry is added, since actions() returns only those present.
    for (QAction* a : mnuPopup_->actions()) a->setFont(qvui::TouchFont(13));

    mnuPopup2_ = new QMenu(&form_);
    mnuPopup2_->setObjectName(QStringLiteral("mnuPopup2"));
    mnuEdit2_ = add(mnuPopup2_, "mnuEdit2", 3146);
    mnuClearItemCat_ = add(mnuPopup2_, "mnuClearItemCat", 3149);
    mnuMove2_ = add(mnuPopup2_, "mnuMove2", 3887);
    for (QAction* a : mnuPopup2_->actions()) a->setFont(qvui::TouchFont(13));

    // The item entries work on clickedButton_, which PrepareItemPopup sets after checking its
    // range. They index the button list without a further check, so the menu has to be prepared
    // before an entry is triggered.
    connect(MnuNextLevel_, &QAction::triggered, this, [this] {
        ClearItemInfo();
        logic_.NextLevel(clickedButton_);
        Done();
    });
    connect(mnuEdit_, &QAction::triggered, this, [this] {
        const auto& b = screen_.ItemButtons()[static_cast<size_t>(clickedButton_)];
        // The dialog edits copies; the button keeps its texts unless the answer is true.
        QString t1 = b.Text1, t2 = b.Text2;
        if (buttonText(qvui::Text(3146), t1, t2)) logic_.EditButtonText(clickedButton_, t1, t2);
        Done();
    });
    connect(mnuSelectFoodItem_, &QAction::triggered, this, [this] {
        QString ids;
        // A cancelled picker skips the set-up, so whatever it left in ids is not used.
        if (selectItems(logic_.SelectRequest(), ids)) logic_.SetupFoodItemButton(clickedButton_, ids);
        Done();
    });
    connect(mnuButtonColor_, &QAction::triggered, this, [this] {
        const long c = chooseColour(screen_.ItemButtons()[static_cast<size_t>(clickedButton_)].BackColour);
        if (c != 0) logic_.SetButtonColour(clickedButton_, c);
        Done();
    });
    connect(mnuClearButtonColor_, &QAction::triggered, this, [this] {
        logic_.ClearButtonColour(clickedButton_);
        Done();
    });
    connect(mnuEditItem_, &QAction::triggered, this, [this] {
        // An id below 1 means there is no item to edit, and the right is then not even asked for.
        const long itemId = logic_.EditItemId(clickedButton_);
        if (itemId < 1) return;
        if (!CommonRoutines::MenuAuthOk(QStringLiteral("MNTFOODITM"), true, true)) return;
        designHooks().MntFoodItem(1, itemId);
        // The item may have been changed in its own form, so the buttons are read again before the
        // redraw.
        screen_.RefreshButtons();
        Done();
    });
    connect(mnuClearItem_, &QAction::triggered, this, [this] {
        logic_.ClearItem(clickedButton_);
        ClearItemInfo();
        Done();
    });
    connect(mnuDefinePrice_, &QAction::triggered, this, [this] {
        // The meal period as chosen in the header at this moment, which may not be stored yet.
        const long period = cboService_->currentIndex() >= 1 ? static_cast<long>(cboService_->currentData().toLongLong()) : 0;
        definePrice(logic_.PriceRequest(clickedButton_, period));
        // definePrice does not tell whether anything was saved, so the buttons and the price
        // information are renewed in either case.
        screen_.RefreshButtons();
        ShowButtonInfo(clickedButton_);
        Done();
    });
    connect(mnuMove_, &QAction::triggered, this, [this] {
        logic_.StartMove(clickedButton_);
        Done();
    });
    connect(mnuCopyButton_, &QAction::triggered, this, [this] {
        logic_.StartCopy(clickedButton_);
        Done();
    });
    connect(mnuEdit2_, &QAction::triggered, this, [this] {
        // Category entries use the screen's current category instead of clickedButton_;
        // PrepareCategoryPopup has made the touched category current before the menu opens.
        const auto& c = screen_.CatButtons()[static_cast<size_t>(screen_.CurCatButton())];
        QString t1 = c.Text1, t2 = c.Text2;
        if (buttonText(qvui::Text(3146), t1, t2)) logic_.EditCategoryText(t1, t2);
        Done();
    });
    connect(mnuClearItemCat_, &QAction::triggered, this, [this] {
        logic_.ClearCategory();
        Done();
    });
    connect(mnuMove2_, &QAction::triggered, this, [this] {
        logic_.StartCatMove();
        Done();
    });
}

// Returns null, and leaves clickedButton_ alone, when the logic forbids the pop-up or the index is
// out of range. Otherwise the button is remembered and its information shown before the entries
// are enabled to suit it, so the panel and the menu speak of the same button.
QMenu* DesignerPanel::PrepareItemPopup(int index)
{
    if (!logic_.ItemPopupAllowed() || index < 0 || index >= screen_.ItemButtonCount()) return nullptr;
    clickedButton_ = index;
    ShowButtonInfo(index);
    const ItemPopupState st = logic_.ItemPopup(index);
    MnuNextLevel_->setEnabled(st.NextLevel);
    mnuEdit_->setEnabled(st.Edit);
    mnuSelectFoodItem_->setEnabled(st.SelectFoodItem);
    mnuButtonColor_->setEnabled(st.ButtonColor);
    mnuClearButtonColor_->setEnabled(st.ClearButtonColor);
    mnuEditItem_->setEnabled(st.EditItem);
    mnuClearItem_->setEnabled(st.ClearItem);
    mnuDefinePrice_->setEnabled(st.DefinePrice);
    mnuMove_->setEnabled(st.Move);
    mnuCopyButton_->setEnabled(st.Copy);
    return mnuPopup_;
}

// Acts as a touch on the category first, because the entries work on the current one. index must
// be that of an existing category button. Clearing and moving are offered only for a button with a
// caption, and the text can be edited either way.
QMenu* DesignerPanel::PrepareCategoryPopup(int index)
{
    CategoryClick(index);
    const bool captioned = !screen_.CatButtons()[static_cast<size_t>(index)].Caption.isEmpty();
    mnuClearItemCat_->setEnabled(captioned);
    mnuMove2_->setEnabled(captioned);
    return mnuPopup2_;
}

void DesignerPanel::OpenPopup(QObject* button, const QPoint& globalPos)
{
    // Ends the tracking of the press, so a long-press timer still running finds nothing to open
    // and the menu does not come up twice.
    pressed_ = nullptr;
    QMenu* menu = nullptr;
    const int item = NumberOf(button, "cmdItem_");
    const int cat = NumberOf(button, "optItemCat_");
    // A name can match only one of the two prefixes, so at most one menu is prepared; a null
    // result opens nothing.
    if (item >= 0) menu = PrepareItemPopup(item);
    if (cat >= 0) menu = PrepareCategoryPopup(cat);
    if (menu) menu->popup(globalPos);
}

// Returning true keeps an event from the watched object, false lets it through. Presses pass, so
// the buttons still react normally; context menu requests and the release after a long press are
// kept back.
bool DesignerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_) {
        // Esc ends a pending move or copy of an item button instead of closing the designer.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
            (logic_.MoveItemMenuId() >= 0 || logic_.CopyItemMenuId() >= 0)) {
            // The pending state is ended before the refresh, so the categories, buttons, message
            // and pointer are all drawn without it.
            logic_.EndItemMoveCopy();
            screen_.RefreshItemCat();
            screen_.RefreshButtons();
            Done();
            return true;
        }
        return false;
    }
    switch (event->type()) {
    // Covers the right click, which opens the pop-up at once without the timer.
    case QEvent::ContextMenu: OpenPopup(watched, static_cast<QContextMenuEvent*>(event)->globalPos()); return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton) {
            // A long press stands for the right button on a touch screen.
            pressed_ = watched;
            pressPos_ = m->globalPosition().toPoint();
            longPress_->start();
        }
        // The press goes on to the button, as it may still turn out to be an ordinary click.
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // A release within the 650 ms stops the timer, and the touch stays a plain click.
        longPress_->stop();
        pressed_ = nullptr;
        // The long press opened the pop-up: its release is not a click.
        const bool swallow = openedByPress_;
        // Cleared with this release, so the next click is handled normally.
        openedByPress_ = false;
        return swallow;
    }
    default: return false;
    }
}

} // namespace orders_ui
