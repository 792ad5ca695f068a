/*
 * Filter widgets, the grid and the action buttons meet here around one shared logic_ object. A
 * refresh copies the widgets into logic_.filter, has the model re-read the rows inside a reset,
 * then puts the selection, column widths and button states back. Actions take the current row, run
 * their dialog through Dialog(), which raises dialogDepth_ so that the 30-second timer holds its
 * sync, and refresh the list afterwards. formReady_ keeps signals fired while the widgets are
 * being filled from causing refreshes. The constructor builds and connects the widgets; Load must
 * run after it to give them texts, lists and data.
 */
#include "reservations/ui/frmManageReserve.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/ListGrid.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/TouchStyle.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/TextEntryDialogs.h"
#include "menu/DineInFunctions.h"
#include "reservations/ReservationsHooks.h"
#include "reservations/ui/FormControls.h"
#include "core/ui/OptionalDateEdit.h"
#include "reservations/ui/ResourcePixmaps.h"
#include "reservations/ui/frmMakeReservation.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using namespace qv::reservations;

namespace {
// Load and done use this same section name to read and write the stored settings, so changing it
// would lose the values already saved.
const QString kSection = QStringLiteral("frmManageReserve");

// A colour not listed gives an invalid QColor, which data() turns into an empty value so that the
// view keeps its normal text colour.
QColor MarkColour(RowMarks::Colour c)
{
    switch (c) {
    case RowMarks::Colour::DarkRed: return QColor(0x80, 0, 0);
    case RowMarks::Colour::Grey: return QColor(0x80, 0x80, 0x80);
    case RowMarks::Colour::DarkBlue: return QColor(0, 0, 0x80);
    default: return QColor();
    }
}
} // namespace

namespace reservations_ui {

// The reset makes the view drop its current row and selection, so a caller who wants them kept
// must note the booking first, as RefreshFxg does. The reset is closed before the result is
// returned, so a false result still leaves the view in step with the rows.
bool ManageModel::Reload()
{
    beginResetModel();
    const bool ok = logic_.Refresh();
    endResetModel();
    return ok;
}

// The rows are already in their new order when this runs, so a reset is used rather than a layout
// change with mapped indexes. It clears the selection, and HeadingClicked selects the booking
// again.
void ManageModel::Resorted()
{
    beginResetModel();
    endResetModel();
}

int ManageModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: an index that is itself a cell has no children, hence zero for a valid parent.
    return parent.isValid() ? 0 : static_cast<int>(logic_.Rows().size());
}

int ManageModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ManageReserveLogic::kColumnCount; }

// The pointer goes straight into the logic's row list and holds only until that list is read or
// sorted again. Code that opens a dialog copies the row first.
const ManageRow* ManageModel::Row(int row) const
{
    // An invalid index has row -1 and ends here too, so having no selection comes back as null.
    if (row < 0 || row >= static_cast<int>(logic_.Rows().size())) return nullptr;
    return &logic_.Rows()[static_cast<size_t>(row)];
}

// Nothing is cached: marks and cell text are asked of the logic for each cell and role the view
// requests. The column numbers tested below must agree with the column order in
// ManageReserveLogic.
QVariant ManageModel::data(const QModelIndex& index, int role) const
{
    const ManageRow* r = index.isValid() ? Row(index.row()) : nullptr;
    if (!r) return {};
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole: return logic_.Cell(*r, c);
    case Qt::DecorationRole: {
        const RowMarks m = logic_.Marks(*r);
        QString name;
        // Confirmed wins over seat: a row with both marks shows CONFIRMRESV in column 0.
        if (c == 0) name = m.confirmed ? QStringLiteral("CONFIRMRESV") : m.seat ? QStringLiteral("SEAT") : QString();
        if (c == 1) name = m.flagIcon;
        if (c == 2 && m.notes) name = QStringLiteral("NOTES");
        if (c == 3 && m.internet) name = QStringLiteral("IB");
        if (c == 4 && m.member) name = QStringLiteral("MEMBERCUST");
        if (c == 5 && m.exclaim) name = QStringLiteral("EXCLAIM");
        if (c == 12 && m.smoke) name = QStringLiteral("SMOKE2");
        // An empty value, not an empty pixmap, tells the view that the cell has no icon.
        if (name.isEmpty()) return {};
        return ResourcePixmap(name, 20);
    }
    case Qt::FontRole: {
        const RowMarks m = logic_.Marks(*r);
        QFont f;
        f.setBold(m.bold);
        // The strike starts at column 3, so the text of columns 0 to 2 stays unstruck on a struck
        // row.
        f.setStrikeOut(m.struck && c >= 3);
        // The larger size applies to the star text in the flag column, not to the rest of the row.
        if (c == 1 && m.star) f.setPointSize(18);
        return f;
    }
    case Qt::ForegroundRole: {
        const QColor colour = MarkColour(logic_.Marks(*r).colour);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // The flags are cast to int because the view reads the alignment role as a number.
        if (c == 12) return QVariant(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default: return {};
    }
}

QVariant ManageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return logic_.Headings().value(section);
}

} // namespace reservations_ui

