/*
 * Maintains the list of cash denominations through a grid and a single amount field. logic_ holds
 * the rows, refreshGrid rebuilds the grid from them, and ShowDetail copies the current line into
 * the field. New and Edit set newEntry_ and enter edit mode, which locks the grid so that the
 * current line stays put until the edit ends. SaveDB then reads newEntry_ to decide between adding
 * a row and changing the current one.
 */
#include "register/ui/frmMntCashUnit.h"

#include "core/UserInteraction.h"
#include "core/ui/ListGrid.h"
#include "register/CashRegFigures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
int Say(const QString& text, int style) { return qv::ui().ShowMsg(text, style, QString(), 0); }
// The limit is written here as plain text and is not read from the logic, so a different limit has
// to be changed here too.
QString Limit(long text) { return qvui::Text(text).replace(QStringLiteral("%s1"), QStringLiteral("12")); }
} // namespace

frmMntCashUnit::frmMntCashUnit(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMntCashUnit"));
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    flex_->setMinimumWidth(qvui::Px(2600));
    body->addWidget(flex_);
    auto* detail = new QVBoxLayout;
    body->addLayout(detail, 1);
    auto* lbpCashUnitAmt = new QLabel(qvui::Text(4530), this);
    lbpCashUnitAmt->setObjectName(QStringLiteral("lbpCashUnitAmt"));
    lbpCashUnitAmt->setFont(qvui::TouchFont(12));
    medCashUnitAmt_ = new QLineEdit(this);
    medCashUnitAmt_->setObjectName(QStringLiteral("medCashUnitAmt"));
    medCashUnitAmt_->setFont(qvui::TouchFont(14));
    medCashUnitAmt_->setAlignment(Qt::AlignRight);
    medCashUnitAmt_->setMaxLength(12);
    medCashUnitAmt_->setMinimumHeight(qvui::kMinTouch);
    auto* lbpNotes = new QLabel(Limit(3177), this);
    lbpNotes->setObjectName(QStringLiteral("lbpNotes"));
    lbpNotes->setFont(qvui::TouchFont(11));
    lbpNotes->setWordWrap(true);
    detail->addWidget(lbpCashUnitAmt);
    detail->addWidget(medCashUnitAmt_);
    detail->addWidget(lbpNotes);
    detail->addStretch();
    auto* buttons = new QGridLayout;
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), qvui::Text(3153), this);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(3154), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(3155), this);
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), qvui::Text(3163), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(3007), this);
    QPushButton* all[] = {cmdNew_, cmdEdit_, cmdDelete_, cmdSave_, cmdCancel_, cmdClose_};
    // Three buttons to a line: cmdSave_ has index 3 and lands in row 1, column 0.
    for (int i = 0; i < 6; ++i) buttons->addWidget(all[i], i / 3, i % 3);
    detail->addLayout(buttons);

    flex_->horizontalHeader()->setSectionsClickable(true);
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { qvui::SortByHeaderKeepingRow(flex_, column, sort_); });
    connect(flex_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // A move between cells of the same line also raises this signal and needs no reload.
        if (row != previous) ShowDetail();
    });
    connect(cmdNew_, &QPushButton::clicked, this, [this] {
        if (!logic_.CanAdd()) {
            Say(Limit(3177), qv::vbExclamation);
            return;
        }
        // The grid keeps its current line during a new entry, so without this flag SaveDB would
        // change that line instead of adding one.
        newEntry_ = true;
        medCashUnitAmt_->clear();
        SetEditMode(true);
        medCashUnitAmt_->setFocus();
    });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] {
        if (!Current()) return;
        newEntry_ = false;
        SetEditMode(true);
        medCashUnitAmt_->setFocus();
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] { SaveDB(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        // A successful save has already left edit mode, so nothing remains to be done. After No or
        // a failed save the code goes on and drops what was typed.
        if (Say(qvui::Text(3170), qv::vbYesNo | qv::vbQuestion) == qv::vbYes && SaveDB()) return;
        // Kept aside because the flag is cleared before the line to return to is chosen.
        const bool wasNew = newEntry_;
        newEntry_ = false;
        SetEditMode(false);
        if (wasNew && logic_.Count() > 0) qvui::SelectGridRow(flex_, logic_.Count() - 1);
        // Called directly because no signal comes when the selected line was already the current
        // one, and the typed amount would stay in the field.
        ShowDetail();
    });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        const auto* shown = Current();
        if (!shown) return;
        // Current points into the rows held by logic_; the copy stays valid whatever Delete does
        // to them.
        const qv::cashreg::CashUnitRow row = *shown;
        if (!qv::ui().SafeConfirm(qvui::Text(302))) return;
        switch (logic_.Delete(row)) {
        case qv::cashreg::SaveOutcome::Saved: break;
        case qv::cashreg::SaveOutcome::Changed: Say(qvui::Text(96003), qv::vbExclamation); break;
        default: Say(qvui::Text(91105), qv::vbExclamation); break;
        }
        // Runs after a failed delete as well, so the grid shows what the logic reads now.
        // SetEditMode follows because it takes the row count from the refreshed logic.
        refreshGrid();
        SetEditMode(false);
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
    resize(qvui::Px(8000), qvui::Px(6000));
}

void frmMntCashUnit::Load()
{
    setWindowTitle(qvui::Text(4531));
    refreshGrid();
    SetEditMode(false);
}

