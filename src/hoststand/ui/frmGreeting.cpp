/*
 * Runs the host stand's main screen: a list for one date, meal period and venue, with buttons that
 * act on the selected row. logic_ holds the state and decides what is allowed; the form passes
 * choices in and draws the result. Booking actions run through Act, which keeps a second one out
 * with busy_ and then calls RefreshScreen or only ShowButtons. RefreshScreen reads the data again
 * and ends in ShowRows, which reloads model_, restores the row and updates the buttons. While
 * ready_ is false, changes the code makes to widgets are not taken for the user's.
 */
#include "hoststand/ui/frmGreeting.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Registry.h"
#include "core/VbFunctions.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/TouchStyle.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/PanelPickers.h"
#include "hoststand/ui/GreetingModel.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "menu/Broadcast.h"
#include "menu/ui/frmShowMessage.h"
#include "rules/Bookings.h"
#include "rules/TableStatus.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::hoststand;

namespace {

// Also the registry section under which the "show all tables" choice is saved, so a new name here
// would lose the saved value.
const QString kFormName = QStringLiteral("frmGreeting");
const QString kShowAllTable = QStringLiteral("ShowAllTable");
// In milliseconds: the clock and the broadcast title are renewed every 30 seconds.
constexpr int kClockInterval = 30000;
// Number of the text that stands for "no message"; ShowBroadcastTitle compares the broadcast with
// it.
constexpr long kNoMessage = 4158;
// The cancel button says what it does; text 3827 is the cancelled status's caption.
constexpr long kCancelCaption = 3164;

QString T(long n) { return qvui::Text(n); }

QFrame* Frame(const QString& name, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

QLabel* Label(const QString& name, QWidget* parent, double points = 11)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}

} // namespace

frmGreeting::frmGreeting(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(kFormName);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1280, 800);
    BuildControls();
}

frmGreeting::~frmGreeting() = default;

