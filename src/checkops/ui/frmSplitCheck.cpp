/*
 * Shows two checks side by side and turns button presses into SplitCheckLogic calls. Index 0 is
 * the check being split and index 1 the one receiving lines; the bool toSide serves as that index
 * throughout. A handler reads the selected row back from the grid, calls the logic, and then has
 * ShowSide fetch the lines again for each side that may have changed. The grids and lines_ are
 * therefore only copies, refreshed after a change, and Load must fill the headings and the logic
 * before the first drawing.
 */
#include "checkops/ui/frmSplitCheck.h"

#include "checkops/CheckOps.h"
#include "core/ui/ListGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using qv::checkops::SplitCheckLogic;

namespace {
QLabel* Label(const QString& name, QWidget* parent, double points = 12)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}
// Zero and negative quantities show as blank. Six significant digits are kept, so 2.0 shows as 2
// and a third as 0.333333; the text is thus not exact enough to calculate with, and CurrentRow
// takes the quantity from lines_.
QString Qty(double q) { return q > 0 ? QString::number(q, 'g', 6) : QString(); }
} // namespace

frmSplitCheck::frmSplitCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSplitCheck"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lbpTableName_ = Label(QStringLiteral("lbpTableName"), this);
    lblTableName_ = Label(QStringLiteral("lblTableName"), this, 14);
    head->addWidget(lbpTableName_);
    head->addWidget(lblTableName_);
    head->addStretch();
    root->addLayout(head);
    auto* sides = new QHBoxLayout;
    const char* guestNames[2] = {"cmdFromGuestNo", "cmdToGuestNo"};
    for (int s = 0; s < 2; ++s) {
        auto* col = new QVBoxLayout;
        auto* info = new QGridLayout;
        QLabel* serial = Label(s == 0 ? QStringLiteral("lblCheckSerial") : QStringLiteral("lblToCheckSerial"), this, 14);
        (s == 0 ? lblCheckSerial_ : lblToCheckSerial_) = serial;
        lbpCheckSerial_[s] = Label(QStringLiteral("lbpCheckSerial%1").arg(s), this);
        lbpNoGuest_[s] = Label(QStringLiteral("lbpNoGuest%1").arg(s), this);
        lblNoGuest_[s] = Label(s == 0 ? QStringLiteral("lblFromNoGuest") : QStringLiteral("lblToNoGuest"), this, 14);
        // The object name is the side's base name plus 0 for the plus key or 1 for the minus key,
        // for example cmdFromGuestNo0 and cmdFromGuestNo1.
        auto* plus = qvui::TouchButton(QStringLiteral("%1%2").arg(QString::fromLatin1(guestNames[s])).arg(0), QStringLiteral("+"),
                                       this, qvui::kMinTouch);
        auto* minus = qvui::TouchButton(QStringLiteral("%1%2").arg(QString::fromLatin1(guestNames[s])).arg(1),
                                        QStringLiteral("-"), this, qvui::kMinTouch);
        lbpTotalPrice_[s] = Label(QStringLiteral("lbpTotalPrice%1").arg(s), this);
        lblTotalPrice_[s] = Label(QStringLiteral("lblTotalPrice%1").arg(s), this, 14);
        info->addWidget(lbpCheckSerial_[s], 0, 0);
        info->addWidget(serial, 0, 1);
        info->addWidget(lbpNoGuest_[s], 1, 0);
        info->addWidget(lblNoGuest_[s], 1, 1);
        info->addWidget(plus, 1, 2);
        info->addWidget(minus, 1, 3);
        info->addWidget(lbpTotalPrice_[s], 2, 0);
        info->addWidget(lblTotalPrice_[s], 2, 1);
        col->addLayout(info);
        grid_[s] = qvui::NewListGrid(s == 0 ? QStringLiteral("fxgFromCheck") : QStringLiteral("fxgToCheck"), this);
        grid_[s]->setFont(qvui::TouchFont(12));
        grid_[s]->setMinimumSize(380, 340);
        col->addWidget(grid_[s], 1);
        // Four keys under a list as wide as the list: tiles that wrap a long caption ("Del Adj")
        // rather than widen the window past a 1024 px terminal.
        auto* nav = new QHBoxLayout;
        const auto navKey = [this](const QString& name) {
            auto* b = new qvui::TileButton(name, this, 90, qvui::kMinTouch);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setFont(qvui::TouchFont(11));
            return b;
        };
        // Side 0 gets cmdNav0 and cmdNav1, side 1 gets cmdNav2 and cmdNav3. Even numbers step up
        // and odd ones down. Load finds these keys by name to caption them, since no member points
        // to them.
        auto* up = navKey(QStringLiteral("cmdNav%1").arg(2 * s));
        auto* down = navKey(QStringLiteral("cmdNav%1").arg(2 * s + 1));
        cmdAdjustPrice_[s] = navKey(QStringLiteral("cmdAdjustPrice%1").arg(s));
        cmdDelAdjustPrice_[s] = navKey(QStringLiteral("cmdDelAdjustPrice%1").arg(s));
        nav->addWidget(up);
        nav->addWidget(down);
        nav->addWidget(cmdAdjustPrice_[s]);
        nav->addWidget(cmdDelAdjustPrice_[s]);
        col->addLayout(nav);
        QTableWidget* g = grid_[s];
        connect(up, &QPushButton::clicked, g, [g] { qvui::StepGridRow(g, true); });
        connect(down, &QPushButton::clicked, g, [g] { qvui::StepGridRow(g, false); });
        // The handlers below run long after the loop has ended, so they capture this per-side copy
        // by value.
        const bool toSide = s == 1;
        // The starting count is the number shown on the label, so the label has to be current;
        // ShowSide redraws it after each accepted change.
        connect(plus, &QPushButton::clicked, this, [this, toSide] {
            if (logic_.ChangeGuests(toSide, lblNoGuest_[toSide]->text().toDouble(), 1)) ShowSide(toSide);
        });
        connect(minus, &QPushButton::clicked, this, [this, toSide] {
            if (logic_.ChangeGuests(toSide, lblNoGuest_[toSide]->text().toDouble(), -1)) ShowSide(toSide);
        });
        // Whether an adjustment can be deleted depends on the selected row, so the key is updated
        // whenever the selection moves.
        connect(g, &QTableWidget::currentCellChanged, this, [this, toSide] { SetDelEnabled(toSide); });
        connect(cmdAdjustPrice_[s], &QPushButton::clicked, this, [this, toSide] {
            if (logic_.AddAdjustment(toSide, CurrentRow(toSide).type)) ShowSide(toSide);
        });
        // The key's state is worked out again even when the deletion was refused and the side was
        // not redrawn.
        connect(cmdDelAdjustPrice_[s], &QPushButton::clicked, this, [this, toSide] {
            if (logic_.DeleteAdjustment(toSide, CurrentRow(toSide))) ShowSide(toSide);
            SetDelEnabled(toSide);
        });
        sides->addLayout(col, 1);
        // The middle column is added during the first pass, after the left list and before the
        // right one, because the layout places its items in the order they are added.
        if (s == 0) {
            auto* middle = new QVBoxLayout;
            middle->addStretch();
            for (int i = 0; i < 3; ++i) {
                cmdMove_[i] = qvui::TouchButton(QStringLiteral("cmdMove%1").arg(i), QString(), this, 170);
                // The index i becomes a SplitCheckLogic::Move value in Move, so the order of these
                // buttons must match that enumeration.
                connect(cmdMove_[i], &QPushButton::clicked, this, [this, i] { Move(i); });
                middle->addWidget(cmdMove_[i]);
            }
            middle->addSpacing(16);
            lbpMoveTo_ = Label(QStringLiteral("lbpMoveTo"), this);
            cmdExistingCheck_ = qvui::TouchButton(QStringLiteral("cmdExistingCheck"), QString(), this, 170);
            cmdNextCheck_ = qvui::TouchButton(QStringLiteral("cmdNextCheck"), QString(), this, 170);
            middle->addWidget(lbpMoveTo_);
            middle->addWidget(cmdExistingCheck_);
            middle->addWidget(cmdNextCheck_);
            middle->addStretch();
            sides->addLayout(middle);
        }
    }
    root->addLayout(sides, 1);
    auto* bottom = new QHBoxLayout;
    cmdSplitItems_ = qvui::TouchButton(QStringLiteral("cmdSplitItems"), QString(), this, 220);
    cmdXWaySplitCheck_ = qvui::TouchButton(QStringLiteral("cmdXWaySplitCheck"), QString(), this, 220);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, 140);
    bottom->addWidget(cmdSplitItems_);
    bottom->addWidget(cmdXWaySplitCheck_);
    bottom->addStretch();
    bottom->addWidget(cmdExit_);
    root->addLayout(bottom);

    connect(cmdNextCheck_, &QPushButton::clicked, this, [this] {
        // The new check's guest comes out of the check split: both sides change.
        if (logic_.NextCheck(ShowsLines(true))) ShowBoth();
    });
    connect(cmdExistingCheck_, &QPushButton::clicked, this, [this] {
        if (logic_.ChooseExistingCheck()) ShowSide(true);
    });
    // CloseIfGone runs whatever the split returned, after any redraw, and ends the dialog if the
    // left check no longer exists.
    connect(cmdSplitItems_, &QPushButton::clicked, this, [this] {
        if (logic_.EvenSplitSelected(CurrentRow(false))) ShowBoth();
        CloseIfGone();
    });
    // The whole left list is passed along with a flag telling whether a real line is selected
    // there; the blank placeholder row has id 0 and gives false.
    connect(cmdXWaySplitCheck_, &QPushButton::clicked, this, [this] {
        if (logic_.EvenSplitAll(lines_[0], CurrentRow(false).lineId != 0)) ShowBoth();
    });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(false); });
}