// Finds the row behind the grid's current line by its id. The pointer leads into the rows of
// logic_ and holds only until they are read again, which is why saving and deleting work on a
// copy. Null means no current line or no row with that id.
const qv::cashreg::CashUnitRow* frmMntCashUnit::Current() const
{
    const int row = flex_->currentRow();
    if (row < 0) return nullptr;
    // The line's own key: once the list is sorted by a heading, the grid's lines no longer
    // stand in the order the denominations were read.
    const long id = qvui::CellText(flex_, row, 0).toLong();
    // toLong gives 0 for text that is not a number, so ids of 0 or less never match.
    for (const auto& r : logic_.Rows())
        if (id > 0 && r.id == id) return &r;
    return nullptr;
}

// Reads the rows again and rebuilds the grid. A currentId of -1 makes the last line current, a
// known id makes its own line current, and a value that matches no row falls back to the first
// line.
void frmMntCashUnit::refreshGrid(long currentId)
{
    logic_.Refresh();
    qvui::SetFormatString(flex_, QStringLiteral("ID|>") + qvui::Text(4530));
    std::vector<QStringList> rows;
    int current = 0;
    for (const auto& r : logic_.Rows()) {
        if (r.id == currentId) current = static_cast<int>(rows.size());
        rows.push_back({QString::number(r.id), r.amount.toString()});
    }
    {
        // Filling the grid could raise currentCellChanged and run ShowDetail on half-built lines;
        // the call at the end of the method does that work once.
        const QSignalBlocker block(flex_);
        qvui::SetRows(flex_, rows);
    }
    // The id column gets no width but has to stay first, because Current reads the id from column
    // 0.
    qvui::SetColWidth(flex_, 0, 0);
    qvui::SetColWidth(flex_, 1, 1500);
    // With four rows this gives index 3; with none it gives -1, which the check on the next line
    // keeps from being selected.
    if (currentId == -1) current = static_cast<int>(rows.size()) - 1;
    if (!rows.empty()) qvui::SelectGridRow(flex_, current);
    ShowDetail();
}

void frmMntCashUnit::ShowDetail()
{
    const auto* r = Current();
    if (!r) {
        medCashUnitAmt_->clear();
        return;
    }
    amount_ = r->amount;
    medCashUnitAmt_->setText(amount_.toString());
}

// Splits the controls into two sets that are never enabled together. Close belongs to the idle
// set, so the form's own buttons end an edit through Save or Cancel.
void frmMntCashUnit::SetEditMode(bool edit)
{
    const bool any = logic_.Count() > 0;
    medCashUnitAmt_->setEnabled(edit);
    cmdSave_->setEnabled(edit);
    cmdCancel_->setEnabled(edit);
    cmdClose_->setEnabled(!edit);
    cmdNew_->setEnabled(!edit);
    flex_->setEnabled(!edit);
    cmdEdit_->setEnabled(!edit && any);
    cmdDelete_->setEnabled(!edit && any);
}

// Puts the typed denomination into amount_ and returns whether it may be saved. On a refusal the
// message is shown and the whole text selected, ready to be overtyped.
bool frmMntCashUnit::ReadAmount()
{
    // The value typed is the denomination: 0.25 stays 0.25, never rounded to the display format.
    const auto parsed = qv::Currency::parse(medCashUnitAmt_->text().trimmed().remove(u','));
    // Commas are removed before parsing, so "1,000" reads as 1000. Unreadable text becomes the
    // default amount and goes through the same validation.
    amount_ = parsed ? *parsed : qv::Currency();
    const long bad = qv::cashreg::MntCashUnitLogic::ValidateAmount(amount_);
    if (bad == 0) return true;
    Say(qvui::Text(bad), qv::vbExclamation);
    medCashUnitAmt_->setFocus();
    medCashUnitAmt_->selectAll();
    return false;
}

// Returns true only once the row is stored; the cancel handler relies on this to know whether the
// edit is over.
bool frmMntCashUnit::SaveDB()
{
    if (!ReadAmount()) return false;
    const auto* shown = newEntry_ ? nullptr : Current();
    if (!newEntry_ && !shown) return false;
    // A copy of the row as last read: refreshGrid replaces the rows that shown points into, and
    // before.id is still needed after a Changed outcome.
    const qv::cashreg::CashUnitRow before = shown ? *shown : qv::cashreg::CashUnitRow();
    long textNo = 0;
    long id = 0;
    switch (logic_.Save(newEntry_ ? nullptr : &before, amount_, textNo, id)) {
    case qv::cashreg::SaveOutcome::Saved:
        // After a new entry the last line (the largest denomination) is current, as after a
        // cancelled one; an edited line stays current.
        refreshGrid(newEntry_ ? -1 : id);
        Say(qvui::Text(3171), qv::vbInformation);
        // Cleared only after refreshGrid has used the flag to choose the current line.
        newEntry_ = false;
        SetEditMode(false);
        flex_->setFocus();
        return true;
    case qv::cashreg::SaveOutcome::Refused:
        // Both texts carry a %s1 mark, but 3172 takes the field's caption and 3177 the limit. Edit
        // mode stays on after a refusal so that the amount can be corrected.
        if (textNo == 3172)
            Say(qvui::Text(3172).replace(QStringLiteral("%s1"), qvui::Text(4530)), qv::vbExclamation);
        else
            Say(textNo == 3177 ? Limit(3177) : qvui::Text(textNo), qv::vbExclamation);
        medCashUnitAmt_->setFocus();
        medCashUnitAmt_->selectAll();
        return false;
    // The edit ends and the rows are read again, so the next attempt starts from current data.
    case qv::cashreg::SaveOutcome::Changed:
        Say(qvui::Text(96003), qv::vbExclamation);
        newEntry_ = false;
        refreshGrid(before.id);
        SetEditMode(false);
        return false;
    default: Say(qvui::Text(91105), qv::vbExclamation); return false;
    }
}
