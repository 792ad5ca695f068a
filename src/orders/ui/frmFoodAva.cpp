/*
 * Shows food items in a table beside an area that edits the current one. The widgets are only a
 * view: a handler passes the user's action to FoodAvaLogic, and Render then rewrites the table and
 * the area from what the logic holds. The constructor builds and connects the controls, while Load
 * adds the texts and the first rows. Text typed into the boxes reaches the logic through
 * TakeBoxes, which has to run before the next Render overwrites it. OK closes the dialog only when
 * the save did not fail.
 */
#include "orders/ui/frmFoodAva.h"

#include "core/LangText.h"
#include "orders/ui/FitTexts.h"
#include "orders/ui/MenuButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

frmFoodAva::frmFoodAva(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmFoodAva"));
    resize(qvui::Px(13500), qvui::Px(9000));
    const QFont font = qvui::TouchFont(12);
    auto* main = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // The eight columns are tied to the order of the cells array in Render and to the heading
    // count in Load; change the three together.
    fxgFoodItem_ = new QTableWidget(0, 8, this);
    fxgFoodItem_->setObjectName(QStringLiteral("fxgFoodItem"));
    fxgFoodItem_->setFont(font);
    fxgFoodItem_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgFoodItem_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fxgFoodItem_->setSelectionMode(QAbstractItemView::SingleSelection);
    fxgFoodItem_->verticalHeader()->hide();
    fxgFoodItem_->verticalHeader()->setDefaultSectionSize(qvui::kMinTouch * 3 / 4);
    // These hold the id, the edited mark and the pending flag as text. The user sees the pending
    // state as the picture in column 6 instead.
    for (int c : {0, 5, 7}) fxgFoodItem_->setColumnHidden(c, true);
    left->addWidget(fxgFoodItem_, 1);
    ckFilter_ = new QCheckBox(this);
    ckFilter_->setObjectName(QStringLiteral("ckFilter"));
    ckFilter_->setFont(font);
    left->addWidget(ckFilter_);
    auto* nav = new QHBoxLayout;
    static const char* const navCaptions[] = {"\u21C8", "\u25B2", "\u25BC", "\u21CA"};
    // The button's index is the argument of Navigate, so the order of the captions has to keep
    // step with the logic's numbering.
    for (int i = 0; i < 4; ++i) {
        cmdNav_[static_cast<size_t>(i)] =
            qvui::TouchButton(QStringLiteral("cmdNav_%1").arg(i), QString::fromUtf8(navCaptions[i]), this, qvui::kMinTouch);
        nav->addWidget(cmdNav_[static_cast<size_t>(i)]);
        connect(cmdNav_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            logic_.Navigate(i);
            Render();
        });
    }
    left->addLayout(nav);
    main->addLayout(left, 3);

    auto* area = new QGridLayout;
    ckSetRestrictQty_ = new QCheckBox(this);
    ckSetRestrictQty_->setObjectName(QStringLiteral("ckSetRestrictQty"));
    lbpMaxQty_ = new QLabel(this);
    lbpMaxQty_->setObjectName(QStringLiteral("lbpMaxQty"));
    txtMaxQuantity_ = new QLineEdit(this);
    txtMaxQuantity_->setObjectName(QStringLiteral("txtMaxQuantity"));
    lbpOrderedQty_ = new QLabel(this);
    lbpOrderedQty_->setObjectName(QStringLiteral("lbpOrderedQty"));
    txtOrderedQty_ = new QLineEdit(this);
    txtOrderedQty_->setObjectName(QStringLiteral("txtOrderedQty"));
    lbpRemainQty_ = new QLabel(this);
    lbpRemainQty_->setObjectName(QStringLiteral("lbpRemainQty"));
    lblRemainQty_ = new QLabel(this);
    lblRemainQty_->setObjectName(QStringLiteral("lblRemainQty"));
    ckPending_ = new QCheckBox(this);
    ckPending_->setObjectName(QStringLiteral("ckPending"));
    for (QWidget* w :
         {static_cast<QWidget*>(ckSetRestrictQty_), static_cast<QWidget*>(lbpMaxQty_), static_cast<QWidget*>(txtMaxQuantity_),
          static_cast<QWidget*>(lbpOrderedQty_), static_cast<QWidget*>(txtOrderedQty_), static_cast<QWidget*>(lbpRemainQty_),
          static_cast<QWidget*>(lblRemainQty_), static_cast<QWidget*>(ckPending_)}) {
        w->setFont(font);
        w->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    }
    // Even indexes show plus and odd ones minus. The grid below puts 0 and 1 beside the maximum
    // and 2 and 3 beside the ordered count, and Step receives the same index.
    for (int i = 0; i < 4; ++i)
        cmdUD_[static_cast<size_t>(i)] = qvui::TouchButton(
            QStringLiteral("cmdUD_%1").arg(i), i % 2 == 0 ? QStringLiteral("+") : QStringLiteral("-"), this, qvui::kMinTouch);
    cmdResetZero_ = qvui::TouchButton(QStringLiteral("cmdResetZero"), QString(), this);
    area->addWidget(ckSetRestrictQty_, 0, 0, 1, 4);
    area->addWidget(lbpMaxQty_, 1, 0);
    area->addWidget(txtMaxQuantity_, 1, 1);
    area->addWidget(cmdUD_[0], 1, 2);
    area->addWidget(cmdUD_[1], 1, 3);
    area->addWidget(lbpOrderedQty_, 2, 0);
    area->addWidget(txtOrderedQty_, 2, 1);
    area->addWidget(cmdUD_[2], 2, 2);
    area->addWidget(cmdUD_[3], 2, 3);
    area->addWidget(lbpRemainQty_, 3, 0);
    area->addWidget(lblRemainQty_, 3, 1);
    area->addWidget(cmdResetZero_, 3, 2, 1, 2);
    area->addWidget(ckPending_, 4, 0, 1, 4);
    // The empty row 5 takes the spare height, which keeps OK and Cancel at the bottom.
    area->setRowStretch(5, 1);
    // The captions keep their whole text beside the boxes.
    area->setColumnMinimumWidth(0, qvui::kMinTouch * 3);
    area->setColumnStretch(1, 1);
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    area->addWidget(cmdOk_, 6, 0, 1, 2);
    area->addWidget(cmdCancel_, 6, 2, 1, 2);
    main->addLayout(area, 2);

    connect(fxgFoodItem_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (rendering_) return;
        logic_.SetCurrent(row);
        Render();
    });
    for (int i = 0; i < 4; ++i)
        connect(cmdUD_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            // Hands over typed text first; otherwise Render would replace it with the logic's
            // older text and the typing would be lost.
            TakeBoxes();
            logic_.Step(i);
            Render();
        });
    connect(cmdResetZero_, &QPushButton::clicked, this, [this] {
        TakeBoxes();
        logic_.ResetSold();
        Render();
    });
    // The check boxes use clicked, which setChecked does not emit, so Render can set them without
    // calling these handlers again.
    connect(ckPending_, &QCheckBox::clicked, this, [this](bool on) {
        if (!loadedFlag_) return;
        logic_.PendingClicked(on);
        Render();
    });
    connect(ckSetRestrictQty_, &QCheckBox::clicked, this, [this](bool on) {
        logic_.RestrictClicked(on);
        Render();
    });
    connect(ckFilter_, &QCheckBox::clicked, this, [this](bool on) {
        if (!loadedFlag_) return;
        logic_.ToggleFilter(on);
        // The click has already flipped the box, so it is set again from the logic, which decides
        // whether the filter is on.
        ckFilter_->setChecked(logic_.Filter());
        Render();
    });
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        // A save that failed wrote nothing: the screen stays with the edits, for another try or
        // for Cancel.
        if (logic_.SaveDB() < 0) {
            Render();
            return;
        }
        Finish(false);
    });
    // Leaves without calling SaveDB, so edits held only in logic_ go away with the dialog.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

