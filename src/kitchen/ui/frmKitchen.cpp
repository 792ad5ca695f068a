/*
 * Shows one kitchen's order lines in a table and lets the user mark the selected one prepared or
 * ready, or print for its check. The rows and the selection are kept in logic_; the table is a
 * view that ShowRows redraws from it, and a row the user touches is passed back through Select.
 * Prepare, Ready and a change of kitchen follow one path: act on logic_, refresh it, redraw. They
 * hold busy_ meanwhile, because a dialog opened inside a step keeps the event loop running and the
 * timer could reload the list halfway through.
 */
#include "kitchen/ui/frmKitchen.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/ui/GridFormat.h"
#include "kitchen/KitchenTexts.h"
#include "kitchen/ui/KitchenFont.h"
#include "kitchen/ui/KitchenIcons.h"
#include "kitchen/ui/frmSelectKitchen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace qv::kitchen;

namespace {

// Share of the list's width per column; the ids are hidden.
constexpr double kShares[] = {0, 0, 0.15, 0.30, 0.075, 0.175, 0.10, 0.15};

// Keeps a flag set while a step runs, so the timer never re-enters it.
struct BusyMark {
    explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its old value, so marks must not be nested: the end of
    // an inner one would let the timer in while the outer step still runs. The destructor also
    // covers the early return in ChooseKitchen.
    ~BusyMark() { flag_ = false; }
    bool& flag_;
};

} // namespace

frmKitchen::frmKitchen(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmKitchen"));
    resize(qvui::Px(12000), qvui::Px(8895));
    auto* root = new QVBoxLayout(this);
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("Shape1"));
    qvui::Colour(band, QColor(192, 255, 192));
    band->setMinimumHeight(qvui::Px(975));
    auto* top = new QHBoxLayout(band);
    cmdKitchen_ = qvui::TouchButton(QStringLiteral("cmdKitchen"), QString(), band, qvui::Px(2400), qvui::Px(700));
    lblTime_ = new QLabel(band);
    lblTime_->setObjectName(QStringLiteral("lblTime"));
    lblTime_->setFont(qvui::TouchFont(18));
    cmdRefresh_ = qvui::TouchButton(QStringLiteral("cmdRefresh"), QString(), band, qvui::Px(1500), qvui::Px(700));
    top->addWidget(cmdKitchen_);
    top->addStretch();
    top->addWidget(lblTime_);
    top->addWidget(cmdRefresh_);
    root->addWidget(band);

    auto* body = new QHBoxLayout;
    fxgList_ = new QTableWidget(this);
    fxgList_->setObjectName(QStringLiteral("fxgList"));
    fxgList_->setColumnCount(8);
    fxgList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgList_->verticalHeader()->hide();
    fxgList_->setWordWrap(true);
    fxgList_->setIconSize(QSize(32, 32));
    fxgList_->setFont(kitchen_ui::KitchenTextFont());
    // The list reaches the buttons: the last column takes what the shares leave.
    fxgList_->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(fxgList_, 1);
    auto* fraButtons = new QVBoxLayout;
    // Buttons are stacked in the order of these calls, so the stretch added before cmdExit_ pushes
    // that one to the bottom. A null icon name leaves the button with text only.
    auto button = [&](const char* name, const char* icon) {
        auto* b = qvui::TouchButton(QString::fromLatin1(name), QString(), this, qvui::Px(2010), qvui::Px(825));
        if (icon) b->setIcon(kitchen_ui::KitchenIcon(QString::fromLatin1(icon)));
        fraButtons->addWidget(b);
        return b;
    };
    cmdUD_[0] = button("cmdUD_0", "UP");
    cmdUD_[1] = button("cmdUD_1", "DOWN");
    cmdPrint_ = button("cmdPrint", "PRINT");
    cmdOrderDtl_ = button("cmdOrderDtl", nullptr);
    cmdPrepare_ = button("cmdPrepare", nullptr);
    cmdReady_ = button("cmdReady", "BELL");
    fraButtons->addStretch();
    cmdExit_ = button("cmdExit", nullptr);
    body->addLayout(fraButtons);
    root->addLayout(body, 1);

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(30000);
    connect(Timer1_, &QTimer::timeout, this, &frmKitchen::OnTimer);
    connect(cmdKitchen_, &QPushButton::clicked, this, &frmKitchen::ChooseKitchen);
    connect(cmdRefresh_, &QPushButton::clicked, this, &frmKitchen::RefreshKitchenList);
    connect(cmdUD_[0], &QPushButton::clicked, this, [this] { MoveSelection(-1); });
    connect(cmdUD_[1], &QPushButton::clicked, this, [this] { MoveSelection(1); });
    // The two print buttons pass the row's checkId, whereas Prepare and Ready pass its checkDtlId.
    // The row is looked up at the click, and without a selection nothing happens.
    connect(cmdPrint_, &QPushButton::clicked, this, [this] {
        if (const auto* r = logic_.SelectedRow()) logic_.PrintKitchenTicket(r->checkId);
    });
    connect(cmdOrderDtl_, &QPushButton::clicked, this, [this] {
        if (const auto* r = logic_.SelectedRow()) logic_.PrintOrderList(r->checkId);
    });
    connect(cmdPrepare_, &QPushButton::clicked, this, &frmKitchen::Prepare);
    connect(cmdReady_, &QPushButton::clicked, this, &frmKitchen::Ready);
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(fxgList_, &QTableWidget::currentCellChanged, this, [this](int row) { logic_.Select(row); });
}