// Builds the logic's row from the selected grid row: id and type come from the zero-width columns
// 0 and 1, the quantity from lines_. Blank text converts to id 0, which is never matched, so the
// quantity then keeps its default.
SplitCheckLogic::Row frmSplitCheck::CurrentRow(bool toSide) const
{
    const QTableWidget* g = grid_[toSide];
    const int r = g->currentRow();
    SplitCheckLogic::Row row;
    row.lineId = qvui::CellText(g, r, 0).toLong();
    row.type = qvui::CellText(g, r, 1);
    const auto& lines = lines_[toSide];
    for (const auto& l : lines)
        if (l.id == row.lineId && row.lineId != 0) row.quantity = l.quantity;
    return row;
}

// Column 3 holds the item name. The placeholder row that ShowSide adds to an empty list has none,
// so testing the first row tells a filled list from an empty one, where a row count would not.
bool frmSplitCheck::ShowsLines(bool toSide) const { return !qvui::CellText(grid_[toSide], 0, 3).isEmpty(); }

void frmSplitCheck::SetDelEnabled(bool toSide)
{
    // Only rows of type A can be deleted as adjustments; a blank row has an empty type and
    // disables the key.
    cmdDelAdjustPrice_[toSide]->setEnabled(CurrentRow(toSide).type == QLatin1String("A"));
}

