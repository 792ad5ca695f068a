/*
 * Shows the booking history: a table model that reads rows page by page from a logic object, and a
 * dialog that fills the criteria, runs the read and acts on the current row. Dialog and model
 * share the one logic_, and a new criterion or sort order reaches the grid only when the model
 * reloads. Go copies the controls into the criteria first; sorting and deleting reload with the
 * criteria last copied. The customer is the exception, being handed to the logic as soon as it is
 * chosen.
 */
#include "reservations/ui/frmApptHist.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/ui/ListGrid.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/TouchStyle.h"
#include "reservations/ui/FormControls.h"
#include "core/ui/OptionalDateEdit.h"
#include "reservations/ui/frmMakeReservation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace qv::reservations;

namespace reservations_ui {

// Runs the query anew and holds only its first page; fetchMore adds the rest on demand. The read
// sits inside a model reset, so views drop every index into the former rows. Run has to come
// before Fetch, which reads pages of the result.
void HistModel::Reload()
{
    beginResetModel();
    rows_.clear();
    logic_.Run();
    rows_ = logic_.Fetch(0, ApptHistLogic::kPageSize);
    // A page that is not full is the last one. This also covers a first read that brought nothing.
    ended_ = rows_.size() < static_cast<size_t>(ApptHistLogic::kPageSize);
    endResetModel();
}

// A valid parent is a cell of this flat table, and cells have no children, so both counts are 0
// for it.
int HistModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }

int HistModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ApptHistLogic::kColumnCount; }

QVariant HistModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    // Times as the language shows them: 上午/下午 on the Chinese screens.
    const QVariant cell = logic_.Cell(rows_[static_cast<size_t>(index.row())], index.column());
    // Only text is converted; a cell of another type is passed on unchanged and keeps its type.
    return cell.typeId() == QMetaType::QString ? QVariant(qv::LocalAmPm(cell.toString())) : cell;
}

QVariant HistModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return logic_.Headings().value(section);
}

bool HistModel::canFetchMore(const QModelIndex& parent) const
{
    // The count and the pages are read apart: a page that failed, or rows erased at another
    // workstation in between, leave the count above what can be read, and asking for more
    // again and again would never end.
    return !parent.isValid() && !ended_ && static_cast<long>(rows_.size()) < logic_.Total();
}

void HistModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid()) return;
    // The page is read before the insertion is announced, because the view must be told the exact
    // row range beforehand. With 100 rows held and 40 more read, rows 100 to 139 are announced.
    auto more = logic_.Fetch(static_cast<int>(rows_.size()), ApptHistLogic::kPageSize);
    // Set before the early return, so that an empty page also ends the paging. That return is
    // needed because an insertion of no rows cannot be announced as a range.
    ended_ = more.size() < static_cast<size_t>(ApptHistLogic::kPageSize);
    if (more.empty()) return;
    beginInsertRows(QModelIndex(), static_cast<int>(rows_.size()), static_cast<int>(rows_.size() + more.size()) - 1);
    for (auto& r : more) rows_.push_back(std::move(r));
    endInsertRows();
}

// The pointer leads into the model's own rows. Reload replaces them and fetchMore may move them,
// so take a copy of anything needed after either call.
const HistRow* HistModel::Row(int row) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
    return &rows_[static_cast<size_t>(row)];
}

} // namespace reservations_ui