// Draws the rows logic_ already holds without reloading them. The timer starts last, so its first
// tick finds captions and headings in place.
void frmKitchen::Load()
{
    setWindowTitle(qvui::Text(kTextKitchenCaption));
    cmdKitchen_->setText(qvui::Text(kTextSelectKitchen));
    cmdRefresh_->setText(qvui::Text(kTextRefresh));
    cmdUD_[0]->setText(qvui::Text(kTextUp));
    cmdUD_[1]->setText(qvui::Text(kTextDown));
    cmdPrint_->setText(qvui::Text(kTextReprint));
    cmdOrderDtl_->setText(qvui::Text(kTextOrderDetail));
    cmdPrepare_->setText(qvui::Text(kTextPrepare));
    cmdReady_->setText(qvui::Text(kTextReady));
    cmdExit_->setText(qvui::Text(kTextExit));
    const auto format = qvui::ParseGridFormat(qvui::Text(kTextKitchenColumns));
    fxgList_->setHorizontalHeaderLabels(format.titles);
    ShowTimeLabel();
    ShowRows();
    Timer1_->start();
}

void frmKitchen::ShowTimeLabel() { lblTime_->setText(qv::ShowClock(qv::g().gCurrentTime)); }

void frmKitchen::OnTimer()
{
    // A skipped tick is not made up for: the next try comes 30 seconds later.
    if (busy_) return;
    RefreshKitchenList();
    ShowTimeLabel();
}

void frmKitchen::RefreshKitchenList()
{
    BusyMark mark(busy_);
    logic_.Refresh(qv::g().gCurrentTime);
    ShowRows();
}

