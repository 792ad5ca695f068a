#pragma once
// The employee picker: a list of names, Ok and Cancel. SelectedServerId is 0 unless a name was
// chosen with Ok.
#include "core/ui/TouchUi.h"
#include "staff/ListServerLogic.h"

class QListWidget;

class frmListServer : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListServer(QWidget* parent = nullptr);
    void SetExcludeServerId(long id) { logic_.ExcludeServerId = id; }
    long SelectedServerId() const { return logic_.SelectedServerId(); }

protected:
    void Load() override;

private:
    staff::ListServerLogic logic_;
    QListWidget* lvServer_;
};
