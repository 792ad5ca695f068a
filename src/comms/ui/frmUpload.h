#pragma once
// The business-data upload's options (menu code INETULDATA): the data groups to send, kept
// as settings; Start stores them and runs the upload's progress dialog.
#include "core/ui/TouchUi.h"

#include <array>

class QCheckBox;

class frmUpload : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmUpload(QWidget* parent = nullptr);

private:
    void cmdUpload_Click();
    std::array<QCheckBox*, 4> chkUpload_{};
};