// Builds the controls, their layout and their connections. Most captions are empty until
// SetLangCaptions sets them, and the lists stay empty until Load fills them.
frmApptHist::frmApptHist(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmApptHist"));
    setWindowTitle(QStringLiteral("Reservation History"));
    auto* root = new QVBoxLayout(this);

    fraSearchCrit_ = new QGroupBox(this);
    fraSearchCrit_->setObjectName(QStringLiteral("fraSearchCrit"));
    auto* crit = new QGridLayout(fraSearchCrit_);
    lbpCustName_ = reservations_ui::NamedLabel("lbpCustName", fraSearchCrit_);
    lblCustomer_ = reservations_ui::NamedLabel("lblCustomer", fraSearchCrit_);
    lblCustomer_->setFrameShape(QFrame::StyledPanel);
    lblCustomer_->setMinimumWidth(90);
    cmdListCustomer_ =
        qvui::TouchButton(QStringLiteral("cmdListCustomer"), QStringLiteral("..."), fraSearchCrit_, qvui::kMinTouch);
    cmdAllCust_ = qvui::TouchButton(QStringLiteral("cmdAllCust"), QString(), fraSearchCrit_, qvui::kMinTouch);
    auto* custRow = new QHBoxLayout;
    custRow->addWidget(lblCustomer_, 1);
    custRow->addWidget(cmdListCustomer_);
    custRow->addWidget(cmdAllCust_);
    lbpPeriod_ = reservations_ui::NamedLabel("lbpPeriod", fraSearchCrit_);
    dbcService_ = reservations_ui::NamedCombo("dbcService", fraSearchCrit_);
    lbpTable_ = reservations_ui::NamedLabel("lbpTable", fraSearchCrit_);
    dbcTables_ = reservations_ui::NamedCombo("dbcTables", fraSearchCrit_);
    lbpBookAfter_ = reservations_ui::NamedLabel("lbpBookAfter", fraSearchCrit_);
    dtpBookDate_ = new qvui::OptionalDateEdit(QStringLiteral("dtpBookDate"), fraSearchCrit_);
    lbpAptFrom_ = reservations_ui::NamedLabel("lbpAptFrom", fraSearchCrit_);
    dtpSchDateFr_ = new qvui::OptionalDateEdit(QStringLiteral("dtpSchDateFr"), fraSearchCrit_);
    lbpAptTo_ = reservations_ui::NamedLabel("lbpAptTo", fraSearchCrit_);
    dtpSchDateTo_ = new qvui::OptionalDateEdit(QStringLiteral("dtpSchDateTo"), fraSearchCrit_);
    lbpSpecialDate_ = reservations_ui::NamedLabel("lbpSpecialDate", fraSearchCrit_);
    dbcSpecialDate_ = reservations_ui::NamedCombo("dbcSpecialDate", fraSearchCrit_);
    lbpReferralSource_ = reservations_ui::NamedLabel("lbpReferralSource", fraSearchCrit_);
    dbcReferralSource_ = reservations_ui::NamedCombo("dbcReferralSource", fraSearchCrit_);
    lbpHandleStatus_ = reservations_ui::NamedLabel("lbpHandleStatus", fraSearchCrit_);
    cboHandleStatus_ = reservations_ui::NamedCombo("cboHandleStatus", fraSearchCrit_);
    lbpConfirmed_ = reservations_ui::NamedLabel("lbpConfirmed", fraSearchCrit_);
    cboConfirmed_ = reservations_ui::NamedCombo("cboConfirmed", fraSearchCrit_);
    auto* types = new QHBoxLayout;
    // The buttons share one parent, so Qt lets only one of them be checked. The index is also the
    // value that ReadCriteria writes as the reservation type.
    for (int i = 0; i < 3; ++i) {
        optReservationType_[i] = new QRadioButton(fraSearchCrit_);
        optReservationType_[i]->setObjectName(QStringLiteral("optReservationType_%1").arg(i));
        optReservationType_[i]->setMinimumHeight(qvui::kTouchRow);
        types->addWidget(optReservationType_[i]);
    }
    ckIsMember_ = new QCheckBox(fraSearchCrit_);
    ckIsMember_->setObjectName(QStringLiteral("ckIsMember"));
    ckIsInetReservation_ = new QCheckBox(fraSearchCrit_);
    ckIsInetReservation_->setObjectName(QStringLiteral("ckIsInetReservation"));
    types->addWidget(ckIsMember_);
    types->addWidget(ckIsInetReservation_);
    types->addStretch();
    cmdGo_ = qvui::TouchButton(QStringLiteral("cmdGo"), QString(), fraSearchCrit_, qvui::kMinTouch * 2);

    crit->addWidget(lbpCustName_, 0, 0);
    crit->addLayout(custRow, 0, 1);
    crit->addWidget(lbpPeriod_, 0, 2);
    crit->addWidget(dbcService_, 0, 3);
    crit->addWidget(lbpTable_, 0, 4);
    crit->addWidget(dbcTables_, 0, 5);
    crit->addWidget(lbpAptFrom_, 1, 0);
    crit->addWidget(dtpSchDateFr_, 1, 1);
    crit->addWidget(lbpAptTo_, 1, 2);
    crit->addWidget(dtpSchDateTo_, 1, 3);
    crit->addWidget(lbpBookAfter_, 1, 4);
    crit->addWidget(dtpBookDate_, 1, 5);
    crit->addWidget(lbpSpecialDate_, 2, 0);
    crit->addWidget(dbcSpecialDate_, 2, 1);
    crit->addWidget(lbpReferralSource_, 2, 2);
    crit->addWidget(dbcReferralSource_, 2, 3);
    crit->addWidget(lbpHandleStatus_, 2, 4);
    crit->addWidget(cboHandleStatus_, 2, 5);
    crit->addWidget(lbpConfirmed_, 3, 0);
    crit->addWidget(cboConfirmed_, 3, 1);
    // The kind of booking on a line of its own: beside the other criteria it made the
    // screen wider than a 1024 px terminal.
    crit->addLayout(types, 4, 0, 1, 5);
    crit->addWidget(cmdGo_, 4, 5);
    // Columns 1, 3 and 5 hold the fields and the even ones their labels, so spare width goes to
    // the fields.
    for (int c : {1, 3, 5}) crit->setColumnStretch(c, 1);
    root->addWidget(fraSearchCrit_);

    fraBooking_ = new QGroupBox(this);
    fraBooking_->setObjectName(QStringLiteral("fraBooking"));
    auto* list = new QVBoxLayout(fraBooking_);
    fxGrid1_ = new QTableView(fraBooking_);
    fxGrid1_->setObjectName(QStringLiteral("fxGrid1"));
    fxGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxGrid1_->verticalHeader()->setVisible(false);
    fxGrid1_->verticalHeader()->setDefaultSectionSize(qvui::kTouchRow);
    fxGrid1_->horizontalHeader()->setSectionsClickable(true);
    fxGrid1_->horizontalHeader()->setHighlightSections(false);
    model_ = new reservations_ui::HistModel(logic_, this);
    // Setting the model gives the view a new selection model. The connection to selectionModel()
    // further down must therefore stay after this line, or it would listen to the wrong object.
    fxGrid1_->setModel(model_);
    list->addWidget(fxGrid1_, 1);
    auto* bottom = new QHBoxLayout;
    cmdAllCols_ = qvui::TouchButton(QStringLiteral("cmdAllCols"), QString(), fraBooking_);
    cmdSelDispCol_ = qvui::TouchButton(QStringLiteral("cmdSelDispCol"), QString(), fraBooking_);
    bottom->addWidget(cmdAllCols_);
    bottom->addWidget(cmdSelDispCol_);
    bottom->addStretch();
    lbpTotalRec_ = reservations_ui::NamedLabel("lbpTotalRec", fraBooking_);
    bottom->addWidget(lbpTotalRec_);
    list->addLayout(bottom);
    auto* actions = new QHBoxLayout;
    auto* fraReservationInfo = new QWidget(fraBooking_);
    fraReservationInfo->setObjectName(QStringLiteral("fraReservationInfo"));
    auto* info = new QHBoxLayout(fraReservationInfo);
    info->setContentsMargins(0, 0, 0, 0);
    cmdViewReservation_ =
        qvui::TouchButton(QStringLiteral("cmdViewReservation"), QString(), fraReservationInfo, qvui::kMinTouch * 3);
    cmdShowCust_ = qvui::TouchButton(QStringLiteral("cmdShowCust"), QString(), fraReservationInfo, qvui::kMinTouch * 3);
    cmdViewDetails_ = qvui::TouchButton(QStringLiteral("cmdViewDetails"), QString(), fraReservationInfo, qvui::kMinTouch * 3);
    info->addWidget(cmdViewReservation_);
    info->addWidget(cmdShowCust_);
    info->addWidget(cmdViewDetails_);
    actions->addWidget(fraReservationInfo);
    actions->addStretch();
    auto* fraBtns = new QWidget(fraBooking_);
    fraBtns->setObjectName(QStringLiteral("fraBtns"));
    auto* btns = new QHBoxLayout(fraBtns);
    btns->setContentsMargins(0, 0, 0, 0);
    cmdDel_ = qvui::TouchButton(QStringLiteral("cmdDel"), QString(), fraBtns);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), fraBtns);
    btns->addWidget(cmdDel_);
    btns->addWidget(cmdExit_);
    actions->addWidget(fraBtns);
    list->addLayout(actions);
    root->addWidget(fraBooking_, 1);

    connect(cmdListCustomer_, &QPushButton::clicked, this, [this] { ChooseCustomer(); });
    // A QLabel has no clicked signal, so touches on it are caught in eventFilter.
    lblCustomer_->installEventFilter(this);
    connect(cmdAllCust_, &QPushButton::clicked, this, [this] {
        logic_.AllCustomers();
        lblCustomer_->setText(logic_.CustomerCaption());
    });
    connect(cmdGo_, &QPushButton::clicked, this, [this] { Go(); });
    connect(fxGrid1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { HeadingClicked(c); });
    connect(fxGrid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(cmdAllCols_, &QPushButton::clicked, this, [this] {
        // ToggleAllCols switches the state and returns the number of the caption that now belongs
        // on the button. The layout comes after it, as it asks the logic again which columns show.
        cmdAllCols_->setText(qvui::Text(logic_.ToggleAllCols()));
        ApplyColumnLayout();
    });
    connect(cmdSelDispCol_, &QPushButton::clicked, this, [this] {
        // False leaves the grid and the caption as they are. After a choice the caption is read
        // again too, not only the columns.
        if (!logic_.ChooseColumns()) return;
        cmdAllCols_->setText(qvui::Text(logic_.AllColsCaption()));
        ApplyColumnLayout();
    });
    connect(cmdViewReservation_, &QPushButton::clicked, this, [this] { ViewReservation(); });
    connect(cmdShowCust_, &QPushButton::clicked, this, [this] {
        // Current gives null when no row is selected, and the click then does nothing.
        if (const auto* row = Current()) logic_.ShowCustomer(*row);
    });
    connect(cmdViewDetails_, &QPushButton::clicked, this, [this] {
        if (const auto* row = Current()) logic_.ViewDetails(*row);
    });
    connect(cmdDel_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(false); });
    resize(1280, 800);
}

