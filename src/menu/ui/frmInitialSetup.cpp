/*
 * Presents the initial setup as a checklist in which each item opens its editor and carries a mark
 * telling whether it is done. The constructor makes a button and a mark for each item and places
 * them in groups, Load sets the captions, Arrange hides what the system type does not use, and
 * Refresh asks InitialSetupLogic for the state of the items. Refresh runs again after an item was
 * opened and when the window becomes active. The last check's result is kept, since the Close
 * button's caption and the stored status depend on it.
 */
#include "menu/ui/frmInitialSetup.h"

#include "core/AppState.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "menu/PreChecks.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

using Logic = menu::InitialSetupLogic;

namespace {

// Each item's caption text; the heading of the table chain is a label of its own.
constexpr long kCaptions[Logic::kItemCount] = {4505, 457,  3034, 3009, 4502, 4503, 4504, 3437,
                                               3195, 3254, 3725, 3705, 114,  3187, 458};

} // namespace

frmInitialSetup::frmInitialSetup(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmInitialSetup"));
    auto* box = new QVBoxLayout(this);
    auto* banner = new QWidget(this);
    banner->setObjectName(QStringLiteral("Picture1"));
    qvui::Colour(banner, QColor(255, 255, 255));
    auto* bannerBox = new QVBoxLayout(banner);
    auto* welcome = new QLabel(banner);
    welcome->setObjectName(QStringLiteral("lbpWelcome"));
    QFont bold = welcome->font();
    bold.setBold(true);
    welcome->setFont(bold);
    auto* greeting = new QLabel(banner);
    greeting->setObjectName(QStringLiteral("lbpGreeting"));
    greeting->setWordWrap(true);
    bannerBox->addWidget(welcome);
    bannerBox->addWidget(greeting);
    box->addWidget(banner);

    // Buttons and marks are all made here, indexed by item, before any is placed; the rows below
    // then pick them in display order.
    for (int i = 0; i < Logic::kItemCount; ++i) {
        const auto item = static_cast<Item>(i);
        items_[i] = qvui::TouchButton(Logic::LabelName(item), QString(), this, 260, qvui::kMinTouch * 3 / 4);
        items_[i]->setFlat(true);
        items_[i]->setCursor(Qt::PointingHandCursor);
        items_[i]->setStyleSheet(QStringLiteral("QPushButton { text-align: left; text-decoration: underline; color: #1a4fa0; }"
                                                "QPushButton:disabled { color: gray; text-decoration: none; }"));
        marks_[i] = new QLabel(this);
        // The mark's object name is the item's name with Status added, so the two can be found as
        // a pair.
        marks_[i]->setObjectName(Logic::LabelName(item) + QStringLiteral("Status"));
        marks_[i]->setMinimumWidth(90);
        // Every item and mark at the dialog's size, in the frames as well.
        items_[i]->setFont(qvui::TouchFont(qvui::kDialogPoints));
        marks_[i]->setFont(qvui::TouchFont(qvui::kDialogPoints));
        connect(items_[i], &QPushButton::clicked, this, [this, item] { Open(item); });
    }
    // Appends a row below those the grid already has. A new QGridLayout counts one row even when
    // empty, so the first item lands in row 1 and row 0 stays unused.
    const auto addRow = [this](QGridLayout* grid, Item item) {
        const int row = grid->rowCount();
        grid->addWidget(items_[item], row, 0);
        grid->addWidget(marks_[item], row, 1);
    };
    auto* top = new QGridLayout;
    for (Item item : {Logic::WsName, Logic::BusInfo, Logic::MealPeriod}) addRow(top, item);
    box->addLayout(top);

    auto* groups = new QHBoxLayout;
    fraResv_ = new QGroupBox(this);
    fraResv_->setObjectName(QStringLiteral("fraResv"));
    auto* resv = new QGridLayout(fraResv_);
    addRow(resv, Logic::Venue);
    lblTableFloorPlan_ = new QLabel(fraResv_);
    lblTableFloorPlan_->setObjectName(QStringLiteral("lblTableFloorPlan"));
    resv->addWidget(lblTableFloorPlan_, resv->rowCount(), 0);
    for (Item item : {Logic::Table, Logic::Floorplan, Logic::AssignFloorplan}) {
        addRow(resv, item); // the steps of the table chain, set in under their heading
        // setStyleSheet replaces the whole sheet, so the indent is joined to the existing rules;
        // otherwise the link look and the grey disabled state would be lost.
        items_[item]->setStyleSheet(items_[item]->styleSheet() + QStringLiteral("QPushButton { padding-left: 28px; }"));
    }
    addRow(resv, Logic::Customer);
    fraOrdering_ = new QGroupBox(this);
    fraOrdering_->setObjectName(QStringLiteral("fraOrdering"));
    auto* ordering = new QGridLayout(fraOrdering_);
    for (Item item :
         {Logic::Printer, Logic::Kitchen, Logic::FoodCategory, Logic::FoodItem, Logic::OrderMenu, Logic::CashRegister})
        addRow(ordering, item);
    groups->addWidget(fraResv_);
    groups->addWidget(fraOrdering_);
    box->addLayout(groups);

    auto* bottom = new QGridLayout;
    addRow(bottom, Logic::General);
    box->addLayout(bottom);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this, qvui::kMinTouch * 3);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(cmdClose_);
    closeRow->addStretch(1);
    box->addLayout(closeRow);
    // Stores the outcome of the latest Refresh and does not check again.
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        Logic::SaveStatus(last_.allDone);
        Finish(false);
    });
}

