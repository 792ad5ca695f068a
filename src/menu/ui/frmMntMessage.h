#pragma once
// Maintenance of the broadcast messages: a list on the left, the message shown on the right,
// browse and edit mode. The rules live in CommonRoutines::MntMessageLogic.
#include "core/ui/TouchUi.h"
#include "menu/Broadcast.h"

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;

class frmMntMessage : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMntMessage(QWidget* parent = nullptr);
    const CommonRoutines::MntMessageLogic& Logic() const { return logic_; }

protected:
    void Load() override;
    // The close box and Escape while a message is open: the cancel button's question first.
    void reject() override;

private:
    void SetLangCaptions();
    void SetColWidths();
    void EnableDetail(bool on);
    void EnableList(bool on);
    void ClearDetail();
    void ShowDetail();
    void RefreshGrid();
    void SelectRow(int row);
    long CurrentId() const;
    QDateTime ShowMoment() const;
    QDateTime ExpireMoment() const;
    QStringList PlainTitles() const;
    void HeaderClicked(int column);
    void NewMessage();
    void EditMessage();
    void SaveDB();
    void CancelEdit();
    void DeleteMessage();

    CommonRoutines::MntMessageLogic logic_;
    CommonRoutines::HeaderSort sort_;
    bool filling_ = false;
    bool hasRows_ = false;

    QLabel* lbpTitle_;
    QTableWidget* flex_;
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QLabel* lblId_;
    QLabel* lbpMessageBody_;
    QPlainTextEdit* txtMessageBody_;
    QLabel* lbpShowTime_;
    QDateEdit* dtpShowDate_;
    QTimeEdit* dtpShowTime_;
    QLabel* lbpExpireTime_;
    QDateEdit* dtpExpireDate_;
    QTimeEdit* dtpExpireTime_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    QPushButton* cmdClose_;
};

// Menu code SETMESSAGE: the maintenance form, then the main menu's message is refreshed
// (GetBroadcastMessage at gCurrentTime).
void ShowMntMessage(QWidget* parent = nullptr);
