#include "customers/ui/frmListCust.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Col { kId = 0, kNo, kName, kLast, kTitle, kIdNumber, kRegDate, kPhone1, kPhone2, kCity, kEmail, kLastBooking, kSortReg };
}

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
    }
    root->addWidget(fraHdr);

    const auto body = customers_ui::BuildListBody(this, root, qvui::Text(4418));
    lblTotal_ = body.lblTotal;
    fxgCust_ = body.grid;
    for (int i = 0; i < 4; ++i) cmdSItem_[i] = body.cmdSItem[i];
    cmdImport_ = body.cmdImport;
    cmdSendMail_ = body.cmdSendMail;

    connect(cmdGo, &QPushButton::clicked, this, [this] {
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
        if (qv::customers::hooks().DataImport(0)) RefreshCustList();
    });
    connect(cmdSendMail_, &QPushButton::clicked, this, &frmListCust::SendMail);
    connect(fxgCust_, &QTableWidget::currentCellChanged, this, [this] { RowChanged(); });
    connect(fxgCust_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSItem_[1]->isEnabled()) cmdSItem_[1]->click();
    });
    connect(fxgCust_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (fxgCust_->rowCount() == 0) return;
        const int row = fxgCust_->currentRow();
        // The date column sorts on its hidden yyyymmdd key, not on the shown text.
        if (column == kRegDate) {
            qvui::HeaderSortState keyState{sort_.column == kRegDate ? kSortReg : sort_.column, sort_.ascending};
            qvui::SortByHeader(fxgCust_, kSortReg, keyState);
            qvui::ClearHeaderMarks(fxgCust_);
            sort_ = {kRegDate, keyState.ascending};
            auto* h = fxgCust_->horizontalHeaderItem(kRegDate);
            if (h) h->setText(h->text() + (keyState.ascending ? QStringLiteral("v") : QStringLiteral("^")));
        } else {
            qvui::SortByHeader(fxgCust_, column, sort_);
        }
        if (row >= 0) qvui::SelectGridRow(fxgCust_, row);
    });
}

void frmListCust::Load()
{
    RefreshCustList();
    cmdSItem_[0]->setEnabled(AllowEdit);
}

long frmListCust::CurrentCustId() const
{
    const int row = fxgCust_->currentRow();
    return row < 0 ? 0 : qvui::CellText(fxgCust_, row, kId).toLong();
}

bool frmListCust::RefreshCustList(bool fromGo)
{
    qv::customers::MemberFilter f{txtMbrNo_->text(), txtCustName_->text(), txtLastName_->text()};
    const auto rs = qv::customers::ListMembers(f);
    if (!rs.IsOpen()) return false;
    if (fromGo && rs.RecordCount() == 0) {
        qv::ui().ShowMsg(qvui::Text(2083), qv::vbInformation, qvui::Text(2047), 0);
        return false;
    }
    const long keep = CurrentCustId();
    const QString phone = qvui::Text(265);
    const QStringList titles = {QStringLiteral("cust_id"),
                                qvui::Text(240) + QStringLiteral("v"),
                                qvui::Text(252),
                                qvui::Text(4572),
                                qvui::Text(267),
                                qvui::Text(262),
                                qvui::Text(274),
                                phone + QStringLiteral("1"),
                                phone + QStringLiteral("2"),
                                qvui::Text(271),
                                qvui::Text(263),
                                qvui::Text(259),
                                QStringLiteral("sort_regdate")};
    std::vector<QStringList> rows;
    int keepRow = 0;
    for (const auto& r : rs.Rows()) {
        QStringList cells;
        for (const qv::Value& v : r) cells << v.toString();
        if (cells.value(kId).toLong() == keep) keepRow = static_cast<int>(rows.size());
        rows.push_back(cells);
    }
    customers_ui::FillList(fxgCust_, titles, rows,
                           {0, 900, 2000, qv::g().gShowCustLastname ? 1500 : 0, 600, 1200, 1200, 1200, 1200, 800, 1500, 1200, 0});
    sort_ = {kNo, true};
    if (!rows.empty()) qvui::SelectGridRow(fxgCust_, keepRow);
    lblTotal_->setText(QString::number(rows.size()));
    RowChanged();
    return true;
}

void frmListCust::RowChanged()
{
    const int row = fxgCust_->currentRow();
    const bool onRow = row >= 0 && fxgCust_->rowCount() > 0;
    cmdSItem_[1]->setEnabled(onRow);
    cmdSItem_[2]->setEnabled(onRow && AllowEdit);
    cmdSendMail_->setEnabled(onRow && !qvui::CellText(fxgCust_, row, kEmail).isEmpty());
    cmdImport_->setEnabled(AllowEdit);
}

void frmListCust::OpenMember(long keyId)
{
    ShowMntCust(keyId, AllowEdit, false, this);
    RefreshCustList();
}

void frmListCust::Delete()
{
    const long id = CurrentCustId();
    if (id <= 0 || !AllowEdit) return;
    if (!qv::ui().SafeConfirm(qvui::Text(302))) return;
    if (qv::customers::DeleteMember(id) == qv::customers::DeleteOutcome::Deleted) RefreshCustList();
}

void frmListCust::SendMail()
{
    const int row = fxgCust_->currentRow();
    if (row < 0) return;
    const QString email = qvui::CellText(fxgCust_, row, kEmail);
    if (!bas_common::CheckRequired(qvui::Text(263), qv::Value(email))) return;
    // Mail is its own right, whoever may open the list.
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("MAILCUST"), true, true)) return;
    qv::customers::hooks().MailCust(email, qv::rules::FormatCustName(qvui::CellText(fxgCust_, row, kTitle),
                                                                     qvui::CellText(fxgCust_, row, kName),
                                                                     qvui::CellText(fxgCust_, row, kLast)));
}

void ShowListCust(QWidget* parent)
{
    frmListCust f(parent);
    f.AllowEdit = true;
    f.exec();
}
