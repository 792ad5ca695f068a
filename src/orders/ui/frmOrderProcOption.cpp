/*
 * Puts five touch keys in a row for one table and leaves the decisions to a logic object. SetTable
 * builds that logic for a table and has to run before Load, which sets the fixed captions, loads
 * the logic and draws its state. Presses on the first two keys go to the logic and are followed by
 * Render, which copies the logic's view back onto the keys.
 */
#include "orders/ui/frmOrderProcOption.h"

#include "core/LangText.h"
#include "orders/ui/FitTexts.h"

#include <QHBoxLayout>

frmOrderProcOption::frmOrderProcOption(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmOrderProcOption"));
    auto* row = new QHBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        // A long caption ("Number of guests of the walk-in") wraps inside its key instead of being cut.
        auto* b = new qvui::TileButton(QStringLiteral("cmdOption_%1").arg(i), this, qvui::kMinTouch * 5 / 2, qvui::kMinTouch * 2);
        b->setFont(qvui::TouchFont(13));
        // A key the table's state hides leaves no gap in the row.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(false);
        b->setSizePolicy(policy);
        cmdOption_[static_cast<size_t>(i)] = b;
        row->addWidget(b);
    }
    connect(cmdOption_[0], &QPushButton::clicked, this, [this] {
        logic_->LockClicked();
        Render();
    });
    connect(cmdOption_[1], &QPushButton::clicked, this, [this] {
        logic_->FullClicked();
        Render();
    });
    connect(cmdOption_[2], &QPushButton::clicked, this, [this] { logic_->CustomerClicked(); });
    connect(cmdOption_[3], &QPushButton::clicked, this, [this] { logic_->GuestsClicked(); });
    connect(cmdOption_[4], &QPushButton::clicked, this, [this] { Finish(false); });
    // Keeps logic_ non-null until SetTable replaces it. The key handlers read logic_ at each
    // press, so they follow the replacement without being connected again.
    logic_ = std::make_unique<qv::orders::OrderProcOptionLogic>(0, 0, false, nullptr, nullptr);
}

void frmOrderProcOption::SetTable(long tableId, long tableStatus, bool isBlockDate, std::function<bool(bool)> blockTable,
                                  std::function<void()> requery)
{
    logic_ = std::make_unique<qv::orders::OrderProcOptionLogic>(tableId, tableStatus, isBlockDate, std::move(blockTable),
                                                                std::move(requery));
}

void frmOrderProcOption::Load()
{
    setWindowTitle(qvui::Text(3107));
    cmdOption_[2]->setText(qvui::Text(3125));
    cmdOption_[3]->setText(qvui::Text(3941));
    cmdOption_[4]->setText(qvui::Text(113));
    logic_->Load();
    Render();
    // Comes after Render because the first two captions are set there and have to be in place
    // before the texts are fitted.
    orders_ui::FitTexts(this, true);
}

void frmOrderProcOption::Render()
{
    const auto& v = logic_->View();
    cmdOption_[0]->setText(v.LockCaption);
    cmdOption_[0]->setEnabled(v.LockEnabled);
    cmdOption_[1]->setVisible(v.FullVisible);
    cmdOption_[1]->setText(v.FullCaption);
    // The customer and guests keys share one flag, so they are enabled or greyed together.
    cmdOption_[2]->setEnabled(v.CheckOptionsEnabled);
    cmdOption_[3]->setEnabled(v.CheckOptionsEnabled);
}