// Most captions stay empty here, as SetLangCaptions supplies them during Load. Signals are
// connected after the widgets exist and have their starting values, so building the form does not
// refresh the list.
frmManageReserve::frmManageReserve(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmManageReserve"));
    auto* root = new QVBoxLayout(this);
    menuBar_ = new QMenuBar(this);
    root->setMenuBar(menuBar_);

    auto* top = new QHBoxLayout;
    lbpFromDate_ = reservations_ui::NamedLabel("lbpFromDate", this);
    dtpFromDate_ = new QDateEdit(this);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate_->setCalendarPopup(true);
    dtpFromDate_->setMinimumHeight(qvui::kMinTouch);
    auto box = [this](const char* name) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumHeight(qvui::kMinTouch);
        return c;
    };
    ckOneDayOnly_ = box("ckOneDayOnly");
    // Ticked before its toggled signal is connected, so this starting value triggers no refresh.
    ckOneDayOnly_->setChecked(true);
    ckShowCancel_ = box("ckShowCancel");
    ckShowMemberOnly_ = box("ckShowMemberOnly");
    ckMarkOnly_ = box("ckMarkOnly");
    cmdMoreCriteria_ = qvui::TouchButton(QStringLiteral("cmdMoreCriteria"), QString(), this, qvui::kMinTouch * 3);
    top->addWidget(lbpFromDate_);
    top->addWidget(dtpFromDate_);
    top->addWidget(ckOneDayOnly_);
    top->addWidget(ckShowCancel_);
    top->addWidget(ckShowMemberOnly_);
    top->addWidget(ckMarkOnly_);
    top->addStretch();
    top->addWidget(cmdMoreCriteria_);
    root->addLayout(top);

    fraSearchCrit_ = new QGroupBox(this);
    fraSearchCrit_->setObjectName(QStringLiteral("fraSearchCrit"));
    auto* crit = new QGridLayout(fraSearchCrit_);
    lbpPeriod_ = reservations_ui::NamedLabel("lbpPeriod", fraSearchCrit_);
    cboService_ = reservations_ui::NamedCombo("cboService", fraSearchCrit_);
    lbpTable_ = reservations_ui::NamedLabel("lbpTable", fraSearchCrit_);
    cboTables_ = reservations_ui::NamedCombo("cboTables", fraSearchCrit_);
    lbpTableAssigned_ = reservations_ui::NamedLabel("lbpTableAssigned", fraSearchCrit_);
    cboTableAssigned_ = reservations_ui::NamedCombo("cboTableAssigned", fraSearchCrit_);
    lbpConfirmed_ = reservations_ui::NamedLabel("lbpConfirmed", fraSearchCrit_);
    cboConfirmed_ = reservations_ui::NamedCombo("cboConfirmed", fraSearchCrit_);
    lbpBookAfter_ = reservations_ui::NamedLabel("lbpBookAfter", fraSearchCrit_);
    dtpBookDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpBookDate"), fraSearchCrit_);
    lbpCustName_ = reservations_ui::NamedLabel("lbpCustName", fraSearchCrit_);
    lblCustomer_ = reservations_ui::NamedLabel("lblCustomer", fraSearchCrit_);
    lblCustomer_->setFrameShape(QFrame::StyledPanel);
    cmdListCustomer_ = qvui::TouchButton(QStringLiteral("cmdListCustomer"), QStringLiteral("?"), fraSearchCrit_, qvui::kMinTouch);
    cmdAllCust_ = qvui::TouchButton(QStringLiteral("cmdAllCust"), QString(), fraSearchCrit_);
    cmdReset_ = qvui::TouchButton(QStringLiteral("cmdReset"), QString(), fraSearchCrit_);
    crit->addWidget(lbpPeriod_, 0, 0);
    crit->addWidget(cboService_, 0, 1);
    crit->addWidget(lbpTable_, 0, 2);
    crit->addWidget(cboTables_, 0, 3);
    crit->addWidget(lbpTableAssigned_, 0, 4);
    crit->addWidget(cboTableAssigned_, 0, 5);
    crit->addWidget(lbpConfirmed_, 1, 0);
    crit->addWidget(cboConfirmed_, 1, 1);
    crit->addWidget(lbpBookAfter_, 1, 2);
    crit->addWidget(dtpBookDate_, 1, 3);
    // Adding the box to this grid takes it out of the top row, where it was placed first, and
    // makes it a child of the criteria frame. It therefore shows and hides with the frame.
    crit->addWidget(ckMarkOnly_, 1, 4, 1, 2);
    auto* cust = new QHBoxLayout;
    cust->addWidget(lblCustomer_, 1);
    cust->addWidget(cmdListCustomer_);
    cust->addWidget(cmdAllCust_);
    crit->addWidget(lbpCustName_, 2, 0);
    crit->addLayout(cust, 2, 1, 1, 3);
    crit->addWidget(cmdReset_, 2, 5);
    for (int c : {1, 3, 5}) crit->setColumnStretch(c, 1);
    // The frame starts closed, but its filters count all the same: ReadFilters reads them whether
    // or not they are visible.
    fraSearchCrit_->setVisible(false);
    root->addWidget(fraSearchCrit_);

    lbpTips_ = reservations_ui::NamedLabel("lbpTips", this);
    lbpTips_->setMinimumHeight(0);
    root->addWidget(lbpTips_);
    fxgReservation_ = new QTableView(this);
    fxgReservation_->setObjectName(QStringLiteral("fxgReservation"));
    fxgReservation_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgReservation_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgReservation_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgReservation_->verticalHeader()->setVisible(false);
    fxgReservation_->verticalHeader()->setDefaultSectionSize(qvui::kTouchRow);
    fxgReservation_->horizontalHeader()->setSectionsClickable(true);
    fxgReservation_->horizontalHeader()->setHighlightSections(false);
    // The model holds a reference to logic_, not a copy of the rows, so a change to the rows must
    // go through Reload or be followed by Resorted for the view to notice.
    model_ = new reservations_ui::ManageModel(logic_, this);
    // The view creates its selection model here, so the currentRowChanged connection further down
    // has to come after this line.
    fxgReservation_->setModel(model_);
    root->addWidget(fxgReservation_, 1);

    auto* fraHandleResv = new QWidget(this);
    fraHandleResv->setObjectName(QStringLiteral("fraHandleResv"));
    auto* actions = new QGridLayout(fraHandleResv);
    actions->setContentsMargins(0, 0, 0, 0);
    auto button = [fraHandleResv](const QString& name) { return qvui::TouchButton(name, QString(), fraHandleResv); };
    // The positions have fixed meanings: 0 is new, 1 is edit and 2 is remove.
    for (int i = 0; i < 3; ++i) cmdFunction_[i] = button(QStringLiteral("cmdFunction_%1").arg(i));
    cmdToggleDelete_ = qvui::TouchButton(QStringLiteral("cmdToggleDelete"), QStringLiteral("V"), fraHandleResv, qvui::kMinTouch);
    // Slot 1 is left null, which is why loops over these buttons name 0 and 2 instead of running
    // over the whole array.
    for (int i : {0, 2}) cmdResAction_[i] = button(QStringLiteral("cmdResAction_%1").arg(i));
    cmdQuickComment_ = button(QStringLiteral("cmdQuickComment"));
    cmdSetFlag_ = button(QStringLiteral("cmdSetFlag"));
    cmdSendReminder_ = button(QStringLiteral("cmdSendReminder"));
    cmdSendNotification_ = button(QStringLiteral("cmdSendNotification"));
    cmdPrint_ = qvui::TouchButton(QStringLiteral("cmdPrint"), QString(), fraHandleResv, qvui::kMinTouch);
    cmdPrint_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdVenue_ = button(QStringLiteral("cmdVenue"));
    cmdRefresh_ = button(QStringLiteral("cmdRefresh"));
    cmdAllCols_ = button(QStringLiteral("cmdAllCols"));
    cmdSelDispCol_ = button(QStringLiteral("cmdSelDispCol"));
    cmdViewCustomer_ = button(QStringLiteral("cmdViewCustomer"));
    cmdViewTableStatus_ = button(QStringLiteral("cmdViewTableStatus"));
    auto* remove = new QHBoxLayout;
    remove->setSpacing(0);
    remove->addWidget(cmdFunction_[2], 1);
    remove->addWidget(cmdToggleDelete_);
    actions->addWidget(cmdFunction_[0], 0, 0);
    actions->addWidget(cmdFunction_[1], 0, 1);
    actions->addLayout(remove, 0, 2);
    actions->addWidget(cmdResAction_[0], 0, 3);
    actions->addWidget(cmdResAction_[2], 0, 4);
    actions->addWidget(cmdQuickComment_, 0, 5);
    actions->addWidget(cmdSetFlag_, 0, 6);
    actions->addWidget(cmdVenue_, 1, 0);
    actions->addWidget(cmdRefresh_, 1, 1);
    actions->addWidget(cmdAllCols_, 1, 2);
    actions->addWidget(cmdSelDispCol_, 1, 3);
    actions->addWidget(cmdViewCustomer_, 1, 4);
    actions->addWidget(cmdViewTableStatus_, 1, 5);
    actions->addWidget(cmdPrint_, 1, 6);
    root->addWidget(fraHandleResv);

    auto* bottom = new QHBoxLayout;
    fraIB_ = new QGroupBox(this);
    fraIB_->setObjectName(QStringLiteral("fraIB"));
    auto* ib = new QGridLayout(fraIB_);
    ckAutoSync_ = box("ckAutoSync");
    lbpNextSync_ = reservations_ui::NamedLabel("lbpNextSync", fraIB_);
    lblNextSyncTime_ = reservations_ui::NamedLabel("lblNextSyncTime", fraIB_);
    lbpLastStatus_ = reservations_ui::NamedLabel("lbpLastStatus", fraIB_);
    lblSyncStatus_ = reservations_ui::NamedLabel("lblSyncStatus", fraIB_);
    cmdSyncIB_ = qvui::TouchButton(QStringLiteral("cmdSyncIB"), QString(), fraIB_);
    ib->addWidget(ckAutoSync_, 0, 0);
    ib->addWidget(lbpNextSync_, 0, 1);
    ib->addWidget(lblNextSyncTime_, 0, 2);
    ib->addWidget(lbpLastStatus_, 0, 3);
    ib->addWidget(lblSyncStatus_, 0, 4);
    ib->addWidget(cmdSyncIB_, 0, 5);
    ib->setColumnStretch(2, 1);
    ib->setColumnStretch(4, 1);
    bottom->addWidget(fraIB_, 1);
    bottom->addWidget(cmdSendReminder_);
    bottom->addWidget(cmdSendNotification_);
    auto* fraExit = new QWidget(this);
    fraExit->setObjectName(QStringLiteral("fraExit"));
    auto* ex = new QHBoxLayout(fraExit);
    ex->setContentsMargins(0, 0, 0, 0);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), fraExit);
    ex->addWidget(cmdExit_);
    bottom->addWidget(fraExit);
    root->addLayout(bottom);

    Tmr30s_ = new QTimer(this);
    Tmr30s_->setObjectName(QStringLiteral("Tmr30s"));
    // In milliseconds, so 30 seconds. Load starts the timer and done stops it.
    Tmr30s_->setInterval(30000);
    connect(Tmr30s_, &QTimer::timeout, this, [this] { Tmr30s_Timer(); });

    // Filters: the lists refresh only once the screen is ready; the boxes always.
    for (QComboBox* c : {cboService_, cboTables_, cboTableAssigned_, cboConfirmed_})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { FilterChanged(true); });
    // clicked answers to the user alone, so Load can set this box from the stored setting without
    // a refresh.
    connect(ckShowCancel_, &QCheckBox::clicked, this, [this] { FilterChanged(true); });
    connect(dtpBookDate_, &qvui::OptionalDateEdit::changed, this, [this] { FilterChanged(true); });
    // toggled also fires when code changes the box, which matters in ResetFilters.
    for (QCheckBox* c : {ckMarkOnly_, ckOneDayOnly_, ckShowMemberOnly_})
        connect(c, &QCheckBox::toggled, this, [this] { FilterChanged(false); });
    connect(dtpFromDate_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Load sets the date itself, and no question must be asked about that.
        if (!formReady_) return;
        // Asked once as the date steps into the days long past, not at each step within them.
        const QDate checked = logic_.CheckFromDate(d, shownFromDate_);
        // Stored before the field is written back, so the next change is compared with the date
        // that was accepted and not with the one just typed.
        shownFromDate_ = checked;
        if (checked != d) {
            // Without the blocker, putting the accepted date back would fire dateChanged and run
            // this handler a second time inside itself.
            const QSignalBlocker block(dtpFromDate_);
            dtpFromDate_->setDate(checked);
        }
        FilterChanged(false);
    });
    connect(fxgReservation_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { HeadingClicked(c); });
    connect(fxgReservation_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateButtons(); });
    // Columns 2 and 1 hold the notes and flag icons, so a double click there opens the matching
    // editor. Other columns do nothing.
    connect(fxgReservation_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() == 2) QuickNote();
        if (i.column() == 1) SetFlag();
    });
    connect(cmdFunction_[0], &QPushButton::clicked, this, [this] { NewBooking(); });
    connect(cmdFunction_[1], &QPushButton::clicked, this, [this] { EditBooking(); });
    connect(cmdFunction_[2], &QPushButton::clicked, this, [this] { Remove(); });
    connect(cmdToggleDelete_, &QPushButton::clicked, this, [this] {
        logic_.ToggleDeleteMode();
        // The remove button's caption and icon depend on the mode, so they are redrawn at once.
        UpdateButtons();
    });
    connect(cmdResAction_[0], &QPushButton::clicked, this, [this] { AssignTable(); });
    connect(cmdResAction_[2], &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdQuickComment_, &QPushButton::clicked, this, [this] { QuickNote(); });
    connect(cmdSetFlag_, &QPushButton::clicked, this, [this] { SetFlag(); });
    connect(cmdSendReminder_, &QPushButton::clicked, this, [this] { Dialog([this] { logic_.SendMail(0); }); });
    connect(cmdSendNotification_, &QPushButton::clicked, this, [this] { Dialog([this] { logic_.SendMail(1); }); });
    connect(cmdSyncIB_, &QPushButton::clicked, this, [this] { ManualSync(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { Dialog([this] { logic_.Print(); }); });
    // The caption changes only when a customer was chosen, while the list is read again in either
    // case.
    connect(cmdListCustomer_, &QPushButton::clicked, this, [this] {
        Dialog([this] {
            if (logic_.ChooseCustomer()) lblCustomer_->setText(logic_.CustomerCaption());
        });
        RefreshFxg();
    });
    connect(cmdAllCust_, &QPushButton::clicked, this, [this] {
        logic_.AllCustomers();
        lblCustomer_->setText(logic_.CustomerCaption());
        RefreshFxg();
    });
    connect(cmdVenue_, &QPushButton::clicked, this, [this] { ChooseVenue(); });
    connect(cmdMoreCriteria_, &QPushButton::clicked, this, [this] { ToggleCriteria(); });
    connect(cmdReset_, &QPushButton::clicked, this, [this] { ResetFilters(); });
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { RefreshFxg(); });
    connect(cmdAllCols_, &QPushButton::clicked, this, [this] {
        // This changes column widths only, so the rows are not read again. The caption is number
        // 191 while all columns show and 190 otherwise, 190 being the one SetLangCaptions starts
        // with.
        logic_.showAllCols = !logic_.showAllCols;
        cmdAllCols_->setText(qvui::Text(logic_.showAllCols ? 191 : 190));
        ApplyColumnWidths();
    });
    connect(cmdSelDispCol_, &QPushButton::clicked, this, [this] {
        bool chosen = false;
        Dialog([&] { chosen = logic_.ChooseColumns(); });
        if (chosen) ApplyColumnWidths();
    });
    connect(cmdViewCustomer_, &QPushButton::clicked, this, [this] {
        const ManageRow* r = Current();
        // No selection, or a row whose bookingId is 0 or less, has no booking to act on. The other
        // row actions use the same test.
        if (!r || r->bookingId <= 0) return;
        // Copied because the dialog runs its own event loop, and a reload during it would leave r
        // pointing into a list that has been replaced.
        const ManageRow row = *r;
        Dialog([&] { logic_.ShowCustomer(row); });
        RefreshFxg();
    });
    connect(cmdViewTableStatus_, &QPushButton::clicked, this,
            [this] { Dialog([this] { SysFunction::ShowTableStatus(dtpFromDate_->date(), 0, 0, 0, false, true); }); });
    // clicked and not toggled: code that calls setChecked does not reach AutoSyncClicked and has
    // to bring the caption and labels up to date itself.
    connect(ckAutoSync_, &QCheckBox::clicked, this, [this] { AutoSyncClicked(); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(false); });
    resize(1280, 860);
}