// Puts the texts of the current language on the controls by number. Text 142 serves both the
// window title and the grid's frame. Text 215 is just the starting caption of cmdAllCols_, which
// the column buttons replace later, so call this before the user can toggle the columns.
void frmApptHist::SetLangCaptions()
{
    auto t = [](long n) { return qvui::Text(n); };
    setWindowTitle(t(142));
    fraSearchCrit_->setTitle(t(201));
    lbpPeriod_->setText(t(3182));
    lbpTable_->setText(t(3066));
    lbpAptFrom_->setText(t(205));
    lbpAptTo_->setText(t(206));
    lbpBookAfter_->setText(t(207));
    lbpHandleStatus_->setText(t(208));
    lbpCustName_->setText(t(114));
    lbpConfirmed_->setText(t(520));
    lbpSpecialDate_->setText(t(4579));
    lbpReferralSource_->setText(t(269));
    fraBooking_->setTitle(t(142));
    cmdSelDispCol_->setText(t(214));
    cmdAllCols_->setText(t(215));
    cmdShowCust_->setText(t(4404));
    cmdGo_->setText(t(217));
    ckIsMember_->setText(t(3484));
    ckIsInetReservation_->setText(t(332));
    cmdViewReservation_->setText(t(4623));
    cmdViewDetails_->setText(t(3870));
    cmdAllCust_->setText(t(163));
    cmdDel_->setText(t(3155));
    cmdExit_->setText(t(113));
    optReservationType_[0]->setText(t(3441));
    optReservationType_[1]->setText(t(4079));
    optReservationType_[2]->setText(t(4401));
}

