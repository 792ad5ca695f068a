/*
 * Shows the waiting parties in up to three tabs, each with its free tables, occupied tables and
 * open tickets, and lets the host issue, edit, flag, delete and seat tickets. The constructor
 * builds the widgets and Load opens logic_ and fills them. After that a command takes an id from
 * the current row of a grid, calls the logic and has the lists read again. A timer reads them too,
 * but busy_ and refreshDue_ hold its ticks back while a dialog or an action runs. Grids and logic
 * are tied together by ids in cells, so column numbers must agree throughout.
 */
#include "waitinglist/ui/frmWaitingList.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/GridFormat.h"
#include "core/ui/ListGrid.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/Pictures.h"
#include "hoststand/ui/HostStandIcons.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "hoststand/ui/frmTicketInfo.h"
#include "menu/CommonRoutines.h"
#include "menu/DineInFunctions.h"
#include "rules/Bookings.h"
#include "rules/TableColors.h"
#include "rules/TableStatus.h"
#include "rules/Waiting.h"
#include "tables/ui/frmSelectFlag.h"
#include "waitinglist/WaitingRequestLogic.h"
#include "waitinglist/ui/frmWaitingRequest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using namespace qv::waitinglist;

namespace {

// Serves as the object name and as the registry section in which done saves ShowVenue and Load
// reads it; with another value a tick saved before would not be found.
const QString kForm = QStringLiteral("frmWaitingList");
constexpr int kTextSystemMessage = 4842;

// An arrow button of a list's row navigation.
QPushButton* NavButton(const QString& name, const QString& arrow, QWidget* parent)
{
    auto* b = qvui::TouchButton(name, arrow, parent, qvui::kMinTouch, qvui::kMinTouch);
    b->setFont(qvui::TouchFont(14));
    return b;
}

// Up and down buttons in a column beside a list.
QVBoxLayout* NavColumn(QWidget* parent, const QString& up, const QString& down, QTableWidget* grid)
{
    auto* col = new QVBoxLayout;
    auto* u = NavButton(up, QStringLiteral("\u25B2"), parent);
    auto* d = NavButton(down, QStringLiteral("\u25BC"), parent);
    col->addWidget(u);
    col->addStretch(1);
    col->addWidget(d);
    // The grid is the context of both connections, so Qt drops them when the grid is destroyed and
    // the captured pointer is not used after that.
    QObject::connect(u, &QPushButton::clicked, grid, [grid] {
        grid->setFocus();
        qvui::StepGridRow(grid, true);
    });
    QObject::connect(d, &QPushButton::clicked, grid, [grid] {
        grid->setFocus();
        qvui::StepGridRow(grid, false);
    });
    return col;
}

// Marks an action or a dialog under way; the outermost mark, as it ends, runs `left` (the
// refresh a tick asked for meanwhile).
class BusyMark {
public:
    // Members are initialised in the order of their declaration, so entered_ takes the old value
    // of busy before the body sets it. A mark made while busy is already true does not enter, and
    // its end leaves both the flag and the callback alone. The mark keeps a reference, so the flag
    // must outlive it.
    BusyMark(bool& busy, std::function<void()> left) : busy_(busy), entered_(!busy), left_(std::move(left)) { busy_ = true; }
    ~BusyMark()
    {
        if (!entered_) return;
        // Cleared before the callback, so that whatever the callback starts finds the screen free.
        busy_ = false;
        if (left_) left_();
    }
    bool entered() const { return entered_; }

private:
    bool& busy_;
    bool entered_;
    std::function<void()> left_;
};

QString YN(bool b) { return b ? QStringLiteral("Y") : QStringLiteral("N"); }

// A party sits at five tables at most: one more is refused as it is ticked (3070).
bool RoomForAnotherTable(const QSet<long>& ticked, long id)
{
    // A table already ticked passes even at the limit, because Select comes through here to untick
    // as well. A new id at the limit gets the message and false, and the caller then leaves the
    // set as it was.
    if (ticked.contains(id) || ticked.size() < kMaxTables) return true;
    qv::ui().ShowMsg(bas_common::GetLangText(3070).replace(QStringLiteral("%s1"), QString::number(kMaxTables)), qv::vbInformation,
                     QString(), 0);
    return false;
}

// Keeps the row whose column 0 holds the id current after the grid is filled again.
void SelectById(QTableWidget* grid, const QString& id)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (qvui::CellText(grid, r, 0) == id) return qvui::SelectGridRow(grid, r);
    // Unlike KeepChosenRow, an id that has left the grid falls back to the first row. This serves
    // the occupied list, from which table information is opened and no party is seated.
    if (grid->rowCount() > 0) qvui::SelectGridRow(grid, 0);
}

// Keeps the chosen row current after the grid is filled again. A ticket or table chosen before
// that has left the grid (seated, deleted or taken at another workstation) leaves no row
// current: the rows below it move up into its place, and Assign would otherwise seat whichever
// party or table stands there now, one the host never chose. The first rows of an empty grid
// start at its top.
void KeepChosenRow(QTableWidget* grid, const QString& id, int column, bool wasEmpty)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (qvui::CellText(grid, r, column) == id) return qvui::SelectGridRow(grid, r);
    // With tickets 12, 15 and 18 listed and 15 current, a refill without 15 puts 18 into the
    // second row. The selection is cleared there, so 18 does not inherit the choice made for 15.
    if (!id.isEmpty()) {
        grid->clearSelection();
        grid->setCurrentIndex(QModelIndex());
    } else if (wasEmpty && grid->rowCount() > 0) {
        qvui::SelectGridRow(grid, 0);
    }
}

// The free-table list: tick box, venue, marked name, covers, seated, available, smoke, venue
// id, member only, notes, and the table id last.
QString AvailTableFormat()
{
    // The twelve columns go by position. The widths in SetAvailTableColumns, the cells in FillFree
    // and the numbers used by the commands (2 name, 3 covers, 7 venue id, 11 table id) follow this
    // order, so a column added or moved here has to be changed in all of them.
    return QStringLiteral(" |<") + qvui::Text(3009) + QStringLiteral("|<") + qvui::Text(3066) + QStringLiteral("|^") +
           qvui::Text(4328) + QStringLiteral("|^") + qvui::Text(4339) + QStringLiteral("|^") + qvui::Text(4342) +
           QStringLiteral("|^") + qvui::Text(3269) + QStringLiteral("|VenueId|^") + qvui::Text(4266) + QStringLiteral("|<") +
           qvui::Text(3262) + QStringLiteral("||Id");
}

void SetAvailTableColumns(QTableWidget* g, bool sharing)
{
    // Columns 4 and 5, seated and available, get a width only when tables are shared.
    qvui::ApplyColumnWidths(*g, {400, 1000, 1000, 800, sharing ? 800 : 0, sharing ? 800 : 0, 0, 0, 0, 3000, 0, 0});
}

// Columns 0, 8 and 9 carry the table id, the minutes left as a plain number and the venue id for
// the code. FillOccupied writes its ten cells in this order, and TableInfo reads 0 and 9.
void SetTableStatusColumns(QTableWidget* g) { qvui::ApplyColumnWidths(*g, {0, 1200, 1200, 800, 800, 1100, 1300, 1000, 0, 0}); }

