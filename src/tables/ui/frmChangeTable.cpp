/*
 * Shows the checks of two tables side by side and moves them from the left one to the right one.
 * Picks, moves and the final save go to logic_, and ShowSides then refills the widgets from it, so
 * the grids are only a view of the logic's rows. The constructor builds and connects the widgets,
 * Load adds the captions and the first data, and Ok or Cancel ends the dialog through Finish.
 */
#include "tables/ui/frmChangeTable.h"

#include "core/CommonCaptions.h"
#include "core/ui/ListGrid.h"
#include "tables/ui/frmSelectTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using qv::tables::ChangeTableLogic;

namespace {
// Eight lines of a check in a fixed-pitch font.
constexpr int kRowTwips = 2000;

// Both sides are built here so that they look alike. The four columns match the order in which
// ShowGrid fills the cells, and the stretched description column takes the whole width.
QTableWidget* CheckGrid(const char* name, QWidget* parent)
{
    QTableWidget* grid = qvui::NewListGrid(QString::fromLatin1(name), parent);
    // The design's fixed-pitch face, at the size of the other lists rather than its 10 points.
    QFont mono = qvui::TouchFont(12);
    mono.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Noto Sans Mono CJK TC"), QStringLiteral("monospace")});
    mono.setStyleHint(QFont::TypeWriter);
    grid->setFont(mono);
    // Key, description, booking and table: only the description shows.
    qvui::SetFormatString(grid, QStringLiteral("|||"));
    grid->setColumnHidden(1, false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(qvui::Px(kRowTwips) * 3 / 2);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setWordWrap(true);
    grid->setMinimumSize(qvui::Px(4200), qvui::Px(6500));
    return grid;
}
} // namespace

frmChangeTable::frmChangeTable(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmChangeTable"));
    auto* root = new QVBoxLayout(this);
    auto* sides = new QGridLayout;
    lbpFromTableName_ = new QLabel(this);
    lbpFromTableName_->setObjectName(QStringLiteral("lbpFromTableName"));
    lbpToTableName_ = new QLabel(this);
    lbpToTableName_->setObjectName(QStringLiteral("lbpToTableName"));
    fxgFromTable_ = CheckGrid("fxgFromTable", this);
    fxgToTable_ = CheckGrid("fxgToTable", this);
    // Index 0 is the source side and 1 the target; PickTable and ShowSides use the same numbering.
    for (int i = 0; i < 2; ++i) {
        // A tile: a long table name wraps and shrinks to show whole which table each side is.
        auto* table = new qvui::TileButton(QStringLiteral("cmdTable_%1").arg(i), this, qvui::Px(2400), qvui::Px(900));
        table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        table->setFont(qvui::TouchFont(14));
        cmdTable_[static_cast<size_t>(i)] = table;
        auto* venue = new QLabel(this);
        venue->setObjectName(QStringLiteral("lblVenueName_%1").arg(i));
        lblVenueName_[static_cast<size_t>(i)] = venue;
    }
    // Buttons 0 and 1 step the left list up and down, 2 and 3 the right one, so an even index gets
    // the up arrow.
    for (int i = 0; i < 4; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdNav_%1").arg(i), QString(), this, qvui::Px(1100), qvui::Px(800));
        b->setIcon(style()->standardIcon(i % 2 == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        b->setIconSize(QSize(32, 32));
        cmdNav_[static_cast<size_t>(i)] = b;
    }
    cmdMove_ = qvui::TouchButton(QStringLiteral("cmdMove"), QString(), this, qvui::Px(1800), qvui::Px(1000));

    sides->addWidget(lbpFromTableName_, 0, 0, 1, 2);
    sides->addWidget(lbpToTableName_, 0, 3, 1, 2);
    sides->addWidget(cmdTable_[0], 1, 0);
    sides->addWidget(lblVenueName_[0], 1, 1);
    sides->addWidget(cmdTable_[1], 1, 3);
    sides->addWidget(lblVenueName_[1], 1, 4);
    sides->addWidget(fxgFromTable_, 2, 0, 1, 2);
    sides->addWidget(cmdMove_, 2, 2, Qt::AlignVCenter);
    sides->addWidget(fxgToTable_, 2, 3, 1, 2);
    auto* navFrom = new QHBoxLayout;
    navFrom->addWidget(cmdNav_[0]);
    navFrom->addWidget(cmdNav_[1]);
    navFrom->addStretch();
    auto* navTo = new QHBoxLayout;
    navTo->addWidget(cmdNav_[2]);
    navTo->addWidget(cmdNav_[3]);
    navTo->addStretch();
    sides->addLayout(navFrom, 3, 0, 1, 2);
    sides->addLayout(navTo, 3, 3, 1, 2);
    // Spare width goes to the two venue name columns in equal parts. The grids span those columns,
    // so both lists grow together.
    sides->setColumnStretch(1, 1);
    sides->setColumnStretch(4, 1);
    root->addLayout(sides, 1);

    auto* buttons = new QHBoxLayout;
    OKButton_ =
        qvui::TouchButton(QStringLiteral("OKButton"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(1600), qvui::Px(900));
    CancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this, qvui::Px(1600), qvui::Px(900));
    buttons->addStretch();
    buttons->addWidget(OKButton_);
    buttons->addWidget(CancelButton_);
    root->addLayout(buttons);

    connect(cmdTable_[0], &QPushButton::clicked, this, [this] { PickTable(0); });
    connect(cmdTable_[1], &QPushButton::clicked, this, [this] { PickTable(1); });
    connect(cmdMove_, &QPushButton::clicked, this, &frmChangeTable::MoveCheck);
    connect(fxgFromTable_, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdMove_->setEnabled(fxgFromTable_->rowCount() > 0 && fxgFromTable_->currentRow() >= 0); });
    connect(cmdNav_[0], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgFromTable_, true); });
    connect(cmdNav_[1], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgFromTable_, false); });
    connect(cmdNav_[2], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgToTable_, true); });
    connect(cmdNav_[3], &QPushButton::clicked, this, [this] { qvui::StepGridRow(fxgToTable_, false); });
    connect(OKButton_, &QPushButton::clicked, this, &frmChangeTable::Ok);
    // The logic is told before the dialog closes; Finish(true) is what makes CancelForm() report a
    // cancel.
    connect(CancelButton_, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        Finish(true);
    });
}