frmManageReserve::~frmManageReserve() = default;

// Each dialog of this screen should be opened through here, as Tmr30s_Timer looks at the counter.
// It is a counter and not a flag so that calls can nest: 0, 1, 2, then 1 and 0 again, and the sync
// stays held until the outermost call ends.
template <class F>
void frmManageReserve::Dialog(F&& f)
{
    // Restored however the dialog ends, an exception included: a counter left raised would
    // stop every later refresh of the list.
    struct Depth {
        int& d;
        // Prefix ++ yields the variable itself, so d is bound to dialogDepth_ and the destructor
        // lowers the real counter, not a copy.
        explicit Depth(int& depth) : d(++depth) {}
        ~Depth() { --d; }
    } depth(dialogDepth_);
    f();
}

// Besides setting texts this adds the menus and connects their actions, so a second call would add
// them twice. The remove button gets no text here, because its caption depends on the delete mode
// and comes from UpdateButtons.
void frmManageReserve::SetLangCaptions()
{
    auto t = [](long n) { return qvui::Text(n); };
    setWindowTitle(t(3622));
    // Must be set before InitFilter runs, which puts it first in the table-assigned list.
    allCaption_ = logic_.AllCaption();
    lbpTips_->setText(t(4382));
    auto* mnuFile = menuBar_->addMenu(t(4319));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    auto* mnuViewInetSyncLogs = mnuFile->addAction(t(4336));
    mnuViewInetSyncLogs->setObjectName(QStringLiteral("mnuViewInetSyncLogs"));
    auto* mnuInetMgr = mnuFile->addAction(t(4318));
    mnuInetMgr->setObjectName(QStringLiteral("mnuInetMgr"));
    mnuFile->addSeparator();
    auto* mnuExit = mnuFile->addAction(t(113));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    auto* mnuOptions = menuBar_->addMenu(t(4320));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    auto* mnuSetAutoSyncTime = mnuOptions->addAction(t(4321));
    mnuSetAutoSyncTime->setObjectName(QStringLiteral("mnuSetAutoSyncTime"));
    connect(mnuViewInetSyncLogs, &QAction::triggered, this, [this] { Dialog([] { hooks().ListIBLog(); }); });
    connect(mnuInetMgr, &QAction::triggered, this, [this] { Dialog([] { hooks().OpenInetPortal(); }); });
    connect(mnuExit, &QAction::triggered, this, [this] { Finish(false); });
    connect(mnuSetAutoSyncTime, &QAction::triggered, this, [this] { Dialog([] { hooks().SetAutoSyncTime(); }); });
    // Without internet both menus are grey, including the Exit entry in the first one; cmdExit_
    // still closes the screen.
    const bool inet = qv::g().gInternetEnable;
    mnuFile->setEnabled(inet);
    mnuOptions->setEnabled(inet);
    cmdSyncIB_->setEnabled(inet);
    ckAutoSync_->setEnabled(inet);

    fraSearchCrit_->setTitle(t(201));
    lbpFromDate_->setText(t(3425));
    ckOneDayOnly_->setText(t(4337));
    ckMarkOnly_->setText(t(4288));
    ckShowCancel_->setText(t(3451));
    ckShowMemberOnly_->setText(t(4042));
    lbpConfirmed_->setText(t(520));
    lbpTableAssigned_->setText(t(4525));
    lbpCustName_->setText(t(3201));
    lbpTable_->setText(t(3066));
    lbpPeriod_->setText(t(3093));
    lbpBookAfter_->setText(t(207));
    lblCustomer_->setText(allCaption_);
    cmdAllCust_->setText(t(3458));
    cmdVenue_->setText(t(3854));
    cmdReset_->setText(t(3694));
    cmdRefresh_->setText(t(38000));
    cmdSelDispCol_->setText(t(214));
    cmdViewTableStatus_->setText(t(3463));
    cmdViewCustomer_->setText(t(4404));
    cmdMoreCriteria_->setText(t(4286));
    cmdAllCols_->setText(t(190));
    fraIB_->setTitle(t(3626));
    cmdSyncIB_->setText(t(4310));
    cmdFunction_[0]->setText(t(3440));
    cmdFunction_[1]->setText(t(3442));
    cmdResAction_[0]->setText(t(3490));
    cmdResAction_[2]->setText(t(450));
    cmdQuickComment_->setText(t(4290));
    cmdSetFlag_->setText(t(4289));
    cmdSendReminder_->setText(t(657));
    cmdSendNotification_->setText(t(656));
    cmdExit_->setText(t(113));
}

