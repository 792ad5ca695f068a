/*
 * Builds and runs the table screen: a floor plan, a time grid or a meal-period message in one
 * stack, with the mode's buttons around it and an information panel beside it. The state is in
 * logic_; handlers change it there first and then repaint from it. Actions that change data or
 * open dialogs run through RunAction, which holds the refresh gate meanwhile, and table actions
 * return redraw bits that ApplyResult turns into repaints. The minute timer asks the same gate,
 * and RunDueRefresh catches up later on what could not run. Handlers that test Ready() stay idle
 * until Load has finished.
 */
#include "floorplan/ui/frmTableLayout.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/frmKeyBoard.h"
#include "floorplan/InfoPanel.h"
#include "floorplan/ui/FloorIcons.h"
#include "floorplan/ui/FloorView.h"
#include "floorplan/ui/PeriodBox.h"
#include "floorplan/ui/TimeGridView.h"
#include "menu/Broadcast.h"
#include "rules/TableColors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::floorplan;
using floorplan_ui::TableLook;

namespace {

// Both intervals are in milliseconds: the tables are refreshed once a minute, the clock line is
// rewritten twice a minute.
constexpr int kStatusInterval = 60000;
constexpr int kClockInterval = 30000;
// Table-service buttons by index.
constexpr long kTsFunctionTexts[] = {3107, 3032, 3028, 3031, 3030, 3029, 3024};

using floorplan_ui::StateColour;

QLabel* MakeLabel(const QString& name, QWidget* parent, double points = 11)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}

QFrame* MakeFrame(const QString& name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

QPushButton* MakeButton(const QString& name, QWidget* parent, int minWidth = 96)
{
    auto* b = qvui::TouchButton(name, QString(), parent, minWidth, qvui::kMinTouch);
    b->setFont(qvui::TouchFont(11));
    return b;
}

// Up to seven significant digits without trailing zeros, in the system's number format: 4.0 reads
// "4", 2.5 reads "2.5" or "2,5".
QString CoversText(float covers) { return QLocale::system().toString(static_cast<double>(covers), 'g', 7); }

} // namespace