// Creates the controls, lays them out and connects them last, when all of them exist. Captions and
// data are left to Load. Each widget gets the form or one of its frames as parent and is deleted
// with it.
void frmGreeting::BuildControls()
{
    using qvui::TouchButton;
    auto* root = new QVBoxLayout(this);

    // Date, meal period, venue, hours and clock.
    auto* top = new QHBoxLayout;
    cmdDateDown_ = TouchButton(QStringLiteral("cmdDateDown"), QString(), this, qvui::kMinTouch, qvui::kMinTouch);
    cmdDateDown_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    dtpBookDate_ = new QDateEdit(this);
    dtpBookDate_->setObjectName(QStringLiteral("dtpBookDate"));
    dtpBookDate_->setCalendarPopup(true);
    dtpBookDate_->setMinimumHeight(qvui::kMinTouch);
    dtpBookDate_->setFont(qvui::TouchFont(13));
    cmdDateUp_ = TouchButton(QStringLiteral("cmdDateUp"), QString(), this, qvui::kMinTouch, qvui::kMinTouch);
    cmdDateUp_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // The period ("Lounge - Late Bar") and venue names are the restaurant's own and of any
    // length: drawn smaller and wrapped to fit their buttons, never cut.
    const auto nameButton = [this](const QString& name, int width) {
        auto* b = new qvui::TileButton(name, this, width, qvui::kMinTouch);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return b;
    };
    cmdMealPeriod_ = nameButton(QStringLiteral("cmdMealPeriod"), 170);
    cmdVenue_ = nameButton(QStringLiteral("cmdVenue"), 150);
    lbpPeriodStEnd_ = Label(QStringLiteral("lbpPeriodStEnd"), this, 10);
    lbpPeriodStEnd_->setWordWrap(true);
    lbpCurrentTime_ = Label(QStringLiteral("lbpCurrentTime"), this, 10);
    lblTime_ = Label(QStringLiteral("lblTime"), this, 12);
    cmdRefresh_ = TouchButton(QStringLiteral("cmdRefresh"), QString(), this, qvui::kMinTouch + 20);
    cmdRefresh_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    top->addWidget(cmdDateDown_);
    top->addWidget(dtpBookDate_);
    top->addWidget(cmdDateUp_);
    top->addWidget(cmdMealPeriod_);
    top->addWidget(cmdVenue_);
    top->addWidget(lbpPeriodStEnd_, 1);
    top->addWidget(lbpCurrentTime_);
    top->addWidget(lblTime_);
    top->addWidget(cmdRefresh_);
    root->addLayout(top);

    // The list with the period notice over it, and the action buttons beside it.
    auto* middle = new QHBoxLayout;
    auto* gridCell = new QGridLayout;
    fxgReserve_ = new QTableView(this);
    fxgReserve_->setObjectName(QStringLiteral("fxgReserve"));
    model_ = new hoststand_ui::GreetingModel(logic_, this);
    // setModel gives the view a new selection model, so the row signal can be connected only after
    // this line.
    fxgReserve_->setModel(model_);
    fxgReserve_->setItemDelegate(new hoststand_ui::GreetingDelegate(fxgReserve_));
    fxgReserve_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgReserve_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgReserve_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgReserve_->verticalHeader()->hide();
    fxgReserve_->verticalHeader()->setDefaultSectionSize(qvui::kTouchRow);
    fxgReserve_->horizontalHeader()->setSectionsClickable(true);
    fxgReserve_->horizontalHeader()->setHighlightSections(false);
    fxgReserve_->horizontalHeader()->setStretchLastSection(true);
    fxgReserve_->horizontalHeader()->setFont(qvui::TouchFont(10));
    fxgReserve_->setFont(qvui::TouchFont(10));
    fxgReserve_->setWordWrap(false);
    gridCell->addWidget(fxgReserve_, 0, 0);
    fraMessage_ = Frame(QStringLiteral("fraMessage"), this);
    qvui::Colour(fraMessage_, QColor(255, 255, 210));
    auto* msgLayout = new QVBoxLayout(fraMessage_);
    lblInformation_ = Label(QStringLiteral("lblInformation"), fraMessage_, 14);
    lblInformation_->setWordWrap(true);
    lblInformation_->setAlignment(Qt::AlignCenter);
    lblInformation_->setMinimumSize(420, 120);
    msgLayout->addWidget(lblInformation_);
    fraMessage_->hide();
    // The notice shares cell 0,0 with the list and is added after it, so it lies centred over the
    // rows and takes no room from them.
    gridCell->addWidget(fraMessage_, 0, 0, Qt::AlignCenter);

    // The actions on the selected row, under the list: walk-ins and booking states in table
    // mode, the no-show list's actions in list mode.
    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(gridCell, 1);
    auto* actions = new QHBoxLayout;
    const auto rowOf = [&](const QString& name) {
        auto* f = Frame(name, this);
        auto* l = new QHBoxLayout(f);
        l->setContentsMargins(4, 4, 4, 4);
        l->setSpacing(4);
        return std::make_pair(f, l);
    };
    const auto actionButton = [&](const QString& name, QWidget* parent) { return TouchButton(name, QString(), parent, 120); };
    auto [walkinFrame, walkin] = rowOf(QStringLiteral("fraWalkin"));
    fraWalkin_ = walkinFrame;
    cmdNewWalkin_ = actionButton(QStringLiteral("cmdNewWalkin"), fraWalkin_);
    cmdEditResv_ = actionButton(QStringLiteral("cmdEditResv"), fraWalkin_);
    cmdDelete_ = actionButton(QStringLiteral("cmdDelete"), fraWalkin_);
    walkin->addWidget(cmdNewWalkin_);
    walkin->addWidget(cmdEditResv_);
    walkin->addWidget(cmdDelete_);
    auto [reservationFrame, status] = rowOf(QStringLiteral("fraReservation"));
    fraReservation_ = reservationFrame;
    // Button 0 cancels or undoes a cancel, 1 keeps the booking, and 2 marks an arrival or undoes
    // it. The click handlers and ShowButtons use the same numbers.
    for (int i = 0; i < 3; ++i) {
        cmdStatus_[static_cast<size_t>(i)] = actionButton(QStringLiteral("cmdStatus_%1").arg(i), fraReservation_);
        status->addWidget(cmdStatus_[static_cast<size_t>(i)]);
    }
    auto [pastFrame, past] = rowOf(QStringLiteral("fraPastReserve"));
    fraPastReserve_ = pastFrame;
    cmdPastArrive_ = actionButton(QStringLiteral("cmdPastArrive"), fraPastReserve_);
    cmdReReserve_ = actionButton(QStringLiteral("cmdReReserve"), fraPastReserve_);
    cmdBack_ = actionButton(QStringLiteral("cmdBack"), fraPastReserve_);
    past->addWidget(cmdPastArrive_);
    past->addWidget(cmdReReserve_);
    past->addWidget(cmdBack_);
    // The form opens in table mode, so the actions of list mode start hidden; SetListMode swaps
    // the frames.
    fraPastReserve_->hide();
    actions->addWidget(fraWalkin_);
    actions->addWidget(fraReservation_);
    actions->addWidget(fraPastReserve_);
    actions->addStretch(1);
    listColumn->addLayout(actions);
    middle->addLayout(listColumn, 1);

    // The lists and screens beside it, and the moves through the list.
    auto* side = new QVBoxLayout;
    const int sideWidth = 170;
    cmdTimePastList_ = TouchButton(QStringLiteral("cmdTimePastList"), QString(), this, sideWidth);
    cmdWaitingList_ = TouchButton(QStringLiteral("cmdWaitingList"), QString(), this, sideWidth);
    cmdViewLayout_ = TouchButton(QStringLiteral("cmdViewLayout"), QString(), this, sideWidth);
    auto* fraNav = Frame(QStringLiteral("fraNav"), this);
    auto* nav = new QGridLayout(fraNav);
    nav->setContentsMargins(4, 4, 4, 4);
    nav->setSpacing(4);
    cmdNavTicketPgUp_ = TouchButton(QStringLiteral("cmdNavTicketPgUp"), QString(), fraNav, qvui::kMinTouch + 20);
    cmdNav_[0] = TouchButton(QStringLiteral("cmdNav_0"), QString(), fraNav, qvui::kMinTouch + 20);
    cmdNav_[1] = TouchButton(QStringLiteral("cmdNav_1"), QString(), fraNav, qvui::kMinTouch + 20);
    cmdNavTicketPgDn_ = TouchButton(QStringLiteral("cmdNavTicketPgDn"), QString(), fraNav, qvui::kMinTouch + 20);
    cmdNavTicketPgUp_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdNavTicketPgUp_->setIconSize(QSize(24, 24));
    cmdNav_[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdNav_[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdNavTicketPgDn_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdNavTicketPgDn_->setIconSize(QSize(24, 24));
    nav->addWidget(cmdNav_[0], 0, 0);
    nav->addWidget(cmdNavTicketPgUp_, 0, 1);
    nav->addWidget(cmdNav_[1], 1, 0);
    nav->addWidget(cmdNavTicketPgDn_, 1, 1);
    side->addWidget(cmdTimePastList_);
    side->addWidget(cmdWaitingList_);
    side->addWidget(cmdViewLayout_);
    side->addStretch(1);
    side->addWidget(fraNav);
    middle->addLayout(side);
    root->addLayout(middle, 1);

    // Hints, summary, options and the bottom buttons.
    auto* bottom = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    lbpHints_ = Label(QStringLiteral("lbpHints"), this, 9);
    // A long hint takes more lines rather than widening the screen past a terminal's.
    lbpHints_->setWordWrap(true);
    lbpMessage_ = Label(QStringLiteral("lbpMessage"), this, 11);
    lbpMessage_->setWordWrap(true);
    texts->addWidget(lbpHints_);
    texts->addWidget(lbpMessage_);
    bottom->addLayout(texts, 1);
    auto* options = new QVBoxLayout;
    ckShowAllTables_ = new QCheckBox(this);
    ckShowAllTables_->setObjectName(QStringLiteral("ckShowAllTables"));
    ckShowCancelled_ = new QCheckBox(this);
    ckShowCancelled_->setObjectName(QStringLiteral("ckShowCancelled"));
    for (QCheckBox* ck : {ckShowAllTables_, ckShowCancelled_}) {
        ck->setFont(qvui::TouchFont(11));
        ck->setMinimumHeight(qvui::kTouchRow);
        ck->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(qvui::kTouchMark));
        options->addWidget(ck);
    }
    bottom->addLayout(options);
    cmdSetFlag_ = TouchButton(QStringLiteral("cmdSetFlag"), QString(), this, 140);
    cmdPrintTableTicket_ = TouchButton(QStringLiteral("cmdPrintTableTicket"), QString(), this, 140);
    cmdShowMessage_ = TouchButton(QStringLiteral("cmdShowMessage"), QString(), this, 140);
    cmdClose_ = TouchButton(QStringLiteral("cmdClose"), QString(), this, 120);
    cmdClose_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (QPushButton* b : {cmdSetFlag_, cmdPrintTableTicket_, cmdShowMessage_, cmdClose_}) bottom->addWidget(b);
    root->addLayout(bottom);
    // findChildren also reaches the buttons inside the frames. A button created after this line
    // would not get this font.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setFont(qvui::TouchFont(11));

    // The interval of Timer1_ comes from the settings and is set in Load. Neither timer runs
    // before Load starts it.
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setInterval(kClockInterval);

    // ---- wiring ----
    connect(Timer1_, &QTimer::timeout, this, &frmGreeting::OnTimer1);
    connect(Timer2_, &QTimer::timeout, this, &frmGreeting::ClockTick);
    connect(fxgReserve_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        // While ShowRows reloads the model, ready_ is false and the selection moves by itself;
        // without this check logic_ would lose the user's row. An invalid index means that no row
        // is current.
        if (!ready_ || !cur.isValid()) return;
        logic_.SetCurrentRow(cur.row());
        model_->SetMarkedRow(cur.row());
        ShowButtons();
    });
    connect(fxgReserve_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (logic_.Rows().empty()) return;
        logic_.HeaderClicked(column);
        // A header click draws the rows already held in logic_ again, so ShowRows is enough and
        // nothing is read anew.
        ShowRows();
    });
    connect(dtpBookDate_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Load sets the field while ready_ is false, and a date that logic_ already has needs no
        // new read.
        if (!ready_ || d == logic_.Date()) return;
        Act([this, d] {
            logic_.SetDate(d);
            return Outcome::Done;
        });
    });
    // The arrows change only the date field. Its dateChanged signal does the rest, so arrows,
    // calendar and typing all take the same path.
    connect(cmdDateDown_, &QPushButton::clicked, this, [this] { dtpBookDate_->setDate(dtpBookDate_->date().addDays(-1)); });
    connect(cmdDateUp_, &QPushButton::clicked, this, [this] { dtpBookDate_->setDate(dtpBookDate_->date().addDays(1)); });
    connect(cmdMealPeriod_, &QPushButton::clicked, this, &frmGreeting::PickMealPeriod);
    connect(cmdVenue_, &QPushButton::clicked, this, &frmGreeting::PickVenue);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        // TimerRefresh clears busy_ when its sweep ends, so running it during an action would let
        // a second action in.
        if (!busy_) TimerRefresh();
    });
    connect(cmdStatus_[0], &QPushButton::clicked, this, [this] {
        // Read before Act starts and from the same source as the caption in ShowButtons, so the
        // press does what the button says.
        const bool undo = logic_.Buttons().cancelAction == CancelAction::UndoCancel;
        Act([this, undo] { return undo ? logic_.UndoCancel() : logic_.Cancel(); });
    });
    connect(cmdStatus_[1], &QPushButton::clicked, this, [this] { Act([this] { return logic_.Keep(); }); });
    connect(cmdStatus_[2], &QPushButton::clicked, this, [this] {
        const bool undo = logic_.Buttons().arriveAction == ArriveAction::UndoArrive;
        Act([this, undo] { return undo ? logic_.UndoArrive() : logic_.Arrive(); });
    });
    connect(cmdEditResv_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.Edit(); }); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.Remove(); }); });
    connect(cmdSetFlag_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.SetFlag(); }); });
    connect(cmdPastArrive_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.PastArrive(); }); });
    connect(cmdReReserve_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.ReReserve(); }); });
    connect(cmdNewWalkin_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.NewWalkin(); }); });
    connect(cmdWaitingList_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.WaitingList(); }); });
    connect(cmdPrintTableTicket_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.PrintTableTicket(); }); });
    connect(cmdViewLayout_, &QPushButton::clicked, this, [this] { Act([this] { return logic_.ViewFloorPlan(); }); });
    connect(cmdTimePastList_, &QPushButton::clicked, this, [this] { SetListMode(true); });
    connect(cmdBack_, &QPushButton::clicked, this, [this] { SetListMode(false); });
    connect(ckShowAllTables_, &QCheckBox::toggled, this, [this](bool on) {
        // Load ticks the box while ready_ is false and passes the value to logic_ itself, so that
        // change is ignored here.
        if (!ready_) return;
        logic_.SetShowAllTables(on);
        RefreshScreen();
    });
    connect(ckShowCancelled_, &QCheckBox::toggled, this, [this](bool on) {
        if (!ready_) return;
        logic_.SetShowCancelled(on);
        RefreshScreen();
    });
    // This does not go through Act, so busy_ stays clear and the refresh timer is not held back.
    connect(cmdShowMessage_, &QPushButton::clicked, this, [this] { ShowBroadcastMessage(cmdShowMessage_->text(), this); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cmdNav_[0], &QPushButton::clicked, this, [this] { MoveRows(-1); });
    connect(cmdNav_[1], &QPushButton::clicked, this, [this] { MoveRows(1); });
    // The page buttons move by five visible rows, whatever the height of the list.
    connect(cmdNavTicketPgUp_, &QPushButton::clicked, this, [this] { MoveRows(-5); });
    connect(cmdNavTicketPgDn_, &QPushButton::clicked, this, [this] { MoveRows(5); });
}

