/*
 * Lists the customers who are not members, filtered by name, last name and phone, and opens,
 * deletes or mails the selected one. RefreshList is the centre: it queries with the boxes and
 * byName_, rebuilds the grid's text cells and picks the current row again. The handlers work from
 * that row, reading the id, e-mail and default flag back out of the cells. RowChanged keeps the
 * buttons in step with it. AllowEdit has to be set before exec, as Load and RowChanged read it.
 */
#include "customers/ui/frmListNonMbr.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/ListGrid.h"
#include "customers/CustListLogic.h"
#include "customers/CustomersHooks.h"
#include "customers/NonMbrLogic.h"
#include "customers/ui/CustControls.h"
#include "customers/ui/frmMntNonMbr.h"
#include "menu/CommonRoutines.h"
#include "rules/CustomerDisplay.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Columns 1 and 2 hold the name and the last name, or the last name and the name when last
// names come first (NameColumn, LastNameColumn).
enum Col { kId = 0, kTitle = 3, kPhone1, kPhone2, kEmail, kNotes, kDefault };
} // namespace

frmListNonMbr::frmListNonMbr(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListNonMbr"));
    setWindowTitle(qvui::Text(4399));
    resize(1000, 720);
    auto* root = new QVBoxLayout(this);
    auto* fraHdr = new QGroupBox(qvui::Text(45000), this);
    fraHdr->setObjectName(QStringLiteral("fraHdr"));
    auto* grid = new QGridLayout(fraHdr);
    auto edit = [this](const char* name, int maxLength) { return customers_ui::NamedEdit(name, maxLength, this); };
    auto label = [this](const char* name, const QString& text) { return customers_ui::NamedLabel(name, text, this); };
    txtCustName_ = edit("txtCustName", 50);
    txtLastName_ = edit("txtLastName", 50);
    txtPhoneNo_ = edit("txtPhoneNo", 20);
    auto* lbpLastName = label("lbpLastName", qvui::Text(4572));
    auto* lbpCustName = label("lbpCustName", qv::rules::GetCustNameLabel());
    grid->addWidget(lbpCustName, 0, 0);
    grid->addWidget(txtCustName_, 0, 1);
    grid->addWidget(lbpLastName, 0, 2);
    grid->addWidget(txtLastName_, 0, 3);
    grid->addWidget(label("lbpPhoneNo", qvui::Text(185)), 0, 4);
    grid->addWidget(txtPhoneNo_, 0, 5);
    auto* cmdGo = qvui::TouchButton(QStringLiteral("cmdGo"), qvui::Text(255), this);
    auto* cmdReset = qvui::TouchButton(QStringLiteral("cmdReset"), qvui::Text(256), this);
    grid->addWidget(cmdGo, 0, 6);
    grid->addWidget(cmdReset, 0, 7);
    if (!qv::g().gShowCustLastname) {
        lbpLastName->hide();
        txtLastName_->hide();
    } else if (qv::g().gLastnameFirst) {
        FormRoutines::SwapFieldPairs(lbpCustName, txtCustName_, lbpLastName, txtLastName_);
    }
    root->addWidget(fraHdr);

    fxgCust_ = qvui::NewListGrid(QStringLiteral("fxgCust"), this);
    const auto body = customers_ui::BuildListBody(this, root, qvui::Text(4399), fxgCust_);
    lblTotal_ = body.lblTotal;
    // 0 New, 1 Edit, 2 Delete, 3 close; RowChanged and the handlers below use the same numbers.
    for (int i = 0; i < 4; ++i) cmdSItem_[i] = body.cmdSItem[i];
    cmdImport_ = body.cmdImport;
    cmdSendMail_ = body.cmdSendMail;

    connect(cmdGo, &QPushButton::clicked, this, [this] {
        byName_ = false;
        // When this returns false the old rows stay, and the phone box gets the cursor with its
        // text selected.
        if (!RefreshList(true)) {
            txtPhoneNo_->setFocus();
            txtPhoneNo_->selectAll();
        }
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        // The boxes are emptied first, because RefreshList reads the filter from them.
        for (QLineEdit* e : {txtCustName_, txtLastName_, txtPhoneNo_}) e->clear();
        // Reset lists the guests by name; the opening and a search list them as entered.
        byName_ = true;
        RefreshList();
    });
    connect(cmdSItem_[0], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        // A new guest has no id yet, so 0 goes with mode 0; Edit passes the real id with mode 1.
        // AllowEdit travels along in both cases.
        ShowMntNonMbr(0, 0, AllowEdit, this);
        RefreshList();
    });
    connect(cmdSItem_[1], &QPushButton::clicked, this, [this] {
        ChangeData = true;
        const long id = CurrentId();
        if (id <= 0) return;
        ShowMntNonMbr(id, 1, AllowEdit, this);
        RefreshList();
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
        // 1 is passed for the guests, where the member list passes 0. A false return leaves the
        // rows alone.
        if (qv::customers::hooks().DataImport(1)) RefreshList();
    });
    connect(cmdSendMail_, &QPushButton::clicked, this, &frmListNonMbr::SendMail);
    connect(fxgCust_, &QTableWidget::currentCellChanged, this, [this] { RowChanged(); });
    connect(fxgCust_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (fxgCust_->rowCount() == 0) return;
        // The row number is taken before the sort and selected after it, so the selection keeps
        // its position in the grid.
        const int row = fxgCust_->currentRow();
        qvui::SortByHeader(fxgCust_, column, sort_);
        if (row >= 0) qvui::SelectGridRow(fxgCust_, row);
    });
}

