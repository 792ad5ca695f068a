/*
 * Turns a list of groups into a row of touch buttons and keeps the id of the one pressed. A caller
 * uses one of the two setters before opening, and the later call wins through useIds_. Load then
 * builds the buttons, reading the groups first if just ids were given.
 */
#include "staff/ui/frmSelectLoginGroup.h"

#include "staff/LoginGroup.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {
// Design places in twips: four buttons side by side.
constexpr int kButtonLeft = 550, kButtonTop = 1095, kButtonWidth = 1335, kButtonHeight = 1350, kButtonGap = 200;
// The smallest size of the dialog; Load widens it when the buttons need more.
constexpr int kClientWidth = 7125, kClientHeight = 2940;
} // namespace

frmSelectLoginGroup::frmSelectLoginGroup(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectLoginGroup"));
    qvui::Colour(this, QColor(224, 224, 224));
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(13.5));
    lbpPrompt_->setGeometry(qvui::Px(435), qvui::Px(360), qvui::Px(5925), qvui::Px(390));
    setFixedSize(qvui::Px(kClientWidth), qvui::Px(kClientHeight));
}

void frmSelectLoginGroup::SetLoginGroupList(std::vector<long> groupIds)
{
    groupIds_ = std::move(groupIds);
    useIds_ = true;
}

void frmSelectLoginGroup::SetGroups(std::vector<Group> groups)
{
    groups_ = std::move(groups);
    useIds_ = false;
}

void frmSelectLoginGroup::Load()
{
    setWindowTitle(qvui::Text(3988));
    lbpPrompt_->setText(qvui::Text(3987));
    // Replaces groups_, so Groups() afterwards gives the choices that were read.
    if (useIds_) groups_ = staff::LoginGroupChoices(groupIds_);

    const QFont font = qvui::TouchFont(9.75);
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const auto& [id, name] = groups_[i];
        auto* b = qvui::TouchButton(QStringLiteral("cmdLoginGroup_%1").arg(i), name, this, qvui::Px(kButtonWidth),
                                    qvui::Px(kButtonHeight));
        b->setFont(font);
        qvui::Colour(b, QColor(0xE0, 0xE0, 0xE0));
        // One step is 1335 + 200 = 1535 twips, so the fourth button starts at 550 + 3 * 1535 =
        // 5155.
        b->setGeometry(qvui::Px(kButtonLeft + static_cast<int>(i) * (kButtonWidth + kButtonGap)), qvui::Px(kButtonTop),
                       qvui::Px(kButtonWidth), qvui::Px(kButtonHeight));
        b->setProperty("groupId", static_cast<qlonglong>(id));
        // A child added to a parent already visible stays hidden until it is shown.
        b->show();
        // A plain copy, since C++17 lambdas cannot capture a structured binding.
        const long groupId = id;
        connect(b, &QPushButton::clicked, this, [this, groupId] {
            idSelected_ = groupId;
            Finish(false);
        });
        buttons_.push_back(b);
    }
    // An employee has four groups at most; a longer list still gets a button per group.
    const int needed = qvui::Px(kButtonLeft + static_cast<int>(groups_.size()) * (kButtonWidth + kButtonGap));
    // Four groups need 550 + 4 * 1535 = 6690 twips and keep the 7125; five need 8225 and widen the
    // dialog.
    setFixedSize(std::max(qvui::Px(kClientWidth), needed), qvui::Px(kClientHeight));
}