void frmGreeting::Load()
{
    const auto& s = qv::g();
    // Setting the date and the check box below sends their signals; with ready_ false the handlers
    // ignore them, and no refresh starts before all is set.
    ready_ = false;
    ShowCurrentTime();
    FormRoutines::MaximizeForm(this);

    lbpCurrentTime_->setText(T(4037));
    lbpHints_->setText(T(4510));
    ckShowAllTables_->setText(T(3450));
    ckShowCancelled_->setText(T(3451));
    cmdShowMessage_->setText(T(4551));
    cmdBack_->setText(s.gLangCap3131);
    cmdReReserve_->setText(T(3449));
    cmdPastArrive_->setText(T(3445));
    cmdNewWalkin_->setText(T(4334));
    cmdEditResv_->setText(T(3442));
    cmdDelete_->setText(T(3443));
    cmdStatus_[0]->setText(T(kCancelCaption));
    cmdStatus_[1]->setText(T(3444));
    cmdStatus_[2]->setText(T(3445));
    cmdSetFlag_->setText(T(4289));
    cmdTimePastList_->setText(T(3446));
    cmdWaitingList_->setText(T(3447));
    cmdViewLayout_->setText(T(3448));
    cmdPrintTableTicket_->setText(T(3982));
    cmdRefresh_->setText(T(38000));
    cmdClose_->setText(s.gLangCap113);
    fraWalkin_->setToolTip(s.gLangCap3441);
    fraReservation_->setToolTip(T(4079));
    QString title = T(38002); // the screen's name, not the flags' heading (4038)
    // Kept without any broadcast text. ShowBroadcastTitle adds the message to this each time, so a
    // new message replaces the last one and does not pile up behind it. It must therefore be set
    // before that call.
    screenTitle_ = qv::rules::SetTableShareCaption(title);
    setWindowTitle(screenTitle_);
    ShowBroadcastTitle();

    // Comes before the date, venue and meal period are read from logic_ for the controls below.
    logic_.Open();
    dtpBookDate_->setDisplayFormat(qvui::DateEditFormat(s.gDateFormat));
    dtpBookDate_->setDate(logic_.Date());
    // The setting is in seconds and the timer wants milliseconds, so 60 becomes 60000. A Qt timer
    // with interval 0 would fire without pause, which is why the start below depends on a value
    // above 0.
    Timer1_->setInterval(s.gResListRefSec * 1000);
    // An id of 0 or less names no single venue, so a fixed text takes the place of the name.
    cmdVenue_->setText(logic_.VenueId() > 0 ? qv::rules::GetVenueName(logic_.VenueId()) : T(3854));
    const QString period = logic_.MealPeriodId() > 0 ? modMealPeriod::GetMealPeriodName(logic_.MealPeriodId()) : QString();
    // The fixed text covers two cases: no meal period chosen, and a period for which no name was
    // found.
    cmdMealPeriod_->setText(period.isEmpty() ? T(3034) : period);
    // Saved by done() as "1" or "0"; when nothing has been saved yet the default 0 leaves the box
    // unticked.
    const bool showAll = qv::registry::GetNumber(s.gExeName, kFormName, kShowAllTable, 0) != 0;
    ckShowAllTables_->setChecked(showAll);
    // Needed because the box's own handler does nothing while ready_ is false.
    logic_.SetShowAllTables(showAll);
    ready_ = true;
    // The first fill takes the same way as a timer tick: sweep, read, draw. It comes after ready_
    // is set, so the list answers to the user from here on.
    TimerRefresh();
    // RESLIST_REF_SEC 0: no automatic sweep or refresh; the refresh button still runs them.
    if (s.gResListRefSec > 0) Timer1_->start();
    Timer2_->start();
}

