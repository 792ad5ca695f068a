#include "customers/ui/frmListNonMbr.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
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
enum Col { kId = 0, kName, kLast, kTitle, kPhone1, kPhone2, kEmail, kDefault };
}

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
    grid->addWidget(label("lbpCustName", qv::rules::GetCustNameLabel()), 0, 0);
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
    }
    root->addWidget(fraHdr);

    fxgCust_ = qvui::NewListGrid(QStringLiteral("fxgCust"), this);
    const auto body = customers_ui::BuildListBody(this, root, qvui::Text(4399), fxgCust_);
    lblTotal_ = body.lblTotal;
    for (int i = 0; i < 4; ++i) cmdSItem_[i] = body.cmdSItem[i];
    cmdImport_ = body.cmdImport;
    cmdSendMail_ = body.cmdSendMail;

    connect(cmdGo, &QPushButton::clicked, this, [this] {
        if (!RefreshList(true)) {
            txtPhoneNo_->setFocus();
            txtPhoneNo_->selectAll();
        }
    });
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        for (QLineEdit* e : {txtCustName_, txtLastName_, txtPhoneNo_}) e->clear();
        RefreshList();
    });
    connect(cmdSItem_[0], &QPushButton::clicked, this, [this] {
        ChangeData = true;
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
        if (qv::customers::hooks().DataImport(1)) RefreshList();
    });
    connect(cmdSendMail_, &QPushButton::clicked, this, &frmListNonMbr::SendMail);
    connect(fxgCust_, &QTableWidget::currentCellChanged, this, [this] { RowChanged(); });
    connect(fxgCust_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (fxgCust_->rowCount() == 0) return;
        const int row = fxgCust_->currentRow();
        qvui::SortByHeader(fxgCust_, column, sort_);
        if (row >= 0) qvui::SelectGridRow(fxgCust_, row);
    });
}

void frmListNonMbr::Load()
{
    RefreshList();
    cmdSItem_[0]->setEnabled(AllowEdit);
}

long frmListNonMbr::CurrentId() const
{
    const int row = fxgCust_->currentRow();
    return row < 0 ? 0 : qvui::CellText(fxgCust_, row, kId).toLong();
}

bool frmListNonMbr::RefreshList(bool fromGo)
{
    const auto rs = qv::customers::ListNonMembers({txtCustName_->text(), txtLastName_->text(), txtPhoneNo_->text()});
    if (!rs.IsOpen()) return false;
    if (fromGo && rs.RecordCount() == 0) {
        qv::ui().ShowMsg(qvui::Text(2083), qv::vbInformation, qvui::Text(2047), 0);
        return false;
    }
    const long keep = CurrentId();
    const QString phone = qvui::Text(265);
    const QStringList titles = {
        QStringLiteral("id"),        qvui::Text(252), qvui::Text(4572),           qvui::Text(267), phone + QStringLiteral("1"),
        phone + QStringLiteral("2"), qvui::Text(263), QStringLiteral("isDefault")};
    std::vector<QStringList> rows;
    int keepRow = 0;
    for (const auto& r : rs.Rows()) {
        QStringList cells;
        for (int c = 0; c < kDefault; ++c) cells << r[c].toString();
        cells << (r[kDefault].toBool() ? QStringLiteral("Y") : QStringLiteral("N"));
        if (cells.value(kId).toLong() == keep) keepRow = static_cast<int>(rows.size());
        rows.push_back(cells);
    }
    customers_ui::FillList(fxgCust_, titles, rows, {0, 2000, qv::g().gShowCustLastname ? 1500 : 0, 600, 1500, 1500, 2000, 0});
    sort_ = {};
    if (!rows.empty()) qvui::SelectGridRow(fxgCust_, keepRow);
    lblTotal_->setText(QString::number(rows.size()));
    RowChanged();
    return true;
}

void frmListNonMbr::RowChanged()
{
    const int row = fxgCust_->currentRow();
    const bool onRow = row >= 0 && fxgCust_->rowCount() > 0;
    cmdSItem_[1]->setEnabled(onRow);
    // A guest is deleted only by who may edit the guests, and the shared guest never.
    cmdSItem_[2]->setEnabled(onRow && AllowEdit && qvui::CellText(fxgCust_, row, kDefault) == QStringLiteral("N"));
    cmdSendMail_->setEnabled(onRow && !qvui::CellText(fxgCust_, row, kEmail).isEmpty());
    cmdImport_->setEnabled(AllowEdit);
}

void frmListNonMbr::Delete()
{
    const long id = CurrentId();
    if (id <= 0 || !AllowEdit) return;
    if (!qv::ui().SafeConfirm(qvui::Text(302))) return;
    qv::customers::NonMbrLogic::Delete(id);
    RefreshList();
}

void frmListNonMbr::SendMail()
{
    const int row = fxgCust_->currentRow();
    if (row < 0) return;
    const QString email = qvui::CellText(fxgCust_, row, kEmail);
    if (!bas_common::CheckRequired(qvui::Text(263), qv::Value(email))) return;
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MAILCUST"), true, true)) return;
    // The name by its role, whichever order the columns show.
    qv::customers::hooks().MailCust(email, qv::rules::FormatCustName(qvui::CellText(fxgCust_, row, kTitle),
                                                                     qvui::CellText(fxgCust_, row, kName),
                                                                     qvui::CellText(fxgCust_, row, kLast)));
}

void ShowListNonMbr(QWidget* parent)
{
    frmListNonMbr f(parent);
    f.AllowEdit = true;
    f.exec();
}
