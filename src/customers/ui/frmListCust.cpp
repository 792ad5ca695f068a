/*
 * Shows the members in a sortable grid and leads on to editing, deleting, import and mail. Load
 * and the handlers that change data go through RefreshCustList, which queries with the three
 * filter boxes, turns the recordset into text rows with MemberRows and passes them to
 * ShowMemberRows. The current grid row is the shared state: CurrentCustId reads its hidden id, and
 * RowChanged sets the buttons from it. AllowEdit must be set before exec, since Load reads it for
 * the New button.
 */
#include "customers/ui/frmListCust.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/ListGrid.h"
#include "core/ui/RowsModel.h"
#include "customers/CustListLogic.h"
#include "customers/CustomersHooks.h"
#include "customers/MemberRecord.h"
#include "customers/ui/CustControls.h"
#include "customers/ui/frmMntCust.h"
#include "menu/CommonRoutines.h"
#include "rules/CustomerDisplay.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Columns 2 and 3 hold the name and the last name, or the last name and the name when last
// names come first (NameColumn, LastNameColumn).
enum Col { kId = 0, kNo, kTitle = 4, kIdNumber, kRegDate, kPhone1, kPhone2, kCity, kEmail, kLastBooking, kSortReg };
// With last names first the name is in column 3 and the last name in 2, otherwise the reverse.
// Code that needs either one asks here, so headings, widths, cells and mail agree.
int NameColumn() { return customers_ui::LastNameFirst() ? 3 : 2; }
int LastNameColumn() { return customers_ui::LastNameFirst() ? 2 : 3; }
} // namespace

frmListCust::frmListCust(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListCust"));
    setWindowTitle(qvui::Text(294));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    auto* fraHdr = new QGroupBox(qvui::Text(45000), this);
    fraHdr->setObjectName(QStringLiteral("fraHdr"));
    auto* grid = new QGridLayout(fraHdr);
    using customers_ui::NamedEdit;
    using customers_ui::NamedLabel;
    txtMbrNo_ = NamedEdit("txtMbrNo", 20, this);
    txtCustName_ = NamedEdit("txtCustName", 50, this);
    txtLastName_ = NamedEdit("txtLastName", 50, this);
    auto* lbpMbrNo = NamedLabel("lbpMbrNo", qvui::Text(251), this);
    auto* lbpCustName = NamedLabel("lbpCustName", qv::rules::GetCustNameLabel(), this);
    auto* lbpLastName = NamedLabel("lbpLastName", qvui::Text(4572), this);
    grid->addWidget(lbpMbrNo, 0, 0);
    grid->addWidget(txtMbrNo_, 0, 1);
    grid->addWidget(lbpCustName, 0, 2);
    grid->addWidget(txtCustName_, 0, 3);
    grid->addWidget(lbpLastName, 0, 4);
    grid->addWidget(txtLastName_, 0, 5);
    auto* cmdGo = qvui::TouchButton(QStringLiteral("cmdGo"), qvui::Text(255), this, qvui::kMinTouch * 2);
    auto* cmdReset = qvui::TouchButton(QStringLiteral("cmdReset"), qvui::Text(256), this, qvui::kMinTouch * 2);
    grid->addWidget(cmdGo, 0, 6);
    grid->addWidget(cmdReset, 0, 7);
    if (!qv::g().gShowCustLastname) {
        lbpLastName->hide();
        txtLastName_->hide();
    } else if (qv::g().gLastnameFirst) {
        FormRoutines::SwapFieldPairs(lbpCustName, txtCustName_, lbpLastName, txtLastName_);
    }
    root->addWidget(fraHdr);

    // The model is made before the view that shows it, and both exist before the selectionModel
    // connection further down.
    rows_ = new qvui::RowsModel(this);
    fxgCust_ = qvui::NewListView(QStringLiteral("fxgCust"), rows_, this);
    const auto body = customers_ui::BuildListBody(this, root, qvui::Text(4418), fxgCust_);
    lblTotal_ = body.lblTotal;
    // The order is fixed: 0 New, 1 Edit, 2 Delete, 3 close. The handlers below and RowChanged
    // count on it.
    for (int i = 0; i < 4; ++i) cmdSItem_[i] = body.cmdSItem[i];
    cmdImport_ = body.cmdImport;
    cmdSendMail_ = body.cmdSendMail;

    connect(cmdGo, &QPushButton::clicked, this, [this] {
        // true marks an explicit search, so an empty result is reported instead of shown as an
        // empty grid. On false the number box gets the cursor with its text selected, ready to be
        // overtyped.
        if (!RefreshCustList(true)) {
            txtMbrNo_->setFocus();
            txtMbrNo_->selectAll();
        }
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {txtMbrNo_, txtCustName_, txtLastName_}) e->clear();
        RefreshCustList();
    });
    connect(cmdSItem_[0], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        // -1 stands for a new member; existing ones are opened by their positive id.
        OpenMember(-1);
    });
    connect(cmdSItem_[1], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        if (CurrentCustId() > 0) OpenMember(CurrentCustId());
    });
    connect(cmdSItem_[2], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        Delete();
    });
    connect(cmdSItem_[3], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        Finish(false);
    });
    connect(cmdImport_, &QPushButton::clicked, this, [this] {
        // 0 is passed for the members, where the guest list passes 1. The rows are read again when
        // the import returns true.
        if (qv::customers::hooks().DataImport(0)) RefreshCustList();
    });
    connect(cmdSendMail_, &QPushButton::clicked, this, &frmListCust::SendMail);
    connect(fxgCust_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { RowChanged(); });
    connect(fxgCust_, &QTableView::doubleClicked, this, [this] {
        // A double click goes through the Edit button, so it obeys the same enabled state.
        if (cmdSItem_[1]->isEnabled()) cmdSItem_[1]->click();
    });
    // The current member stays current through the sort.
    connect(fxgCust_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (rows_->rowCount() > 0) rows_->SortBy(column);
    });
}

