#pragma once
// The fixed-pitch list preview: the register status list or the menu list drawn on a
// scrollable picture; Print draws the same list on the printer and closes.
#include "core/ui/TouchUi.h"
#include "register/PrnList.h"

namespace printing_ui {
class PreviewPicture;
}

class frmPreviewPrnList : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmPreviewPrnList(QWidget* parent = nullptr);
    long ListName = 1;
    long CashRegHistoryId = 0;
    long CashRegisterId = 0;
    long MenuId = 0;
    const printing_ui::PreviewPicture* Picture() const { return picture_; }

protected:
    void Load() override;

private:
    qv::cashreg::PreviewPrnListLogic Logic() const;
    printing_ui::PreviewPicture* picture_ = nullptr;
    bool busy_ = false;
};
