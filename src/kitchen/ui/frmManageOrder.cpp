/*
 * Lists the order lines of one table with their progress and runs an action on the selected one.
 * RefreshList writes the rows of logic_ into the grid. Selecting a row, by touch or arrow, reaches
 * logic_ through the list's currentCellChanged handler, which then sets the buttons and the status
 * text. A function button works on a copy of the current line, then reloads, and where
 * PrintPassAfter says so sends the print table and closes. busy_ keeps the handler quiet while the
 * grid is rebuilt or an action runs.
 */
#include "kitchen/ui/frmManageOrder.h"

#include "core/AppState.h"
#include "core/ui/GridFormat.h"
#include "core/ui/TouchStyle.h"
#include "kitchen/KitchenTexts.h"
#include "kitchen/ui/ColumnFit.h"
#include "kitchen/ui/KitchenIcons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qv::kitchen;

namespace {

// The design's size of the window (its client area), and the least width of the item column.
constexpr int kDesignWidth = 11610;
constexpr int kDesignHeight = 7080;
constexpr int kItemLeast = 1200;
// The list, the labels and the legend use the design's small type.
constexpr double kListPoints = 9.75;

// Splits a number of the form 0xRRGGBB: 0xC0FF80 gives red 192, green 255 and blue 128.
QColor Rgb(unsigned rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

struct BusyMark {
    explicit BusyMark(bool& flag) : flag_(flag) { flag_ = true; }
    // Leaves the flag false whatever it was before, so one mark must end before the next begins,
    // as when FunctionClick leaves its inner block before it calls RefreshList.
    ~BusyMark() { flag_ = false; }
    bool& flag_;
};

} // namespace

frmManageOrder::frmManageOrder(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmManageOrder"));
    resize(qvui::Px(kDesignWidth), qvui::Px(kDesignHeight));
    // The design's narrow margins: the list and the two button blocks fill the window.
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(2, 4, 4, 4);
    auto* left = new QVBoxLayout;
    fxgList_ = new QTableWidget(this);
    fxgList_->setObjectName(QStringLiteral("fxgList"));
    fxgList_->setColumnCount(TrackCol::Count);
    fxgList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgList_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgList_->verticalHeader()->hide();
    fxgList_->setFont(qvui::TouchFont(kListPoints));
    // Rows a finger can pick, whatever the type size.
    fxgList_->verticalHeader()->setDefaultSectionSize(qvui::kTouchRow);
    fxgList_->horizontalHeader()->setHighlightSections(false);
    fxgList_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fxgList_->setMinimumSize(qvui::Px(6000), qvui::Px(5880));
    // Without this the style's own minimum width would apply, and narrow columns could not be made
    // as small as asked.
    fxgList_->horizontalHeader()->setMinimumSectionSize(8);
    fxgList_->installEventFilter(this);
    left->addWidget(fxgList_, 1);
    auto* legend = new QHBoxLayout;
    // Names, colours and the captions set in Load go by the same index: ready, preparing, served.
    // A change of order must be made in all three.
    const char* names[] = {"lbpReady", "lbpPreparing", "lbpServed"};
    const unsigned colours[] = {kRgbReady, kRgbPreparing, kRgbServed};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLabel(this);
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setAlignment(Qt::AlignCenter);
        QFont f = qvui::TouchFont(kListPoints);
        f.setBold(true);
        box->setFont(f);
        box->setMinimumSize(qvui::Px(1150), qvui::Px(705));
        box->setAutoFillBackground(true);
        qvui::Colour(box, Rgb(colours[i]));
        box->setFrameShape(QFrame::Box);
        legend->addWidget(box);
        shpStatusLegend_[static_cast<size_t>(i)] = box;
    }
    legend->addStretch();
    left->addLayout(legend);
    root->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* grid = new QGridLayout;
    for (int i = 0; i < kFunctionCount; ++i) {
        // A caption too long for the button wraps, or is drawn smaller, rather than cut.
        auto* b = new qvui::TileButton(QStringLiteral("cmdFunction_%1").arg(i), this, qvui::Px(1425), qvui::Px(945));
        b->setIcon(kitchen_ui::KitchenIcon(FunctionIcon(i), 32));
        b->setIconSize(QSize(22, 22));
        b->setFont(qvui::TouchFont(10)); // a four-character Chinese caption on one line
        grid->addWidget(b, i / 3, i % 3);
        // The index i is both the button's place, three to a row, and the function number that
        // RunFunction gets.
        connect(b, &QPushButton::clicked, this, [this, i] { FunctionClick(i); });
        cmdFunction_[static_cast<size_t>(i)] = b;
    }
    // The last key of the block has no function: it keeps its place but is not drawn, so it
    // never looks pressable.
    cmdFunction_[kBlank]->hide();
    right->addLayout(grid);
    auto* status = new QHBoxLayout;
    lbpKitchenStatus_ = new QLabel(this);
    lbpKitchenStatus_->setObjectName(QStringLiteral("lbpKitchenStatus"));
    lblKitchenStatus_ = new QLabel(this);
    lblKitchenStatus_->setObjectName(QStringLiteral("lblKitchenStatus"));
    lblKitchenStatus_->setMinimumWidth(qvui::Px(2610));
    lbpKitchenStatus_->setFont(qvui::TouchFont(kListPoints));
    lblKitchenStatus_->setFont(qvui::TouchFont(kListPoints));
    status->addWidget(lbpKitchenStatus_);
    status->addWidget(lblKitchenStatus_, 1);
    right->addLayout(status);
    auto* nav = new QGridLayout;
    nav->setHorizontalSpacing(2);
    auto button = [&](const char* name, int r, int c) {
        auto* b = qvui::TouchButton(QString::fromLatin1(name), QString(), this, qvui::Px(1500), qvui::Px(960));
        nav->addWidget(b, r, c);
        return b;
    };
    cmdNav_[0] = button("cmdNav_0", 0, 0);
    cmdSendPrint_ = button("cmdSendPrint", 0, 1);
    cmdRefresh_ = button("cmdRefresh", 0, 2);
    cmdNav_[1] = button("cmdNav_1", 1, 0);
    cmdClose_ = button("cmdClose", 1, 2);
    cmdNav_[0]->setIcon(kitchen_ui::KitchenIcon(QStringLiteral("UP")));
    cmdNav_[1]->setIcon(kitchen_ui::KitchenIcon(QStringLiteral("DOWN")));
    cmdSendPrint_->setIcon(kitchen_ui::KitchenIcon(QStringLiteral("PRINT")));
    right->addLayout(nav);
    right->addStretch();
    root->addLayout(right);