// New does not depend on a row, so it is set once here. The other buttons are set by RowChanged,
// which the refresh calls.
void frmListCust::Load()
{
    RefreshCustList();
    cmdSItem_[0]->setEnabled(AllowEdit);
}

// Returns 0 when no row is current. Callers test for an id above 0 before they act on it.
long frmListCust::CurrentCustId() const
{
    const int row = fxgCust_->currentIndex().row();
    return row < 0 ? 0 : rows_->Cell(row, kId).toLong();
}

bool frmListCust::RefreshCustList(bool fromGo)
{
    qv::customers::MemberFilter f{txtMbrNo_->text(), txtCustName_->text(), txtLastName_->text()};
    const auto rs = qv::customers::ListMembers(f);
    // A query that did not open leaves the grid as it is.
    if (!rs.IsOpen()) return false;
    if (fromGo && rs.RecordCount() == 0) {
        qv::ui().ShowMsg(qvui::Text(2083), qv::vbInformation, qvui::Text(2047), 0);
        return false;
    }
    // Read before ShowMemberRows replaces the rows, since the id is looked up in the old ones.
    const long keep = CurrentCustId();
    std::vector<QStringList> rows = customers_ui::MemberRows(rs);
    // Finds where the kept member now stands: if id 42 was current and is now in the third row,
    // keepRow becomes 2. When that member is gone or filtered out, or nothing was current, it
    // stays 0 and the first row is selected.
    int keepRow = 0;
    for (size_t r = 0; keep > 0 && r < rows.size(); ++r)
        if (rows[r].value(kId).toLong() == keep) {
            keepRow = static_cast<int>(r);
            break;
        }
    // Counted before the std::move below, after which the size of rows can't be relied on.
    const size_t count = rows.size();
    customers_ui::ShowMemberRows(rows_, fxgCust_, std::move(rows));
    if (count > 0) qvui::SelectGridRow(fxgCust_, keepRow);
    lblTotal_->setText(QString::number(count));
    // Called directly because an empty list selects no row, and the buttons must still be set for
    // it.
    RowChanged();
    return true;
}

void frmListCust::RowChanged()
{
    const int row = fxgCust_->currentIndex().row();
    const bool onRow = row >= 0 && row < rows_->rowCount();
    // Edit needs just a row, as OpenMember passes AllowEdit on to the member screen. Delete
    // happens from this list, so it needs the flag here.
    cmdSItem_[1]->setEnabled(onRow);
    cmdSItem_[2]->setEnabled(onRow && AllowEdit);
    cmdSendMail_->setEnabled(onRow && !rows_->Cell(row, kEmail).isEmpty());
    cmdImport_->setEnabled(AllowEdit);
}