// In Qt accept(), reject() and the close box all end in done(), so the timers are stopped and the
// choice is saved on each way out. Stopping them first means no tick starts a refresh while the
// form closes.
void frmGreeting::done(int result)
{
    Timer1_->stop();
    Timer2_->stop();
    qv::registry::SaveSetting(qv::g().gExeName, kFormName, kShowAllTable, ckShowAllTables_->isChecked() ? "1" : "0");
    TouchDialog::done(result);
}

void frmGreeting::resizeEvent(QResizeEvent* e)
{
    TouchDialog::resizeEvent(e);
    // Resize events also arrive before Load has finished, when the rows and columns are not yet
    // there to be measured.
    if (ready_) FitGrid();
}

// Shares the list's visible width among the columns, from the designed widths of the current mode
// and the space their contents need. It measures the contents, so it runs after the model is
// loaded, and again when the form changes size.
void frmGreeting::FitGrid()
{
    const int room = fxgReserve_->viewport()->width();
    // Widths are designed in twips, 15 to a pixel at 96 dpi, so a viewport of 1000 pixels is
    // passed as 15000.
    const std::vector<int> twips = ColumnWidths(logic_.ListMode(), logic_.VenueId() <= 0, room * 15);
    std::vector<int> designed(twips.size(), 0), needs(twips.size(), 0);
    const QAbstractItemView* view = fxgReserve_; // the table view keeps its column hint protected
    const QFontMetrics fm(fxgReserve_->font());
    for (size_t c = 0; c < twips.size(); ++c) {
        // A column with no designed width is not part of this mode; it keeps 0 in both vectors.
        if (twips[c] <= 0) continue;
        designed[c] = qvui::Px(twips[c]);
        // The column must hold both its widest content and its heading, so the larger of the two
        // hints counts.
        needs[c] = std::max(view->sizeHintForColumn(static_cast<int>(c)),
                            fxgReserve_->horizontalHeader()->sectionSizeHint(static_cast<int>(c)));
    }
    // A guest's preference is free text of any length: it keeps its share, cut, so no other
    // column is pushed out of sight for it.
    needs[kColPreference] = std::min(needs[kColPreference], designed[kColPreference]);
    // The row marker stands before the table's name on whichever row is touched.
    needs[kColLabel] += fm.horizontalAdvance(QStringLiteral("\u25B6 "));
    const std::vector<int> widths = FitColumnWidths(designed, needs, room);
    for (size_t c = 0; c < widths.size(); ++c) {
        // Set for each column on each call, because a column hidden in one mode or for one venue
        // may have to come back in the next.
        fxgReserve_->setColumnHidden(static_cast<int>(c), widths[c] == 0);
        if (widths[c] > 0) fxgReserve_->setColumnWidth(static_cast<int>(c), widths[c]);
    }
}