    connect(cmdNav_[0], &QPushButton::clicked, this, [this] { Nav(-1); });
    connect(cmdNav_[1], &QPushButton::clicked, this, [this] { Nav(1); });
    connect(cmdSendPrint_, &QPushButton::clicked, this, &frmManageOrder::SendPrint);
    connect(cmdRefresh_, &QPushButton::clicked, this, &frmManageOrder::RefreshList);
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        if (logic_.CanClose()) Finish(true);
    });
    connect(fxgList_, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Rebuilding the list also changes the current cell; those changes are ignored, because
        // logic_ holds the selection to be shown. A row of -1 means no current cell. RefreshList
        // has given every cell an item before it clears busy_, so item() below is not null.
        if (busy_ || row < 0) return;
        logic_.Select(row);
        fxgList_->item(row, TrackCol::Marker)->setText(QStringLiteral("-->>"));
        // All other rows are cleared, as the row that had the marker before is not remembered.
        for (int r = 0; r < fxgList_->rowCount(); ++r)
            if (r != row) fxgList_->item(r, TrackCol::Marker)->setText(QString());
        ShowSelectedLine();
    });
}

void frmManageOrder::Load()
{
    setWindowTitle(qvui::Text(kTextManageOrder));
    cmdNav_[0]->setText(qvui::Text(kTextUp));
    cmdNav_[1]->setText(qvui::Text(kTextDown));
    cmdSendPrint_->setText(qvui::Text(kTextSendPrint));
    cmdRefresh_->setText(qvui::Text(kTextRefresh));
    cmdClose_->setText(qvui::Text(kTextExit));
    lbpKitchenStatus_->setText(qvui::Text(kTextKitchenStatus));
    shpStatusLegend_[0]->setText(qvui::Text(kTextLegendReady));
    shpStatusLegend_[1]->setText(qvui::Text(kTextLegendPreparing));
    shpStatusLegend_[2]->setText(qvui::Text(kTextLegendServed));
    for (int i = 0; i < kFunctionCount; ++i)
        cmdFunction_[static_cast<size_t>(i)]->setText(FunctionCaption(i) ? qvui::Text(FunctionCaption(i)) : QString());
    // InitListLayout: the headings and the widths of the design.
    headings_ = QStringList{QString()};
    // The empty first heading belongs to the marker column. The headings must be in place before
    // RefreshList, since FitColumns does nothing without them.
    headings_ << qvui::ParseGridFormat(qvui::Text(kTextTrackingHeadings)).titles;
    fxgList_->setHorizontalHeaderLabels(headings_);
    // Which columns show comes from the design; how wide they are from their headings and
    // cells (FitColumns), so no heading is cut in any language.
    const bool kitchen = qv::g().gEnableKitchenSystem;
    // Columns not set below stay at 0, and so does ReadyQty without the kitchen system; the server
    // column is then wider.
    std::vector<int> widths(TrackCol::Count, 0);
    widths[TrackCol::Marker] = 400;
    widths[TrackCol::CheckSerial] = 800;
    widths[TrackCol::ReadyQty] = kitchen ? 500 : 0;
    widths[TrackCol::ServedQty] = 500;
    widths[TrackCol::Quantity] = 500;
    widths[TrackCol::ItemText] = 1600;
    widths[TrackCol::Minutes] = 750;
    widths[TrackCol::CookTime] = 750;
    widths[TrackCol::Server] = kitchen ? 1100 : 1500;
    qvui::ApplyColumnWidths(*fxgList_, widths);
    RefreshList();
}