void frmListCust::OpenMember(long keyId)
{
    ShowMntCust(keyId, AllowEdit, false, this);
    // The result of the member screen isn't looked at, so the rows are read again whether or not
    // something was saved.
    RefreshCustList();
}

void frmListCust::Delete()
{
    const long id = CurrentCustId();
    if (id <= 0 || !AllowEdit) return;
    if (!qv::ui().SafeConfirm(qvui::Text(302))) return;
    // The list is read again after an actual delete; with another outcome the rows and the
    // selection stay.
    if (qv::customers::DeleteMember(id) == qv::customers::DeleteOutcome::Deleted) RefreshCustList();
}

void frmListCust::SendMail()
{
    const int row = fxgCust_->currentIndex().row();
    if (row < 0) return;
    const QString email = rows_->Cell(row, kEmail);
    // Without an address it ends here, before the right is checked.
    if (!bas_common::CheckRequired(qvui::Text(263), qv::Value(email))) return;
    // Mail is its own right, whoever may open the list.
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MAILCUST"), true, true)) return;
    qv::customers::hooks().MailCust(email, qv::rules::FormatCustName(rows_->Cell(row, kTitle), rows_->Cell(row, NameColumn()),
                                                                     rows_->Cell(row, LastNameColumn())));
}

namespace customers_ui {

std::vector<QStringList> MemberRows(const qv::Recordset& rs)
{
    std::vector<QStringList> rows;
    rows.reserve(static_cast<size_t>(rs.RecordCount()));
    // The query gives the name before the last name.
    const bool swap = LastNameColumn() < NameColumn();
    for (const auto& r : rs.Rows()) {
        QStringList cells;
        cells.reserve(static_cast<qsizetype>(r.size()));
        for (const qv::Value& v : r) cells << v.toString();
        // Moves the cells into the order of the shown columns: name and last name at 2 and 3
        // become last name and name. The size test keeps swapItemsAt inside the list if a row is
        // short.
        if (swap && cells.size() > kTitle) cells.swapItemsAt(NameColumn(), LastNameColumn());
        rows.push_back(std::move(cells));
    }
    return rows;
}

void ShowMemberRows(qvui::RowsModel* model, QTableView* grid, std::vector<QStringList> rows)
{
    const QString phone = qvui::Text(265);
    // Titles, widths and Col must describe the same 13 columns. Slots 2 and 3 start empty and are
    // filled through NameColumn and LastNameColumn.
    QStringList titles = {QStringLiteral("cust_id"),
                          qvui::Text(240),
                          QString(),
                          QString(),
                          qvui::Text(267),
                          qvui::Text(262),
                          qvui::Text(274),
                          phone + QStringLiteral("1"),
                          phone + QStringLiteral("2"),
                          qvui::Text(271),
                          qvui::Text(263),
                          qvui::Text(259),
                          QStringLiteral("sort_regdate")};
    titles[NameColumn()] = qvui::Text(252);
    titles[LastNameColumn()] = qvui::Text(4572);
    model->SetRows(titles, std::move(rows));
    // The date column sorts on its hidden yyyymmdd key, not on the shown text.
    model->SetSortKey(kRegDate, kSortReg);
    // The members come in number order.
    model->MarkSorted(kNo, true);
    // Width 0 keeps a column out of sight while its cells stay readable. The id and the sort key
    // are used that way, and so is the last name when it is switched off.
    std::vector<int> widths = {0, 900, 0, 0, 600, 1200, 1200, 1200, 1200, 800, 1500, 1200, 0};
    widths[static_cast<size_t>(NameColumn())] = 2000;
    widths[static_cast<size_t>(LastNameColumn())] = qv::g().gShowCustLastname ? 1500 : 0;
    for (int c = 0; c < static_cast<int>(widths.size()); ++c) qvui::SetColWidth(grid, c, widths[static_cast<size_t>(c)]);
}

} // namespace customers_ui

void ShowListCust(QWidget* parent)
{
    frmListCust f(parent);
    // The flag is false by default, so without this line the list would open with New, Delete and
    // Import disabled.
    f.AllowEdit = true;
    f.exec();
}
