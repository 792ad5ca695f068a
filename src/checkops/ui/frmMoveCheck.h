#pragma once
// The move of one open check to another table: a venue, a table of it, OK.
//
// Modal protocol: SetCheckId; exec(); then CancelForm() (true after Cancel, false once OK
// moved the check or said why it could not). A fresh instance per use.
#include "checkops/MoveCheckLogic.h"
#include "core/ui/TouchUi.h"

class QLabel;
class QPushButton;

class frmMoveCheck : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMoveCheck(QWidget* parent = nullptr);

    void SetCheckId(long id) { logic_.CheckId = id; }

protected:
    void Load() override;

private:
    void ChooseVenue();
    void ChooseTable();
    void ShowChoice();
    void Ok();

    qv::checkops::MoveCheckLogic logic_;
    QString venueCaption_, tableCaption_;
    QLabel* lbpPrompt_;
    QPushButton* cmdVenue_;
    QPushButton* cmdTable_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};

// Opens the dialog for the check; true when it was moved or OK was answered (CancelForm false).
bool ShowMoveCheck(long checkId, QWidget* parent = nullptr);
