/*
 * Lists the pay-outs and lets the current one be changed or deleted; none are added here. logic_
 * holds the rows, refreshGrid loads them into the grid, and ShowDetail fills the right-hand side
 * for the current line, with the session's details read by SetCRInfo and both combo boxes rebuilt
 * to suit that pay-out. Edit locks the grid, SaveDB gathers the fields into an entry for logic_,
 * and the outcome decides whether the edit ends or goes on.
 */
#include "register/ui/frmMntPayOut.h"

#include "core/AppState.h"
#include "core/UserInteraction.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "core/ui/frmKeyBoard.h"
#include "register/CashRegFigures.h"
#include "register/RegisterHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kModule = QStringLiteral("frmMntPayOut");
int Say(long text, int style) { return qv::ui().ShowMsg(qvui::Text(text), style, QString(), 0); }
// Empty values stay empty instead of being formatted as a date-time.
QString ShownTime(const qv::Value& v)
{
    if (v.toString().trimmed().isEmpty()) return {};
    return qv::ShowDateTime(v.toDateTime());
}
} // namespace

frmMntPayOut::frmMntPayOut(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntPayOut"));
    // Text number 0 means no caption; the value boxes are made that way and filled later by
    // ShowDetail.
    auto label = [this](const char* name, long text) {
        auto* l = new QLabel(text ? qvui::Text(text) : QString(), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(qvui::TouchFont(11));
        return l;
    };
    auto value = [&](const char* name) {
        auto* l = label(name, 0);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(qvui::Px(1800));
        return l;
    };
    auto edit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        e->setFont(qvui::TouchFont(11));
        e->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        return e;
    };
    auto* root = new QVBoxLayout(this);
    auto* title = label("lbpTitle", 3500);
    {
        QFont big = qvui::TouchFont(14);
        big.setBold(true);
        title->setFont(big);
    }
    root->addWidget(title);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    flex_->setMinimumWidth(qvui::Px(6600));
    body->addWidget(flex_, 1);

    auto* detail = new QGridLayout;
    body->addLayout(detail, 1);
    lblCR_ = value("lblCR");
    lblCashInBy_ = value("lblCashInBy");
    lblCashOutBy_ = value("lblCashOutBy");
    lblCashInDate_ = value("lblCashInDate");
    lblCashOutDate_ = value("lblCashOutDate");
    lblId_ = value("lblId");
    lblPayoutDate_ = value("lblPayoutDate");
    // The row being filled. The last widget of a line uses r++, so the order of these calls sets
    // the layout: lblCR_ spans columns 1 to 3 of row 0, and the next caption starts row 1.
    int r = 0;
    detail->addWidget(label("lbpCR", 3705), r, 0);
    detail->addWidget(lblCR_, r++, 1, 1, 3);
    detail->addWidget(label("lbpCashInBy", 4777), r, 0);
    detail->addWidget(lblCashInBy_, r, 1);
    detail->addWidget(label("lbpCashInDate", 91109), r, 2);
    detail->addWidget(lblCashInDate_, r++, 3);
    detail->addWidget(label("lbpCashOutBy", 4778), r, 0);
    detail->addWidget(lblCashOutBy_, r, 1);
    detail->addWidget(label("lbpCashOutDate", 91109), r, 2);
    detail->addWidget(lblCashOutDate_, r++, 3);
    // The pay-out's own number and time, each under a caption of its own.
    detail->addWidget(label("lbpPayoutId", 61600), r, 0);
    detail->addWidget(lblId_, r, 1);
    detail->addWidget(label("lbpPayoutDate", 91109), r, 2);
    detail->addWidget(lblPayoutDate_, r++, 3);
    cboPayOutType_ = new QComboBox(this);
    cboPayOutType_->setObjectName(QStringLiteral("cboPayOutType"));
    cboPayToEmployee_ = new QComboBox(this);
    cboPayToEmployee_->setObjectName(QStringLiteral("cboPayToEmployee"));
    for (QComboBox* c : {cboPayOutType_, cboPayToEmployee_}) {
        c->setFont(qvui::TouchFont(11));
        c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    }
    txtPayTo_ = edit("txtPayTo", 40);
    medPayOutAmount_ = edit("medPayOutAmount", 12);
    medPayOutAmount_->setAlignment(Qt::AlignRight);
    txtPayDescription_ = edit("txtPayDescription", 100);
    cmdKeyBoard0_ = qvui::TouchButton(QStringLiteral("cmdKeyBoard_0"), QStringLiteral("ABC"), this, qvui::kMinTouch);
    cmdAmtPad_ = qvui::TouchButton(QStringLiteral("cmdAmtPad"), QStringLiteral("..."), this, qvui::kMinTouch);
    cmdKeyBoard1_ = qvui::TouchButton(QStringLiteral("cmdKeyBoard_1"), QStringLiteral("ABC"), this, qvui::kMinTouch);
    detail->addWidget(label("lbpPayOutType", 3272), r, 0);
    detail->addWidget(cboPayOutType_, r++, 1, 1, 3);
    detail->addWidget(label("lbpPayToEmployee", 3273), r, 0);
    detail->addWidget(cboPayToEmployee_, r++, 1, 1, 3);
    detail->addWidget(label("lbpPayTo", 3274), r, 0);
    detail->addWidget(txtPayTo_, r, 1, 1, 2);
    detail->addWidget(cmdKeyBoard0_, r++, 3);
    detail->addWidget(label("lbpPayOutAmount", 3275), r, 0);
    detail->addWidget(medPayOutAmount_, r, 1, 1, 2);
    detail->addWidget(cmdAmtPad_, r++, 3);
    detail->addWidget(label("lbpPayDescription", 3276), r, 0);
    detail->addWidget(txtPayDescription_, r, 1, 1, 2);
    detail->addWidget(cmdKeyBoard1_, r++, 3);
    // By now r is one past the last used row; stretching that empty row keeps the fields together
    // at the top.
    detail->setRowStretch(r, 1);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(3154), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), this);
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(3163), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    for (QPushButton* b : {cmdEdit_, cmdDelete_, cmdSave_, cmdCancel_, cmdClose_}) buttons->addWidget(b);
    root->addLayout(buttons);

    flex_->horizontalHeader()->setSectionsClickable(true);
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { qvui::SortByHeaderKeepingRow(flex_, column, sort_); });
    connect(flex_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Only a change of line reloads the detail, which costs database reads; moving between
        // cells of one line does not.
        if (row != previous) ShowDetail();
    });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] {
        if (!Current()) return;
        editStarted_ = true;
        SetEditMode(true);
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { SaveDB(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        // A successful save has already refreshed the list and left edit mode. Otherwise the
        // stored values are put back below.
        if (editStarted_ && Say(3170, qv::vbYesNo | qv::vbQuestion) == qv::vbYes && SaveDB()) return;
        // What was typed and not saved goes: the detail shows the pay-out as stored.
        ShowDetail();
        SetEditMode(false);
    });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdAmtPad_, &QPushButton::clicked, this, [this] {
        qv::Currency amount;
        // When the pad returns false the field keeps its present amount.
        if (!qv::cashreg::hooks().AmtPad(amount)) return;
        medPayOutAmount_->setText(amount.toString());
        // Setting the text in code does not raise editingFinished, so the amount has to be read
        // here by hand.
        ReadAmount();
    });
    // Cut to the same 40 characters that the field accepts, as the description below is cut to its
    // 100; change each pair together.
    connect(cmdKeyBoard0_, &QPushButton::clicked, this,
            [this] { txtPayTo_->setText(GetKeyboardText(txtPayTo_->text(), this).left(40)); });
    connect(cmdKeyBoard1_, &QPushButton::clicked, this,
            [this] { txtPayDescription_->setText(GetKeyboardText(txtPayDescription_->text(), this).left(100)); });
    // Raised on Enter or when the field loses the focus, so the text is turned into a proper
    // amount before anything is saved.
    connect(medPayOutAmount_, &QLineEdit::editingFinished, this, [this] { ReadAmount(); });
    resize(qvui::Px(17000), qvui::Px(9300));
}

