/*
 * Lets the user choose which columns of a booking list are shown. Load reads the columns through
 * the logic object and makes a tick box for each; Ok copies the ticks back by position and closes
 * the dialog only after a successful save. Cancel closes it without touching the logic.
 */
#include "reservations/ui/frmDispColBkMgt.h"

#include "core/CommonCaptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

frmDispColBkMgt::frmDispColBkMgt(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmDispColBkMgt"));
    auto* root = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    boxes_ = new QWidget(scroll);
    // The grid becomes the layout of boxes_, and Load fetches it back from there with a cast.
    new QGridLayout(boxes_);
    scroll->setWidget(boxes_);
    root->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
    resize(620, 700);
}

void frmDispColBkMgt::Load()
{
    setWindowTitle(qvui::Text(429));
    cmdCancel_->setText(qvui::Text(3164));
    logic_.Load();
    // Every column of the list gets its box, in two columns when they are many.
    auto* grid = static_cast<QGridLayout*>(boxes_->layout());
    // Up to 12 boxes stay in one column; 13 give (13 + 1) / 2 = 7 rows, so box 6 ends the first
    // column and box 7 starts the second.
    const int perColumn = logic_.cols.size() > 12 ? static_cast<int>((logic_.cols.size() + 1) / 2) : 12;
    for (size_t i = 0; i < logic_.cols.size(); ++i) {
        auto* box = new QCheckBox(qv::reservations::DispColBkMgtLogic::Caption(logic_.cols[i].name), boxes_);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        box->setMinimumHeight(qvui::kMinTouch * 3 / 4);
        box->setChecked(logic_.cols[i].shown);
        grid->addWidget(box, static_cast<int>(i) % perColumn, static_cast<int>(i) / perColumn);
        check1_.push_back(box);
    }
    // The empty row below the boxes takes the spare height, so the boxes stay together at the top.
    grid->setRowStretch(perColumn, 1);
}

void frmDispColBkMgt::Ok()
{
    for (size_t i = 0; i < check1_.size(); ++i) logic_.cols[i].shown = check1_[i]->isChecked();
    // A failed write has been reported; the ticks stay for another try.
    if (!logic_.Save()) return;
    Finish(false);
}
