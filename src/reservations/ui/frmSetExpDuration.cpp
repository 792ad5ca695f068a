/*
 * Edits a grid of expected minutes, one row per meal period and one column per party size.
 * SetExpDurationLogic holds the figures, and the table is only a picture of them: each change goes
 * to logic_ first and ShowGrid then redraws the cells. CellChosen copies the selected cell into
 * the edit box and enables the up-down buttons, and Step changes that cell. Save closes the screen
 * only if SaveDB succeeds, while Cancel offers to save first when there are edits.
 */
#include "reservations/ui/frmSetExpDuration.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "reservations/ui/FormControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::reservations::SetExpDurationLogic;

frmSetExpDuration::frmSetExpDuration(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSetExpDuration"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = reservations_ui::NamedLabel("lbpPrompt", this);
    lbpPrompt_->setWordWrap(true);
    root->addWidget(lbpPrompt_);
    fxgDuration_ = new QTableWidget(this);
    fxgDuration_->setObjectName(QStringLiteral("fxgDuration"));
    // Column 0 is the period's name, columns 1 to 12 are the party sizes and column 13 carries the
    // service item id, which Load hides.
    fxgDuration_->setColumnCount(14);
    fxgDuration_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgDuration_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgDuration_->verticalHeader()->setVisible(false);
    fxgDuration_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    root->addWidget(fxgDuration_, 1);
    auto* edit = new QHBoxLayout;
    lbpDuration_ = reservations_ui::NamedLabel("lbpDuration", this);
    txtDuration_ = reservations_ui::NamedEdit("txtDuration", this);
    // The box is read-only, so minutes change only through the two buttons, in whole steps.
    txtDuration_->setReadOnly(true);
    txtDuration_->setMaximumWidth(120);
    udDown_ = qvui::TouchButton(QStringLiteral("UdDuration_Down"), QStringLiteral("-"), this, qvui::kMinTouch);
    udUp_ = qvui::TouchButton(QStringLiteral("UdDuration_Up"), QStringLiteral("+"), this, qvui::kMinTouch);
    lbpMin_ = reservations_ui::NamedLabel("lbpMin", this);
    lblStatus_ = reservations_ui::NamedLabel("lblStatus", this);
    edit->addWidget(lbpDuration_);
    edit->addWidget(txtDuration_);
    edit->addWidget(udDown_);
    edit->addWidget(udUp_);
    edit->addWidget(lbpMin_);
    edit->addWidget(lblStatus_, 1);
    root->addLayout(edit);
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdCalcuate_[i] = qvui::TouchButton(QStringLiteral("cmdCalcuate_%1").arg(i), QString(), this, qvui::kMinTouch * 4);
        buttons->addWidget(cmdCalcuate_[i]);
    }
    buttons->addStretch();
    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    // This signal also fires when the selection moves by keyboard or from code, so the edit box
    // follows in those cases too.
    connect(fxgDuration_, &QTableWidget::currentCellChanged, this, [this] { CellChosen(); });
    connect(udUp_, &QPushButton::clicked, this, [this] { Step(1); });
    connect(udDown_, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(cmdCalcuate_[0], &QPushButton::clicked, this, [this] {
        lblStatus_->setText(qvui::Text(4557));
        logic_.CalWithStatistics();
        lblStatus_->clear();
        ShowGrid();
    });
    connect(cmdCalcuate_[1], &QPushButton::clicked, this, [this] {
        logic_.ResetToPeriodDefault();
        ShowGrid();
    });
    connect(cmdSave_, &QPushButton::clicked, this, [this] {
        // A failed save has been reported: the screen stays with its cells.
        if (logic_.SaveDB()) Finish(false);
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    resize(1100, 620);
}

void frmSetExpDuration::Load()
{
    auto t = [](long n) { return qvui::Text(n); };
    setWindowTitle(t(4381));
    lbpPrompt_->setText(t(4383));
    lbpDuration_->setText(t(3944));
    lbpMin_->setText(t(26003));
    cmdCalcuate_[0]->setText(t(4378));
    cmdCalcuate_[1]->setText(t(4379));
    cmdSave_->setText(t(301));
    cmdCancel_->setText(t(3164));
    // One name heading, eleven numbers, the ">=12" column and an empty heading for the hidden id
    // make the 14 labels the table needs.
    QStringList headings{t(4380)};
    for (int c = 1; c <= 11; ++c) headings << QString::number(c);
    headings << QStringLiteral(">=12") << QString();
    fxgDuration_->setHorizontalHeaderLabels(headings);
    logic_.Load();
    ShowGrid();
    fxgDuration_->setColumnHidden(13, true);
    fxgDuration_->setColumnWidth(0, qvui::Px(1500) * 2);
    for (int c = 1; c <= 12; ++c) fxgDuration_->setColumnWidth(c, qvui::Px(500) * 3 / 2 + 8);
    // Without rows there is no cell to select, so the user gets a message; otherwise the first
    // period's figure for one person is selected.
    if (logic_.rows.empty()) {
        qv::ui().ShowMsg(bas_common::GetLangText(4558), qv::vbExclamation, QString(), 0);
    } else {
        fxgDuration_->setCurrentCell(0, 1);
    }
    // An empty grid sends no cell signal, so this direct call is what disables the edit box and
    // the up-down buttons.
    CellChosen();
}

// Rebuilds all cells from logic_.rows. Table row r must stay rows[r], because Step uses the
// table's row number as an index into that list.
void frmSetExpDuration::ShowGrid()
{
    fxgDuration_->setRowCount(static_cast<int>(logic_.rows.size()));
    for (size_t r = 0; r < logic_.rows.size(); ++r) {
        const auto& row = logic_.rows[r];
        const int ri = static_cast<int>(r);
        fxgDuration_->setItem(ri, 0, new QTableWidgetItem(row.desc));
        for (int c = 1; c <= 12; ++c) {
            // Minutes are indexed from 0 and columns from 1: the column for 4 people shows
            // minutes[3], and ">=12" shows minutes[11].
            auto* item = new QTableWidgetItem(QString::number(row.minutes[static_cast<size_t>(c - 1)]));
            item->setTextAlignment(Qt::AlignCenter);
            // Red marks the cells that logic_ reports as modified.
            if (row.modified[static_cast<size_t>(c - 1)]) item->setForeground(QColor(255, 0, 0));
            fxgDuration_->setItem(ri, c, item);
        }
        fxgDuration_->setItem(ri, 13, new QTableWidgetItem(QString::number(row.serviceItemId)));
    }
}

void frmSetExpDuration::CellChosen()
{
    const int r = fxgDuration_->currentRow(), c = fxgDuration_->currentColumn();
    // The name in column 0 and the hidden id in column 13 are not durations, and currentRow() is
    // -1 when nothing is selected.
    const bool cell = r >= 0 && c >= 1 && c <= 12;
    txtDuration_->setText(cell ? fxgDuration_->item(r, c)->text() : QString());
    for (QWidget* w : {static_cast<QWidget*>(txtDuration_), static_cast<QWidget*>(udUp_), static_cast<QWidget*>(udDown_)})
        w->setEnabled(cell);
}

void frmSetExpDuration::Step(int direction)
{
    const int r = fxgDuration_->currentRow(), c = fxgDuration_->currentColumn();
    // Repeats the test of CellChosen, because the indexing below would run outside rows or minutes
    // for any other cell.
    if (r < 0 || c < 1 || c > 12) return;
    const int now = logic_.rows[static_cast<size_t>(r)].minutes[static_cast<size_t>(c - 1)];
    // With a step of 15, a cell of 45 becomes 60 or 30. SetCell takes the grid column, 1 to 12,
    // not the index c - 1 used to read the minutes.
    logic_.SetCell(r, c, now + direction * SetExpDurationLogic::kStep);
    ShowGrid();
    fxgDuration_->setCurrentCell(r, c);
    // The current cell has not moved, so no change signal comes; without this call the edit box
    // would keep the old minutes.
    CellChosen();
}

void frmSetExpDuration::Cancel()
{
    // The order of the tests matters: the question appears only after edits, and SaveDB runs only
    // on Yes. If that save fails the screen stays open with its figures; No closes it without
    // saving.
    if (logic_.edited &&
        qv::ui().ShowMsg(bas_common::GetLangText(3170), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes &&
        !logic_.SaveDB())
        return;
    Finish(true);
}