void frmMntPayOut::Load()
{
    setWindowTitle(qvui::Text(3500));
    DoInitialSettings();
    // Needs the employees loaded by DoInitialSettings, since showing the first pay-out builds the
    // employee box from them. SetEditMode comes last because it asks whether there is a current
    // line.
    refreshGrid();
    SetEditMode(false);
}

// Reads the employees once into employees_. FillEmployees rebuilds its box from that list for each
// pay-out shown, whereas FillTypes queries the database every time.
void frmMntPayOut::DoInitialSettings()
{
    FillTypes(0);
    employees_.clear();
    const qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT EmployeeId,EmployeeName FROM P_Employee ORDER BY EmployeeName"), {},
                                  kModule, QStringLiteral("InitCombo"));
    for (const auto& row : rs.Rows()) employees_.emplace_back(static_cast<long>(row[0].toInt()), row[1].toString());
    FillEmployees(0);
    txtPayTo_->clear();
    txtPayDescription_->clear();
    medPayOutAmount_->setText(QStringLiteral("0"));
}

// Fills the box and employeeIds_ in step, so that an item's index is also the index of its id.
// With employees 3 and 7 and a pay-out to employee 9, the ids become 0, 3, 7, 9, where 0 is the
// blank line and 9 an added one. Anything that adds an item has to add an id as well.
void frmMntPayOut::FillEmployees(long ownEmployeeId)
{
    cboPayToEmployee_->clear();
    employeeIds_.clear();
    // 0 stands for no employee and needs no line of its own.
    bool ownListed = ownEmployeeId == 0;
    // Without employees and without an own id the box stays completely empty, and ShowDetail then
    // selects index -1.
    if (!employees_.empty() || !ownListed) {
        cboPayToEmployee_->addItem(QString());
        employeeIds_.push_back(0);
    }
    for (const auto& [id, name] : employees_) {
        cboPayToEmployee_->addItem(name);
        employeeIds_.push_back(id);
        ownListed = ownListed || id == ownEmployeeId;
    }
    // The pay-out's employee is not in the list read at load time. A line showing the id keeps the
    // stored value selectable, so saving another field does not lose it.
    if (!ownListed) {
        cboPayToEmployee_->addItem(bas_common::FillPercentMarks(qvui::Text(37004), {QString::number(ownEmployeeId)}));
        employeeIds_.push_back(ownEmployeeId);
    }
}