frmTableLayout::frmTableLayout(const menu::TableLayoutRequest& request, QWidget* parent)
    : TouchDialog(parent), logic_(request), actions_(logic_, this), requestedVenue_(request.VenueID)
{
    // Only the controls are made here; the data is read in Load. requestedVenue_ keeps the venue
    // as the caller gave it, because Load must later tell a venue the caller named from one the
    // logic chose by default.
    setObjectName(QStringLiteral("frmTableLayout"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    BuildControls();
}

frmTableLayout::~frmTableLayout() = default;

floorplan_ui::TableItem* frmTableLayout::Item(int slot) const { return picFrame_->Item(slot); }

// ---- controls ----

void frmTableLayout::BuildControls()
{
    // The controls are made first and connected at the end. Texts that depend on the language come
    // from InitCaptions, and which frames show is settled by SetupModeControls; Load calls both.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);

    // Top area: the header line, the buttons of the mode and the status line.
    fraControl_ = MakeFrame(QStringLiteral("fraControl"), this);
    auto* control = new QVBoxLayout(fraControl_);
    control->setContentsMargins(0, 0, 0, 0);
    control->setSpacing(4);
    root->addWidget(fraControl_);

    auto* header = new QHBoxLayout;
    control->addLayout(header);
    cmdVenue_ = MakeButton(QStringLiteral("cmdVenue"), fraControl_, 110);
    header->addWidget(cmdVenue_);
    lbpPeriod_ = MakeLabel(QStringLiteral("lbpPeriod"), fraControl_);
    header->addWidget(lbpPeriod_);
    cboService_ = new floorplan_ui::PeriodBox(fraControl_);
    cboService_->setObjectName(QStringLiteral("cboService"));
    cboService_->setFont(qvui::TouchFont(12));
    cboService_->setMinimumSize(180, qvui::kMinTouch);
    // As wide as the longest period name ("Lounge - Late Bar"), so none is cut, in the box or
    // in its list; the header's stretch gives way to it. Where the header has no more room, the
    // name ends with "…".
    cboService_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    header->addWidget(cboService_);
    dtpBookDate_ = new QDateEdit(fraControl_);
    dtpBookDate_->setObjectName(QStringLiteral("dtpBookDate"));
    dtpBookDate_->setFont(qvui::TouchFont(12));
    dtpBookDate_->setCalendarPopup(true);
    dtpBookDate_->setMinimumHeight(qvui::kMinTouch);
    header->addWidget(dtpBookDate_);
    UDDtpDate_ = new QWidget(fraControl_);
    UDDtpDate_->setObjectName(QStringLiteral("UDDtpDate"));
    auto* ud = new QHBoxLayout(UDDtpDate_);
    ud->setContentsMargins(0, 0, 0, 0);
    cmdDateDown_ = qvui::TouchButton(QStringLiteral("UDDtpDate_0"), QStringLiteral("◀"), UDDtpDate_, qvui::kMinTouch);
    cmdDateUp_ = qvui::TouchButton(QStringLiteral("UDDtpDate_1"), QStringLiteral("▶"), UDDtpDate_, qvui::kMinTouch);
    ud->addWidget(cmdDateDown_);
    ud->addWidget(cmdDateUp_);
    header->addWidget(UDDtpDate_);
    header->addStretch(1);
    fraAdditionalFunction_ = MakeFrame(QStringLiteral("fraAdditionalFunction"), fraControl_);
    auto* additional = new QHBoxLayout(fraAdditionalFunction_);
    additional->setContentsMargins(0, 0, 0, 0);
    cmdListTables_ = MakeButton(QStringLiteral("cmdListTables"), fraAdditionalFunction_);
    cmdViewMode_ = MakeButton(QStringLiteral("cmdViewMode"), fraAdditionalFunction_);
    cmdRef_ = MakeButton(QStringLiteral("cmdRef"), fraAdditionalFunction_, 80);
    additional->addWidget(cmdListTables_);
    additional->addWidget(cmdViewMode_);
    additional->addWidget(cmdRef_);
    header->addWidget(fraAdditionalFunction_);
    cmdClose_ = MakeButton(QStringLiteral("cmdClose"), fraControl_, 80);
    cmdClose_->setText(QStringLiteral("✕"));
    header->addWidget(cmdClose_);

    auto* actions = new QHBoxLayout;
    control->addLayout(actions);
    fraCounter_ = MakeFrame(QStringLiteral("fraCounter"), fraControl_);
    auto* counter = new QHBoxLayout(fraCounter_);
    counter->setContentsMargins(0, 0, 0, 0);
    // The index is the contract for these seven buttons: it picks the text in kTsFunctionTexts, is
    // passed to actions_.TsFunction, and is how ApplySelection addresses each button. Changing the
    // order means changing all three.
    for (int i = 0; i < 7; ++i) {
        auto* b = MakeButton(QStringLiteral("cmdTsFunction_%1").arg(i), fraCounter_, 90);
        counter->addWidget(b);
        cmdTsFunction_.push_back(b);
    }
    actions->addWidget(fraCounter_);
    fraResActionBtns_ = MakeFrame(QStringLiteral("fraResActionBtns"), fraControl_);
    auto* resv = new QHBoxLayout(fraResActionBtns_);
    resv->setContentsMargins(0, 0, 0, 0);
    // The same index picks the caption and visibility in the mode's set-up and is the argument of
    // actions_.ResvFunction.
    for (int i = 0; i < 4; ++i) {
        auto* b = MakeButton(QStringLiteral("cmdResvFunction_%1").arg(i), fraResActionBtns_, 100);
        resv->addWidget(b);
        cmdResvFunction_.push_back(b);
    }
    actions->addWidget(fraResActionBtns_);
    fraTableAction_ = MakeFrame(QStringLiteral("fraTableAction"), fraControl_);
    auto* tableAction = new QHBoxLayout(fraTableAction_);
    tableAction->setContentsMargins(0, 0, 0, 0);
    cmdMarkFlag_ = MakeButton(QStringLiteral("cmdMarkFlag"), fraTableAction_);
    cmdBlockTable_ = MakeButton(QStringLiteral("cmdBlockTable"), fraTableAction_);
    cmdSetFull_ = MakeButton(QStringLiteral("cmdSetFull"), fraTableAction_);
    cmdViewInfo_ = MakeButton(QStringLiteral("cmdViewInfo"), fraTableAction_);
    for (auto* b : {cmdMarkFlag_, cmdBlockTable_, cmdSetFull_, cmdViewInfo_}) tableAction->addWidget(b);
    actions->addWidget(fraTableAction_);
    fraReserve_ = MakeFrame(QStringLiteral("fraReserve"), fraControl_);
    auto* reserve = new QHBoxLayout(fraReserve_);
    reserve->setContentsMargins(0, 0, 0, 0);
    auto* fraSelectInfo = MakeFrame(QStringLiteral("fraSelectInfo"), fraReserve_);
    auto* info = new QGridLayout(fraSelectInfo);
    info->setContentsMargins(0, 0, 0, 0);
    lbpCoversRequired_ = MakeLabel(QStringLiteral("lbpCoversRequired"), fraSelectInfo);
    lblCoversRequired_ = MakeLabel(QStringLiteral("lblCoversRequired"), fraSelectInfo, 12);
    lbpCoversSelected_ = MakeLabel(QStringLiteral("lbpCoversSelected"), fraSelectInfo);
    lblCoversSelected_ = MakeLabel(QStringLiteral("lblCoversSelected"), fraSelectInfo, 12);
    info->addWidget(lbpCoversRequired_, 0, 0);
    info->addWidget(lblCoversRequired_, 0, 1);
    info->addWidget(lbpCoversSelected_, 1, 0);
    info->addWidget(lblCoversSelected_, 1, 1);
    reserve->addWidget(fraSelectInfo);
    txtSelectedTable_ = new QLineEdit(fraReserve_);
    txtSelectedTable_->setObjectName(QStringLiteral("txtSelectedTable"));
    txtSelectedTable_->setReadOnly(true);
    txtSelectedTable_->setFont(qvui::TouchFont(12));
    txtSelectedTable_->setMinimumSize(220, qvui::kMinTouch);
    reserve->addWidget(txtSelectedTable_, 1);
    cmdCompleteReserve_ = MakeButton(QStringLiteral("cmdCompleteReserve"), fraReserve_, 110);
    cmdCancelReserve_ = MakeButton(QStringLiteral("cmdCancelReserve"), fraReserve_, 110);
    reserve->addWidget(cmdCompleteReserve_);
    reserve->addWidget(cmdCancelReserve_);
    actions->addWidget(fraReserve_, 1);
    // With factor 0 this gives way to the booking frame, which has factor 1; when that frame is
    // hidden it takes the spare width and keeps the other buttons at the left.
    actions->addStretch(0);

    fraLayoutStatus_ = MakeFrame(QStringLiteral("fraLayoutStatus"), fraControl_);
    auto* status = new QHBoxLayout(fraLayoutStatus_);
    status->setContentsMargins(2, 0, 2, 0);
    lbpPeriodStart_ = MakeLabel(QStringLiteral("lbpPeriodStart"), fraLayoutStatus_, 10);
    lbpPeriodStEnd_ = MakeLabel(QStringLiteral("lbpPeriodStEnd"), fraLayoutStatus_, 10);
    lbpCurrentTime_ = MakeLabel(QStringLiteral("lbpCurrentTime"), fraLayoutStatus_, 10);
    lblTime_ = MakeLabel(QStringLiteral("lblTime"), fraLayoutStatus_, 10);
    lblResvWalkinStat_ = MakeLabel(QStringLiteral("lblResvWalkinStat"), fraLayoutStatus_, 10);
    status->addWidget(lbpPeriodStart_);
    status->addWidget(lbpPeriodStEnd_);
    status->addSpacing(16);
    status->addWidget(lbpCurrentTime_);
    status->addWidget(lblTime_);
    status->addStretch(1);
    status->addWidget(lblResvWalkinStat_);
    control->addWidget(fraLayoutStatus_);

    // Middle: the plan (or the time grid, or the meal period's message) and the panel.
    auto* middle = new QHBoxLayout;
    root->addLayout(middle, 1);
    // Three pages share this place: the plan, the time grid and the message. SetViewMode picks one
    // of the first two, and ShowPeriodMessage has the last word.
    stack_ = new QStackedWidget(this);
    picFrame_ = new floorplan_ui::FloorPlanView(stack_);
    // A plan drawn for a smaller screen fills this one, so its names read from across the room.
    picFrame_->SetZoomToPane(true);
    stack_->addWidget(picFrame_);
    fraTableStatus_ = MakeFrame(QStringLiteral("fraTableStatus"), stack_);
    auto* grid = new QVBoxLayout(fraTableStatus_);
    grid->setContentsMargins(0, 0, 0, 0);
    fxgTableStatus_ = new floorplan_ui::TimeGridView(fraTableStatus_);
    fxgTableStatus_->setObjectName(QStringLiteral("fxgTableStatus"));
    // The model keeps a reference to this grid, so the logic has to go on redrawing the same
    // object rather than hand out another one.
    gridModel_ = new floorplan_ui::TimeGridModel(logic_.Grid(), this);
    fxgTableStatus_->setModel(gridModel_);
    grid->addWidget(fxgTableStatus_, 1);
    auto* gridLine = new QHBoxLayout;
    lbpPrompt_ = MakeLabel(QStringLiteral("lbpPrompt"), fraTableStatus_, 10);
    lbpTimeInterval_ = MakeLabel(QStringLiteral("lbpTimeInterval"), fraTableStatus_, 10);
    cboGridInterval_ = new QComboBox(fraTableStatus_);
    cboGridInterval_->setObjectName(QStringLiteral("cboGridInterval"));
    cboGridInterval_->addItems({QStringLiteral("15"), QStringLiteral("30"), QStringLiteral("45"), QStringLiteral("60")});
    cboGridInterval_->setMinimumHeight(qvui::kMinTouch);
    ckShowBlockGrid_ = new QCheckBox(fraTableStatus_);
    ckShowBlockGrid_->setObjectName(QStringLiteral("ckShowBlockGrid"));
    ckShowBlockGrid_->setMinimumHeight(40);
    ckShowBlockGrid_->setFont(qvui::TouchFont(10));
    cboGridInterval_->setFont(qvui::TouchFont(11));
    gridLine->addWidget(lbpPrompt_, 1);
    gridLine->addWidget(lbpTimeInterval_);
    gridLine->addWidget(cboGridInterval_);
    gridLine->addWidget(ckShowBlockGrid_);
    grid->addLayout(gridLine);
    stack_->addWidget(fraTableStatus_);
    fraMessage_ = MakeFrame(QStringLiteral("fraMessage"), stack_);
    auto* message = new QVBoxLayout(fraMessage_);
    lblInformation_ = MakeLabel(QStringLiteral("lblInformation"), fraMessage_, 16);
    lblInformation_->setAlignment(Qt::AlignCenter);
    lblInformation_->setWordWrap(true);
    message->addWidget(lblInformation_);
    stack_->addWidget(fraMessage_);
    middle->addWidget(stack_, 1);

    fraGenInfo_ = MakeFrame(QStringLiteral("fraGenInfo"), this);
    fraGenInfo_->setFixedWidth(260);
    auto* gen = new QVBoxLayout(fraGenInfo_);
    gen->setContentsMargins(0, 0, 0, 0);
    fxgItemStatus_ = new QTableWidget(fraGenInfo_);
    fxgItemStatus_->setObjectName(QStringLiteral("fxgItemStatus"));
    // A heading row only, no row numbers: the columns share the panel's width.
    fxgItemStatus_->verticalHeader()->hide();
    fxgItemStatus_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The widths are set by FitInfoColumns. A minimum imposed by the style would make narrow
    // columns wider than asked, and with the horizontal scroll bar off the last ones could not be
    // reached.
    fxgItemStatus_->horizontalHeader()->setMinimumSectionSize(0);
    fxgItemStatus_->horizontalHeader()->setHighlightSections(false);
    // Lets eventFilter fit the columns again when the list changes size.
    fxgItemStatus_->installEventFilter(this);
    // The panel's caption stands over the list it names (the expected waits), not over the
    // message box below it.
    lblInfoPrompt_ = MakeLabel(QStringLiteral("lblInfoPrompt"), fraGenInfo_, 10);
    lblInfoPrompt_->setWordWrap(true);
    gen->addWidget(lblInfoPrompt_);
    gen->addWidget(fxgItemStatus_, 1);
    auto* nav = new QHBoxLayout;
    cmdNav_[0] = qvui::TouchButton(QStringLiteral("cmdNav_0"), QStringLiteral("▲"), fraGenInfo_, qvui::kMinTouch);
    cmdNav_[1] = qvui::TouchButton(QStringLiteral("cmdNav_1"), QStringLiteral("▼"), fraGenInfo_, qvui::kMinTouch);
    nav->addWidget(cmdNav_[0]);
    nav->addWidget(cmdNav_[1]);
    gen->addLayout(nav);
    txtMod_ = new QPlainTextEdit(fraGenInfo_);
    txtMod_->setObjectName(QStringLiteral("txtMod"));
    txtMod_->setReadOnly(true);
    txtMod_->setFont(qvui::TouchFont(10));
    txtMod_->setMaximumHeight(120);
    gen->addWidget(txtMod_);
    middle->addWidget(fraGenInfo_);

    // Bottom lines: the legend on a line of its own, then the locate options and fit, the
    // panel's switch and the waiting list; on one line they were wider than a 1024-px screen.
    auto* legendLine = new QHBoxLayout;
    root->addLayout(legendLine);
    fraLegend_ = MakeFrame(QStringLiteral("fraLegend"), this);
    auto* legend = new QHBoxLayout(fraLegend_);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->setSpacing(6);
    legendLine->addWidget(fraLegend_);
    legendLine->addStretch(1);
    auto* bottom = new QHBoxLayout;
    root->addLayout(bottom);
    bottom->addStretch(1);
    fraLocateTable_ = new QGroupBox(this);
    fraLocateTable_->setObjectName(QStringLiteral("fraLocateTable"));
    fraLocateTable_->setFont(qvui::TouchFont(10));
    auto* locate = new QHBoxLayout(fraLocateTable_);
    locate->setContentsMargins(6, 2, 6, 2);
    // The button's index is the locate method: 0 by name, 1 by number, 2 from the list, 3 from the
    // panel. OnListTables acts on it, done stores it and SetupModeControls restores it.
    for (int i = 0; i < 4; ++i) {
        optLocateTableMethod_[i] = new QRadioButton(fraLocateTable_);
        optLocateTableMethod_[i]->setObjectName(QStringLiteral("optLocateTableMethod_%1").arg(i));
        optLocateTableMethod_[i]->setMinimumHeight(40);
        locate->addWidget(optLocateTableMethod_[i]);
    }
    ckFit_ = new QCheckBox(fraLocateTable_);
    ckFit_->setObjectName(QStringLiteral("ckFit"));
    ckFit_->setMinimumHeight(40);
    locate->addSpacing(12);
    locate->addWidget(ckFit_);
    bottom->addWidget(fraLocateTable_);
    ckShowGenInfo_ = new QCheckBox(this);
    ckShowGenInfo_->setObjectName(QStringLiteral("ckShowGenInfo"));
    ckShowGenInfo_->setFont(qvui::TouchFont(10));
    ckShowGenInfo_->setMinimumHeight(40);
    bottom->addWidget(ckShowGenInfo_);
    cmdShowWaitingList_ = MakeButton(QStringLiteral("cmdShowWaitingList"), this);
    bottom->addWidget(cmdShowWaitingList_);

    // The set-up of the mode shows what the mode needs; until then the frames of other modes
    // would only widen the window.
    for (QWidget* w : std::initializer_list<QWidget*>{fraCounter_, fraResActionBtns_, fraTableAction_, fraReserve_, dtpBookDate_,
                                                      UDDtpDate_, fraGenInfo_, ckShowGenInfo_})
        w->hide();

    // Both timers are only prepared here. Load starts them and done stops them.
    tmrCheckStatus_ = new QTimer(this);
    tmrCheckStatus_->setObjectName(QStringLiteral("tmrCheckStatus"));
    tmrCheckStatus_->setInterval(kStatusInterval);
    TmrShowTime_ = new QTimer(this);
    TmrShowTime_->setObjectName(QStringLiteral("TmrShowTime"));
    TmrShowTime_->setInterval(kClockInterval);

    connect(tmrCheckStatus_, &QTimer::timeout, this, &frmTableLayout::StatusTick);
    connect(TmrShowTime_, &QTimer::timeout, this, &frmTableLayout::ClockTick);
    // activated is sent for a choice by the user, not for a change made in code, so filling the
    // box and setting its index in Load does not start the handler.
    connect(cboService_, qOverload<int>(&QComboBox::activated), this, &frmTableLayout::OnMealPeriodChosen);
    connect(cmdVenue_, &QPushButton::clicked, this, &frmTableLayout::OnVenue);
    // dateChanged, unlike activated, is also sent when code sets the date. dateSignals_ stays
    // false until Load has finished, so the first date set by SetupModeControls causes no refresh.
    connect(dtpBookDate_, &QDateEdit::dateChanged, this, [this] {
        if (dateSignals_) OnDateChanged();
    });
    connect(cmdDateDown_, &QPushButton::clicked, this, [this] { StepDate(-1); });
    connect(cmdDateUp_, &QPushButton::clicked, this, [this] { StepDate(1); });
    connect(cmdRef_, &QPushButton::clicked, this, &frmTableLayout::OnRefreshButton);
    connect(ckFit_, &QCheckBox::clicked, this, &frmTableLayout::OnFitClicked);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdCompleteReserve_, &QPushButton::clicked, this, &frmTableLayout::OnComplete);
    connect(cmdCancelReserve_, &QPushButton::clicked, this, &frmTableLayout::OnCancelReserve);
    // true marks a real touch, which in the chooser can add or remove the table. Redraws and
    // programmed selections pass false.
    connect(picFrame_, &floorplan_ui::FloorPlanView::tablePressed, this, [this](int slot) {
        if (logic_.Ready()) RunAction([this, slot] { SelectTable(slot, true); });
    });
    // The scale depends on the pane's size only while fitting is on; without it a resize leaves
    // the plan as it is.
    connect(picFrame_, &floorplan_ui::FloorPlanView::viewResized, this, [this] {
        if (logic_.Ready() && ckFit_->isChecked()) ApplyFit();
    });
    connect(ckShowGenInfo_, &QCheckBox::clicked, this, [this](bool ticked) {
        // Ticked hides the panel.
        ckShowGenInfo_->setText(qvui::Text(genInfoCaptions_[ticked ? 1 : 0]));
        ArrangeGenInfoPanel();
    });
    connect(picFrame_, &floorplan_ui::FloorPlanView::tableDoubleClicked, this, [this](int slot) {
        if (logic_.Ready()) Act([this, slot] { return actions_.TableDoubleClicked(slot); });
    });

    // The table actions.
    for (int i = 0; i < static_cast<int>(cmdTsFunction_.size()); ++i)
        connect(cmdTsFunction_[i], &QPushButton::clicked, this, [this, i] { Act([this, i] { return actions_.TsFunction(i); }); });
    // The index is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (int i = 0; i < static_cast<int>(cmdResvFunction_.size()); ++i)
        connect(cmdResvFunction_[i], &QPushButton::clicked, this,
                [this, i] { Act([this, i] { return actions_.ResvFunction(i); }); });
    connect(cmdMarkFlag_, &QPushButton::clicked, this, [this] { Act([this] { return actions_.MarkFlag(); }); });
    connect(cmdSetFull_, &QPushButton::clicked, this, [this] { Act([this] { return actions_.SetFull(); }); });
    connect(cmdViewInfo_, &QPushButton::clicked, this, [this] { Act([this] { return actions_.ViewInfo(); }); });
    connect(cmdShowWaitingList_, &QPushButton::clicked, this, [this] { Act([this] { return actions_.ShowWaitingList(); }); });
    // The button's state, not its caption, says whether it blocks or lifts the block.
    connect(cmdBlockTable_, &QPushButton::clicked, this, [this] { BlockTable(!logic_.Flip().unblock); });
    connect(cmdListTables_, &QPushButton::clicked, this, &frmTableLayout::OnListTables);

    // The time grid.
    connect(cmdViewMode_, &QPushButton::clicked, this, &frmTableLayout::OnViewMode);
    connect(cboGridInterval_, qOverload<int>(&QComboBox::activated), this, &frmTableLayout::OnGridInterval);
    connect(ckShowBlockGrid_, &QCheckBox::clicked, this, &frmTableLayout::OnShowBlockGrid);
    connect(fxgTableStatus_, &QTableView::clicked, this, [this] {
        if (logic_.Ready()) RunAction([this] { SelectGridColumn(true); });
    });
    // A keyboard move only follows the columns: in the chooser, a table passed on the way to
    // another is not handed to the booking.
    connect(fxgTableStatus_, &floorplan_ui::TimeGridView::columnKeyed, this, [this] {
        if (logic_.Ready()) RunAction([this] { SelectGridColumn(false); });
    });
    // Row and column sizes are computed from the viewport, so they must follow its size.
    connect(fxgTableStatus_, &floorplan_ui::TimeGridView::resized, this, [this] {
        if (logic_.Ready()) FitGrid();
    });

    // The information panel.
    for (int i = 0; i < 2; ++i) connect(cmdNav_[i], &QPushButton::clicked, this, [this, i] { OnNav(i); });
}

void frmTableLayout::InitCaptions()
{
    ckShowBlockGrid_->setText(qvui::Text(4403));
    lbpTimeInterval_->setText(qvui::Text(4405));
    cmdMarkFlag_->setText(qvui::Text(4289));
    lbpCoversRequired_->setText(qvui::Text(3459));
    lbpCoversSelected_->setText(qvui::Text(3460));
    cmdListTables_->setText(qvui::Text(3033));
    cmdRef_->setText(qvui::Text(38000));
    cmdBlockTable_->setText(qvui::Text(3022));
    lbpPeriod_->setText(qvui::Text(3034));
    ckFit_->setText(qvui::Text(4408));
    cmdCompleteReserve_->setText(qvui::Text(3080));
    cmdCancelReserve_->setText(qvui::Text(3164));
    lbpPeriodStart_->setText(qvui::Text(4036));
    lbpCurrentTime_->setText(qvui::Text(4037));
    cmdViewInfo_->setText(qvui::Text(4376));
    fraLocateTable_->setTitle(qvui::Text(4391));
    // The four captions have consecutive numbers, 4392 to 4395 for buttons 0 to 3.
    for (int i = 0; i < 4; ++i) optLocateTableMethod_[i]->setText(qvui::Text(4392 + i));
    cmdShowWaitingList_->setText(qvui::Text(90403));
}

// ---- load ----

void frmTableLayout::Load()
{
    // While loading_ is set, RefreshLayout and ShowPeriodMessage work although the logic is not
    // ready yet; this lets LoadFloorPlan paint for the first time while the handlers stay off.
    // Each way out of Load has to clear it again.
    loading_ = true;
    FormRoutines::MaximizeForm(this);
    logic_.SetReady(false);
    InitCaptions();
    ShowCurrentTime();
    cmdVenue_->setText(qvui::Text(3009));
    lbpPrompt_->clear();
    lblCoversSelected_->setText(QStringLiteral("0"));
    dtpBookDate_->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    // Only ever enlarges: a window already wider or higher than these minimums keeps its size.
    resize(std::max(width(), qvui::Px(12000)), std::max(height(), qvui::Px(8895)));
    cmdSetFull_->setText(qvui::Text(4356));
    cmdSetFull_->setEnabled(false);
    qv::rules::GetTableColorScheme();
    // Sets the shown date, from which PaintTable takes the day for the full mark, so it has to
    // come before LoadFloorPlan.
    SetupModeControls();
    viewMode_ = 0;
    cmdViewMode_->setText(qvui::Text(3026));
    // Started ahead of the early returns below; until the logic is ready the ticks return without
    // doing anything.
    tmrCheckStatus_->start();
    TmrShowTime_->start();

    // Without an active meal period or venue the screen stays empty and its handlers idle.
    if (!logic_.InitService()) {
        loading_ = false;
        return;
    }
    // The entries go in the order of MealPeriods(), because OnMealPeriodChosen passes the box's
    // index, not the id, back to the logic.
    for (const auto& e : logic_.MealPeriods()) cboService_->addItem(e.desc, QVariant::fromValue<qlonglong>(e.id));
    cboService_->setCurrentIndex(logic_.SelectedMealPeriod());
    if (!logic_.InitVenue()) {
        loading_ = false;
        return;
    }
    cmdVenue_->setText(logic_.VenueName());
    LoadFloorPlan();
    // Runs once the plan is loaded and before SetViewMode(0), which marks the chooser's
    // preselected tables and paints them.
    if (logic_.Request().ActionMode == 1) logic_.LoadSelectedTables();
    // The first build. PaintTables refreshes the legend only once it exists, so the painting
    // inside LoadFloorPlan has left it alone.
    BuildLegend();
    SetViewMode(0);
    cboGridInterval_->setCurrentText(QStringLiteral("15"));
    // From here the handlers respond. ApplyFit and the selection below depend on this order, as
    // ApplyFit returns at once while the logic is not ready.
    logic_.SetReady(true);
    loading_ = false;
    dateSignals_ = true;
    ApplyFit();
    // The caller's table, only when the caller named the venue too (a default venue shown
    // for venue 0 may not hold it).
    const auto& r = logic_.Request();
    if (requestedVenue_ >= 1 && r.InitTableID >= 1) {
        const int slot = logic_.Model().FindTableSlot(r.InitTableID);
        SelectTable(slot, false);
        picFrame_->ShowTable(slot);
    }
}

void frmTableLayout::SetupModeControls()
{
    const ModeSetup& m = logic_.Setup();
    // These two settings apply in each mode, so they are restored before the mode is tested.
    // setChecked does not send clicked, so ticking the fit box here does not fit anything yet.
    optLocateTableMethod_[logic_.StoredLocateMethod()]->setChecked(true);
    ckFit_->setChecked(logic_.StoredFitLayout());
    // Outside this range of modes the rest is skipped, and the frames BuildControls hid stay
    // hidden.
    if (logic_.Mode() < kModeDineIn || logic_.Mode() > kModeChangeStatus) return;

    setWindowTitle(logic_.WindowCaption());
    const QDate shown = logic_.InitialDate();
    // Stored directly, because the date box's own change signal is still ignored at this point.
    logic_.SetShownDate(shown);
    dtpBookDate_->setDate(shown);
    dtpBookDate_->setVisible(m.dateVisible);
    dtpBookDate_->setEnabled(m.dateEnabled);
    UDDtpDate_->setVisible(m.upDownVisible);
    UDDtpDate_->setEnabled(m.upDownEnabled);
    cboService_->setEnabled(m.serviceEnabled);
    lbpPeriodStart_->setVisible(m.periodStartVisible);
    lbpCurrentTime_->setVisible(m.currentTimeVisible);
    fraReserve_->setVisible(m.reserveVisible);
    lblCoversRequired_->setText(QString::number(logic_.Request().CoversRequired));
    fraAdditionalFunction_->setVisible(m.additionalVisible);
    fraCounter_->setVisible(m.counterVisible);
    fraResActionBtns_->setVisible(m.resvActionsVisible);
    for (int i = 0; i < 4; ++i) {
        // A caption number of 0 leaves the button's text untouched. Visibility is set button by
        // button, whereas enabling is one switch for the whole row.
        if (m.resvCaptions[i] != 0) cmdResvFunction_[i]->setText(qvui::Text(m.resvCaptions[i]));
        cmdResvFunction_[i]->setVisible(m.resvVisible[i]);
        cmdResvFunction_[i]->setEnabled(m.resvEnabled);
    }
    fraTableAction_->setVisible(m.tableActionVisible);
    cmdMarkFlag_->setVisible(m.markFlagVisible);
    cmdSetFull_->setVisible(m.setFullVisible);
    cmdClose_->setVisible(m.closeVisible);
    // The waiting list is for the staff at the tables, not for a party choosing its own.
    cmdShowWaitingList_->setVisible(logic_.Mode() != kModeChooser);
    fraGenInfo_->setVisible(m.genInfoVisible);
    ckShowGenInfo_->setVisible(m.genInfoVisible);
    // Entry 0 is the caption for an unticked box, entry 1 for a ticked one; the box's click
    // handler swaps them by that index.
    genInfoCaptions_[0] = m.genInfoCaptionUnticked;
    genInfoCaptions_[1] = m.genInfoCaptionTicked;
    if (m.genInfoVisible) ckShowGenInfo_->setText(qvui::Text(m.genInfoCaptionUnticked));
    lblInfoPrompt_->setText(m.infoPromptText ? qvui::Text(m.infoPromptText) : QString());
    lblInfoPrompt_->setVisible(m.infoPromptText != 0);
    if (m.genInfoVisible) txtMod_->setPlainText(CommonRoutines::DisplayedBroadcast());
    if (m.dineInExtras) {
        RefreshList();
        SetTableFunctionCaptions();
    }
    // The counters line in the screen's own type, large enough to read across the host stand.
    lblResvWalkinStat_->setFont(qvui::TouchFont(12));
}

void frmTableLayout::SetTableFunctionCaptions()
{
    // With this setting on, button 6 gets text 3011 in place of 3024, and SetCheckButtonCaption
    // then leaves it alone; otherwise that method switches it between 3024 and 3025 with the
    // selected table.
    const bool cashier = qv::g().gShowSettleCheckLayout;
    for (int i = 0; i < static_cast<int>(cmdTsFunction_.size()); ++i)
        cmdTsFunction_[i]->setText(qvui::Text(i == 6 && cashier ? 3011 : kTsFunctionTexts[i]));
    cmdTsFunction_[0]->setIcon(QIcon(floorplan_ui::FloorIcon(QStringLiteral("OPTION"), 32)));
}

void frmTableLayout::BuildLegend()
{
    // Every colour on the plan has its swatch: the mode's states, then any other state a table
    // shows. Built again only when that list changes.
    std::vector<long> shown;
    for (int i = 0; i < logic_.Model().TableCount(); ++i) {
        const TableStateRecord& t = logic_.Tables()[i];
        // The same choice as in PaintTable, so that the legend lists the colours the tables are
        // really painted in: a chooser fill of 0 or more replaces the display state.
        shown.push_back(t.ChooserFill >= 0 ? t.ChooserFill : t.DisplayState);
    }
    const auto entries = LegendEntries(logic_.Mode(), qv::g().gSystemType, shown);
    std::vector<long> states;
    for (const auto& e : entries) states.push_back(e.state);
    // PaintTables comes here after each repaint, so an unchanged list must cost little and not
    // make the legend flicker. A null ImgLegendReserve_ means nothing was built yet, and then even
    // an empty list of states goes on.
    if (ImgLegendReserve_ && states == legendStates_) return;
    legendStates_ = states;
    auto* legend = static_cast<QHBoxLayout*>(fraLegend_->layout());
    // takeAt hands over the layout item, and deleting that does not delete its widget, so both are
    // deleted. A spacing item has no widget; deleting the null pointer does nothing.
    while (QLayoutItem* item = legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The widgets these lists pointed to are gone, so the lists are emptied before new ones are
    // added.
    ShpLegend_.clear();
    lblColorLegend_.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* swatch = MakeFrame(QStringLiteral("ShpLegend_%1").arg(i), fraLegend_);
        swatch->setFixedSize(28, 20);
        swatch->setFrameShape(QFrame::Box);
        qvui::Colour(swatch, StateColour(entries[i].state));
        auto* label = MakeLabel(QStringLiteral("lblColorLegend_%1").arg(i), fraLegend_, 10);
        label->setText(qvui::Text(entries[i].textId));
        legend->addWidget(swatch);
        legend->addWidget(label);
        ShpLegend_.push_back(swatch);
        lblColorLegend_.push_back(label);
    }
    ImgLegendReserve_ = MakeLabel(QStringLiteral("ImgLegendReserve"), fraLegend_);
    ImgLegendReserve_->setPixmap(floorplan_ui::FloorIcon(QStringLiteral("RESERVEFLAG"), 24));
    lbpLegendReserve_ = MakeLabel(QStringLiteral("lbpLegendReserve"), fraLegend_, 10);
    lbpLegendReserve_->setText(qvui::Text(3038));
    legend->addSpacing(8);
    legend->addWidget(ImgLegendReserve_);
    legend->addWidget(lbpLegendReserve_);
    // Built again on a screen already showing: the new swatches show at once, not at the next
    // turn of the event loop.
    if (fraLegend_->isVisible())
        for (QWidget* w : fraLegend_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->show();
}

void frmTableLayout::LoadFloorPlan()
{
    // The order matters: the plan's tables must be known before the view gets its item count, and
    // the items must exist before RefreshLayout paints them. The waits are read only for a request
    // that asks for them.
    logic_.LoadFloorPlan();
    picFrame_->SetTableCount(logic_.Model().TableCount());
    ShowLayoutImage();
    if (logic_.Request().ShowEstimateWait) RefreshEstimateWait();
    RefreshLayout();
    refreshGrid();
}

void frmTableLayout::ShowLayoutImage()
{
    const PlanPicture& pic = logic_.Picture();
    // Cleared first, so that a plan without a picture, or with one that cannot be read, does not
    // keep the previous plan's.
    picture_ = QPixmap();
    // A plan without a file name simply has no picture. When there is a name, an empty path and an
    // unreadable file both leave the image null and lead to the same message with the file's name.
    if (!pic.fileName.isEmpty()) {
        QImage image;
        if (!pic.path.isEmpty()) {
            QImageReader reader(pic.path);
            image = reader.read();
        }
        if (image.isNull())
            qv::ui().ShowMsg(bas_common::FillPercentMarks(qvui::Text(90401), {pic.fileName}), qv::vbExclamation, QString(), 0);
        else
            picture_ = QPixmap::fromImage(image);
    }
    picFrame_->SetPicture(picture_, pic.rect, logic_.LayoutScale());
}

// ---- refresh ----

void frmTableLayout::RefreshLayout()
{
    // Besides a ready logic, the first painting during Load is let through.
    if (!logic_.Ready() && !loading_) return;
    {
        // The block ends the gate's work before RunDueRefresh is called, since that returns at
        // once while the gate is busy.
        RefreshGate::Work work(logic_.Gate());
        const auto result = logic_.RefreshModel();
        ShowPeriodStartEnd();
        ShowPeriodMessage();
        // The scale must be settled after the model is refreshed and before anything is painted,
        // because the picture, the tables and the scene's extent all follow from it. The extent
        // comes last, when the items are in their new places.
        logic_.ApplyLayoutScale(ckFit_->isChecked(), picFrame_->InnerSizeTwips().width(), picFrame_->InnerSizeTwips().height());
        picFrame_->SetPicture(picture_, logic_.Picture().rect, logic_.LayoutScale());
        PaintTables();
        picFrame_->UpdateSceneRect();
        // Any other result leaves the counters as they were.
        if (result == TableLayoutLogic::RefreshResult::Done) ShowStatusCounters(logic_.CountersText());
        if (logic_.Mode() == kModeChooser) UpdateChooserLabels();
    }
    RunDueRefresh();
}

void frmTableLayout::ReQueryRefreshLayout()
{
    if (!logic_.Ready()) return;
    // Reading the tables again may change how many there are, so the view's item count is brought
    // into line before the repaint.
    logic_.ReQueryTables();
    picFrame_->SetTableCount(logic_.Model().TableCount());
    RefreshLayout();
}

bool frmTableLayout::BlockTable(bool block)
{
    if (!logic_.Ready()) return false;
    // Act runs the action before it returns, so the lambda may fill this local by reference. It
    // stays false when the action writes no block.
    bool written = false;
    Act([this, block, &written] {
        const ActionResult r = actions_.BlockTable(block);
        written = r.blockWritten;
        return r;
    });
    return written;
}

void frmTableLayout::ApplyFit()
{
    if (!logic_.Ready()) return;
    // Fitting reads no data: it takes the pane's present size, computes the scale again and
    // repaints from the records already held. That is why it can follow a resize directly, without
    // the refresh gate.
    const QSizeF inner = picFrame_->InnerSizeTwips();
    logic_.ApplyLayoutScale(ckFit_->isChecked(), inner.width(), inner.height());
    picFrame_->SetPicture(picture_, logic_.Picture().rect, logic_.LayoutScale());
    PaintTables();
    picFrame_->UpdateSceneRect();
}

void frmTableLayout::PaintTables()
{
    picFrame_->SetTableCount(logic_.Model().TableCount());
    for (int i = 0; i < logic_.Model().TableCount(); ++i) PaintTable(i);
    // A table may now show a state the legend lacks, or the last one with some state may have lost
    // it.
    if (ImgLegendReserve_) BuildLegend();
}

void frmTableLayout::PaintTable(int slot)
{
    floorplan_ui::TableItem* item = picFrame_->Item(slot);
    // The view keeps its items when a smaller plan is loaded, so an item can exist for a slot the
    // model no longer has. The count test keeps the record lookup below within range.
    if (!item || slot >= logic_.Model().TableCount()) return;
    const TableStateRecord& t = logic_.Tables()[slot];
    const PeriodWindow& w = logic_.Window();
    TableLook look;
    look.fill = StateColour(t.ChooserFill >= 0 ? t.ChooserFill : t.DisplayState);
    look.selected = slot == logic_.CurrentTableIndex();
    // Table "12" with 4 covers reads "12" on the first line and "(4)" on the second.
    look.caption = t.TableName + u'\n' + u'(' + CoversText(t.Covers) + u')';
    look.smoke = t.Smoke;
    look.memberOnly = t.MemberOnly;
    look.tabStatus = t.KitchenPending;
    // For a closed period the table keeps its colour, name, covers and fixed marks, while block,
    // dining time, booking tag, special date and flag are left out.
    if (!w.PeriodClosed) {
        // The block mark and the dining time exclude each other, and the time is given only for
        // arrived or ordered tables. The booking tag, special date and flag below can stand beside
        // either.
        if (t.ShowsBlockDate())
            look.blockDate = true;
        else if (t.DisplayState == kStateArrived || t.DisplayState == kStateOrdered)
            look.diningTime = t.DiningTimeCaption;
        if (t.ReservedTag) {
            look.reserveTag = t.ReserveTagCaption;
            look.reservedIcon = t.ConfirmedTag ? QStringLiteral("RESERVEFLAGCONF") : QStringLiteral("RESERVEFLAG");
        }
        look.specialDate = t.SpecialDateTag;
        if (qv::rules::FlagInGroup(1, t.FlagNo)) look.flagIcon = qv::rules::GetFlagColorKey(t.FlagNo);
    }
    // A table chosen for a booking carries the booking mark.
    if (t.ChosenMark && look.reservedIcon.isEmpty()) look.reservedIcon = QStringLiteral("RESERVEFLAG");
    // The full mark shows only while the clock lies within the shown day.
    QDateTime start, end;
    GetShownDayWindow(logic_.ShownDate(), w, start, end);
    const QDateTime now = qv::g().gCurrentTime;
    // Both ends count as inside: with a window from 11:00 to 15:00 the mark still shows at 15:00
    // and is gone a second later. It changes with the next painting of the table, not with the
    // clock itself.
    look.tableFull = t.IsFull && start <= now && now <= end;
    item->Set(SizeTableShape(t.PosLeft, t.PosTop, t.ShapeWidth, t.ShapeHeight), ShapeOf(t.Shape), look);
}

void frmTableLayout::ShowStatusCounters(const QString& text)
{
    // A copy is needed because replace changes the string in place and the parameter is const.
    QString t = text;
    lblResvWalkinStat_->setText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmTableLayout::ShowCurrentTime() { lblTime_->setText(qv::ShowClock(qv::g().gCurrentTime)); }

void frmTableLayout::ShowPeriodStartEnd()
{
    bool inWindow = false;
    // The call also fills inWindow. The line is black while the clock is inside the period and red
    // outside it, so ClockTick calls this again as time passes.
    lbpPeriodStEnd_->setText(PeriodStartEndText(logic_.Window(), qv::g().gCurrentTime, inWindow));
    QPalette p = lbpPeriodStEnd_->palette();
    p.setColor(QPalette::WindowText, inWindow ? Qt::black : Qt::red);
    lbpPeriodStEnd_->setPalette(p);
}

// ---- selection ----

void frmTableLayout::SelectTable(int slot, bool click)
{
    // The logic decides whether the selection applies and what it means; the form only shows the
    // result. When it does not apply, the buttons and borders stay as they were.
    const auto s = logic_.SelectTable(slot, click);
    if (!s.applied) return;
    ApplySelection(s);
    // The chooser repaints only if the table was really added or removed; a toggle that comes back
    // as None changes nothing on screen.
    if (s.toggle && logic_.ToggleSelectedTable() != TableLayoutLogic::Toggle::None) PaintChooserChange();
    SetCheckButtonCaption();
}

void frmTableLayout::ApplySelection(const TableLayoutLogic::Selection& s)
{
    // The old table is painted to lose its thick border and the new one to gain it. A negative
    // slot means no table was selected before.
    if (s.previous >= 0) PaintTable(s.previous);
    PaintTable(logic_.CurrentTableIndex());
    cmdSetFull_->setEnabled(s.flip.setFullEnabled);
    // While the button is disabled its caption stays as it was. Enabled, it reads 4357 for a table
    // to be marked not full and 4356 otherwise.
    if (s.flip.setFullEnabled) cmdSetFull_->setText(qvui::Text(s.flip.markNotFull ? 4357 : 4356));
    cmdBlockTable_->setText(qvui::Text(s.flip.unblock ? 3023 : 3022));
    // Button 1 is left out in both rows: its state does not depend on the selected table. If a
    // selection carries both groups, the booking group sets the flag button last.
    if (s.serviceButtons) {
        cmdTsFunction_[0]->setEnabled(s.service.options);
        cmdTsFunction_[2]->setEnabled(s.service.change);
        cmdTsFunction_[3]->setEnabled(s.service.clear);
        cmdTsFunction_[4]->setEnabled(s.service.order);
        cmdTsFunction_[5]->setEnabled(s.service.openCheck);
        cmdTsFunction_[6]->setEnabled(s.service.request);
        cmdMarkFlag_->setEnabled(s.service.markFlag);
    }
    if (s.bookingButtons) {
        cmdResvFunction_[0]->setEnabled(s.booking.change);
        cmdResvFunction_[2]->setEnabled(s.booking.seated);
        cmdResvFunction_[3]->setEnabled(s.booking.depart);
        cmdMarkFlag_->setEnabled(s.booking.markFlag);
    }
}

void frmTableLayout::SetCheckButtonCaption()
{
    if (qv::g().gShowSettleCheckLayout) return;
    cmdTsFunction_[6]->setText(qvui::Text(logic_.Flip().cancelRequest ? 3025 : 3024));
}

void frmTableLayout::UpdateChooserLabels()
{
    txtSelectedTable_->setText(logic_.SelectedTableName());
    lblCoversSelected_->setText(QString::number(logic_.SelectedCovers()));
}

void frmTableLayout::SetViewMode(long mode)
{
    // Stored before anything else, because ShowPeriodMessage reads it at the end to choose the
    // page.
    viewMode_ = mode;
    if (mode == 1) {
        stack_->setCurrentWidget(fraTableStatus_);
        MarkChosenTablesOnGrid();
    } else {
        stack_->setCurrentWidget(picFrame_);
        // A chooser opened with tables already chosen marks them on the plan each time the plan is
        // shown, and its labels follow.
        if (logic_.Mode() == kModeChooser && logic_.Request().ActionMode != 0) {
            logic_.MarkPreselectedTables();
            PaintTables();
            UpdateChooserLabels();
        }
    }
    // Comes last so that a period's message can cover the page just chosen.
    ShowPeriodMessage();
}

// ---- handlers ----

void frmTableLayout::OnMealPeriodChosen(int index)
{
    if (!logic_.Ready()) return;
    RunAction([this, index] {
        logic_.ChooseMealPeriod(index);
        if (logic_.Mode() == kModeChooser) UpdateChooserLabels();
        LoadFloorPlan();
        // A redraw, not a touch: the chooser's tables stay as they are.
        SelectTable(logic_.CurrentTableIndex(), false);
    });
}

void frmTableLayout::OnVenue()
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        // The picker runs inside the action, so the gate counts the screen as busy for as long as
        // the picker is open.
        frmSelectVenue picker(this);
        picker.SetAllButton(false);
        picker.exec();
        if (!picker.CancelForm()) {
            logic_.ChooseVenue(picker.VenueIdSelected());
            cmdVenue_->setText(logic_.VenueName());
        }
        // Reached after a cancel too: the venue is then the old one, but its plan is read and
        // painted again.
        LoadFloorPlan();
        SelectTable(logic_.CurrentTableIndex(), false);
    });
}