void frmListNonMbr::Load()
{
    RefreshList();
    // New depends on AllowEdit alone and is set once. The buttons that depend on the row are left
    // to RowChanged.
    cmdSItem_[0]->setEnabled(AllowEdit);
}

// 0 means no current row, which Edit and Delete take as nothing to do. The id comes from the
// zero-width column 0.
long frmListNonMbr::CurrentId() const
{
    const int row = fxgCust_->currentRow();
    return row < 0 ? 0 : qvui::CellText(fxgCust_, row, kId).toLong();
}

// Last names first puts the name in column 2 and the last name in 1; otherwise the name is in 1
// and the last name in 2. Fixed numbers for these two would mix them up under one of the settings.
int frmListNonMbr::NameColumn() { return customers_ui::LastNameFirst() ? 2 : 1; }

int frmListNonMbr::LastNameColumn() { return customers_ui::LastNameFirst() ? 1 : 2; }

// Returns false, with the grid untouched, when the query did not open or when a Go found nobody.
// Without fromGo an empty result is accepted and shown as an empty grid.
bool frmListNonMbr::RefreshList(bool fromGo)
{
    qv::customers::NonMemberFilter filter{txtCustName_->text(), txtLastName_->text(), txtPhoneNo_->text(), byName_};
    const auto rs = qv::customers::ListNonMembers(filter);
    if (!rs.IsOpen()) return false;
    if (fromGo && rs.RecordCount() == 0) {
        qv::ui().ShowMsg(qvui::Text(2083), qv::vbInformation, qvui::Text(2047), 0);
        return false;
    }
    // Taken before FillList replaces the cells it is read from.
    const long keep = CurrentId();
    const QString phone = qvui::Text(265);
    QStringList titles = {QStringLiteral("id"),
                          QString(),
                          QString(),
                          qvui::Text(267),
                          phone + QStringLiteral("1"),
                          phone + QStringLiteral("2"),
                          qvui::Text(263),
                          qvui::Text(3489),
                          QStringLiteral("isDefault")};
    titles[NameColumn()] = qvui::Text(252);
    titles[LastNameColumn()] = qvui::Text(4572);
    std::vector<QStringList> rows;
    int keepRow = 0;
    // The query's columns: id, name, last name, title, phones, e-mail, isDefault, notes.
    for (const auto& r : rs.Rows()) {
        QStringList cells(kDefault + 1);
        cells[kId] = r[0].toString();
        cells[NameColumn()] = r[1].toString();
        cells[LastNameColumn()] = r[2].toString();
        // Title, phones and e-mail have the same index in the query and the grid, 3 to 6. The last
        // two are crossed: notes go from r[8] to column 7, and isDefault from r[7] to column 8.
        for (int c = kTitle; c <= kEmail; ++c) cells[c] = r[c].toString();
        cells[kNotes] = r[8].toString();
        // RowChanged compares this cell with N before it allows Delete, so the letters must match
        // in both places.
        cells[kDefault] = r[7].toBool() ? QStringLiteral("Y") : QStringLiteral("N");
        // Runs before the push_back, so rows.size() is the index this row will get: for the fifth
        // row it is 4. keepRow stays 0, the first row, when the guest is no longer listed.
        if (cells.value(kId).toLong() == keep) keepRow = static_cast<int>(rows.size());
        rows.push_back(cells);
    }
    // The id and isDefault get width 0 because they serve the code and not the reader. The last
    // name gets 0 when it is switched off.
    std::vector<int> widths = {0, 0, 0, 600, 1500, 1500, 2000, 2000, 0};
    widths[static_cast<size_t>(NameColumn())] = 2000;
    widths[static_cast<size_t>(LastNameColumn())] = qv::g().gShowCustLastname ? 1500 : 0;
    customers_ui::FillList(fxgCust_, titles, rows, widths);
    // The grid is back in query order, so the remembered header sort no longer applies.
    sort_ = {};
    if (!rows.empty()) qvui::SelectGridRow(fxgCust_, keepRow);
    lblTotal_->setText(QString::number(rows.size()));
    // Needed for an empty list as well, where no row is selected and the row buttons must go off.
    RowChanged();
    return true;
}