void frmMntPayOut::FillTypes(long ownTypeId)
{
    // The active types, and the pay-out's own type even when it was retired since, so the
    // detail never shows another type than the one stored.
    cboPayOutType_->clear();
    cboPayOutType_->addItem(QString(), 0);
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,PayoutName FROM P_PayoutType WHERE rec_status='A' OR id=? ORDER BY PayoutName"), {ownTypeId},
        kModule, QStringLiteral("InitCombo"));
    // Each id travels as the item's data, so SaveDB can read it back whatever position the name
    // order gives the type.
    for (const auto& row : rs.Rows()) cboPayOutType_->addItem(row[1].toString(), static_cast<qlonglong>(row[0].toInt()));
    // If the pay-out's type has no row at all, the search gives -1 and the blank line is selected.
    const int own = cboPayOutType_->findData(static_cast<qlonglong>(ownTypeId));
    cboPayOutType_->setCurrentIndex(own >= 0 ? own : (cboPayOutType_->count() > 1 && ownTypeId == 0 ? 1 : 0));
}

// Goes by the id in column 0 and not by the line number, so it still finds the right pay-out after
// sorting. The pointer belongs to logic_; take a copy before anything that reads the rows again.
const qv::cashreg::PayOutRow* frmMntPayOut::Current() const
{
    const int row = flex_->currentRow();
    if (row < 0) return nullptr;
    const long id = qvui::CellText(flex_, row, 0).toLong();
    return id > 0 ? logic_.Find(id) : nullptr;
}

// Reads the pay-outs again and makes keepId current. If that id is no longer among them, or none
// was given, the first line is taken.
void frmMntPayOut::refreshGrid(long keepId)
{
    logic_.Refresh();
    qvui::SetFormatString(flex_, qvui::Text(3949));
    std::vector<QStringList> rows;
    int keep = 0;
    for (const auto& p : logic_.Rows()) {
        if (p.id == keepId) keep = static_cast<int>(rows.size());
        // The order of these cells has to match the widths below, the time sort key set on column
        // 2 and the id that Current reads from column 0.
        rows.push_back({QString::number(p.id), QString::number(p.cashRegHistId),
                        ShownTime(qv::Value(p.payOutDate)),
                        p.payOutName, qv::cashreg::AmountText(p.entry.amount)});
    }
    {
        // Without the block, filling the grid could run ShowDetail and its queries for lines that
        // are not finished yet.
        const QSignalBlocker block(flex_);
        qvui::SetRows(flex_, rows);
        // The time sorts by its stored form: as shown, 1 PM would sort before 11 AM and a
        // January before the December it follows.
        for (int r = 0; r < static_cast<int>(logic_.Rows().size()); ++r)
            if (QTableWidgetItem* cell = flex_->item(r, 2))
                cell->setData(qvui::kSortKeyRole, logic_.Rows()[static_cast<size_t>(r)].payOutDate);
    }
    // Both id columns get width 0; the cells still exist and can be read.
    const int widths[] = {0, 0, 2500, 1200, 800};
    for (int c = 0; c < 5; ++c) qvui::SetColWidth(flex_, c, widths[c]);
    if (!rows.empty()) qvui::SelectGridRow(flex_, keep);
    // Covers the cases in which no change of line is signalled: an empty list, or the same line
    // number being current again.
    ShowDetail();
}