void frmTableLayout::OnDateChanged()
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        logic_.SetShownDate(dtpBookDate_->date());
        RefreshLayout();
        refreshGrid();
        // RefreshLayout writes the counters only when its refresh was done, so they are computed
        // here for the new date whatever it returned.
        ShowStatusCounters(logic_.ComputeCounters());
    });
}

void frmTableLayout::StepDate(int days)
{
    if (!logic_.Ready()) return;
    // Changing the date box is enough, as its signal runs OnDateChanged, which holds the gate
    // itself. Month ends need no care: a step of 1 from 31 January gives 1 February.
    dtpBookDate_->setDate(dtpBookDate_->date().addDays(days));
}

void frmTableLayout::OnRefreshButton()
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        // The layout is refreshed first; SetViewMode with the mode already shown then puts the
        // chosen marks back on the page in view, and refreshGrid draws the time grid anew.
        RefreshLayout();
        SetViewMode(viewMode_);
        refreshGrid();
    });
}

void frmTableLayout::OnFitClicked()
{
    if (!logic_.Ready()) return;
    ApplyFit();
    // The same box also decides how the grid's rows and columns are sized.
    FitGrid();
}

void frmTableLayout::OnComplete()
{
    bool complete = false;
    // The result is carried out of the lambda so that Finish is called after the gate is released,
    // not from inside the action. An incomplete choice leaves the screen open.
    RunAction([this, &complete] { complete = logic_.CompleteReserve(); });
    if (complete) Finish(false);
}