void frmGreeting::OnTimer1()
{
    // A tick while an action or its dialog is open only marks the refresh due.
    if (busy_ || !ready_) {
        // Act looks at this flag when its action ends. Several ticks during a long dialog still
        // lead to one refresh.
        refreshDue_ = true;
        return;
    }
    TimerRefresh();
}

// Sweeps and then redraws, for the timer, the refresh button and the first fill. Callers make sure
// that busy_ is clear, since it is set to false here without regard to its earlier value.
void frmGreeting::TimerRefresh()
{
    // Held during the sweep, so that a tick or press that arrives while it waits on something
    // cannot start a second run.
    busy_ = true;
    logic_.Sweep();
    busy_ = false;
    RefreshScreen();
}

void frmGreeting::ClockTick()
{
    ShowCurrentTime();
    ShowBroadcastTitle();
}

void frmGreeting::ShowCurrentTime()
{
    const auto& s = qv::g();
    // The time shown is the program's own gCurrentTime from the shared state; the system clock is
    // not read here.
    lblTime_->setText(qv::ShowClock(s.gCurrentTime));
}

void frmGreeting::ShowBroadcastTitle()
{
    QString message = CommonRoutines::DisplayedBroadcast();
    // The pair goes first: replacing the line feed alone would leave a carriage return in the
    // title.
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    message.replace(u'\n', u' ');
    // No current message leaves the title as it is.
    if (message.trimmed().isEmpty() || message == T(kNoMessage)) return;
    // The message is cut to its first 80 characters, so a long one cannot fill the title bar.
    setWindowTitle(screenTitle_ + QStringLiteral(" - ") + message.left(80));
}

