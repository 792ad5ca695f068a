/*
 * Builds the common shell of a record screen: a title, then a maintenance frame whose first row
 * shows the key. A derived constructor has to call BuildFrame before ShowKey, Load or reject can
 * run, since these use the frame and key label without a null test.
 */
#include "menuitems/ui/RecordScreen.h"

#include "menuitems/ui/ScreenParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace menuitems_ui {

RecordScreen::RecordScreen(const QString& objectName, long title, QWidget* parent) : TouchDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(qvui::Text(title));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    auto* lbpTitle = NewLabel(QStringLiteral("lbpTitle"), qvui::Text(title), this);
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
}

void RecordScreen::BuildFrame(qv::MaintenanceLogic& list)
{
    frame_ = new qvui::MaintenanceFrame(list, qvui::MaintenanceFrame::RecordNames(), this);
    frame_->setObjectName(QStringLiteral("fraMaintenance"));
    // The cast holds because the constructor installed a QVBoxLayout; stretch 1 gives the frame
    // the height left under the title.
    static_cast<QVBoxLayout*>(layout())->addWidget(frame_, 1);
    connect(frame_, &qvui::MaintenanceFrame::closeRequested, this, [this] { Finish(false); });
    QGridLayout* g = frame_->Fields();
    g->addWidget(NewLabel(QStringLiteral("lbpID"), QStringLiteral("ID"), this), 0, 0);
    lblId_ = NewLabel(QStringLiteral("lblId"), QString(), this);
    g->addWidget(lblId_, 0, 1);
}

void RecordScreen::ShowKey(long key) { lblId_->setText(key > 0 ? QString::number(key) : QString()); }

void RecordScreen::Load() { frame_->Load(); }

void RecordScreen::reject()
{
    // Cancel may leave the frame in edit mode, hence the second test before closing.
    if (frame_->EditMode()) {
        frame_->Cancel();
        if (frame_->EditMode()) return;
    }
    TouchDialog::reject();
}

} // namespace menuitems_ui