void frmTableLayout::OnCancelReserve()
{
    // Ready() is not tested here, so the button also works on a screen whose Load stopped early
    // for want of a period or venue.
    logic_.SetCancelReservation(true);
    Finish(true);
}

void frmTableLayout::done(int result)
{
    // Leaving by the close box, Escape or the close button hands the chooser nothing.
    if (result != QDialog::Accepted) logic_.SetCancelReservation(true);
    // Only the first three buttons are looked at; 3 stands for the fourth and for none being
    // checked.
    int method = 3;
    for (int i = 0; i < 3; ++i)
        if (optLocateTableMethod_[i]->isChecked()) {
            method = i;
            break;
        }
    // QDialog brings accept, reject and Escape through done, so the settings are stored and the
    // timers stopped whichever way the screen is left.
    logic_.SaveSettings(method, ckFit_->isChecked());
    tmrCheckStatus_->stop();
    TmrShowTime_->stop();
    TouchDialog::done(result);
}

// ---- timers ----

bool frmTableLayout::ScreenActive() const
{
    // Another modal dialog over the screen makes it inactive, and the gate is told so before a
    // refresh is run; the screen itself being the modal one does not count.
    QWidget* modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == this;
}

void frmTableLayout::RunAction(const std::function<void()>& action)
{
    {
        // Work ends with the block, also when the action throws. Only then can RunDueRefresh find
        // the gate free and take up a refresh that fell due during the action.
        RefreshGate::Work work(logic_.Gate());
        action();
    }
    RunDueRefresh();
}