// Puts the criteria controls in their starting state and fills their lists. FillList is called
// without its empty entry, so whatever the logic lists first becomes the initial choice.
void frmApptHist::InitCrit()
{
    logic_.AllCustomers();
    lblCustomer_->setText(logic_.CustomerCaption());
    reservations_ui::FillList(dbcService_, logic_.MealPeriodList());
    dbcService_->setCurrentIndex(0);
    reservations_ui::FillList(dbcSpecialDate_, logic_.SpecialDateList());
    dbcSpecialDate_->setCurrentIndex(0);
    reservations_ui::FillList(dbcReferralSource_, logic_.ReferralList());
    dbcReferralSource_->setCurrentIndex(0);
    reservations_ui::FillList(dbcTables_, logic_.TableList());
    dbcTables_->setCurrentIndex(0);
    // Today comes from the database clock when it has been read, so the pickers do not depend on
    // the workstation's date. They start unticked, and the date is only a starting point for
    // whoever ticks one.
    const QDate today = DatabaseNow().date();
    for (auto* d : {dtpBookDate_, dtpSchDateFr_, dtpSchDateTo_}) {
        d->SetDisplayFormat(qv::g().gDateFormat);
        d->SetOptional(true);
        d->SetDate(today);
        d->SetTicked(false);
    }
    // The list is kept because the box holds captions only. ReadCriteria finds the code by the
    // position chosen, so box and list must stay in the same order.
    statuses_ = logic_.StatusList();
    cboHandleStatus_->clear();
    for (const auto& s : statuses_) cboHandleStatus_->addItem(s.caption);
    cboHandleStatus_->setCurrentIndex(0);
}