// Redraws one side from freshly read lines. An id of 0 or less means that side has no check yet,
// which gives an empty list and zeros for guests and total.
void frmSplitCheck::ShowSide(bool toSide)
{
    const long check = toSide ? logic_.ToCheckId() : logic_.CheckId;
    lines_[toSide] = check > 0 ? qv::checkops::SplitLines(check) : std::vector<qv::checkops::SplitLine>();
    std::vector<QStringList> rows;
    // The column order is fixed: id, type, quantity, item, amount, parent id. CurrentRow and
    // ShowsLines read cells by these positions, and Load sets headings and widths to match. A zero
    // amount and a missing parent show as blank.
    for (const auto& l : lines_[toSide])
        rows.push_back({QString::number(l.id), l.type, Qty(l.quantity), l.item,
                        l.amount == qv::Currency() ? QString() : qv::FormatAmount(l.amount),
                        l.parentId ? QString::number(l.parentId) : QString()});
    // One blank row stands in for an empty list. It also keeps the upper bound of the clamp below
    // at 0 or more; with no rows it would be -1, under the lower bound, which std::clamp does not
    // allow.
    if (rows.empty()) rows.push_back(QStringList());
    // The position is read before the rows are replaced, then fitted to the new count. If row 4
    // was selected and two rows remain, row 1 is chosen; with nothing selected, -1 becomes 0.
    const int keep = grid_[toSide]->currentRow();
    qvui::SetRows(grid_[toSide], rows);
    qvui::SelectGridRow(grid_[toSide], std::clamp(keep, 0, static_cast<int>(rows.size()) - 1));
    (toSide ? lblToCheckSerial_ : lblCheckSerial_)->setText(logic_.Serial(check));
    lblTableName_->setText(logic_.TableName());
    lblNoGuest_[toSide]->setText(check > 0 ? QString::number(logic_.Guests(check)) : QStringLiteral("0"));
    lblTotalPrice_[toSide]->setText(check > 0 ? qv::FormatAmount(qv::checkops::SplitTotal(check))
                                              : QStringLiteral("0"));
    // This comes last because it depends on the row just selected.
    SetDelEnabled(toSide);
}

