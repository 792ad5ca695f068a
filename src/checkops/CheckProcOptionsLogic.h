#pragma once
// The check-operations menu (frmCheckProcOptions) of billing: split, void and move act on the
// check it was opened for, combine, transfer and manage on checks in general. Each option tests
// its right first, then (for the check's own options) reads the check again: another option or
// workstation may have voided, settled or combined it since the menu opened.
#include <QDate>
#include <QString>

namespace qv::checkops {

class CheckProcOptionsLogic {
public:
    long CheckId = 0;
    QString CheckSerial;
    QDate CalendarDate;

    enum Option { Split = 0, Void = 1, Move = 2, Combine = 3, Transfer = 4, Manage = 5, Exit = 6 };
    // Runs the option; true for Exit (the menu closes), false otherwise.
    bool Run(int option);
    void LockScreen();
};

} // namespace qv::checkops