void frmTableLayout::StatusTick()
{
    // The periodic refresh belongs to the dine-in mode; the other modes change when the user acts.
    if (!logic_.Ready() || logic_.Mode() != kModeDineIn) return;
    // The gate weighs the tick against the work in progress and any dialog on top. On a refusal
    // nothing is painted now, and RunDueRefresh asks it again later.
    if (!logic_.Gate().TimerFired(ScreenActive())) return;
    RunTimerRefresh();
}

void frmTableLayout::RunTimerRefresh()
{
    RefreshLayout();
    RefreshList();
}

void frmTableLayout::RunDueRefresh()
{
    // Later, from the event loop: the work that just ended may be inside a dialog's loop.
    if (!logic_.Gate().Due() || logic_.Gate().Busy()) return;
    // The conditions are tested again when the call runs, because a dialog may have opened or
    // another action started in between. With the form as context object, the call is dropped if
    // the form is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (logic_.Ready() && logic_.Gate().TakeDue(ScreenActive())) RunTimerRefresh();
    });
}

void frmTableLayout::ClockTick()
{
    if (!logic_.Ready()) return;
    ShowCurrentTime();
    ShowPeriodStartEnd();
    // The broadcast is fetched only while its box is visible, that is, while the information panel
    // is shown.
    if (txtMod_->isVisible()) txtMod_->setPlainText(CommonRoutines::DisplayedBroadcast());
}