void frmInitialSetup::Load()
{
    findChild<QLabel*>(QStringLiteral("lbpWelcome"))->setText(qvui::Text(460));
    findChild<QLabel*>(QStringLiteral("lbpGreeting"))->setText(qvui::Text(461));
    // The captions are matched by position, so kCaptions must follow the order of the items in
    // Logic. A new item needs its text number at the same place, as a missing entry would silently
    // be 0.
    for (int i = 0; i < Logic::kItemCount; ++i) items_[i]->setText(qvui::Text(kCaptions[i]));
    lblTableFloorPlan_->setText(qvui::Text(4500));
    Arrange();
    Refresh();
}

// Items are shown or hidden by the logic's rule, the frames by the type itself: type 1 hides the
// reservation frame and its table heading, type 2 hides the ordering frame, and any other value
// shows both.
void frmInitialSetup::Arrange()
{
    const long type = qv::g().gSystemType;
    for (int i = 0; i < Logic::kItemCount; ++i) {
        const bool shown = Logic::Shown(static_cast<Item>(i), type);
        items_[i]->setVisible(shown);
        marks_[i]->setVisible(shown);
    }
    fraResv_->setVisible(type != 1);
    fraOrdering_->setVisible(type != 2);
    lblTableFloorPlan_->setVisible(type != 1);
}

void frmInitialSetup::Refresh()
{
    // The button tells what the check before this one found, as the user last saw it.
    cmdClose_->setText(qvui::Text(checked_ && last_.allDone ? 398 : 459));
    last_ = Logic::Check(qv::g().gSystemType);
    checked_ = true;
    for (int i = 0; i < Logic::kItemCount; ++i) {
        const auto& st = last_.items[static_cast<size_t>(i)];
        // An item has three states: not examined leaves the mark blank, done shows text 365 and
        // not done shows text 364, the last one in red.
        marks_[i]->setText(st.examined ? qvui::Text(st.done ? 365 : 364) : QString());
        QPalette p = marks_[i]->palette();
        p.setColor(QPalette::WindowText, st.examined && !st.done ? QColor(0xb0, 0x00, 0x20) : QColor(0x1b, 0x6e, 0x2a));
        marks_[i]->setPalette(p);
        items_[i]->setEnabled(st.enabled);
    }
    // The workstation's name joins the title once its item is done and the name is not empty: for
    // a name of BAR1 the caption is followed by (BAR1).
    const QString ws = qv::g().gWorkstationName;
    setWindowTitle(last_.items[Logic::WsName].done && !ws.isEmpty() ? qvui::Text(456) + QStringLiteral(" (") + ws + u')'
                                                                    : qvui::Text(456));
}

void frmInitialSetup::changeEvent(QEvent* e)
{
    TouchDialog::changeEvent(e);
    // Back from an editor: the marks follow what was entered there.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && loaded_ && !opening_) Refresh();
}

void frmInitialSetup::Open(Item item)
{
    // An editor may process events while it is open, so a second click could arrive before the
    // first has ended; it is dropped.
    if (opening_) return;
    opening_ = true;
    auto& h = menu::hooks();
    const auto code = [](const char* c) { qv::screens().Open(QString::fromLatin1(c)); };
    switch (item) {
    case Logic::WsName: SysFunction::ShowEnterWorkstation(); break;
    case Logic::BusInfo: code("REFFILES"); break;
    case Logic::MealPeriod: code("PERIOD"); break;
    case Logic::Venue: h.ShowMntRefFiles(9); break;
    // Tables, like floor plans below, open their editor only if VenueExist agrees. Otherwise no
    // screen is opened here, and the checklist is just refreshed.
    case Logic::Table:
        if (SysFunction::VenueExist()) code("MNTTABLE");
        break;
    case Logic::Floorplan:
        if (SysFunction::VenueExist()) code("MNTFLPLAN");
        break;
    case Logic::AssignFloorplan: code("LNKPERIOD"); break;
    case Logic::Customer: code("CUSTOMER"); break;
    case Logic::Printer: code("MNTPRINTER"); break;
    case Logic::Kitchen: h.ShowMntRefFiles(7); break;
    case Logic::FoodCategory: h.ShowMntRefFiles(8); break;
    case Logic::FoodItem: code("MNTFOODITM"); break;
    case Logic::OrderMenu: code("ORDERMENU"); break;
    case Logic::CashRegister: h.ShowMntRefFiles(10); break;
    case Logic::General: h.ShowSystemSettings(0); break;
    // The count is itself a value of the enumeration. Naming it, with no default branch, lets a
    // compiler warn when a new item has no case here.
    case Logic::kItemCount: break;
    }
    // Each case ends in break, so control reaches this line and the items respond to clicks again.
    opening_ = false;
    Refresh();
}

namespace menu_ui {

// The permission is checked before the dialog is built, so a refused user gets the message and no
// setup check is run.
void ShowInitialSetup(QWidget* parent)
{
    if (!Logic::MayOpen()) {
        qv::ui().ShowMsg(qvui::Text(49020), qv::vbExclamation, QString(), 0);
        return;
    }
    frmInitialSetup f(parent);
    f.exec();
}

} // namespace menu_ui