void frmGreeting::RefreshScreen()
{
    // The read that follows serves any tick that was waiting, so the mark is cleared.
    refreshDue_ = false;
    logic_.Refresh();
    ShowRows();
}

// Brings the view into line with logic_ without reading data. The order counts: reload the model,
// hide rows, fit the columns, put the current row back, and update the buttons last.
void frmGreeting::ShowRows()
{
    // Saved and put back, not simply set to true, so a call made while the form is not ready does
    // not make it ready.
    const bool wasReady = ready_;
    ready_ = false; // the model's reset moves the selection; that is no choice of the user
    // Taken before the reload, because the same row is then given back to logic_, the view and the
    // marker.
    const int current = logic_.CurrentRow();
    // The column headings come from a language text, one for list mode and one for table mode.
    format_ = qvui::ParseGridFormat(T(logic_.ListMode() ? 3452 : 3453));
    // An unchanged list (the timer's usual find) repaints nothing and leaves the scrolling be.
    const bool reset = model_->Reload(format_);
    const auto& rows = logic_.Rows();
    // The view remembers hidden rows by position and not by content. After a reload a position can
    // hold another entry, so each row is set both ways.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) fxgReserve_->setRowHidden(i, rows[static_cast<size_t>(i)].hidden);
    FitGrid();
    logic_.SetCurrentRow(current);
    // Selecting and scrolling only when the model was reset or the view stands elsewhere keeps the
    // user's scroll position through a refresh that changed nothing. A row of -1 selects nothing.
    if (current >= 0 && (reset || fxgReserve_->currentIndex().row() != current)) {
        fxgReserve_->setCurrentIndex(model_->index(current, kColLabel));
        fxgReserve_->scrollTo(model_->index(current, kColLabel));
    }
    // The selection handler, which otherwise moves the marker, returns early while ready_ is
    // false.
    model_->SetMarkedRow(current);
    ready_ = wasReady;

    lbpMessage_->setText(logic_.Summary());
    lbpPeriodStEnd_->setText(logic_.PeriodLabel());
    const QString notice = logic_.NoticeText();
    lblInformation_->setText(notice);
    // An empty notice must hide the frame, which would otherwise cover the middle of the list.
    fraMessage_->setVisible(!notice.isEmpty());
    ShowButtons();
}