void frmTableLayout::changeEvent(QEvent* event)
{
    TouchDialog::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; only the gain
    // matters. That is also the moment to run a refresh held back by a dialog that has just
    // closed.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // A dialog closed over the screen may have changed its size meanwhile.
        if (logic_.Ready()) FitGrid();
        RunDueRefresh();
    }
}

// ---- table actions ----

void frmTableLayout::Act(const std::function<ActionResult()>& action)
{
    if (!logic_.Ready()) return;
    // The result is applied inside the action, so the repaints it asks for are covered by the gate
    // as well. Capturing the callable by reference is sound because RunAction calls it before
    // returning.
    RunAction([this, &action] { ApplyResult(action()); });
}

void frmTableLayout::ApplyResult(const ActionResult& r)
{
    const unsigned d = r.redraw;
    // Loading the plan reads the tables and redraws layout and grid by itself, so the smaller bits
    // are passed over when this one is set.
    if (d & kLoadFloorPlan) {
        cmdVenue_->setText(logic_.VenueName());
        LoadFloorPlan();
    } else {
        // The bits are handled in order of dependence. For kReadTables with kRefreshLayout and
        // kReselect, the records are read, the item count is set, the tables are painted, and the
        // current table is selected again at the end to bring its buttons up to date.
        if (d & kReadTables) {
            logic_.ReQueryTables();
            picFrame_->SetTableCount(logic_.Model().TableCount());
        }
        if (d & kRefreshLayout) RefreshLayout();
        if (d & kSetViewMode) SetViewMode(viewMode_);
        if (d & kRefreshGrid) refreshGrid();
    }
    if (d & kRefreshList) RefreshList();
    // A table to go to takes precedence over a plain reselect. If the plan shown does not hold it,
    // the selection stays as it is.
    if (r.goToTableId > 0) {
        const int slot = logic_.Model().FindTableSlot(r.goToTableId);
        if (slot < 0) return;
        // Counts as a touch, so that in the chooser a table that was found is chosen just as if it
        // had been pressed.
        SelectTable(slot, true);
        picFrame_->ShowTable(slot);
        // The grid follows without choosing the table a second time.
        fxgTableStatus_->SetCurrentGridColumn(1 + slot);
        SelectGridColumn(false);
    } else if (d & kReselect) {
        SelectTable(logic_.CurrentTableIndex(), false);
    }
}