// Index 0 is the starting choice in these lists. Filling them fires currentIndexChanged, which
// FilterChanged drops because formReady_ is still false.
void frmManageReserve::InitFilter()
{
    reservations_ui::FillList(cboService_, logic_.MealPeriodList());
    cboService_->setCurrentIndex(0);
    reservations_ui::FillList(cboTables_, logic_.TableList());
    cboTables_->setCurrentIndex(0);
    cboTableAssigned_->clear();
    // The order is part of the filter: ReadFilters passes on the position (0, 1 or 2), not the
    // text, so entries must not be moved or inserted.
    cboTableAssigned_->addItems({allCaption_, qvui::Text(4525), qvui::Text(4555)});
    cboConfirmed_->clear();
    // Here too the position is the filter value, with 0 for the entry that does not narrow the
    // list.
    cboConfirmed_->addItems({QStringLiteral("--") + qvui::Text(3458) + QStringLiteral("--"), qvui::Text(341), qvui::Text(342)});
}

// The order counts: captions come before the lists, which use allCaption_, and the stored columns
// are loaded before the first refresh, which applies them.
void frmManageReserve::Load()
{
    formReady_ = false;
    FormRoutines::MaximizeForm(this);
    const auto& s = qv::g();
    logic_.deleteMode = static_cast<int>(qv::registry::GetNumber(s.gExeName, kSection, QStringLiteral("DeleteMode"), 0));
    // With nothing stored the box is ticked. Case does not matter, so "true" ticks it as well,
    // while any other text, such as "1", unticks it.
    ckShowCancel_->setChecked(qv::registry::GetSetting(s.gExeName, kSection, QStringLiteral("ShowCancel"), QStringLiteral("True"))
                                  .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    SetLangCaptions();
    // With no format configured the field keeps Qt's own display format.
    if (!s.gDateFormat.isEmpty()) dtpFromDate_->setDisplayFormat(qvui::DateEditFormat(s.gDateFormat));
    // The from-date starts at the day given by DatabaseNow, whereas the booked-after date below
    // uses the date of this machine.
    dtpFromDate_->setDate(DatabaseNow().date());
    // Set by hand because the dateChanged handler returns early while formReady_ is false.
    shownFromDate_ = dtpFromDate_->date();
    dtpBookDate_->SetDisplayFormat(s.gDateFormat);
    dtpBookDate_->SetOptional(true);
    dtpBookDate_->SetDate(QDate::currentDate());
    dtpBookDate_->SetTicked(false);
    InitFilter();
    logic_.LoadDispCols();
    RefreshFxg();
    if (AutoSyncSchedule::StoredStatus() == QLatin1String("Fail")) ckAutoSync_->setChecked(false);
    // Called directly, as setChecked does not emit clicked. It passes the state of the box to the
    // schedule and fills the caption and labels.
    AutoSyncClicked();
    formReady_ = true;
    // The refresh above ran with formReady_ false and so skipped the remove button's caption and
    // icon; this call fills them in.
    UpdateButtons();
    Tmr30s_->start();
    layout()->activate();
}

// Accepting, rejecting and closing a QDialog normally all end in done, so the settings are saved
// whichever way the screen is left. The delete mode and the show-cancelled box are kept for next
// time; the other filters start afresh.
void frmManageReserve::done(int r)
{
    const auto& s = qv::g();
    qv::registry::SaveSetting(s.gExeName, kSection, QStringLiteral("DeleteMode"), QString::number(logic_.deleteMode));
    qv::registry::SaveSetting(s.gExeName, kSection, QStringLiteral("ShowCancel"),
                              ckShowCancel_->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    // Stopped before the base class closes the dialog, so no sync starts from a screen that is
    // going away.
    Tmr30s_->stop();
    TouchDialog::done(r);
}

// Runs at the start of each refresh, so the widgets are the source of these values and a change
// made directly to one of these filter fields would be overwritten. Customer and venue are not
// read here: the logic's customer calls and ChooseVenue set them.
void frmManageReserve::ReadFilters()
{
    ManageFilter& f = logic_.filter;
    f.fromDate = dtpFromDate_->date();
    f.oneDayOnly = ckOneDayOnly_->isChecked();
    f.showCancel = ckShowCancel_->isChecked();
    f.memberOnly = ckShowMemberOnly_->isChecked();
    f.markOnly = ckMarkOnly_->isChecked();
    f.mealPeriodId = reservations_ui::ChosenKey(cboService_);
    f.tableId = reservations_ui::ChosenKey(cboTables_);
    // currentIndex is -1 when the list has no choice; that is raised to 0, the entry that does not
    // filter.
    f.tableAssigned = std::max(0, cboTableAssigned_->currentIndex());
    f.confirmed = std::max(0, cboConfirmed_->currentIndex());
    f.bookedAfter = dtpBookDate_->Date();
}

// Null when no row is current. The pointer is good until the next reload or sort.
const ManageRow* frmManageReserve::Current() const { return model_->Row(fxgReservation_->currentIndex().row()); }

// Looks the row up by id and type together. If the booking is not in the list the selection is
// left as it is.
void frmManageReserve::SelectBooking(long bookingId, int resType)
{
    const int i = logic_.IndexOf(bookingId, resType);
    if (i >= 0) fxgReservation_->selectRow(i);
}

void frmManageReserve::RefreshFxg()
{
    ReadFilters();
    // The selection follows the booking, else stays at its row number.
    const ManageRow* cur = Current();
    // Values are copied out because cur points into the list that Reload replaces.
    const long keepId = cur ? cur->bookingId : 0;
    const int keepType = cur ? cur->resType : 0;
    const int keepRow = fxgReservation_->currentIndex().row();
    model_->Reload();
    ApplyColumnWidths();
    const int rows = model_->rowCount();
    // clamp needs its upper bound to be no less than its lower one, and with no rows the upper
    // bound would be -1.
    if (rows > 0) {
        const int i = logic_.IndexOf(keepId, keepType);
        // If the booking was at row 7 and is gone, with five rows left, row 4 is selected. With no
        // earlier selection keepRow is -1 and row 0 is taken.
        fxgReservation_->selectRow(i >= 0 ? i : std::clamp(keepRow, 0, rows - 1));
    }
    // A reset clears the current row without a currentRowChanged signal, and an empty list selects
    // nothing, so the buttons must be updated explicitly.
    UpdateButtons();
}

// Only whether the logic's width is zero matters here: zero hides the column. FitColumns then
// handles the sizes of the grid's columns.
void frmManageReserve::ApplyColumnWidths()
{
    for (int c = 0; c < ManageReserveLogic::kColumnCount; ++c) {
        const int width = logic_.ColumnWidth(c);
        fxgReservation_->setColumnHidden(c, width == 0);
    }
    qvui::FitColumns(fxgReservation_);
}

// Also works without a selection: ButtonsFor then receives null, and edit is switched off whatever
// it answers. The remove button is never disabled here, since Remove passes a missing row on to
// the logic.
void frmManageReserve::UpdateButtons()
{
    const ManageRow* r = Current();
    const auto b = logic_.ButtonsFor(r);
    cmdFunction_[1]->setEnabled(r && b.edit);
    for (int i : {0, 2}) cmdResAction_[i]->setEnabled(b.resAction);
    // Caption and icon wait until the form is ready; Load calls again once it is.
    if (!formReady_) return;
    cmdFunction_[2]->setText(qvui::Text(b.removeCaption));
    cmdFunction_[2]->setIcon(QIcon(reservations_ui::ResourcePixmap(b.removeIcon, 24)));
}

// With guarded true nothing happens until formReady_ is set. With false, a visible form refreshes
// even while formReady_ is down, so the unguarded boxes are ignored only before the screen is
// shown and ready.
void frmManageReserve::FilterChanged(bool guarded)
{
    if (guarded && !formReady_) return;
    if (!isVisible() && !formReady_) return;
    RefreshFxg();
}

void frmManageReserve::HeadingClicked(int column)
{
    const ManageRow* cur = Current();
    // Noted before the sort, because afterwards the same pointer would refer to whichever row
    // moved into that place.
    const long keepId = cur ? cur->bookingId : 0;
    const int keepType = cur ? cur->resType : 0;
    // False means the order did not change, so the view and its selection are left alone.
    if (!logic_.SortBy(column)) return;
    model_->Resorted();
    ApplyColumnWidths();
    SelectBooking(keepId, keepType);
    UpdateButtons();
}

// The list is read again whatever the booking form returns, unlike EditBooking, which refreshes
// only after a save.
void frmManageReserve::NewBooking()
{
    Dialog([this] { reservations_ui::ShowMakeReservation(logic_.NewBookingProps(), this); });
    RefreshFxg();
}

void frmManageReserve::EditBooking()
{
    const ManageRow* r = Current();
    if (!r || r->bookingId <= 0) return;
    // Everything the form needs is taken from the row before the dialog opens, so r is not used
    // once events run again.
    const BookingFormProps props = logic_.EditProps(*r);
    bool saved = false;
    Dialog([&] { saved = reservations_ui::ShowMakeReservation(props, this); });
    if (saved) RefreshFxg();
}

// Unlike the other row actions this one does not stop without a selection: the logic gets null and
// decides what to do.
void frmManageReserve::Remove()
{
    const ManageRow* r = Current();
    // The optional holds a copy, so the row stays valid during the dialog and the case of no row
    // can still be passed on.
    const std::optional<ManageRow> row = r ? std::optional<ManageRow>(*r) : std::nullopt;
    bool changed = false;
    Dialog([&] { changed = logic_.Remove(row ? &*row : nullptr); });
    if (changed) RefreshFxg();
}

void frmManageReserve::AssignTable()
{
    const ManageRow* r = Current();
    if (!r || r->bookingId <= 0) return;
    const ManageRow row = *r;
    bool changed = false;
    Dialog([&] { changed = logic_.AssignTable(row); });
    if (changed) RefreshFxg();
}

void frmManageReserve::Confirm()
{
    const ManageRow* r = Current();
    if (!r || r->bookingId <= 0) return;
    const ManageRow row = *r;
    // The result is not looked at, so the refresh follows in every case.
    Dialog([&] { logic_.Confirm(row); });
    RefreshFxg();
}

void frmManageReserve::QuickNote()
{
    const ManageRow* r = Current();
    if (!r || r->bookingId <= 0) return;
    // The copy also fixes which booking the note is for: SaveNote gets the row that was selected
    // when the editor opened, even if the list changes meanwhile.
    const ManageRow row = *r;
    frmEnterText dlg(this);
    dlg.SetFormCaption(cmdQuickComment_->text());
    dlg.txtNotes()->setPlainText(row.specialInstruction);
    Dialog([&] { dlg.exec(); });
    // Cancelling leaves the stored note untouched. Otherwise the text is handed over as it stands,
    // even when empty.
    if (dlg.CancelForm()) return;
    logic_.SaveNote(row, dlg.txtNotes()->toPlainText());
    RefreshFxg();
}

void frmManageReserve::SetFlag()
{
    const ManageRow* r = Current();
    if (!r || r->bookingId <= 0) return;
    const ManageRow row = *r;
    bool changed = false;
    Dialog([&] { changed = logic_.ChooseFlag(row); });
    if (changed) RefreshFxg();
}

void frmManageReserve::ManualSync()
{
    bool synced = false;
    // Running inside Dialog keeps the timer from starting an automatic sync while this one is
    // under way.
    Dialog([&] { synced = logic_.ManualSync(); });
    if (synced) RefreshFxg();
}

void frmManageReserve::ChooseVenue()
{
    frmSelectVenue dlg(this);
    dlg.SetAllButton(true);
    Dialog([&] { dlg.exec(); });
    if (dlg.CancelForm()) return;
    logic_.filter.venueId = dlg.VenueIdSelected();
    // Venue 0 stands for all venues, and the button then goes back to its general caption.
    // Otherwise it shows the chosen name.
    cmdVenue_->setText(logic_.filter.venueId != 0 ? dlg.VenueNameSelected() : qvui::Text(3854));
    RefreshFxg();
}

// Closing the frame does not clear the filters in it. The caption is picked after the switch, so
// 4287 belongs to the open frame and 4286 to the closed one.
void frmManageReserve::ToggleCriteria()
{
    fraSearchCrit_->setVisible(!fraSearchCrit_->isVisible());
    cmdMoreCriteria_->setText(qvui::Text(fraSearchCrit_->isVisible() ? 4287 : 4286));
}

// Venue and from-date stay as they are. Lowering formReady_ silences the combo boxes and the
// booked-after date, so their changes are gathered into the single refresh at the end.
void frmManageReserve::ResetFilters()
{
    formReady_ = false;
    logic_.AllCustomers();
    lblCustomer_->setText(logic_.CustomerCaption());
    // This box is connected unguarded: if it was ticked on a visible screen, unticking it already
    // refreshes once here.
    ckMarkOnly_->setChecked(false);
    cboTableAssigned_->setCurrentIndex(0);
    cboService_->setCurrentIndex(0);
    cboTables_->setCurrentIndex(0);
    dtpBookDate_->SetDate(QDate::currentDate());
    dtpBookDate_->SetTicked(false);
    formReady_ = true;
    RefreshFxg();
}

// Reads the schedule and not the box, so the schedule has to be switched first. lblSyncStatus_ is
// left to the callers.
void frmManageReserve::ShowSyncLabels()
{
    if (schedule_.On()) {
        lbpNextSync_->setText(qvui::Text(4331));
        lbpLastStatus_->setText(qvui::Text(4332));
        lblNextSyncTime_->setText(qv::ShowTime(schedule_.NextSyncTime()));
    } else {
        lbpNextSync_->clear();
        lbpLastStatus_->clear();
        lblNextSyncTime_->clear();
    }
}

// Each click clears the last result. SetOn comes before ShowSyncLabels, which asks the schedule
// whether it is on and when the next sync is due.
void frmManageReserve::AutoSyncClicked()
{
    ckAutoSync_->setText(qvui::Text(ckAutoSync_->isChecked() ? 4308 : 4309));
    lblSyncStatus_->clear();
    schedule_.SetOn(ckAutoSync_->isChecked());
    ShowSyncLabels();
}

void frmManageReserve::Tmr30s_Timer()
{
    // A dialog of this screen is open (its own event loop runs the timer): the sync waits.
    const bool busy = dialogDepth_ > 0 || (QApplication::activeModalWidget() && QApplication::activeModalWidget() != this);
    // The schedule is ticked even when busy, and it is told so. This form may be modal itself,
    // which does not count as busy; another modal window does.
    const auto result = schedule_.Tick(busy);
    // Nothing was done, so the labels, the list and the selection stay undisturbed.
    if (result == AutoSyncSchedule::Result::Idle) return;
    if (result == AutoSyncSchedule::Result::Synced) {
        lblSyncStatus_->setText(qvui::Text(4423));
        // The next sync time is shown afresh, and the list is read again because the sync may have
        // changed the bookings.
        ShowSyncLabels();
        RefreshFxg();
        return;
    }
    // Any result other than idle or synced ends up here and unticks the box. setChecked does not
    // emit clicked, so the caption and labels are set by hand.
    ckAutoSync_->setChecked(false);
    ckAutoSync_->setText(qvui::Text(4309));
    ShowSyncLabels();
    lblSyncStatus_->setText(qvui::Text(4424));
}