// Shows the current pay-out, or clears the labels when there is none. It disables inputs in the
// empty case but never enables them; that is left to SetEditMode.
void frmMntPayOut::ShowDetail()
{
    const auto* p = Current();
    const bool any = p != nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(cboPayOutType_), static_cast<QWidget*>(cboPayToEmployee_), static_cast<QWidget*>(txtPayTo_),
          static_cast<QWidget*>(medPayOutAmount_), static_cast<QWidget*>(txtPayDescription_)})
        if (!any) w->setEnabled(false);
    if (!any) {
        for (QLabel* l : {lblId_, lblPayoutDate_, lblCR_, lblCashInBy_, lblCashOutBy_, lblCashInDate_, lblCashOutDate_})
            l->clear();
        cmdEdit_->setEnabled(false);
        cmdDelete_->setEnabled(false);
        return;
    }
    SetCRInfo(p->cashRegHistId);
    lblId_->setText(QString::number(p->id));
    lblPayoutDate_->setText(ShownTime(qv::Value(p->payOutDate)));
    txtPayTo_->setText(p->entry.payTo);
    txtPayDescription_->setText(p->entry.description);
    // amount_ follows the field, so the two agree before an edit begins.
    amount_ = p->entry.amount;
    medPayOutAmount_->setText(amount_.toString());
    // Refilled for this pay-out because its own type may be a retired one that the list for
    // another pay-out leaves out.
    FillTypes(p->entry.payOutTypeId);
    // Has to come before the search below, which goes through the employeeIds_ rebuilt here.
    FillEmployees(p->entry.employeeId);
    // With ids 0, 3, 7 and employee 7 the loop ends on index 2; employee 0 gives the blank line at
    // index 0.
    int employee = 0;
    for (size_t i = 0; i < employeeIds_.size(); ++i)
        if (employeeIds_[i] == p->entry.employeeId) employee = static_cast<int>(i);
    cboPayToEmployee_->setCurrentIndex(employeeIds_.empty() ? -1 : employee);
}

// Reads the register session the pay-out belongs to, by its history id, and fills the session
// labels.
void frmMntPayOut::SetCRInfo(long cashRegHistId)
{
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT CashRegisterName,CashInEmployee,CashOutEmployee,CashInDate,CashOutDate FROM qryCashRegHistory "
                       "WHERE id=?"),
        {cashRegHistId}, kModule, QStringLiteral("SetCRInfo"));
    if (rs.eof()) return;
    // A null register name is shown as text 91107 instead of a blank box.
    lblCR_->setText(rs[0].isNothing() ? qvui::Text(91107) : rs[0].toString());
    lblCashInBy_->setText(rs[1].toString());
    lblCashOutBy_->setText(rs[2].toString());
    lblCashInDate_->setText(ShownTime(rs[3]));
    lblCashOutDate_->setText(ShownTime(rs[4]));
}

// While editing, the fields, pads, Save and Cancel are on and the grid, Edit, Delete and Close are
// off. Locking the grid matters for more than looks: SaveDB takes its row from Current, so the
// line must not move during an edit. Edit and Delete also need a current pay-out, so call this
// after the grid is filled.
void frmMntPayOut::SetEditMode(bool edit)
{
    const bool any = Current() != nullptr;
    for (QWidget* w :
         {static_cast<QWidget*>(cboPayOutType_), static_cast<QWidget*>(cboPayToEmployee_), static_cast<QWidget*>(txtPayTo_),
          static_cast<QWidget*>(txtPayDescription_), static_cast<QWidget*>(medPayOutAmount_),
          static_cast<QWidget*>(cmdKeyBoard0_), static_cast<QWidget*>(cmdKeyBoard1_), static_cast<QWidget*>(cmdAmtPad_),
          static_cast<QWidget*>(cmdSave_), static_cast<QWidget*>(cmdCancel_)})
        w->setEnabled(edit);
    flex_->setEnabled(!edit);
    cmdEdit_->setEnabled(!edit && any);
    cmdDelete_->setEnabled(!edit && any);
    cmdClose_->setEnabled(!edit);
}

