/*
 * Shows the open waiting tickets of one date and meal period in a grid that is only read. The
 * constructor builds empty widgets; Load opens the logic with the date and period the caller set,
 * then ShowList reads the tickets once and turns them into rows. Opening the logic has to come
 * first, because the labels and the list are both asked from it.
 */
#include "waitinglist/ui/frmListWaitingList.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/GridFormat.h"
#include "core/ui/ListGrid.h"
#include "core/ui/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::waitinglist;

namespace {
constexpr int kTextColumns = 4798;
constexpr int kTextReadFailed = 4804;
} // namespace

frmListWaitingList::frmListWaitingList(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListWaitingList"));
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    lblDate_ = new QLabel(this);
    lblDate_->setObjectName(QStringLiteral("lblDate"));
    lblPeriod_ = new QLabel(this);
    lblPeriod_->setObjectName(QStringLiteral("lblPeriod"));
    for (QLabel* l : {lblDate_, lblPeriod_}) {
        l->setFont(qvui::TouchFont(14));
        top->addWidget(l);
    }
    top->addStretch(1);
    v->addLayout(top);
    fxgWaitList_ = qvui::NewListGrid(QStringLiteral("fxgWaitList"), this);
    v->addWidget(fxgWaitList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this);
    bottom->addWidget(cmdClose_);
    v->addLayout(bottom);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmListWaitingList::Load()
{
    // Grows the dialog to at least this size but never shrinks a larger one.
    resize(std::max(width(), qvui::Px(13000)), std::max(height(), qvui::Px(7500)));
    setWindowTitle(qvui::Text(3447));
    cmdClose_->setText(qvui::Text(113));
    logic_.Open(calendarDate_, serviceItemId_);
    lblPeriod_->setText(logic_.PeriodName());
    lblDate_->setText(logic_.DateText());
    ShowList();
}

void frmListWaitingList::ShowList()
{
    qvui::SetFormatString(fxgWaitList_, qvui::Text(kTextColumns));
    bool ok = true;
    const std::vector<ListedTicket> rows = logic_.Tickets(&ok);
    // A failed read is told, and the rows that did come back are still shown.
    if (!ok) qv::ui().ShowMsg(bas_common::GetLangText(kTextReadFailed), qv::vbExclamation, QString(), 0);
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (const ListedTicket& t : rows) cells.push_back(ListWaitingListLogic::Cells(t));
    qvui::SetRows(fxgWaitList_, cells);
    qvui::ApplyColumnWidths(*fxgWaitList_, {0, 800, 2400, -1, 700, 1500, 1300, 2600, 2400});
    // Row k of the grid is ticket k, so the flag can be found by index after the fill. A ticket
    // without a flag picture is passed over and keeps a plain cell in column 2.
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QString flag = ListWaitingListLogic::FlagPicture(rows[k]);
        if (flag.isEmpty()) continue;
        if (QTableWidgetItem* item = fxgWaitList_->item(static_cast<int>(k), 2)) item->setIcon(qvui::PictureIcon(flag, 24));
    }
    // Nothing chosen: the list is only read.
    fxgWaitList_->clearSelection();
    fxgWaitList_->setCurrentCell(-1, -1);
}