// Prepares the form and shows the first list. The display columns are loaded before RefreshGrid,
// whose layout step asks for their widths. ReadCriteria is not called here, so the first list uses
// the criteria as logic_ already holds them, not the state of the controls.
void frmApptHist::Load()
{
    FormRoutines::MaximizeForm(this);
    SetLangCaptions();
    cmdViewDetails_->setVisible(qv::g().gSystemType != qv::enReservation);
    // The third button stands for reservation type 2 in ReadCriteria.
    optReservationType_[2]->setChecked(true);
    InitCrit();
    logic_.LoadDisplayColumns();
    cboConfirmed_->clear();
    cboConfirmed_->addItems(logic_.ConfirmedList());
    cboConfirmed_->setCurrentIndex(0);
    RefreshGrid();
    if (model_->rowCount() > 0) fxGrid1_->selectRow(0);
    // Selecting a row already updates the buttons through currentRowChanged; this call covers the
    // empty list, where no row is selected.
    UpdateButtons();
    // The captions set here change the controls' sizes: lay them out before the first paint.
    layout()->activate();
}

void frmApptHist::showEvent(QShowEvent* e)
{
    TouchDialog::showEvent(e);
    // Repeated on each show, once the base class has handled the event, in addition to the layout
    // after every refresh.
    ApplyColumnLayout();
}

// Shows or hides every column by the logic's widths and then fits the visible ones. Only a width
// of 0 matters here, as it hides the column; other values do not set the width on the grid. The
// flag is written for each column, so one hidden earlier comes back when its width is no longer 0.
void frmApptHist::ApplyColumnLayout()
{
    for (int c = 0; c < ApptHistLogic::kColumnCount; ++c) {
        const int width = logic_.ColumnWidth(c);
        fxGrid1_->setColumnHidden(c, width == 0);
    }
    qvui::FitColumns(fxGrid1_);
}

// Copies the controls into the shared criteria without running anything; a refresh has to follow.
// The customer is not among them, since the customer buttons pass it to the logic directly.
void frmApptHist::ReadCriteria()
{
    HistCriteria& c = logic_.criteria;
    c.mealPeriodId = reservations_ui::ChosenKey(dbcService_);
    c.referralId = reservations_ui::ChosenKey(dbcReferralSource_);
    c.specialDateId = reservations_ui::ChosenKey(dbcSpecialDate_);
    c.tableId = reservations_ui::ChosenKey(dbcTables_);
    // The name is kept only together with a real key. Otherwise it is emptied, so that the name of
    // a table chosen earlier does not linger.
    c.tableName = c.tableId > 0 ? dbcTables_->currentText() : QString();
    c.bookedAfter = dtpBookDate_->Date();
    c.reservedFrom = dtpSchDateFr_->Date();
    c.reservedTo = dtpSchDateTo_->Date();
    // Type 2 is also the result when neither of the first two buttons is checked.
    c.reservationType = optReservationType_[0]->isChecked() ? 0 : optReservationType_[1]->isChecked() ? 1 : 2;
    c.membersOnly = ckIsMember_->isChecked();
    const int s = cboHandleStatus_->currentIndex();
    // Position 0 means no limit by status and gives an empty code, as does -1 when nothing is
    // chosen. Position 2, for example, gives the code of statuses_[2].
    c.status = s > 0 && s < static_cast<int>(statuses_.size()) ? statuses_[static_cast<size_t>(s)].code : QString();
    c.internetOnly = ckIsInetReservation_->isChecked();
    // The position itself is the criterion, so the order of ConfirmedList carries meaning. With
    // nothing chosen, -1 becomes 0.
    c.confirmed = cboConfirmed_->currentIndex() < 0 ? 0 : cboConfirmed_->currentIndex();
}