void SetTicketColumns(QTableWidget* g, bool sharing, bool selectVenue)
{
    // There is one width for each of the 25 cells FillTickets writes. Sharing gives the share mark
    // in column 5 a width and takes it from the two waits in 8 and 9 and the table name in 11.
    // From column 13 on the cells only carry data: Flag reads 22 and 23, SpecialRequest reads 24.
    const int est = sharing ? 0 : 900;
    qvui::ApplyColumnWidths(*g, {0,
                                 700,
                                 700,
                                 2400,
                                 600,
                                 sharing ? 700 : 0,
                                 selectVenue ? 1400 : 0,
                                 1300,
                                 est,
                                 est,
                                 900,
                                 sharing ? 0 : 900,
                                 2400,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0});
}

} // namespace

// Builds and connects the widgets without any ticket data. Load fills them, as it needs the venue,
// period and date that the caller sets after construction.
frmWaitingList::frmWaitingList(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(kForm);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    lblMealPeriod_ = new QLabel(this);
    lblMealPeriod_->setObjectName(QStringLiteral("lblMealPeriod"));
    lblMealPeriod_->setFont(qvui::TouchFont(14));
    lblMealPeriod_->setWordWrap(true);
    lblTime_ = new QLabel(this);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    lblTime_->setFont(qvui::TouchFont(12));
    // The period ("Lounge - Late Bar") and venue names are the restaurant's own and of any
    // length: drawn smaller and wrapped to fit their keys, never cut, as on the host stand.
    const auto nameButton = [this](const QString& name, int width) {
        auto* b = new qvui::TileButton(name, this, width, qvui::kMinTouch);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        b->setFont(qvui::TouchFont(12));
        return b;
    };
    cmdMealPeriod_ = nameButton(QStringLiteral("cmdMealPeriod"), 180);
    dtpWaitDate_ = new QDateEdit(this);
    dtpWaitDate_->setObjectName(QStringLiteral("dtpWaitDate"));
    dtpWaitDate_->setCalendarPopup(true);
    dtpWaitDate_->setMinimumHeight(qvui::kMinTouch);
    dtpWaitDate_->setFont(qvui::TouchFont(12));
    cmdVenue_ = nameButton(QStringLiteral("cmdVenue"), 160);
    ckShowVenue_ = new QCheckBox(this);
    ckShowVenue_->setObjectName(QStringLiteral("ckShowVenue"));
    ckAutoRefresh_ = new QCheckBox(this);
    ckAutoRefresh_->setObjectName(QStringLiteral("ckAutoRefresh"));
    for (auto* c : {ckShowVenue_, ckAutoRefresh_}) {
        c->setFont(qvui::TouchFont(11));
        c->setMinimumHeight(qvui::kMinTouch);
    }
    top->addWidget(lblMealPeriod_);
    top->addWidget(cmdMealPeriod_);
    top->addWidget(dtpWaitDate_);
    top->addWidget(cmdVenue_);
    top->addStretch(1);
    top->addWidget(lblTime_);
    left->addLayout(top);
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setFont(qvui::TouchFont(12));
    // Three pages are built in any case and Load hides the ones logic_ does not show. Tab index,
    // tabs_ index and queue index in logic_ therefore stay the same number.
    for (int i = 0; i < 3; ++i) BuildTab(i);
    left->addWidget(SSTab1_, 1);
    lblSmoke_ = new QLabel(this);
    lblSmoke_->setObjectName(QStringLiteral("lblSmoke"));
    // The two options stand beside the legend under the lists, so the row of the period,
    // date and venue keys fits a 1024 px terminal with a long period name.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblSmoke_);
    bottom->addStretch(1);
    bottom->addWidget(ckShowVenue_);
    bottom->addWidget(ckAutoRefresh_);
    left->addLayout(bottom);
    root->addLayout(left, 1);

    auto* fraButtons = new QVBoxLayout;
    // Each call puts the next key under the last one, so the order of the calls below is the order
    // on the screen. The captions follow in Load.
    auto button = [this, fraButtons](const char* name) {
        // Ten keys a touch key high each: the column fits a 768 px terminal's height.
        auto* b = qvui::TouchButton(QString::fromLatin1(name), QString(), this, 150, qvui::kMinTouch);
        b->setFont(qvui::TouchFont(12));
        fraButtons->addWidget(b);
        return b;
    };
    cmdNewTicket_ = button("cmdNewTicket");
    cmdSpecialRequest_ = button("cmdSpecialRequest");
    cmdFlag_ = button("cmdFlag");
    cmdTicketDtl_ = button("cmdTicketDtl");
    cmdDeleteTicket_ = button("cmdDeleteTicket");
    cmdTableInfo_ = button("cmdTableInfo");
    cmdReCal_ = button("cmdReCal");
    cmdRefresh_ = button("cmdRefresh");
    cmdViewLayout_ = button("cmdViewLayout");
    fraButtons->addStretch(1);
    cmdClose_ = button("cmdClose");
    root->addLayout(fraButtons);

    // The system message stands over the middle of the screen while the period is out of service.
    fraMessage_ = new QFrame(this);
    fraMessage_->setObjectName(QStringLiteral("fraMessage"));
    fraMessage_->setFrameShape(QFrame::Box);
    fraMessage_->setAutoFillBackground(true);
    qvui::Colour(fraMessage_, QColor(255, 255, 225));
    auto* msg = new QVBoxLayout(fraMessage_);
    auto* msgTitle = new QLabel(fraMessage_);
    msgTitle->setObjectName(QStringLiteral("lbpMessage"));
    msgTitle->setFont(qvui::TouchFont(12));
    msg->addWidget(msgTitle);
    lblInformation_ = new QLabel(fraMessage_);
    lblInformation_->setObjectName(QStringLiteral("lblInformation"));
    lblInformation_->setFont(qvui::TouchFont(14));
    lblInformation_->setWordWrap(true);
    lblInformation_->setAlignment(Qt::AlignCenter);
    msg->addWidget(lblInformation_, 1);
    // The panel belongs to no layout: it keeps this size, and ShowMessagePanel and resizeEvent put
    // it in the middle by hand.
    fraMessage_->resize(520, 200);
    fraMessage_->hide();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer2_ = new QTimer(this);
    // The clock label has its own half-minute timer, so the time goes on when automatic refresh is
    // off.
    Timer2_->setInterval(30000);
    connect(Timer1_, &QTimer::timeout, this, &frmWaitingList::OnTimer);
    connect(Timer2_, &QTimer::timeout, this, &frmWaitingList::ShowCurrentTime);
    // A QTimer with interval 0 fires on each pass of the event loop, so with such a setting the
    // tick starts nothing. Load sets the interval before it ticks the box.
    connect(ckAutoRefresh_, &QCheckBox::toggled, this, [this](bool on) {
        if (on && Timer1_->interval() > 0)
            Timer1_->start();
        else
            Timer1_->stop();
    });
    // Column 1 holds the venue name in both the free and the occupied list, so one loop serves
    // both.
    connect(ckShowVenue_, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i <= logic_.LastTab(); ++i) {
            tabs_[static_cast<std::size_t>(i)].lvAvailTables->setColumnHidden(1, !on);
            tabs_[static_cast<std::size_t>(i)].fxgTableStatus->setColumnHidden(1, !on);
        }
    });
    connect(cmdNewTicket_, &QPushButton::clicked, this, [this] { NewTicket(); });
    // The tab is asked for at the moment of the click, because these keys stand beside the tabs
    // and serve whichever is in front. Keys inside a tab have their index bound in BuildTab.
    connect(cmdSpecialRequest_, &QPushButton::clicked, this, [this] { SpecialRequest(CurrentTab()); });
    connect(cmdFlag_, &QPushButton::clicked, this, [this] { Flag(CurrentTab()); });
    connect(cmdTicketDtl_, &QPushButton::clicked, this, [this] { Details(CurrentTab()); });
    connect(cmdDeleteTicket_, &QPushButton::clicked, this, [this] { Delete(CurrentTab()); });
    connect(cmdMealPeriod_, &QPushButton::clicked, this, [this] { ChooseMealPeriod(); });
    connect(cmdVenue_, &QPushButton::clicked, this, [this] { ChooseVenue(); });
    connect(cmdTableInfo_, &QPushButton::clicked, this, [this] { TableInfo(CurrentTab()); });
    connect(cmdViewLayout_, &QPushButton::clicked, this, [this] { ViewLayout(); });
    connect(dtpWaitDate_, &QDateEdit::dateChanged, this, [this] {
        // The lists follow the running meal period, whatever the date shown.
        if (loaded_) RefreshQueueLists();
    });
    connect(cmdReCal_, &QPushButton::clicked, this, [this] { RefreshEveryTab(); });
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { RefreshAllQueues(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmWaitingList::BuildTab(int i)
{
    // A reference into tabs_, so the pointers stored here are the ones the fill and command
    // methods use later. The connections below capture the index i and look the tab up again when
    // they run.
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    t.page = new QWidget(SSTab1_);
    t.page->setObjectName(QStringLiteral("fraQueue_%1").arg(i));
    auto* v = new QVBoxLayout(t.page);
    auto* panel = new QHBoxLayout;
    auto* freeBox = new QVBoxLayout;
    auto* freeTitle = new QLabel(qvui::Text(3466), t.page);
    freeTitle->setObjectName(QStringLiteral("lbpAvailTables_%1").arg(i));
    freeBox->addWidget(freeTitle);
    t.lvAvailTables = qvui::NewListGrid(QStringLiteral("lvAvailTables_%1").arg(i), t.page);
    auto* freeRow = new QHBoxLayout;
    freeRow->addWidget(t.lvAvailTables, 1);
    freeRow->addLayout(
        NavColumn(t.page, QStringLiteral("cmdNavUp_%1").arg(i), QStringLiteral("cmdNavDn_%1").arg(i), t.lvAvailTables));
    freeBox->addLayout(freeRow, 1);
    auto* freeButtons = new QHBoxLayout;
    t.cmdSelect = qvui::TouchButton(QStringLiteral("cmdSelect_%1").arg(i), QString(), t.page);
    t.cmdAssignTable = qvui::TouchButton(QStringLiteral("cmdAssignTable_%1").arg(i), QString(), t.page);
    freeButtons->addWidget(t.cmdSelect);
    freeButtons->addWidget(t.cmdAssignTable);
    freeBox->addLayout(freeButtons);
    panel->addLayout(freeBox, 1);
    auto* occBox = new QVBoxLayout;
    auto* occTitle = new QLabel(qvui::Text(4365), t.page);
    occTitle->setObjectName(QStringLiteral("lbpOccupied_%1").arg(i));
    occBox->addWidget(occTitle);
    t.fxgTableStatus = qvui::NewListGrid(QStringLiteral("fxgTableStatus_%1").arg(i), t.page);
    auto* occRow = new QHBoxLayout;
    occRow->addWidget(t.fxgTableStatus, 1);
    occRow->addLayout(NavColumn(t.page, QStringLiteral("cmdStatusNavUp_%1").arg(i), QStringLiteral("cmdStatusNavDn_%1").arg(i),
                                t.fxgTableStatus));
    occBox->addLayout(occRow, 1);
    panel->addLayout(occBox, 1);
    v->addLayout(panel, 2);
    auto* info = new QHBoxLayout;
    auto label = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text, t.page);
        l->setObjectName(name);
        l->setFont(qvui::TouchFont(11));
        info->addWidget(l);
        return l;
    };
    label(QStringLiteral("lbpCoversRequired_%1").arg(i), qvui::Text(3459));
    t.lblCoversRequired = label(QStringLiteral("lblCoversRequired_%1").arg(i), QString());
    label(QStringLiteral("lbpCoversSelected_%1").arg(i), qvui::Text(3460));
    t.lblCoversSelected = label(QStringLiteral("lblCoversSelected_%1").arg(i), QStringLiteral("0"));
    t.lbpAssignTable = label(QStringLiteral("lbpAssignTable_%1").arg(i), QString());
    info->addStretch(1);
    v->addLayout(info);
    t.fxgWaitingList = qvui::NewListGrid(QStringLiteral("fxgWaitingList_%1").arg(i), t.page);
    auto* ticketRow = new QHBoxLayout;
    ticketRow->addWidget(t.fxgWaitingList, 1);
    auto* fraNavWaitingList = NavColumn(t.page, QStringLiteral("cmdNavTicketUp_%1").arg(i),
                                        QStringLiteral("cmdNavTicketDn_%1").arg(i), t.fxgWaitingList);
    // Only the ticket list has paging keys. They are put around the arrows NavColumn made, which
    // gives page up, up, down, page down from top to bottom.
    auto* pgUp = NavButton(QStringLiteral("cmdNavTicketPgUp_%1").arg(i), QStringLiteral("\u25B2\u25B2"), t.page);
    auto* pgDn = NavButton(QStringLiteral("cmdNavTicketPgDn_%1").arg(i), QStringLiteral("\u25BC\u25BC"), t.page);
    fraNavWaitingList->insertWidget(0, pgUp);
    fraNavWaitingList->addWidget(pgDn);
    ticketRow->addLayout(fraNavWaitingList);
    v->addLayout(ticketRow, 3);
    SSTab1_->addTab(t.page, QString());

    connect(t.cmdSelect, &QPushButton::clicked, this, [this, i] { Select(i); });
    connect(t.cmdAssignTable, &QPushButton::clicked, this, [this, i] { Assign(i); });
    // Takes a tick the host sets or removes in the check box itself and keeps the set of ticked
    // table ids in step. The same signal comes for changes in other columns, which are passed
    // over. FillFree and Select block the list's signals while they write, so their changes do not
    // arrive here.
    connect(t.lvAvailTables, &QTableWidget::itemChanged, this, [this, i](QTableWidgetItem* item) {
        if (item->column() != 0 || busy_) return;
        Tab& tab = tabs_[static_cast<std::size_t>(i)];
        const long id = qvui::CellText(tab.lvAvailTables, item->row(), 11).toLong();
        if (item->checkState() == Qt::Checked && !RoomForAnotherTable(tab.ticked, id)) {
            // The refused tick is taken back with signals blocked; otherwise setCheckState would
            // call this handler again from within itself.
            const QSignalBlocker block(tab.lvAvailTables);
            item->setCheckState(Qt::Unchecked);
            return;
        }
        if (item->checkState() == Qt::Checked)
            tab.ticked.insert(id);
        else
            tab.ticked.remove(id);
        UpdateTableSelection(i);
    });
    // The required covers and the ticket number in the line between the lists belong to the
    // current ticket, so they are worked out again when the row moves.
    connect(t.fxgWaitingList, &QTableWidget::currentCellChanged, this, [this, i] { UpdateTableSelection(i); });
    connect(pgUp, &QPushButton::clicked, this, [this, i] { PageTickets(i, false); });
    connect(pgDn, &QPushButton::clicked, this, [this, i] { PageTickets(i, true); });
    // Table information takes the list the host touched last.
    connect(t.fxgTableStatus, &QTableWidget::cellPressed, this,
            [this, i] { tabs_[static_cast<std::size_t>(i)].occupiedChosen = true; });
    connect(t.lvAvailTables, &QTableWidget::cellPressed, this,
            [this, i] { tabs_[static_cast<std::size_t>(i)].occupiedChosen = false; });
    // NavColumn returns only its layout, so the arrow keys are found again by object name. A name
    // changed above has to be changed here too, or findChild returns null. The prefix tells the
    // lists apart: cmdStatusNavUp_0 makes the occupied list the one last touched, cmdNavUp_0 the
    // free list.
    for (const char* name : {"cmdStatusNavUp_%1", "cmdStatusNavDn_%1", "cmdNavUp_%1", "cmdNavDn_%1"}) {
        auto* b = t.page->findChild<QPushButton*>(QString::fromLatin1(name).arg(i));
        const bool occupied = QByteArray(name).startsWith("cmdStatus");
        connect(b, &QPushButton::clicked, this,
                [this, i, occupied] { tabs_[static_cast<std::size_t>(i)].occupiedChosen = occupied; });
    }
}