void frmKitchen::ShowRows()
{
    const auto& rows = logic_.Rows();
    const int keepTop = fxgList_->verticalScrollBar()->value();
    fxgList_->setUpdatesEnabled(false);
    // Changing the row count or selecting a row can emit currentCellChanged, which would write a
    // passing row into logic_ and lose the real selection. Signals stay blocked until the row from
    // logic_ is selected again.
    fxgList_->blockSignals(true);
    // The rows are kept and only what changed is written: a reload of an unchanged list
    // touches no cell.
    fxgList_->setRowCount(static_cast<int>(rows.size()));
    auto put = [this](int r, int c, const QString& text) {
        auto* item = fxgList_->item(r, c);
        if (!item) {
            item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            fxgList_->setItem(r, c, item);
        } else if (item->text() != text) {
            item->setText(text);
        }
        return item;
    };
    QHeaderView* heights = fxgList_->verticalHeader();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const KitchenRow& row = rows[static_cast<size_t>(r)];
        put(r, 0, QString::number(row.checkDtlId));
        put(r, 1, QString::number(row.checkId));
        auto* serial = put(r, 2, row.checkSerial);
        put(r, 3, row.itemText);
        put(r, 4, FormatQty(row.toMake));
        put(r, 5, row.orderedText);
        put(r, 6, row.minutesText);
        put(r, 7, row.preparedText);
        // The row's icon name rides on the cell, so an unchanged icon is not set again.
        if (serial->data(Qt::UserRole).toString() != row.icon) {
            serial->setData(Qt::UserRole, row.icon);
            serial->setIcon(kitchen_ui::KitchenIcon(row.icon));
        }
        // Each added line makes room for three more Px(100): a row with two added lines is
        // Px(1000) plus six times Px(100) high.
        const int height = qvui::Px(1000) + qvui::Px(100) * 3 * row.addedLines;
        if (heights->sectionSize(r) != height) fxgList_->setRowHeight(r, height);
    }
    SetListColumns();
    if (logic_.Selected() >= 0) fxgList_->selectRow(logic_.Selected());
    // Selecting a row may scroll it into view, so the old position is put back afterwards and a
    // reload does not move the list under the user's finger.
    fxgList_->verticalScrollBar()->setValue(keepTop);
    fxgList_->blockSignals(false);
    fxgList_->setUpdatesEnabled(true);
    const bool any = logic_.SelectedRow() != nullptr;
    for (auto* b : {cmdPrint_, cmdOrderDtl_, cmdPrepare_, cmdReady_}) b->setEnabled(any);
}

void frmKitchen::SetListColumns()
{
    // The shares add up to 0.95 and the stretched last column takes what is left. In a viewport
    // 800 pixels wide the fourth column gets 240 and the fifth 60, with fractions cut off; a share
    // of 0 hides the column.
    const int width = fxgList_->viewport()->width();
    for (int c = 0; c < 8; ++c) {
        fxgList_->setColumnHidden(c, kShares[c] == 0);
        if (kShares[c] > 0) fxgList_->setColumnWidth(c, static_cast<int>(width * kShares[c]));
    }
}

void frmKitchen::resizeEvent(QResizeEvent* e)
{
    TouchDialog::resizeEvent(e);
    SetListColumns();
}

void frmKitchen::ChooseKitchen()
{
    BusyMark mark(busy_);
    frmSelectKitchen chooser(this);
    chooser.exec();
    if (chooser.CancelForm()) return;
    logic_.SetKitchen(chooser.KitchenIdSelected());
    // A kitchen without a name leaves the button's caption as it was.
    if (!logic_.KitchenName().isEmpty()) cmdKitchen_->setText(logic_.KitchenName());
    // Not done through RefreshKitchenList, whose own BusyMark would clear busy_ before this step
    // has ended. Prepare and Ready keep to the same rule.
    logic_.Refresh(qv::g().gCurrentTime);
    ShowRows();
}

void frmKitchen::MoveSelection(int step)
{
    // Stops at both ends instead of wrapping round. In an empty list every step is refused, since
    // no row is below a size of 0.
    const int row = logic_.Selected() + step;
    if (row < 0 || row >= static_cast<int>(logic_.Rows().size())) return;
    logic_.Select(row);
    fxgList_->selectRow(row);
    // Column 2 is the first visible one; 0 and 1 hold the hidden ids.
    fxgList_->scrollToItem(fxgList_->item(row, 2));
}

void frmKitchen::Prepare()
{
    const auto* r = logic_.SelectedRow();
    if (!r) return;
    // Copied first, because r points at a row of logic_ that the steps below may replace.
    const long id = r->checkDtlId;
    BusyMark mark(busy_);
    logic_.Prepare(id);
    logic_.Refresh(qv::g().gCurrentTime);
    ShowRows();
}

void frmKitchen::Ready()
{
    const auto* r = logic_.SelectedRow();
    if (!r) return;
    // Taken before the pad opens: a reload meanwhile does not change what is marked.
    const long id = r->checkDtlId;
    const double toMake = r->toMake;
    BusyMark mark(busy_);
    logic_.Ready(id, toMake);
    logic_.Refresh(qv::g().gCurrentTime);
    ShowRows();
}