void frmTableLayout::PaintChooserChange()
{
    PaintTable(logic_.CurrentTableIndex());
    // The marks changed in place and the grid's shape did not, so a repaint is enough; a reset
    // would lose the current cell.
    gridModel_->CellsChanged();
    UpdateChooserLabels();
}

// ---- time grid ----

void frmTableLayout::refreshGrid()
{
    logic_.RefreshGrid(ckShowBlockGrid_->isChecked());
    // Noted before the reset, which drops the view's current cell, and put back below once the
    // columns are there again.
    const int column = fxgTableStatus_->CurrentGridColumn();
    gridModel_->Reset();
    const TimeGrid& g = logic_.Grid();
    // Each column is set either way, so one hidden by an earlier drawing comes back. Grid column c
    // is view column c - 1.
    for (int c = 1; c < g.Cols(); ++c) fxgTableStatus_->setColumnHidden(c - 1, g.ColumnHidden(c));
    // Sizes first, then the positions: scrolling to a row depends on the row heights.
    FitGrid();
    if (column > 0) fxgTableStatus_->SetCurrentGridColumn(column);
    if (g.FirstVisibleRow() > 0) fxgTableStatus_->ScrollToGridRow(g.FirstVisibleRow());
}

void frmTableLayout::FitGrid()
{
    const TimeGrid& g = logic_.Grid();
    // Rows and columns share the grid's size while there are few of them, else keep theirs.
    const QSize size = fxgTableStatus_->viewport()->size();
    // The viewport's pixels are multiplied by 15 for the calculation, so a width of 800 goes in as
    // 12000, and the sizes that come back are turned into pixels by Px.
    const GridFit fit = FitStatusGrid(g.Rows(), g.Cols(), size.width() * 15.0, size.height() * 15.0, ckFit_->isChecked());
    // At least 60 pixels: when the fit gives 45, the columns take 60 and the grid scrolls sideways
    // if they no longer fit.
    const int width = std::max(qvui::Px(static_cast<int>(fit.columnWidth)), 60);
    for (int c = 0; c < g.Cols() - 1; ++c) fxgTableStatus_->setColumnWidth(c, width);
    // A bar's text takes two lines of the grid's small font.
    const int height = fit.rowHeight ? std::max(qvui::Px(static_cast<int>(*fit.rowHeight)), 40) : 40;
    fxgTableStatus_->verticalHeader()->setDefaultSectionSize(height);
}

void frmTableLayout::MarkChosenTablesOnGrid()
{
    if (logic_.MarkChosenTablesOnGrid()) gridModel_->CellsChanged();
}

void frmTableLayout::SelectGridColumn(bool click)
{
    // With the period closed there is no table to act on, so a column neither highlights nor
    // selects.
    if (logic_.Window().PeriodClosed) return;
    const int column = fxgTableStatus_->CurrentGridColumn();
    if (column < 1) return;
    const long mode = logic_.Mode();
    // Dine-in and change-status highlight the first row. The other modes highlight the booking's
    // rows, provided both ends lie in the grid: with Rows() at 20, a window of 5 to 8 is shown,
    // while one ending at 20 is not, since the last row is 19.
    const BarRows& w = logic_.Grid().BookingWindow();
    if (mode == kModeDineIn || mode == kModeChangeStatus)
        fxgTableStatus_->SelectGridRows(1, 1);
    else if (w.first < logic_.Grid().Rows() && w.last < logic_.Grid().Rows())
        fxgTableStatus_->SelectGridRows(w.first, w.last);
    // Gives the arrow keys to the grid. ApplyResult also comes here while the plan is shown, and
    // then the focus stays where it is.
    if (fxgTableStatus_->isVisible()) fxgTableStatus_->setFocus();
    const int slot = column - 1;
    if (slot >= 0) SelectTable(slot, click);
}

void frmTableLayout::OnViewMode()
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        // The button goes back and forth: its text is 3026 while the plan shows and 3027 while the
        // grid does. The return leaves the lambda, not RunAction, so a due refresh is still looked
        // at.
        if (viewMode_ == 1) {
            SetViewMode(0);
            cmdViewMode_->setText(qvui::Text(3026));
            SelectTable(logic_.CurrentTableIndex(), false);
            return;
        }
        SetViewMode(1);
        cmdViewMode_->setText(qvui::Text(3027));
        const int slot = logic_.CurrentTableIndex();
        // Slot s stands in grid column s + 1, so with Cols() at 11 the slots 0 to 9 have a column.
        // Without a selected table the grid keeps its own current cell.
        if (slot >= 0 && slot + 1 < logic_.Grid().Cols()) {
            fxgTableStatus_->SetCurrentGridColumn(slot + 1);
            SelectGridColumn(false);
        }
        // Selecting the column scrolls to the highlighted rows, so the grid's own first row is
        // brought to the top after that.
        if (logic_.Grid().FirstVisibleRow() > 0) fxgTableStatus_->ScrollToGridRow(logic_.Grid().FirstVisibleRow());
    });
}