void frmWaitingList::Load()
{
    const auto& s = qv::g();
    if (s.gMaximizeWindows) qvui::FillScreen(this);
    resize(std::max(width(), 1100), std::max(height(), 720));
    QString caption = qvui::Text(3447);
    setWindowTitle(qv::rules::SetTableShareCaption(caption));
    ckShowVenue_->setText(qvui::Text(3461));
    ckAutoRefresh_->setText(qvui::Text(3464));
    cmdNewTicket_->setText(qvui::Text(3462));
    cmdSpecialRequest_->setText(qvui::Text(4553));
    cmdFlag_->setText(qvui::Text(4289));
    cmdTicketDtl_->setText(qvui::Text(3471));
    cmdDeleteTicket_->setText(qvui::Text(3470));
    cmdReCal_->setText(qvui::Text(4803));
    cmdTableInfo_->setText(qvui::Text(3469));
    cmdViewLayout_->setText(qvui::Text(3463));
    fraMessage_->findChild<QLabel*>(QStringLiteral("lbpMessage"))->setText(qvui::Text(kTextSystemMessage));
    dtpWaitDate_->setDisplayFormat(qvui::DateEditFormat(s.gDateFormat));
    {
        // Keeps dateChanged quiet while the first date is set; the first read of the lists comes
        // further down, after logic_ is open. Without a valid date from the caller the program's
        // current date is shown.
        const QSignalBlocker quiet(dtpWaitDate_);
        dtpWaitDate_->setDate(calendarDate_.isValid() ? calendarDate_ : s.gCurrentTime.date());
    }
    cmdMealPeriod_->setText(modMealPeriod::GetMealPeriodName(serviceItemId_));
    // Asked once as the screen opens; TableInfo and ViewLayout pass the result on each time they
    // show the table status.
    tableStatusRight_ = CommonRoutines::MenuAuthOk(QStringLiteral("CHGTABSTAT"), false, false);
    cmdRefresh_->setText(qvui::Text(38000));
    cmdClose_->setText(qvui::Text(113));
    lblSmoke_->setText(QStringLiteral("* ") + qvui::Text(3269) + QStringLiteral("\n+ ") + qvui::Text(4266));
    // The label names the running meal period, while the key beside it names the chosen one; the
    // two can differ.
    lblMealPeriod_->setText(modMealPeriod::GetMealPeriodName(s.gCurrentPeriodId));
    multiTable_ = s.gWaitListSelectMultiTables;

    // Must come before the loop below, which asks logic_ which tabs are shown, what they are
    // called and whether tables are shared, and before the first refresh.
    logic_.Open(venueId_, serviceItemId_, calendarDate_);
    cmdVenue_->setText(venueId_ != 0 ? qv::rules::GetVenueName(venueId_) : qvui::Text(3854));
    for (int i = 0; i < 3; ++i) {
        Tab& t = tabs_[static_cast<std::size_t>(i)];
        const bool shown = logic_.TabShown(i);
        // Hidden and not removed: removing a tab would shift the index of those behind it, and
        // CurrentTab uses that index for tabs_.
        SSTab1_->setTabVisible(i, shown);
        SSTab1_->setTabText(i, shown ? logic_.TabCaption(i) : QString());
        t.cmdSelect->setText(qvui::Text(3467));
        // Without multi-table seating the current row is the choice, so there is nothing to tick.
        t.cmdSelect->setVisible(multiTable_);
        t.cmdAssignTable->setText(qvui::Text(3468));
        qvui::SetFormatString(t.fxgWaitingList, qvui::Text(3472));
        qvui::SetFormatString(t.fxgTableStatus, qvui::Text(4367));
        qvui::SetFormatString(t.lvAvailTables, AvailTableFormat());
        SetTicketColumns(t.fxgWaitingList, logic_.TableSharing(), s.gWaitListSelectVenue);
        SetTableStatusColumns(t.fxgTableStatus);
        SetAvailTableColumns(t.lvAvailTables, logic_.TableSharing());
        // Every heading readable, whatever the language's words.
        qvui::FitColumns(t.fxgTableStatus);
        qvui::FitColumns(t.fxgWaitingList);
    }
    // The setting is in seconds and the timer wants milliseconds: 20 gives 20000. Zero or a
    // negative setting gives 0, which here means no timed refresh.
    Timer1_->setInterval(std::max(0, s.gWaitingListRefSec) * 1000);
    ckAutoRefresh_->setChecked(true);
    if (Timer1_->interval() == 0) Timer1_->stop();
    Timer2_->start();
    ShowCurrentTime();
    // The lists are read before the period's state is looked at, so under a notice they are filled
    // but shut.
    RefreshAllQueues();
    ShowPeriodStatus(serviceItemId_);
    const bool showVenue = qv::registry::GetNumber(s.gExeName, kForm, QStringLiteral("ShowVenue"), 0) != 0;
    // With one venue set by the caller its name would only repeat in each row, so the box is shut
    // and unticked whatever was saved.
    ckShowVenue_->setEnabled(venueId_ == 0);
    ckShowVenue_->setChecked(venueId_ == 0 && showVenue);
    // setChecked sends toggled only when the state changes. An unticked box that stays unticked
    // would leave the venue columns showing, so the signal is sent by hand to bring them in line
    // with the box.
    Q_EMIT ckShowVenue_->toggled(ckShowVenue_->isChecked());
}