// Re-reads the list with the criteria and order that logic_ holds now. The total is asked for
// after Reload so that it belongs to the new result; it counts the whole result, not just the rows
// loaded so far.
void frmApptHist::RefreshGrid()
{
    model_->Reload();
    ApplyColumnLayout();
    lbpTotalRec_->setText(bas_common::FillPercentMarks(qvui::Text(260), {QString::number(logic_.Total())}));
    // A model reset clears the current row without sending currentRowChanged, so the buttons must
    // be brought up to date by hand.
    UpdateButtons();
}

void frmApptHist::Go()
{
    // Must come before the refresh, which would otherwise run with the criteria of the previous
    // search.
    ReadCriteria();
    RefreshGrid();
    if (model_->rowCount() > 0)
        fxGrid1_->selectRow(0);
    else
        qv::ui().ShowMsg(bas_common::GetLangText(2019), qv::vbInformation, bas_common::GetLangText(2047), 0);
    UpdateButtons();
}

void frmApptHist::HeadingClicked(int column)
{
    // Taken before the refresh, which loses the current row, and -1 if there was none. The reload
    // holds only the first page again: with row 250 current and, say, 100 rows a page, pages are
    // fetched until 300 rows are held.
    const int keep = fxGrid1_->currentIndex().row();
    // False means the order did not change, so the list and the selection stay as they are.
    if (!logic_.SortBy(column)) return;
    RefreshGrid();
    // Another order from the database: the row position is kept, as the list is re-read.
    while (keep >= model_->Loaded() && model_->canFetchMore(QModelIndex())) model_->fetchMore(QModelIndex());
    // The new result may be shorter than the old one; a position beyond its end is then left
    // unselected.
    if (keep >= 0 && keep < model_->rowCount()) fxGrid1_->selectRow(keep);
    UpdateButtons();
}

bool frmApptHist::eventFilter(QObject* watched, QEvent* event)
{
    // A touch on the customer line chooses a customer, as its button does.
    if (watched == lblCustomer_ && event->type() == QEvent::MouseButtonRelease) ChooseCustomer();
    // The event is passed on even after the customer line has been handled, so the base class
    // still sees it.
    return TouchDialog::eventFilter(watched, event);
}

// Only the caption changes here. The grid keeps showing the former result until the next refresh.
void frmApptHist::ChooseCustomer()
{
    if (logic_.ChooseCustomer()) lblCustomer_->setText(logic_.CustomerCaption());
}

// With no current cell the row is -1, which Row turns into null, so callers must test the result.
// The pointer does not outlast a refresh.
const HistRow* frmApptHist::Current() const { return model_->Row(fxGrid1_->currentIndex().row()); }

void frmApptHist::UpdateButtons()
{
    // Gets null when no row is current, so ButtonsFor also decides how the buttons stand for an
    // empty list.
    const auto b = logic_.ButtonsFor(Current());
    cmdViewReservation_->setEnabled(b.view);
    cmdShowCust_->setEnabled(b.showCust);
    cmdViewDetails_->setEnabled(b.details);
    cmdDel_->setEnabled(b.del);
}

void frmApptHist::ViewReservation()
{
    const auto* row = Current();
    if (!row) return;
    const auto props = logic_.ViewProps(*row);
    // Without properties for the row there is nothing to open, and the click ends here.
    if (!props) return;
    reservations_ui::ShowMakeReservation(*props, this);
}

void frmApptHist::Delete()
{
    const auto* row = Current();
    if (!row) return;
    const HistRow copy = *row; // the list is read again below
    // Also taken before the refresh, which clears the current row.
    const int keep = fxGrid1_->currentIndex().row();
    logic_.Delete(copy);
    // The list is read again whatever came of the deletion, so the grid shows what the database
    // now holds.
    RefreshGrid();
    // The row that moved up into the gap is selected. After deleting the last of five rows, keep
    // is 4 but only rows 0 to 3 remain, so row 3 is chosen.
    if (model_->rowCount() > 0) fxGrid1_->selectRow(std::min(keep, model_->rowCount() - 1));
    UpdateButtons();
}