void frmMntPayOut::ReadAmount()
{
    // The amount is the number typed, kept as Currency; a negative or unreadable one is 0.
    const auto parsed = qv::Currency::parse(medPayOutAmount_->text().trimmed().remove(u','));
    // Both "-5" and "abc" end as the zero amount, while "1,250.5" is read as 1250.5 because commas
    // are removed first.
    amount_ = parsed && *parsed > qv::Currency() ? *parsed : qv::Currency();
    // Written back so that the user sees the amount that will be saved.
    medPayOutAmount_->setText(amount_.toString());
}

// Saves the fields over the current pay-out and returns true only when they were stored. The
// cancel handler uses the result to decide whether the old values must be put back.
bool frmMntPayOut::SaveDB()
{
    const auto* shown = Current();
    if (!shown) return false;
    const qv::cashreg::PayOutRow row = *shown; // the list is read again below
    // Read again here so that saving does not depend on the field having lost the focus first.
    ReadAmount();
    qv::cashreg::PayOutEntry e;
    e.payOutTypeId = static_cast<long>(cboPayOutType_->currentData().toLongLong());
    const int emp = cboPayToEmployee_->currentIndex();
    // An empty box has index -1; that saves employee 0, the same as the blank line.
    e.employeeId = emp >= 0 && emp < static_cast<int>(employeeIds_.size()) ? employeeIds_[static_cast<size_t>(emp)] : 0;
    e.payTo = txtPayTo_->text();
    e.description = txtPayDescription_->text();
    e.amount = amount_;
    long textNo = 0;
    // Takes the row as last read along with the new values; textNo is filled for the refusal
    // message.
    switch (logic_.Edit(row, e, textNo)) {
    case qv::cashreg::SaveOutcome::Saved:
        // From here on shown may point at rows that are gone, so the copy's id is used. The same
        // pay-out stays current.
        refreshGrid(row.id);
        SetEditMode(false);
        flex_->setFocus();
        Say(3171, qv::vbInformation);
        return true;
    // Edit mode and the typed values stay, so the entry can be corrected and saved again. Texts
    // 3165 and 3166 also bring the user back to the amount with its text selected.
    case qv::cashreg::SaveOutcome::Refused:
        Say(textNo, qv::vbExclamation);
        if (textNo == 3165 || textNo == 3166) {
            medPayOutAmount_->setFocus();
            medPayOutAmount_->selectAll();
        }
        return false;
    // Here the typed values are dropped: the list is read again and the detail shows the pay-out
    // as it now stands.
    case qv::cashreg::SaveOutcome::Changed:
        Say(96003, qv::vbExclamation);
        refreshGrid(row.id);
        SetEditMode(false);
        return false;
    // Other outcomes leave the edit open with everything typed still in place.
    default: Say(91105, qv::vbExclamation); return false;
    }
}

// Deletes the current pay-out after a confirmation and reads the list again on success or when the
// row has changed. It works on a copy of the row, because refreshGrid replaces the rows behind
// shown.
void frmMntPayOut::DeleteItem()
{
    const auto* shown = Current();
    if (!shown) return;
    editStarted_ = true;
    const qv::cashreg::PayOutRow row = *shown;
    if (qv::ui().SafeConfirm(qvui::Text(302))) {
        switch (logic_.Delete(row)) {
        // No id is passed since the row is gone, so the first line becomes current.
        case qv::cashreg::SaveOutcome::Saved: refreshGrid(); break;
        // Delete hands back no text number as Edit does, so a refusal has one fixed message, about
        // the signed-out session.
        case qv::cashreg::SaveOutcome::Refused: Say(qv::cashreg::MntPayOutLogic::kSessionSignedOut, qv::vbExclamation); break;
        case qv::cashreg::SaveOutcome::Changed:
            Say(96003, qv::vbExclamation);
            refreshGrid(row.id);
            break;
        default: Say(91105, qv::vbExclamation); break;
        }
    }
    // Runs on a declined question too, so the detail and the buttons match the current line
    // however the delete ended.
    ShowDetail();
    SetEditMode(false);
}