void frmSplitCheck::ShowBoth()
{
    ShowSide(false);
    ShowSide(true);
}

void frmSplitCheck::CloseIfGone()
{
    if (logic_.FromCheckGone()) Finish(false);
}

void frmSplitCheck::Move(int index)
{
    // Moving back takes the selected line from the right list, the other two moves from the left.
    // The logic is also told whether the right list holds lines, whichever way the move goes.
    const auto kind = static_cast<SplitCheckLogic::Move>(index);
    const bool back = kind == SplitCheckLogic::Move::Back;
    const SplitCheckLogic::Row row = CurrentRow(back);
    logic_.MoveLine(kind, row, ShowsLines(true));
    // Both sides are redrawn without looking at a result, and only then is the left check tested,
    // as moving its last line may have removed it.
    ShowBoth();
    CloseIfGone();
}

void frmSplitCheck::Load()
{
    setWindowTitle(qvui::Text(3537));
    lbpTableName_->setText(qvui::Text(3748));
    // The lists' headings are the check details' of the check management screen: the same
    // quantity, item and price of the same lines.
    const QStringList titles = qvui::Text(3429).split(u'|');
    // Six columns result: two without a heading for id and type, three titled ones, and a last one
    // without a heading for the parent id. The first part of the caption is not used, and value()
    // gives an empty title if a part is missing.
    const QString format = QStringLiteral("||%1|<%2|%3|").arg(titles.value(1), titles.value(2), titles.value(3));
    for (int s = 0; s < 2; ++s) {
        qvui::SetFormatString(grid_[s], format);
        // Width 0 hides id, type and parent id from the user while their text stays readable for
        // CurrentRow.
        const int widths[] = {0, 0, 400, 1800, 600, 0};
        for (int c = 0; c < 6; ++c) qvui::SetColWidth(grid_[s], c, widths[c]);
        lbpCheckSerial_[s]->setText(qvui::Text(3204));
        lbpNoGuest_[s]->setText(qvui::Text(3543));
        lbpTotalPrice_[s]->setText(qvui::Text(3542));
        cmdAdjustPrice_[s]->setText(qvui::Text(3539));
        cmdDelAdjustPrice_[s]->setText(qvui::Text(4208));
        cmdDelAdjustPrice_[s]->setEnabled(false);
    }
    // The step keys were local to the constructor, so they are looked up by object name: 0 and 2
    // are the up keys, 1 and 3 the down keys.
    for (auto* b : findChildren<QPushButton*>()) {
        if (b->objectName() == QLatin1String("cmdNav0") || b->objectName() == QLatin1String("cmdNav2"))
            b->setText(qvui::Text(3086));
        if (b->objectName() == QLatin1String("cmdNav1") || b->objectName() == QLatin1String("cmdNav3"))
            b->setText(qvui::Text(3087));
    }
    cmdMove_[0]->setText(qvui::Text(3855) + QStringLiteral(" >>"));
    cmdMove_[1]->setText(qvui::Text(3856) + QStringLiteral(" >>"));
    cmdMove_[2]->setText(QStringLiteral("<< ") + qvui::Text(3857));
    lbpMoveTo_->setText(qvui::Text(4203));
    cmdExistingCheck_->setText(qvui::Text(4202));
    cmdNextCheck_->setText(qvui::Text(3544));
    cmdSplitItems_->setText(qvui::Text(3541));
    cmdXWaySplitCheck_->setText(qvui::Text(3538));
    cmdExit_->setText(qvui::Text(113));
    if (!logic_.Load()) {
        // The check went while the menu was open: nothing to split. Closed once shown.
        QTimer::singleShot(0, this, [this] { Finish(true); });
        // Returning here skips the drawing below; the queued Finish(true) runs once control is
        // back in the event loop and ends the dialog as cancelled.
        return;
    }
    lblTableName_->setText(logic_.TableName());
    ShowBoth();
}