void frmManageOrder::RefreshList()
{
    BusyMark mark(busy_);
    const int top = fxgList_->verticalScrollBar()->value();
    const auto& rows = logic_.RefreshList(qv::g().gCurrentTime);
    fxgList_->setUpdatesEnabled(false);
    fxgList_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TrackRow& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < TrackCol::Count; ++c) {
            auto* item = fxgList_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                fxgList_->setItem(r, c, item);
            }
            item->setText(row.cells[static_cast<size_t>(c)]);
            // Items are reused, so the font starts from the list's own and the brush below starts
            // empty; otherwise a cell would keep the strike-out or colour of the line shown there
            // before. Column 0, the marker, gets neither.
            QFont f = fxgList_->font();
            f.setStrikeOut(row.struck && c > 0);
            f.setBold(c == TrackCol::ItemText && row.bold);
            item->setFont(f);
            QBrush back;
            if (c > 0) switch (row.colour) {
                case RowColour::Served: back = Rgb(kRgbServed); break;
                case RowColour::Ready: back = Rgb(kRgbReady); break;
                case RowColour::Preparing: back = Rgb(kRgbPreparing); break;
                case RowColour::None: break;
                }
            item->setBackground(back);
        }
    }
    // Done after the cells are filled, since the widths depend on their texts.
    FitColumns();
    fxgList_->selectRow(logic_.Selected());
    // Put back after the selection, as selecting a row can scroll the list.
    fxgList_->verticalScrollBar()->setValue(top);
    fxgList_->setUpdatesEnabled(true);
    busy_ = false;
    // The handler ignored the selection made above, so the buttons and the status are set here
    // directly.
    ShowSelectedLine();
}

