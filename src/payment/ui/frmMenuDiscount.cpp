/*
 * Offers discounts or surcharges as pages of coloured buttons and keeps the entry that was picked.
 * MenuPadDialog owns the entries, the page and the buttons; the two derived forms read their
 * entries in Load and pass them to Show. A press goes through Accept, and only an accepted entry
 * closes the form. The type and description have to be in place before Load runs.
 */
#include "payment/ui/frmMenuDiscount.h"

#include "core/UserInteraction.h"
#include "core/ui/PadKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The lowest byte is red, then green, then blue, the reverse of the usual RGB notation. For
// example 0xFF8000 gives red 0, green 128 and blue 255.
QColor FromBgr(long bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}
} // namespace

MenuPadDialog::MenuPadDialog(QWidget* parent) : TouchDialog(parent)
{
    qvui::Colour(this, QColor(224, 224, 224));
    setMinimumSize(qvui::Px(10725), qvui::Px(7800));
    auto* root = new QVBoxLayout(this);
    lbpDesc_ = new QLabel(this);
    lbpDesc_->setFont(qvui::TouchFont(13.5));
    root->addWidget(lbpDesc_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(100));
    for (int i = 0; i < qv::payment::kPadButtons; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdItem_%1").arg(i), QString(), this);
        b->setFont(qvui::TouchFont(12));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        grid->addWidget(b, i / 5, i % 5);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const size_t k = static_cast<size_t>(page_ * qv::payment::kPadButtons + i);
            if (k >= entries_.size()) return;
            // A copy, because Accept may call Show and replace entries_, which would leave a
            // reference dangling.
            const qv::payment::PadEntry chosen = entries_[k];
            // A refused entry leaves the form open for another choice.
            if (!Accept(chosen)) return;
            picked_ = chosen;
            Finish(false);
        });
        cmdItem_.push_back(b);
    }
    root->addLayout(grid, 1);
    auto* bottom = new QHBoxLayout;
    cmdMore_ = qvui::TouchButton(QStringLiteral("cmdMore"), QStringLiteral(">>"), this);
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this, qvui::Px(1305), qvui::Px(1155));
    bottom->addWidget(cmdMore_);
    bottom->addStretch(1);
    bottom->addWidget(exit);
    root->addLayout(bottom);
    connect(exit, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdMore_, &QPushButton::clicked, this, [this] {
        page_ = (page_ + 1) % qv::payment::PadPageCount(entries_);
        ShowPage();
    });
}

// The label's name depends on the form's object name, which a derived constructor sets only after
// the base constructor has run. So the label is named here and not where it is created.
void MenuPadDialog::SetDescription(const QString& text)
{
    lbpDesc_->setObjectName(objectName() == QLatin1String("frmMenuSurcharge") ? QStringLiteral("lbpSurchargeTypeDesc")
                                                                              : QStringLiteral("lbpDiscountTypeDesc"));
    lbpDesc_->setText(text);
}

// Goes back to the first page, since the new list may have fewer pages than the one before.
void MenuPadDialog::Show(std::vector<qv::payment::PadEntry> entries)
{
    entries_ = std::move(entries);
    page_ = 0;
    ShowPage();
}

// Button i shows entry page_ * kPadButtons + i, the same index the click handler computes.
// Positions without an entry lose their caption.
void MenuPadDialog::ShowPage()
{
    for (int i = 0; i < qv::payment::kPadButtons; ++i) {
        const size_t k = static_cast<size_t>(page_ * qv::payment::kPadButtons + i);
        QPushButton* b = cmdItem_[static_cast<size_t>(i)];
        const bool used = k < entries_.size();
        qvui::SetPadKey(b, used ? entries_[k].caption : QString());
        // 0xE0E0E0 is 224 in each channel, the dialog's own background, so unused buttons blend
        // into it.
        qvui::Colour(b, FromBgr(used ? entries_[k].color : 0xE0E0E0));
    }
    cmdMore_->setVisible(qv::payment::PadPageCount(entries_) > 1);
}

frmMenuDiscount::frmMenuDiscount(QWidget* parent) : MenuPadDialog(parent) { setObjectName(QStringLiteral("frmMenuDiscount")); }

void frmMenuDiscount::Load()
{
    setWindowTitle(qvui::Text(3158));
    SetDescription(desc_);
    auto entries = qv::payment::ReadDiscounts(type_);
    // Noted before the entries are moved away, as the vector's content cannot be relied on
    // afterwards.
    const bool none = entries.empty();
    Show(std::move(entries));
    if (none) qv::ui().ShowMsg(qvui::Text(3956), qv::vbInformation, QString(), 0);
}

// Checks the pick against the discounts on offer at this moment, since they may have changed while
// the pad was open. If the entry is gone, the pad is filled again, the user is told and the form
// stays open.
bool frmMenuDiscount::Accept(const qv::payment::PadEntry& chosen)
{
    if (qv::payment::StillOffered(chosen, type_)) return true;
    // The buttons as they are now, so that what is picked next is what is applied.
    Show(qv::payment::ReadDiscounts(type_));
    qv::ui().ShowMsg(qvui::Text(9814), qv::vbExclamation, QString(), 0);
    return false;
}

frmMenuSurcharge::frmMenuSurcharge(QWidget* parent) : MenuPadDialog(parent) { setObjectName(QStringLiteral("frmMenuSurcharge")); }

// An empty list just leaves the pad without captions; there is no message as there is for
// discounts.
void frmMenuSurcharge::Load()
{
    setWindowTitle(qvui::Text(3121));
    SetDescription(desc_);
    Show(qv::payment::ReadSurcharges());
}