// Sets the texts before the rows, and raises loadedFlag_ only after the first Render, so that the
// pending and filter handlers act on a filled list. FitTexts comes last because it measures the
// finished captions; false keeps the window size chosen in the constructor.
void frmFoodAva::Load()
{
    setWindowTitle(qvui::Text(4231));
    // One text holds all headings, divided by "|". It is padded and cut to eight: six parts leave
    // two blank headings, where Qt would otherwise show column numbers, and a ninth part is
    // dropped.
    QStringList heads = qvui::Text(4240).split(u'|');
    while (heads.size() < 8) heads << QString();
    fxgFoodItem_->setHorizontalHeaderLabels(heads.mid(0, 8));
    auto* h = fxgFoodItem_->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Interactive);
    // Has to follow the call above, which sets the mode of all columns and would undo this one.
    h->setSectionResizeMode(2, QHeaderView::Stretch);
    ckSetRestrictQty_->setText(qvui::Text(4231));
    lbpMaxQty_->setText(qvui::Text(4232));
    lbpOrderedQty_->setText(qvui::Text(4233));
    lbpRemainQty_->setText(qvui::Text(4234));
    ckPending_->setText(qvui::Text(4235));
    cmdResetZero_->setText(qvui::Text(4238));
    ckFilter_->setText(qvui::Text(4239));
    cmdOk_->setText(qvui::Text(4236));
    cmdCancel_->setText(qvui::Text(4237));
    logic_.RefreshList();
    Render();
    loadedFlag_ = true;
    orders_ui::FitTexts(this, false);
}

