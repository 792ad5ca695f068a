/*
 * Shows a touch pad whose keys and display are driven by AmtPadLogic. The constructor builds blank
 * keys, Load creates the logic from the preset and fills in the captions, and every click passes
 * through OnKey until the logic reports that it has finished.
 */
#include "payment/ui/frmAmtPad.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using K = qv::payment::AmtPadLogic::Key;

frmAmtPad::frmAmtPad(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmAmtPad"));
    // The pad's caption and keys are fixed texts, the same in every language.
    setWindowTitle(QStringLiteral("Enter Amount"));
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(5200), qvui::Px(8400));
    auto* root = new QVBoxLayout(this);
    auto* fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fraNumPad"));
    qvui::Colour(fra, QColor(192, 192, 255));
    root->addWidget(fra);
    auto* v = new QVBoxLayout(fra);
    txtNumDisplay_ = new QLineEdit(fra);
    txtNumDisplay_->setObjectName(QStringLiteral("txtNumDisplay"));
    txtNumDisplay_->setFont(qvui::TouchFont(24));
    txtNumDisplay_->setAlignment(Qt::AlignRight);
    // Typing into the field is blocked, so the shown text comes only from the logic.
    txtNumDisplay_->setReadOnly(true);
    txtNumDisplay_->setMinimumHeight(qvui::kMinTouch);
    v->addWidget(txtNumDisplay_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(50) + 2);
    const QFont keyFont = qvui::TouchFont(24);
    // The index i is at once the key's number in the logic, its place in keys_ and its grid cell:
    // key 7 lands in row 7 / 3 = 2, column 7 % 3 = 1. Changing the order of the keys therefore
    // affects all three.
    for (int i = 0; i < K::kKeyCount; ++i) {
        auto* key = qvui::TouchButton(QStringLiteral("cmdNumPad_%1").arg(i), QString(), fra);
        key->setFont(keyFont);
        key->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const bool action = i == K::kOk || i == K::kCancel;
        qvui::Colour(key, i == K::kOk ? QColor(0, 192, 192) : action ? QColor(255, 192, 128) : QColor(255, 255, 192));
        grid->addWidget(key, i / 3, i % 3);
        // i is captured by value, since the loop variable is gone by the time a key is clicked.
        connect(key, &QPushButton::clicked, this, [this, i] { OnKey(i); });
        keys_.push_back(key);
    }
    v->addLayout(grid, 1);
}

void frmAmtPad::Load()
{
    // The preset and the negative setting are read here, so setting them later does not reach the
    // running logic.
    logic_ = std::make_unique<qv::payment::AmtPadLogic>(preset_, allowNegative_);
    for (int i = 0; i < K::kKeyCount; ++i) keys_[static_cast<size_t>(i)]->setText(logic_->Caption(i));
    txtNumDisplay_->setText(logic_->Display());
    txtNumDisplay_->selectAll();
}

void frmAmtPad::OnKey(int key)
{
    // The logic exists only once Load has run; an earlier press is ignored.
    if (!logic_) return;
    const bool finished = logic_->Press(key);
    // The display is refreshed before the pad closes, so it also shows the effect of the last key.
    txtNumDisplay_->setText(logic_->Display());
    if (finished) Finish(logic_->CancelForm());
}