void frmManageOrder::FitColumns()
{
    // A resize can come before Load has filled the headings; then there is nothing to fit.
    if (!headings_.isEmpty()) kitchen_ui::FitColumnsToList(*fxgList_, headings_, TrackCol::ItemText, qvui::Px(kItemLeast));
}

bool frmManageOrder::eventFilter(QObject* watched, QEvent* event)
{
    // The widths follow the list's own size, which the layout settles after the load.
    if (watched == fxgList_ && event->type() == QEvent::Resize) FitColumns();
    return TouchDialog::eventFilter(watched, event);
}

void frmManageOrder::SetFunctionButtons()
{
    // The qualified name is needed: inside this method the plain one means the member itself.
    const FunctionButtons b = qv::kitchen::SetFunctionButtons(logic_.Current());
    for (int i = 0; i < kFunctionCount; ++i) cmdFunction_[static_cast<size_t>(i)]->setEnabled(b.enabled[static_cast<size_t>(i)]);
    // A cancelCaption of 0 leaves the button's caption as it is.
    if (b.cancelCaption) cmdFunction_[kCancelItem]->setText(qvui::Text(b.cancelCaption));
}

void frmManageOrder::ShowSelectedLine()
{
    SetFunctionButtons();
    lblKitchenStatus_->setText(KitchenStatusText(logic_.Current()));
}

void frmManageOrder::Nav(int step)
{
    // A step beyond either end is refused, so the down arrow does nothing on the last line.
    const int row = logic_.Selected() + step;
    if (row < 0 || row >= static_cast<int>(logic_.Rows().size())) return;
    // The change of the current cell reaches logic_ through the currentCellChanged handler;
    // nothing here calls Select, so the signal must not be blocked.
    fxgList_->selectRow(row);
    fxgList_->setCurrentCell(row, TrackCol::ItemText);
    fxgList_->scrollToItem(fxgList_->item(row, TrackCol::ItemText));
}

void frmManageOrder::FunctionClick(int index)
{
    if (busy_) return;
    // The line as shown when the button was pressed; the dialogs of the action cannot move it.
    const TrackRow line = logic_.Current();
    ManageOrderLogic::Result result;
    {
        // Events still arrive while the action's dialogs are open; the mark makes FunctionClick
        // and the selection handler ignore them.
        BusyMark mark(busy_);
        result = logic_.RunFunction(index, line);
    }
    using R = ManageOrderLogic::Result;
    // With R::Nothing the list stays as it is, and the print pass is skipped too, even for a
    // function that has one.
    if (result == R::Nothing) return;
    RefreshList();
    // The print pass follows a cancelled dialog as well; a stale line or a failed write keeps
    // the screen open on the reloaded list.
    if (PrintPassAfter(index) && result != R::Stale && result != R::Failed) {
        // The same two steps as in SendPrint, in the same order: send first, then close.
        logic_.SendPrintTable();
        Finish(false);
    }
}

void frmManageOrder::SendPrint()
{
    // CanClose is not asked here, because this sends the changes that Exit and the close box wait
    // for.
    logic_.SendPrintTable();
    Finish(false);
}

// QDialog calls this for the Escape key as well as the close box, so both go through the check.
void frmManageOrder::reject()
{
    // The close box is Exit: it waits, like Exit, for the changes to be sent.
    if (logic_.CanClose()) TouchDialog::reject();
}

namespace kitchen_ui {

void ShowManageOrder(long tableId, QWidget* parent)
{
    frmManageOrder form(parent);
    // The table is set before exec, which returns only when the window is closed; until then the
    // form lives in this function's scope.
    form.SetTableId(tableId);
    form.exec();
}

} // namespace kitchen_ui