// The tick is saved only while the box is enabled. For a single venue the box is unticked and shut
// by the program, and saving that would overwrite the host's own choice with 0.
void frmWaitingList::done(int r)
{
    // Every way out (Close, the close box, Escape) keeps the venue-name tick for next time.
    if (ckShowVenue_->isEnabled())
        qv::registry::SaveSetting(qv::g().gExeName, kForm, QStringLiteral("ShowVenue"),
                                  ckShowVenue_->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Both timers stop before the base class closes the dialog, so no tick reads the lists for a
    // screen that is going away.
    Timer1_->stop();
    Timer2_->stop();
    TouchDialog::done(r);
}

void frmWaitingList::ShowCurrentTime() { lblTime_->setText(qv::ShowClock(qv::g().gCurrentTime)); }

void frmWaitingList::OnTimer()
{
    // A tick during an action or a dialog leaves the lists to the end of it.
    if (busy_) {
        // A flag and not a count: however many ticks pass during a long dialog, one refresh
        // follows it.
        refreshDue_ = true;
        return;
    }
    RefreshQueueLists();
}

void frmWaitingList::RefreshIfDue()
{
    if (!refreshDue_) return;
    // Cleared before the call is queued, so a second mark ending before it runs does not queue
    // another. With this dialog as its context, the queued call is dropped if the dialog is
    // destroyed first.
    refreshDue_ = false;
    // After the action's own redraw, from the event loop: the lists then show what it wrote
    // and what other workstations wrote meanwhile.
    QTimer::singleShot(0, this, [this] {
        // Another action may have begun between the queueing and this call. The refresh is then
        // handed on to the end of that action.
        if (busy_)
            refreshDue_ = true;
        else
            RefreshQueueLists();
    });
}

void frmWaitingList::RefreshAllQueues() { RefreshEveryTab(); }

void frmWaitingList::RefreshQueueLists() { RefreshEveryTab(); }

void frmWaitingList::RefreshEveryTab()
{
    // Holds off timer ticks while the read and a possible message from ReadOutcome run. The method
    // does not ask entered(), so it also works when called inside another action's mark.
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    // This read answers whatever was due until now. A tick that comes during it sets the flag
    // again, and the end of the outermost mark then queues one more read.
    refreshDue_ = false;
    const std::array<TabData, 3> all = logic_.RefreshAll(true);
    // Only the shown tabs count towards the outcome, so a queue the host cannot see does not raise
    // a message.
    bool ok = true;
    for (int i = 0; i <= logic_.LastTab(); ++i)
        if (logic_.TabShown(i)) ok = ok && all[static_cast<std::size_t>(i)].ok;
    ReadOutcome(ok);
    for (int i = 0; i <= logic_.LastTab(); ++i)
        if (logic_.TabShown(i)) FillTab(i, all[static_cast<std::size_t>(i)], true);
}

void frmWaitingList::ReadOutcome(bool ok)
{
    if (!ok) {
        // One message for a failed read, not one per tick.
        if (!readFailed_) qv::ui().ShowMsg(bas_common::GetLangText(4804), qv::vbExclamation, QString(), 0);
        // Three failed reads in a row give one message. A good read clears the flag, so a failure
        // after it is told again.
        readFailed_ = true;
    } else {
        readFailed_ = false;
    }
}

void frmWaitingList::FillTab(int i, const TabData& d, bool withFree)
{
    // Without withFree the free list and its ticks stay as they are, which is what Flag and Delete
    // ask for. UpdateTableSelection has to come last, because it reads the refilled ticket and
    // free-table rows.
    if (withFree) FillFree(i, d.freeTables);
    FillOccupied(i, d.occupied);
    FillTickets(i, d.tickets, d.proposals);
    UpdateTableSelection(i);
}

void frmWaitingList::RefreshTab(int i, bool withFree)
{
    if (!logic_.TabShown(i)) return;
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    refreshDue_ = false;
    const TabData d = logic_.Refresh(i, withFree);
    ReadOutcome(d.ok);
    FillTab(i, d, withFree);
}

namespace {
// Writes the rows into the grid's existing items where it can, so a refresh that changes
// little costs little; rows that are new get items aligned like the first row's.
void UpdateRows(QTableWidget* grid, const std::vector<QStringList>& rows)
{
    const int old = grid->rowCount();
    // An empty grid has no items to reuse and no first row whose alignment could be copied, so
    // SetRows fills it from scratch.
    if (old == 0 || !grid->item(0, 0)) {
        qvui::SetRows(grid, rows);
        return;
    }
    const int n = static_cast<int>(rows.size());
    // Surplus rows go together with their items, and added rows have no items until the loop makes
    // them. Going from 6 rows to 8, rows 0 to 5 keep theirs and rows 6 and 7 get new ones.
    grid->setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Past the end of a short row value() gives an empty text, so an old cell there is
            // emptied and does not keep what it showed.
            const QString text = cells.value(c);
            QTableWidgetItem* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem(text);
                if (const QTableWidgetItem* first = grid->item(0, c))
                    item->setTextAlignment(Qt::Alignment(first->textAlignment()));
                grid->setItem(r, c, item);
                continue;
            }
            if (item->text() != text) item->setText(text);
            // Icon and bold type belong to whatever stood in this row before the refresh. They are
            // taken off here, and FillTickets puts them on again where the new ticket calls for
            // them.
            if (!item->icon().isNull()) item->setIcon(QIcon());
            if (item->font().bold()) item->setFont(grid->font());
        }
    }
}
} // namespace