void frmChangeTable::Load()
{
    setWindowTitle(qvui::Text(3280));
    lbpFromTableName_->setText(qvui::Text(3278));
    lbpToTableName_->setText(qvui::Text(3279));
    cmdMove_->setText(qvui::Text(3281) + QStringLiteral(" >>"));
    CancelButton_->setText(qvui::Text(3164));
    // Has to run before ShowSides, which reads the names, the lock and the rows from the logic.
    logic_.Load();
    ShowSides();
    adjustSize();
}

// Redraws both sides after loading, a pick, a move, or a save that came back as Changed. Without a
// target table (id 0 or less) the right button shows a caption in place of a name. The left list
// ends up unselected and Move disabled, so a caller that wants a selection must make it
// afterwards, as MoveCheck does.
void frmChangeTable::ShowSides()
{
    cmdTable_[0]->setText(logic_.SourceTableName());
    lblVenueName_[0]->setText(logic_.SourceVenueName());
    cmdTable_[1]->setText(logic_.TargetTable() > 0 ? logic_.TargetTableName() : qvui::Text(4156));
    lblVenueName_[1]->setText(logic_.TargetVenueName());
    for (QPushButton* b : cmdTable_) b->setEnabled(!logic_.TablesLocked());
    ShowGrid(fxgFromTable_, logic_.SourceRows());
    ShowGrid(fxgToTable_, logic_.TargetRows());
    // Move waits for a check selected on the left.
    fxgFromTable_->clearSelection();
    // Must follow clearSelection: that can fire the selection handler, which looks at the current
    // row. Clearing the selection does not reset the current row, so the handler could switch Move
    // on again.
    cmdMove_->setEnabled(false);
}

// Rows go in one for one and in order, because MoveCheck hands the grid's row number to the logic
// as the position of the check.
void frmChangeTable::ShowGrid(QTableWidget* grid, const std::vector<ChangeTableLogic::CheckRow>& rows)
{
    std::vector<QStringList> cells;
    for (const auto& r : rows)
        // The opening time as the language shows times (上午/下午 on the Chinese screens).
        cells.push_back(
            {QString::number(r.checkId), r.description, QString::number(r.bookingId), QString::number(r.tableId)});
    // Keeps the selection handler from running while the rows are being replaced. The block ends
    // with this function, so signals work again when ShowSides clears the selection.
    const QSignalBlocker block(grid);
    qvui::SetRows(grid, cells);
    qvui::SetColWidth(grid, 0, 0);
    qvui::SetColWidth(grid, 2, 0);
    qvui::SetColWidth(grid, 3, 0);
}

// A cancelled picker changes nothing. Otherwise the logic gets the table together with the venue
// the picker reports, and the screen is redrawn only if the logic accepts the pick.
void frmChangeTable::PickTable(int side)
{
    frmSelectTable picker(this);
    picker.SetVenueID(logic_.VenueID);
    picker.SetServiceItemId(logic_.ServiceItemId);
    // The target is offered only among the tables free on the date; the picker reads the
    // list afresh on every use.
    if (side == 1) picker.SetExcludeTableList(logic_.TargetExclusions());
    picker.exec();
    if (picker.CancelForm()) return;
    const bool picked = side == 0 ? logic_.PickSource(picker.TableIdSelected(), picker.VenueID())
                                  : logic_.PickTarget(picker.TableIdSelected(), picker.VenueID());
    if (picked) ShowSides();
}

// Moves the current check of the left list. With no current row the index is -1, and it is left to
// Move to turn that down.
void frmChangeTable::MoveCheck()
{
    const int row = fxgFromTable_->currentRow();
    if (!logic_.Move(row)) return;
    // Taken from the shortened list, so the same row number now means the next check, and the last
    // row falls back by one. Moving row 2 of three gives min(2, 1) = 1; moving the only check
    // gives -1 and leaves Move disabled. The cast comes before the subtraction because an unsigned
    // 0 - 1 would wrap.
    const int fromRow = std::min(row, static_cast<int>(logic_.SourceRows().size()) - 1);
    ShowSides();
    // The moved check is current on the right; the next one on the left is ready to go.
    qvui::SelectGridRow(fxgToTable_, fxgToTable_->rowCount() - 1);
    if (fromRow >= 0) {
        qvui::SelectGridRow(fxgFromTable_, fromRow);
        // ShowSides has just disabled Move; with a row selected again, repeated presses can move
        // one check after another.
        cmdMove_->setEnabled(true);
    }
}

// Having moved nothing still closes as OK. Changed redraws from the logic and stays open, so the
// user sees the new state before deciding again; Failed stays open with the screen as it was.
void frmChangeTable::Ok()
{
    using R = ChangeTableLogic::SaveResult;
    switch (logic_.Confirm()) {
    case R::NothingMoved:
    case R::Saved: Finish(false); break;
    case R::Changed: ShowSides(); break;
    case R::Failed: break;
    }
}