void frmTableLayout::OnGridInterval(int)
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        const double minutes = cboGridInterval_->currentText().toDouble();
        // The new interval must be in the logic before refreshGrid, which draws the rows by it.
        logic_.SetGridInterval(minutes);
        refreshGrid();
        // The party's window is measured in the new slots: its marks are painted again.
        MarkChosenTablesOnGrid();
    });
}

void frmTableLayout::OnShowBlockGrid()
{
    if (!logic_.Ready()) return;
    RunAction([this] {
        // Drawing the grid anew replaces its cells, so the chosen tables are marked again
        // afterwards.
        refreshGrid();
        MarkChosenTablesOnGrid();
    });
}

// ---- finding a table ----

void frmTableLayout::OnListTables()
{
    // As in done, method 3 is the one left when none of the first three is checked.
    int method = 3;
    for (int i = 0; i < 3; ++i)
        if (optLocateTableMethod_[i]->isChecked()) {
            method = i;
            break;
        }
    // The return type is written out because the branches include a bare {}, from which it could
    // not be deduced. The keyboard opens within the action, so the gate is held while the user
    // types.
    Act([this, method]() -> ActionResult {
        switch (method) {
        case 0: {
            QString text = GetKeyboardText(QString(), this);
            text.remove(QStringLiteral("\r\n"));
            // An empty entry ends the search before any lookup.
            if (text.isEmpty()) return {};
            return actions_.LocateTableByName(text);
        }
        case 1: return actions_.LocateTableByNumber();
        case 2: return actions_.LocateTableFromList();
        default: return actions_.LocateTableFromPanel();
        }
    });
}

// ---- information panel ----

void frmTableLayout::ShowPeriodMessage()
{
    const QString message = PeriodMessage(logic_.Window());
    // A screen that is neither ready nor loading counts as normal, so one whose Load stopped early
    // shows its page and not a message.
    const bool normal = message.isEmpty() || (!logic_.Ready() && !loading_);
    if (normal) {
        stack_->setCurrentWidget(viewMode_ == 1 ? static_cast<QWidget*>(fraTableStatus_) : static_cast<QWidget*>(picFrame_));
    } else {
        lblInformation_->setText(message);
        stack_->setCurrentWidget(fraMessage_);
    }
    // No table action can start while the plan is not shown: the rows of table-service and
    // booking buttons keep what the last selection enabled, for a table no longer on screen.
    for (QWidget* frame :
         std::initializer_list<QWidget*>{fraAdditionalFunction_, fraTableAction_, fraCounter_, fraResActionBtns_})
        frame->setEnabled(normal);
}

void frmTableLayout::RefreshList()
{
    if (logic_.Mode() != kModeDineIn) return;
    std::vector<ItemStatusRow> rows;
    ReadItemStatus(rows);
    const GridFormat format = ParseFormatString(qvui::Text(4245));
    auto* grid = fxgItemStatus_;
    // clear() removes the headings together with the cells, so both are set again each time. The
    // same widget also shows the expected waits with four columns, which is why the column count
    // is set here too.
    grid->clear();
    grid->setColumnCount(6);
    grid->setRowCount(static_cast<int>(rows.size()));
    grid->setHorizontalHeaderLabels(format.headings);
    FitInfoColumns();
    // A column the format text says nothing about counts as General and is aligned left.
    auto align = [&](int c) {
        const auto a =
            c < static_cast<int>(format.alignments.size()) ? format.alignments[static_cast<size_t>(c)] : GridFormat::General;
        return a == GridFormat::Right    ? Qt::AlignRight | Qt::AlignVCenter
               : a == GridFormat::Centre ? Qt::AlignHCenter | Qt::AlignVCenter
                                         : Qt::AlignLeft | Qt::AlignVCenter;
    };
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ItemStatusRow& row = rows[static_cast<size_t>(r)];
        const QString cells[6] = {QString::number(row.id),
                                  row.code,
                                  row.description,
                                  row.maximum,
                                  row.left,
                                  row.pending ? QStringLiteral("Y") : QStringLiteral("N")};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(align(c));
            if (c == 2 && row.pending) item->setIcon(QIcon(floorplan_ui::FloorIcon(QStringLiteral("PENDING"), 24)));
            grid->setItem(r, c, item);
        }
    }
    // Gives the arrow buttons of OnNav a row to start from.
    if (!rows.empty()) grid->selectRow(0);
}

void frmTableLayout::RefreshEstimateWait()
{
    std::vector<WaitRow> rows;
    // The waits are worked out from the sizes of the tables that are free now, as the logic holds
    // them.
    ReadEstimateWaits(logic_.CurrentFloorPlanId(), rows, FreeTableSizes(logic_.Tables()));
    const GridFormat format = ParseFormatString(qvui::Text(4428));
    auto* grid = fxgItemStatus_;
    grid->clear();
    grid->setColumnCount(4);
    grid->setRowCount(static_cast<int>(rows.size()));
    grid->setHorizontalHeaderLabels(format.headings);
    // Called after the headings are set, because the first column's width is measured from its
    // heading.
    FitInfoColumns();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const WaitRow& row = rows[static_cast<size_t>(r)];
        auto* size = new QTableWidgetItem(QString::number(row.covers, 'g', 7));
        size->setTextAlignment(Qt::AlignCenter);
        grid->setItem(r, 0, size);
        // The row's three cells go to columns 1 to 3; column 0 holds the party size.
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(row.cells[static_cast<size_t>(c)]);
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c + 1, item);
        }
    }
    grid->resizeRowsToContents();
}

void frmTableLayout::OnNav(int index)
{
    auto* grid = fxgItemStatus_;
    const int rows = grid->rowCount();
    int row = grid->currentRow();
    if (index == 0) {
        // At either end the row stays where it is: with 3 rows, "down" on row 2 keeps row 2.
        // Without a current row the index is -1; "down" makes it 0, and "up" leaves it for the
        // test below to raise to 0.
        if (row > 0) --row;
    } else {
        if (rows == 0) return;
        if (row < rows - 1) ++row;
    }
    if (row < 0) row = 0;
    if (rows > 0) {
        grid->selectRow(row);
        grid->scrollToItem(grid->item(row, 1) ? grid->item(row, 1) : grid->item(row, 0));
    }
    grid->setFocus();
}

void frmTableLayout::FitInfoColumns()
{
    auto* grid = fxgItemStatus_;
    const int width = grid->viewport()->width();
    // The number of columns tells which list is shown: six for the item status, four for the
    // expected waits. With any other number nothing is changed.
    if (grid->columnCount() == 6) {
        // The columns keep their shares of the width and take the room the shares leave over,
        // so that a heading such as "Limit" is not cut.
        const auto widths = ItemStatusWidths(width);
        // The shares are stretched to fill the width. For a width of 240 and shares of 100, 50 and
        // 50 with the rest 0, the sum is 200 and the columns become 120, 60 and 60. A share of 0
        // hides its column.
        long shown = 0;
        for (long w : widths) shown += w;
        for (int c = 0; c < 6; ++c) {
            const long w = widths[static_cast<size_t>(c)];
            grid->setColumnHidden(c, w == 0);
            if (w > 0) grid->setColumnWidth(c, static_cast<int>(w * width / std::max(shown, 1L)));
        }
    } else if (grid->columnCount() == 4) {
        // The size column is a third of a table column, but never narrower than its heading;
        // the table columns share what is left.
        const auto widths = EstimateWaitWidths(width);
        const QTableWidgetItem* heading = grid->horizontalHeaderItem(0);
        const int headingWidth = heading ? grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) + 12 : 0;
        // For a width of 240, shares of 24 and 72 and a heading needing 50 pixels, the size column
        // takes 50 and the others min(72, 190 / 3) = 63 each, which together stay within the
        // panel.
        const int size = std::max(static_cast<int>(widths[0]), headingWidth);
        const int table = std::min(static_cast<int>(widths[1]), (width - size) / 3);
        grid->setColumnHidden(0, false);
        grid->setColumnWidth(0, size);
        for (int c = 1; c < 4; ++c) {
            grid->setColumnHidden(c, false);
            grid->setColumnWidth(c, table);
        }
    }
}

bool frmTableLayout::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: it goes on to the base class and the list handles its resize as
    // usual.
    if (watched == fxgItemStatus_ && event->type() == QEvent::Resize) FitInfoColumns();
    return qvui::TouchDialog::eventFilter(watched, event);
}

// isHidden tells whether the box itself was hidden, as it is in modes without a panel, so the
// panel stays away there. isVisible would also be false while the window is not yet on screen.
void frmTableLayout::ArrangeGenInfoPanel()
{
    // Ticked hides the panel; the plan takes its room.
    fraGenInfo_->setVisible(!ckShowGenInfo_->isHidden() && !ckShowGenInfo_->isChecked());
}