// Takes captions and enabled states afresh from logic_. It has to run after each change of row,
// mode or booking state, or the buttons would offer actions that belong to the row before.
void frmGreeting::ShowButtons()
{
    const ButtonStates b = logic_.Buttons();
    // One button carries both the action and its undo. Its click handler tests the same
    // cancelAction, so the two must be changed together.
    cmdStatus_[0]->setText(T(b.cancelAction == CancelAction::UndoCancel ? 4317 : kCancelCaption));
    cmdStatus_[2]->setText(T(b.arriveAction == ArriveAction::UndoArrive ? 3345 : 3445));
    cmdStatus_[0]->setEnabled(b.cancel);
    cmdStatus_[1]->setEnabled(b.keep);
    cmdStatus_[2]->setEnabled(b.arrive);
    cmdEditResv_->setEnabled(b.edit);
    cmdDelete_->setEnabled(b.remove);
    cmdNewWalkin_->setEnabled(b.newWalkin);
    cmdWaitingList_->setEnabled(b.waitingList);
    cmdSetFlag_->setEnabled(b.setFlag);
    cmdPrintTableTicket_->setEnabled(b.printTicket);
    cmdTimePastList_->setEnabled(b.timePastList);
    cmdReReserve_->setEnabled(b.reReserve);
    cmdPastArrive_->setEnabled(b.pastArrive);
    cmdVenue_->setEnabled(b.venue);
}

