#pragma once
// The open checks of one table: frmRequestCheck requests a bill or undoes the request;
// frmSelectCheck hands back the check picked.
#include "core/ui/TouchUi.h"
#include "payment/RequestCheckLogic.h"

#include <vector>

class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The list and the up and down buttons both dialogs share.
class TableChecksDialog : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit TableChecksDialog(QWidget* parent = nullptr);
    void SetTableId(long id) { tableId_ = id; }
    QTableWidget* List() const { return lvCheck_; }

protected:
    void Load() override;
    void FormLoad();
    const qv::payment::TableCheck* Selected() const;
    QVBoxLayout* Actions() const { return actions_; }

    long tableId_ = 0;
    std::vector<qv::payment::TableCheck> checks_;

private:
    void Nav(int step);
    QTableWidget* lvCheck_;
    QVBoxLayout* actions_;
};

class frmRequestCheck : public TableChecksDialog {
    Q_OBJECT
public:
    explicit frmRequestCheck(QWidget* parent = nullptr);
    // What the caller's action was; both actions are offered whatever it is.
    void SetRequestCheck(bool on) { requestCheck_ = on; }

private:
    void Change(bool request);
    bool requestCheck_ = true;
};

class frmSelectCheck : public TableChecksDialog {
    Q_OBJECT
public:
    explicit frmSelectCheck(QWidget* parent = nullptr);
    long IdSelected() const { return idSelected_; }

private:
    long idSelected_ = 0;
};
