/*
 * Shows the net amount, the paid amount and the change of one payment in large type until it is
 * closed. The constructor lays out empty labels and Load fills them from the payment given through
 * SetPayment, which therefore has to be called first.
 */
#include "payment/ui/frmDisplayPayment.h"

#include "core/CommonCaptions.h"
#include "payment/PaymentWrites.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Captions and amounts differ only in the horizontal alignment passed in; both are centred
// vertically so that they line up across a row.
QLabel* Big(const QString& name, QWidget* parent, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(36));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}
} // namespace

frmDisplayPayment::frmDisplayPayment(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmDisplayPayment"));
    qvui::Colour(this, QColor(255, 255, 224));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    lbpNet_ = Big(QStringLiteral("lbpNet"), this, Qt::AlignLeft);
    lblNet_ = Big(QStringLiteral("lblNet"), this, Qt::AlignRight);
    lbpPaid_ = Big(QStringLiteral("lbpPaid"), this, Qt::AlignLeft);
    lblPaid_ = Big(QStringLiteral("lblPaid"), this, Qt::AlignRight);
    lbpChange_ = Big(QStringLiteral("lbpChange"), this, Qt::AlignLeft);
    lblChange_ = Big(QStringLiteral("lblChange"), this, Qt::AlignRight);
    grid->addWidget(lbpNet_, 0, 0);
    grid->addWidget(lblNet_, 0, 1);
    grid->addWidget(lbpPaid_, 1, 0);
    grid->addWidget(lblPaid_, 1, 1);
    grid->addWidget(lbpChange_, 2, 0);
    grid->addWidget(lblChange_, 2, 1);
    // Keeps the amount column from shrinking to the width of a short figure.
    grid->setColumnMinimumWidth(1, qvui::Px(4500));
    root->addLayout(grid);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdClose"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(2000),
                                 qvui::kMinTouch * 3 / 2);
    ok->setFont(qvui::TouchFont(24));
    root->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmDisplayPayment::Load()
{
    using qv::payment::FormatAmount;
    lbpNet_->setText(qvui::Text(3207));
    lblNet_->setText(FormatAmount(display_.net));
    lbpPaid_->setText(qvui::Text(3208));
    lblPaid_->setText(FormatAmount(display_.paid));
    lbpChange_->setText(qvui::Text(3209));
    lblChange_->setText(FormatAmount(display_.change));
    // Without showChange only the net row remains; the paid and change labels are filled but
    // hidden.
    for (QLabel* l : {lbpPaid_, lblPaid_, lbpChange_, lblChange_}) l->setVisible(display_.showChange);
    // Comes after the texts and the visibility, because hidden labels take no room in the layout
    // and the window should fit what is left.
    adjustSize();
}
