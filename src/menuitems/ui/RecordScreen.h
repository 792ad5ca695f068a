#pragma once
// What the modifier and modifier-group screens share: a title over the list-and-record frame,
// the key shown first among the fields, and the close box acting as Cancel while a record is
// being edited.
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/TouchUi.h"

class QLabel;

namespace menuitems_ui {

class RecordScreen : public qvui::TouchDialog {
    Q_OBJECT
public:
    qvui::MaintenanceFrame* Frame() const { return frame_; }

protected:
    // `title` the text of the window title and the large title.
    RecordScreen(const QString& objectName, long title, QWidget* parent);
    // The frame on the screen's list (a member of the screen, so built in its constructor's
    // body), with the key as its first row; the screen's fields go on from row 1.
    void BuildFrame(qv::MaintenanceLogic& list);
    void ShowKey(long key);

    void Load() override;
    // A Cancel whose save was refused keeps the screen open.
    void reject() override;

    qvui::MaintenanceFrame* frame_ = nullptr;

private:
    QLabel* lblId_ = nullptr;
};

} // namespace menuitems_ui