void frmWaitingList::FillTickets(int i, const std::vector<TicketRow>& rows, const std::vector<Proposal>& proposals)
{
    QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgWaitingList;
    // Read before the rows are rewritten, since afterwards the same row may hold another ticket.
    // Whether the grid was empty is noted now for the same reason.
    const QString current = qvui::CellText(grid, grid->currentRow(), 0);
    const bool wasEmpty = grid->rowCount() == 0;
    const QDateTime now = qv::g().gCurrentTime;
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const TicketRow& r = rows[k];
        // Proposals go with the tickets by position. A ticket beyond their end falls back to the
        // wait and the table id stored with it.
        const bool hasProposal = k < proposals.size();
        const long wait = hasProposal ? proposals[k].wait : static_cast<long>(r.calculatedWait.toInt());
        QStringList c;
        // The cells follow the order of SetTicketColumns. A missing estimate shows two dashes, and
        // the calculated wait stays blank when there is neither a proposal nor a stored value. The
        // time waited is in whole minutes: a ticket created 754 seconds ago shows 12, and one
        // without a creation time counts as 0. The later cells hold ids and plain numbers for the
        // commands.
        c << QString::number(r.id) << QString::number(r.queueSequence) << QString::number(r.covers) << r.custName << YN(r.smoke)
          << YN(r.tableShare) << r.venueName << qv::ShowTime(r.arrivalTime)
          << (r.estimateWait.isNothing() ? QStringLiteral("--") : WaitText(static_cast<long>(r.estimateWait.toInt())))
          << (hasProposal || !r.calculatedWait.isNothing() ? WaitText(wait) : QString())
          << WaitText(r.created.isValid() ? static_cast<long>(r.created.secsTo(now) / 60) : 0) << r.waitTableName << r.preference
          << QString::number(r.venueId) << QString::number(r.custType) << QString::number(r.custId) << r.phone1 << r.title
          << r.custName << QString::number(r.estimateWait.toInt()) << QString::number(wait)
          << QString::number(hasProposal ? proposals[k].tableId : r.waitTableId)
          << (r.flagDate.isValid() ? qv::vb::Format(r.flagDate, qv::g().gDateFormat) : QString()) << QString::number(r.markFlag)
          << (r.bookingId != 0 ? QString::number(r.bookingId) : QString());
        cells.push_back(c);
    }
    UpdateRows(grid, cells);
    // The marks are set after UpdateRows, which takes the old ones off. The rows were written in
    // the order of the vector, so ticket k stands in grid row k.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto flag = static_cast<float>(rows[k].markFlag);
        if (qv::rules::FlagInGroup(2, flag))
            if (auto* item = grid->item(static_cast<int>(k), 1))
                item->setIcon(qvui::PictureIcon(qv::rules::GetFlagColorKey(flag), 20));
        // The member's own mark, as the host stand shows it; the members-only mark is a table's.
        if (rows[k].custType == qv::rules::kCustMember)
            if (auto* item = grid->item(static_cast<int>(k), 3))
                item->setIcon(QIcon(hoststand_ui::IconPixmap(QStringLiteral("MEMBER"), 20)));
        // Only a ticket with a booking goes on from here, to have its whole row set in bold.
        if (rows[k].bookingId == 0) continue;
        for (int col = 0; col < grid->columnCount(); ++col)
            if (auto* item = grid->item(static_cast<int>(k), col)) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
    }
    KeepChosenRow(grid, current, 0, wasEmpty);
}