void frmListNonMbr::RowChanged()
{
    const int row = fxgCust_->currentRow();
    const bool onRow = row >= 0 && fxgCust_->rowCount() > 0;
    // Edit doesn't ask for AllowEdit here because the flag is passed on to ShowMntNonMbr.
    cmdSItem_[1]->setEnabled(onRow);
    // A guest is deleted only by who may edit the guests, and the shared guest never.
    cmdSItem_[2]->setEnabled(onRow && AllowEdit && qvui::CellText(fxgCust_, row, kDefault) == QStringLiteral("N"));
    cmdSendMail_->setEnabled(onRow && !qvui::CellText(fxgCust_, row, kEmail).isEmpty());
    cmdImport_->setEnabled(AllowEdit);
}

void frmListNonMbr::Delete()
{
    const long id = CurrentId();
    // The same conditions are tested again here, so the method doesn't depend on the button state
    // alone.
    if (id <= 0 || !AllowEdit) return;
    if (!qv::ui().SafeConfirm(qvui::Text(302))) return;
    qv::customers::NonMbrLogic::Delete(id);
    // The outcome of the delete isn't looked at; the refresh shows the guests that are still there
    // either way.
    RefreshList();
}

void frmListNonMbr::SendMail()
{
    const int row = fxgCust_->currentRow();
    if (row < 0) return;
    const QString email = qvui::CellText(fxgCust_, row, kEmail);
    // The address is required before the mail right is checked, so a guest without one stops here.
    if (!bas_common::CheckRequired(qvui::Text(263), qv::Value(email))) return;
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MAILCUST"), true, true)) return;
    // The name by its role, whichever order the columns show.
    qv::customers::hooks().MailCust(email, qv::rules::FormatCustName(qvui::CellText(fxgCust_, row, kTitle),
                                                                     qvui::CellText(fxgCust_, row, NameColumn()),
                                                                     qvui::CellText(fxgCust_, row, LastNameColumn())));
}

void ShowListNonMbr(QWidget* parent)
{
    frmListNonMbr f(parent);
    // Turned on before exec, so that the buttons are set with editing allowed from the first
    // refresh.
    f.AllowEdit = true;
    f.exec();
}