// Moves the current row by up to |delta| visible rows, passing over hidden ones. With rows 0 to 6
// and 2 and 3 hidden, a move of 5 from row 1 goes to 4, 5 and 6 and ends there after three steps.
void frmGreeting::MoveRows(int delta)
{
    const auto& rows = logic_.Rows();
    const int n = static_cast<int>(rows.size());
    int row = logic_.CurrentRow();
    const int step = delta < 0 ? -1 : 1;
    for (int moved = 0; moved < std::abs(delta);) {
        int next = row + step;
        while (next >= 0 && next < n && rows[static_cast<size_t>(next)].hidden) next += step;
        // At the end of the list the move stops at the last visible row reached, so a page step
        // near the edge still goes as far as it can.
        if (next < 0 || next >= n) break;
        row = next;
        ++moved;
    }
    // Still negative when there was no current row and none could be reached, as in an empty list.
    if (row < 0) return;
    fxgReserve_->setFocus();
    // This sends the row signal, whose handler updates logic_, the marker and the buttons, so none
    // of that is repeated here.
    fxgReserve_->setCurrentIndex(model_->index(row, kColLabel));
    fxgReserve_->scrollTo(model_->index(row, kColLabel));
}

// Runs one action at a time. An action can open a dialog with its own event loop, in which timer
// ticks and other events still arrive; busy_ turns a second action away and makes a tick only
// leave a mark.
void frmGreeting::Act(const std::function<Outcome()>& action)
{
    if (busy_) return;
    busy_ = true;
    // Cleared at the start, so that after the action it tells only of ticks that came in while it
    // ran.
    refreshDue_ = false;
    const Outcome o = action();
    busy_ = false;
    // If the user leaves a dialog without a change but a tick came in meanwhile, the list is still
    // read again. Without either reason only the buttons are renewed.
    if (NeedsRefresh(o) || refreshDue_)
        RefreshScreen();
    else
        ShowButtons();
}

void frmGreeting::PickVenue()
{
    Act([this] {
        frmSelectVenue picker(this);
        // Adds the choice of all venues, which comes back as id 0 and is shown with the fixed text
        // below.
        picker.SetAllButton(true);
        picker.exec();
        if (!picker.CancelForm()) {
            logic_.SetVenue(picker.VenueIdSelected());
            cmdVenue_->setText(logic_.VenueId() != 0 ? picker.VenueNameSelected() : T(3854));
        }
        return Outcome::Done; // read again also after a cancel
    });
}

void frmGreeting::PickMealPeriod()
{
    Act([this] {
        frmSelectPeriod picker(this);
        picker.exec();
        // Unlike the venue picker, a cancel here asks for no new read, and the period and its
        // caption stay.
        if (picker.CancelForm()) return Outcome::Nothing;
        logic_.SetMealPeriod(picker.MealPeriodIdSelected());
        cmdMealPeriod_->setText(picker.MealPeriodNameSelected());
        return Outcome::Done;
    });
}

// Switches between the table list and the no-show list. logic_ changes mode first, then the frames
// and options follow, and the closing refresh reads the rows and columns of the new mode.
void frmGreeting::SetListMode(bool on)
{
    // This does not run through Act, so it has to keep itself out while an action is under way.
    if (busy_) return;
    logic_.SetListMode(on);
    // The leaving row of actions goes before the coming one shows: while both stood in the
    // row the window grew to hold them, and kept that width (1344 px) after.
    QWidget* const leaving[] = {on ? fraWalkin_ : fraPastReserve_, on ? fraReservation_ : nullptr};
    // Two frames leave on the way into list mode but only one on the way back, so the second entry
    // may be null.
    for (QWidget* w : leaving)
        if (w) w->hide();
    if (on) {
        fraPastReserve_->show();
    } else {
        fraWalkin_->show();
        fraReservation_->show();
    }
    cmdVenue_->setVisible(!on);
    // The boxes are only disabled and keep their ticks, so the same choices are there on the
    // return to table mode.
    ckShowAllTables_->setEnabled(!on);
    ckShowCancelled_->setEnabled(!on);
    RefreshScreen();
}