void frmWaitingList::FillFree(int i, const std::vector<AvailTable>& rows)
{
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    const QString current = qvui::CellText(t.lvAvailTables, t.lvAvailTables->currentRow(), 11);
    std::vector<QStringList> cells;
    QSet<long> stillFree;
    for (const AvailTable& r : rows) {
        stillFree.insert(r.tableId);
        cells.push_back({QStringLiteral(" "), r.venueName, MarkedTableName(r.tableName, r.smoke, r.memberOnly),
                         QString::number(r.covers), QString::number(r.seated), QString::number(r.available()), YN(r.smoke),
                         QString::number(r.venueId), YN(r.memberOnly), r.notes, QString(), QString::number(r.tableId)});
    }
    // A table that is no longer free loses its tick: with 3 and 8 ticked and only 8 and 9 free, 8
    // remains. A leftover id would still count towards the limit in RoomForAnotherTable and would
    // come back ticked once the table was free again.
    t.ticked.intersect(stillFree);
    // Each text and check state written below would raise itemChanged, whose handler in BuildTab
    // is meant for ticks the host makes.
    t.lvAvailTables->blockSignals(true);
    UpdateRows(t.lvAvailTables, cells);
    for (int r = 0; r < t.lvAvailTables->rowCount(); ++r) {
        QTableWidgetItem* item = t.lvAvailTables->item(r, 0);
        if (!item) continue;
        // The check state is set anew from the ids in ticked, because a tick belongs to a table
        // and not to a row, and this row may have held another table before.
        if (multiTable_) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(t.ticked.contains(qvui::CellText(t.lvAvailTables, r, 11).toLong()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    t.lvAvailTables->blockSignals(false);
    // With false for wasEmpty this call does not pick the first row by itself. When ticking is off
    // the current row is the table Assign seats at, so it has to be the host's choice.
    KeepChosenRow(t.lvAvailTables, current, 11, false);
}

void frmWaitingList::FillOccupied(int i, const std::vector<OccupiedTable>& rows)
{
    QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgTableStatus;
    const QString current = qvui::CellText(grid, grid->currentRow(), 0);
    std::vector<QStringList> cells;
    for (const OccupiedTable& r : rows)
        cells.push_back({QString::number(r.tableId), r.venueName, MarkedTableName(r.tableName, r.smoke, r.memberOnly),
                         QString::number(r.tableCovers), QString::number(r.seated), bas_common::FormatMinutes(r.diningMinutes),
                         qv::ShowTime(r.expectedEnd), WaitText(r.leftMinutes), QString::number(r.leftMinutes),
                         QString::number(r.venueId)});
    UpdateRows(grid, cells);
    SelectById(grid, current);
}

void frmWaitingList::UpdateTableSelection(int i)
{
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    const int row = t.fxgWaitingList->currentRow();
    t.lblCoversRequired->setText(row >= 0 ? qvui::CellText(t.fxgWaitingList, row, 2) : QString());
    // The loop goes through the list and not through the set, so the covers and names come from
    // the cells and in the order shown. Two ticked tables of 4 and 2 covers give 6.
    int covers = 0;
    QStringList names;
    for (int r = 0; r < t.lvAvailTables->rowCount(); ++r) {
        if (!t.ticked.contains(qvui::CellText(t.lvAvailTables, r, 11).toLong())) continue;
        covers += qvui::CellText(t.lvAvailTables, r, 3).toInt();
        names << qvui::CellText(t.lvAvailTables, r, 2);
    }
    t.lblCoversSelected->setText(QString::number(covers));
    // For the ticket numbered 7 and the tables A1 and A2 the line reads 7<- A1,A2. Without a
    // ticked table it is empty.
    t.lbpAssignTable->setText(
        names.isEmpty() ? QString() : qvui::CellText(t.fxgWaitingList, row, 1) + QStringLiteral("<- ") + names.join(u','));
}

long frmWaitingList::CurrentTicket(int i) const
{
    // The ticket id stands in column 0, which gets no width. An empty text converts to 0, and the
    // ticket commands take 0 to mean that no ticket is chosen.
    const QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgWaitingList;
    return qvui::CellText(grid, grid->currentRow(), 0).toLong();
}

// QTabWidget gives -1 when there is no current tab; 0 keeps the result usable as an index into
// tabs_.
int frmWaitingList::CurrentTab() const { return std::max(0, SSTab1_->currentIndex()); }

void frmWaitingList::Select(int i)
{
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    const int row = t.lvAvailTables->currentRow();
    if (t.lvAvailTables->rowCount() == 0 || row < 0) return;
    const long id = qvui::CellText(t.lvAvailTables, row, 11).toLong();
    // The same limit as for the check box, asked before anything changes, so a refused table
    // leaves both the set and the box alone.
    if (!RoomForAnotherTable(t.ticked, id)) return;
    if (t.ticked.contains(id))
        t.ticked.remove(id);
    else
        t.ticked.insert(id);
    // The set is already up to date, so the box is changed without calling the itemChanged
    // handler. The covers line is brought up to date by the call at the end instead.
    t.lvAvailTables->blockSignals(true);
    if (auto* item = t.lvAvailTables->item(row, 0)) item->setCheckState(t.ticked.contains(id) ? Qt::Checked : Qt::Unchecked);
    t.lvAvailTables->blockSignals(false);
    UpdateTableSelection(i);
}

void frmWaitingList::Assign(int i)
{
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    if (t.fxgWaitingList->rowCount() == 0 || t.lvAvailTables->rowCount() == 0) return;
    // From here on a timer tick is put off, so the rows stay as the host saw them until the
    // outcome is known.
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    const long ticketId = CurrentTicket(i);
    std::vector<long> tables;
    if (multiTable_) {
        // In the list's order, as the host sees them.
        for (int r = 0; r < t.lvAvailTables->rowCount(); ++r) {
            const long id = qvui::CellText(t.lvAvailTables, r, 11).toLong();
            if (t.ticked.contains(id)) tables.push_back(id);
        }
    } else if (t.lvAvailTables->currentRow() >= 0) {
        // Without multi-table seating the current row is the one table. With no row current the
        // list of tables stays empty and goes to the logic like that.
        tables.push_back(qvui::CellText(t.lvAvailTables, t.lvAvailTables->currentRow(), 11).toLong());
    }
    long bookingId = 0;
    // The booking id comes back through the pointer and is used for the printed table ticket once
    // the result is Done.
    const AssignResult r = logic_.AssignTableToTicket(ticketId, tables, &bookingId);
    if (r == AssignResult::Done) {
        // The ticks have served this party, and the next one starts with none. The other results
        // do not clear the set here, so a refused choice can be corrected without ticking all over
        // again.
        t.ticked.clear();
        qv::ui().ShowMsg(bas_common::GetLangText(3475), qv::vbInformation, QString(), 0);
        qv::rules::PrintResvTableTicket(bookingId);
    }
    if (r == AssignResult::Done || r == AssignResult::TicketGone || r == AssignResult::TableTaken) {
        // After a seating, or when the ticket or a table turned out to be gone, the lists are out
        // of date. Clearing the flag lets the mark inside the refresh be the outermost one; when
        // the mark of this method ends afterwards it only sets the flag to false once more and
        // finds a refresh due only if a tick came in between.
        busy_ = false;
        RefreshAllQueues();
    }
}

void frmWaitingList::NewTicket()
{
    {
        BusyMark busy(busy_, [this] { RefreshIfDue(); });
        // While another action or dialog is under way the request is dropped and no second dialog
        // opens. The braces end this mark before the refresh at the bottom of the method.
        if (!busy.entered()) return;
        frmWaitingRequest request(this);
        auto& p = request.Properties();
        p.customerType = qv::rules::kCustWalkIn;
        p.actionMode = 0;
        p.serviceItemId = logic_.MealPeriod();
        p.venueId = logic_.VenueId();
        request.exec();
        if (request.CancelForm()) return;
        const int number = IssueTicket(request.Properties(), logic_.MealPeriod());
        // A number below 1 means there is no ticket to print, so the method ends here without
        // reading the lists again.
        if (number < 1) return;
        qv::rules::PrintWaitingTicket(number, logic_.MealPeriod());
    }
    RefreshAllQueues();
}

void frmWaitingList::SpecialRequest(int i)
{
    const long ticketId = CurrentTicket(i);
    if (ticketId == 0) return;
    {
        BusyMark busy(busy_, [this] { RefreshIfDue(); });
        // The ticket id was read before the dialog and is used after it. While this mark stands no
        // tick refills the grid, so the row asked for its booking id below is still that ticket's
        // row.
        if (!busy.entered()) return;
        QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgWaitingList;
        frmWaitingRequest request(this);
        auto& p = request.Properties();
        // A ticket made from a booking keeps the booking's customer.
        p.allowEditCustInfo = qvui::CellText(grid, grid->currentRow(), 24).isEmpty();
        p.waitingId = ticketId;
        p.actionMode = 1;
        p.serviceItemId = logic_.MealPeriod();
        request.exec();
        if (!request.CancelForm()) {
            const auto& r = request.Properties();
            // The dialog's answers are copied field by field into the edit. asRead passes on the
            // stamp the dialog holds for the ticket, which goes to EditTicket with the new values.
            TicketEdit e;
            e.ticketId = ticketId;
            e.custType = static_cast<int>(r.customerType);
            e.custId = r.custId;
            e.name = r.customerName;
            e.lastName = r.lastName;
            e.title = r.title;
            e.phone1 = r.contactNumber;
            e.preference = r.preference;
            e.smoke = r.smoke;
            e.tableShare = r.shareTable;
            e.venueId = r.venueId;
            e.estimateWait = r.estimateWait;
            e.waitTableId = r.waitTableId;
            e.covers = r.numberEntered.toInt();
            e.asRead = r.ticketStamp;
            // Seated or deleted meanwhile at another workstation: nothing is written. A write that
            // failed on a ticket still open, or an edit made elsewhere first, has been told; the
            // ticket was not taken elsewhere.
            if (!EditTicket(e) && !WaitingListLogic::TicketOpen(ticketId))
                qv::ui().ShowMsg(bas_common::GetLangText(4800), qv::vbInformation, QString(), 0);
        }
    }
    // The lists are read again after a cancel as well as after a save, so a change made elsewhere
    // while the dialog was open shows at once.
    RefreshAllQueues();
}

void frmWaitingList::Flag(int i)
{
    const long ticketId = CurrentTicket(i);
    if (ticketId == 0) return;
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgWaitingList;
    frmSelectFlag form(this);
    form.SetInitFlagType(2);
    // Column 23 holds the flag as a plain number. The flag the host saw goes into the dialog as
    // its start and to FlagTicket beside the new one. All of it is read from the row before the
    // dialog opens.
    const double shown = qvui::CellText(grid, grid->currentRow(), 23).toDouble();
    form.SetInitFlag(static_cast<float>(shown));
    form.SetFlagDate(qvui::CellText(grid, grid->currentRow(), 22));
    form.exec();
    // A ticket seated or deleted at another workstation meanwhile is told, as is one flagged
    // there; the list is read again.
    if (!form.CancelForm() && !WaitingListLogic::FlagTicket(ticketId, form.SelectedFlag(), shown) &&
        !WaitingListLogic::TicketOpen(ticketId))
        qv::ui().ShowMsg(bas_common::GetLangText(4800), qv::vbInformation, QString(), 0);
    busy_ = false;
    // A flag does not change which tables are free, so the free list and its ticks are left alone.
    RefreshTab(i, false);
}

void frmWaitingList::Details(int i)
{
    const long ticketId = CurrentTicket(i);
    if (ticketId == 0) return;
    // Asks for no refresh of its own: if a tick came while the information was open, the end of
    // the mark has the lists read.
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    frmTicketInfo form(this);
    form.SetWaitingListId(ticketId);
    form.exec();
}

void frmWaitingList::Delete(int i)
{
    const long ticketId = CurrentTicket(i);
    if (ticketId == 0) return;
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    // The ticket id was taken before the question, so a yes deletes the ticket the host pointed at
    // even if the answer takes a while. Any other answer leaves here, and the mark's end runs a
    // refresh only if one is due.
    if (qv::ui().ShowMsg(bas_common::GetLangText(4184), qv::vbYesNo | qv::vbQuestion, QString(), 0) != qv::vbYes) return;
    // Whether the ticket is still open is asked only after a failed delete. Message 4800 is for a
    // ticket that has gone, not for a write that failed on an open one.
    if (!logic_.DeleteTicket(ticketId) && !WaitingListLogic::TicketOpen(ticketId))
        qv::ui().ShowMsg(bas_common::GetLangText(4800), qv::vbInformation, QString(), 0);
    busy_ = false;
    RefreshTab(i, false);
}

// ---- the screen's commands ----

void frmWaitingList::resizeEvent(QResizeEvent* e)
{
    TouchDialog::resizeEvent(e);
    // Keeps the panel in the middle, hidden or not: in a window of 1100 by 720 the panel of 520 by
    // 200 stands at 290, 260.
    fraMessage_->move((width() - fraMessage_->width()) / 2, (height() - fraMessage_->height()) / 2);
}

void frmWaitingList::ShowMessagePanel(const QString& text)
{
    lblInformation_->setText(text);
    // The place is worked out before the panel shows, so it does not jump. raise() then lifts it
    // over the tabs, which are its siblings in the same dialog.
    fraMessage_->move((width() - fraMessage_->width()) / 2, (height() - fraMessage_->height()) / 2);
    fraMessage_->show();
    fraMessage_->raise();
    SetQueuesEnabled(false);
}

// The keys for the meal period and for closing are not in this list, so under a notice the host
// can still choose another period or leave.
void frmWaitingList::SetQueuesEnabled(bool on)
{
    // The ticket and table keys act on the current rows of the queues: they stand beside the
    // tabs, so they are shut and opened with them, or a ticket hidden under the notice could
    // still be edited, flagged or deleted.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdVenue_, SSTab1_, cmdNewTicket_, cmdSpecialRequest_, cmdFlag_,
                                                      cmdTicketDtl_, cmdDeleteTicket_, cmdTableInfo_})
        w->setEnabled(on);
}

bool frmWaitingList::ShowPeriodStatus(long mealPeriod)
{
    // An empty text means there is nothing to announce: the panel goes and the queues open again.
    // Any other text is shown and shuts them.
    const QString why = PeriodStatusText(mealPeriod);
    if (!why.isEmpty()) {
        ShowMessagePanel(why);
        return true;
    }
    fraMessage_->hide();
    SetQueuesEnabled(true);
    return true;
}

void frmWaitingList::ChooseMealPeriod()
{
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    frmSelectPeriod form(this);
    form.exec();
    if (form.CancelForm()) return;
    ShowPeriodStatus(form.MealPeriodIdSelected());
    serviceItemId_ = form.MealPeriodIdSelected();
    // logic_ keeps a meal period of its own beside serviceItemId_, and the refresh reads through
    // logic_. Both are therefore set before the lists are read; a cancel has left earlier with
    // nothing changed.
    logic_.SetMealPeriod(serviceItemId_);
    cmdMealPeriod_->setText(form.MealPeriodNameSelected());
    busy_ = false;
    RefreshAllQueues();
}

void frmWaitingList::SetVenueColumn(bool show)
{
    for (int i = 0; i <= logic_.LastTab(); ++i) tabs_[static_cast<std::size_t>(i)].lvAvailTables->setColumnHidden(1, !show);
}

void frmWaitingList::ChooseVenue()
{
    {
        BusyMark busy(busy_, [this] { RefreshIfDue(); });
        frmSelectVenue form(this);
        form.SetAllButton(true);
        form.exec();
        if (!form.CancelForm()) {
            venueId_ = form.VenueIdSelected();
            // The venue is kept here and in logic_, as the meal period is, and has to be set in
            // both before the refresh. An id below 1 stands for all venues.
            logic_.SetVenue(venueId_);
            cmdVenue_->setText(venueId_ > 0 ? form.VenueNameSelected() : qvui::Text(3854));
            busy_ = false;
            RefreshAllQueues();
        }
    }
    // All venues: the venue names help; one venue: they say nothing.
    if (venueId_ < 1) {
        ckShowVenue_->setEnabled(true);
        ckShowVenue_->setChecked(true);
        // A box that was ticked already sends no signal, so the free list's venue column is shown
        // directly.
        SetVenueColumn(true);
    } else {
        // Unticking sends toggled, which hides the venue column in both table lists of each tab.
        // Because the box is shut, done does not save this untick as the host's choice.
        ckShowVenue_->setEnabled(false);
        ckShowVenue_->setChecked(false);
    }
}

void frmWaitingList::TableInfo(int i)
{
    Tab& t = tabs_[static_cast<std::size_t>(i)];
    // Starts with the venue chosen for the screen. When that is all venues, the table's own venue
    // is taken from its row: column 9 in the occupied list, column 7 in the free list.
    long table = 0, venue = venueId_;
    if (t.occupiedChosen) {
        const int row = t.fxgTableStatus->currentRow();
        if (t.fxgTableStatus->rowCount() == 0 || row < 0) return;
        table = qvui::CellText(t.fxgTableStatus, row, 0).toLong();
        if (venueId_ < 1) venue = qvui::CellText(t.fxgTableStatus, row, 9).toLong();
    } else {
        const int row = t.lvAvailTables->currentRow();
        if (t.lvAvailTables->rowCount() == 0 || row < 0) return;
        table = qvui::CellText(t.lvAvailTables, row, 11).toLong();
        if (venueId_ < 1) venue = qvui::CellText(t.lvAvailTables, row, 7).toLong();
    }
    // Set only after the row has been read and found, so a press without a chosen table ends
    // without touching the flag.
    BusyMark busy(busy_, [this] { RefreshIfDue(); });
    SysFunction::ShowTableStatus(calendarDate_, venue, serviceItemId_, table, tableStatusRight_, true);
}

void frmWaitingList::ViewLayout()
{
    {
        BusyMark busy(busy_, [this] { RefreshIfDue(); });
        // No single table is meant here, so 0 stands where TableInfo passes a table's id.
        SysFunction::ShowTableStatus(calendarDate_, venueId_, serviceItemId_, 0, tableStatusRight_, true);
    }
    // The plan may have blocked or freed tables: the free lists read the unavailable tables again.
    RefreshAllQueues();
}

void frmWaitingList::PageTickets(int i, bool down)
{
    QTableWidget* grid = tabs_[static_cast<std::size_t>(i)].fxgWaitingList;
    // An empty list has no row to go to. Otherwise the new current row also renews the required
    // covers and the ticket number through currentCellChanged.
    if (grid->rowCount() == 0) return;
    const int row = down ? PageDownRow(grid->currentRow(), grid->rowCount()) : PageUpRow(grid->currentRow());
    qvui::SelectGridRow(grid, row);
}