void frmFoodAva::TakeBoxes() { logic_.SetBoxes(txtMaxQuantity_->text(), txtOrderedQty_->text()); }

void frmFoodAva::Render()
{
    // Changing the row count or the selection can emit currentCellChanged at once. The flag makes
    // that handler return; without it, it would call SetCurrent and enter Render again halfway
    // through. An early return added below must clear the flag as well.
    rendering_ = true;
    const auto& rows = logic_.Rows();
    fxgFoodItem_->setRowCount(static_cast<int>(rows.size()));
    const QIcon pending = orders_ui::Icon(QStringLiteral("PENDING"));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<size_t>(r)];
        const QString cells[] = {QString::number(row.Id),
                                 row.FoodCode,
                                 row.Description,
                                 qv::orders::FoodAvaLogic::MaxCell(row),
                                 qv::orders::FoodAvaLogic::RemainCell(row),
                                 row.Edited ? QStringLiteral("Y") : QString(),
                                 QString(),
                                 row.Pending ? QStringLiteral("Y") : QStringLiteral("N")};
        for (int c = 0; c < 8; ++c) {
            // Cells are reused between calls, and a new one is made only where the table has none.
            // setItem gives the item to the table, which deletes it.
            auto* item = fxgFoodItem_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                fxgFoodItem_->setItem(r, c, item);
            }
            item->setText(cells[c]);
            if (c == 3 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        // The icon is cleared as well as set, since the item may have belonged to another row:
        // after filtering, row 0 can show a different food and must not keep the former one's
        // picture.
        fxgFoodItem_->item(r, 6)->setIcon(row.Pending ? pending : QIcon());
    }
    // A negative index means no current row, and the table's selection is then left as it is. Any
    // other index has to lie within Rows(), because the item is fetched by it.
    if (logic_.Current() >= 0) {
        fxgFoodItem_->selectRow(logic_.Current());
        fxgFoodItem_->scrollToItem(fxgFoodItem_->item(logic_.Current(), 1));
    }
    const auto& a = logic_.Area();
    ckSetRestrictQty_->setChecked(a.Restrict);
    // Without a restriction both boxes and their step buttons are locked; the reset button and the
    // pending box stay usable.
    for (QWidget* w :
         {static_cast<QWidget*>(txtMaxQuantity_), static_cast<QWidget*>(txtOrderedQty_), static_cast<QWidget*>(cmdUD_[0]),
          static_cast<QWidget*>(cmdUD_[1]), static_cast<QWidget*>(cmdUD_[2]), static_cast<QWidget*>(cmdUD_[3])})
        w->setEnabled(a.Restrict);
    txtMaxQuantity_->setText(a.MaxText);
    txtOrderedQty_->setText(a.SoldText);
    lblRemainQty_->setText(a.RemainText);
    ckPending_->setChecked(a.Pending);
    rendering_ = false;
}
