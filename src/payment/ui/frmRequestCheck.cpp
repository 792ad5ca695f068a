/*
 * Shows the checks of one table in a touch list and lets the user act on the selected one. The
 * base dialog reads them into checks_ and fills the list in the same order, so a row number
 * doubles as an index into the vector. The two derived dialogs add their buttons to the action
 * column and reach a check through Selected(). SetTableId has to be called before the list is
 * loaded, because the read uses tableId_.
 */
#include "payment/ui/frmRequestCheck.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Leaves the column on the right empty. The derived constructors run after this one and fill it
// through Actions(), so actions_ has to exist by the end of it.
TableChecksDialog::TableChecksDialog(QWidget* parent) : TouchDialog(parent)
{
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(9000), qvui::Px(5500));
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lvCheck_ = new QTableWidget(0, 4, this);
    lvCheck_->setObjectName(QStringLiteral("lvCheck"));
    lvCheck_->setFont(qvui::TouchFont(14));
    lvCheck_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCheck_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCheck_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCheck_->verticalHeader()->setVisible(false);
    lvCheck_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    lvCheck_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lvCheck_->setHorizontalHeaderLabels({qvui::Text(3105), qvui::Text(3835), qvui::Text(3836), QStringLiteral("Id")});
    lvCheck_->setColumnHidden(3, true);
    left->addWidget(lvCheck_, 1);
    auto* nav = new QHBoxLayout;
    auto* up = qvui::TouchButton(QStringLiteral("cmdNav_0"), qvui::Text(3086), this);
    auto* down = qvui::TouchButton(QStringLiteral("cmdNav_1"), qvui::Text(3087), this);
    nav->addWidget(up);
    nav->addWidget(down);
    left->addLayout(nav);
    root->addLayout(left, 1);
    actions_ = new QVBoxLayout;
    root->addLayout(actions_);
    connect(up, &QPushButton::clicked, this, [this] { Nav(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Nav(1); });
}

void TableChecksDialog::Load() { FormLoad(); }

void TableChecksDialog::FormLoad()
{
    // Noted before the refill, because shrinking the row count can move the current row. It is -1
    // when no row is current.
    const int keep = lvCheck_->currentRow();
    checks_ = qv::payment::ReadTableChecks(tableId_);
    lvCheck_->setRowCount(static_cast<int>(checks_.size()));
    for (size_t i = 0; i < checks_.size(); ++i) {
        const auto& c = checks_[i];
        const QString cells[] = {c.checkSerial, c.guests, c.requestText, QString::number(c.id)};
        // The table owns its items and deletes the one a cell held before, so filling it again
        // leaks nothing.
        for (int col = 0; col < 4; ++col) lvCheck_->setItem(static_cast<int>(i), col, new QTableWidgetItem(cells[col]));
    }
    // Keeps the position, not the check: with row 4 noted and 3 checks left, row 2 is selected;
    // with -1 noted, row 0.
    if (!checks_.empty()) lvCheck_->selectRow(std::min(std::max(keep, 0), static_cast<int>(checks_.size()) - 1));
}

// The pointer leads into checks_ and holds only until the next FormLoad; it is null when no row is
// current.
const qv::payment::TableCheck* TableChecksDialog::Selected() const
{
    const int row = lvCheck_->currentRow();
    if (row < 0 || row >= static_cast<int>(checks_.size())) return nullptr;
    return &checks_[static_cast<size_t>(row)];
}

void TableChecksDialog::Nav(int step)
{
    const int next = lvCheck_->currentRow() + step;
    // Stops at both ends instead of wrapping: on row 2 of 3, a step of 1 gives 3 and nothing
    // moves.
    if (lvCheck_->currentRow() < 0 || next < 0 || next >= lvCheck_->rowCount()) return;
    lvCheck_->selectRow(next);
    lvCheck_->scrollToItem(lvCheck_->item(next, 0));
    lvCheck_->setFocus();
}

frmRequestCheck::frmRequestCheck(QWidget* parent) : TableChecksDialog(parent)
{
    setObjectName(QStringLiteral("frmRequestCheck"));
    setWindowTitle(qvui::Text(3555));
    const long texts[] = {3024, 3025, 113};
    for (int i = 0; i < 3; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdFunction_%1").arg(i), qvui::Text(texts[i]), this, qvui::kMinTouch * 3,
                                    qvui::kMinTouch * 3 / 2);
        Actions()->addWidget(b);
        if (i == 2) {
            connect(b, &QPushButton::clicked, this, [this] {
                qv::payment::CloseRequest(tableId_);
                Finish(false);
            });
        } else {
            // The index is captured by value, as the loop variable is gone by the time of a tap;
            // button 0 passes true, button 1 false.
            connect(b, &QPushButton::clicked, this, [this, i] { Change(i == 0); });
        }
    }
    Actions()->addStretch(1);
}

void frmRequestCheck::Change(bool request)
{
    const auto* c = Selected();
    if (!c) return;
    // A copy: the list is read again after the change.
    const qv::payment::TableCheck check = *c;
    // The list is read again only when the change reports success; otherwise rows and selection
    // stay as they are.
    if (qv::payment::ChangeRequest(check, request)) {
        FormLoad();
        List()->setFocus();
    }
}

frmSelectCheck::frmSelectCheck(QWidget* parent) : TableChecksDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectCheck"));
    setWindowTitle(qvui::Text(3555));
    auto* select =
        qvui::TouchButton(QStringLiteral("cmdSelectCheck"), qvui::Text(3555), this, qvui::kMinTouch * 3, qvui::kMinTouch * 3 / 2);
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(113), this, qvui::kMinTouch * 3, qvui::kMinTouch);
    Actions()->addWidget(select);
    Actions()->addWidget(close);
    Actions()->addStretch(1);
    connect(select, &QPushButton::clicked, this, [this] {
        const auto* c = Selected();
        if (!c) return;
        // The id is stored before Finish, so the caller can read it from IdSelected(); without a
        // pick it keeps its initial 0.
        idSelected_ = c->id;
        Finish(false);
    });
    connect(close, &QPushButton::clicked, this, [this] { Finish(true); });
}
