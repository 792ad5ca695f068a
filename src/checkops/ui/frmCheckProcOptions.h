#pragma once
// The check-operations menu of billing: split, void and move the check it was opened for,
// combine, transfer and manage checks, lock the screen, exit. It stays open until exit.
#include "checkops/CheckProcOptionsLogic.h"
#include "core/ui/TouchUi.h"

class frmCheckProcOptions : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmCheckProcOptions(QWidget* parent = nullptr);
    void SetCheckId(long id) { logic_.CheckId = id; }
    void SetCheckSerial(const QString& serial) { logic_.CheckSerial = serial; }
    void SetCalendarDate(const QDate& d) { logic_.CalendarDate = d; }

protected:
    void Load() override;

private:
    qv::checkops::CheckProcOptionsLogic logic_;
    QLabel *lbpSelectedCheck_, *lblSelectedCheck_;
    qvui::TileButton* cmdOption_[7];
    qvui::TileButton* cmdLockScreen_;
};
