#pragma once
// The touch message box behind ShowMsg: large buttons, a large font and a countdown after
// which the box answers by itself (No, Cancel or OK, by its buttons).
#include "core/MsgBoxLogic.h"
#include "core/ui/TouchUi.h"

#include <QElapsedTimer>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

class frmShowMsg : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmShowMsg(QWidget* parent = nullptr);

    void SetTitle(const QString& title) { title_ = title; }
    void SetMsg(const QString& msg) { msg_ = msg; }
    void SetMsgStyle(int style) { style_ = style; }
    // Seconds until the box answers by itself; 0 for the default 15.
    void SetIntSecTimeOut(int seconds) { intSecTimeOut_ = seconds; }
    // 1 OK, 2 Cancel, 6 Yes, 7 No; 0 until a button or the time-out sets it.
    int MsgResult() const { return msgResult_; }
    qv::MsgBoxLogic::Buttons ButtonSet() const { return buttons_; }

protected:
    void Load() override;
    void reject() override;

private:
    void Answer(int result);
    void OnTick();
    void FitMessage();

    QString title_, msg_;
    int style_ = 0;
    int intSecTimeOut_ = 0;
    int msgResult_ = 0;
    qv::MsgBoxLogic::Buttons buttons_ = qv::MsgBoxLogic::Buttons::OkOnly;
    qv::MsgCountdown countdown_;
    QElapsedTimer sinceLoad_;
    bool ticking_ = false;

    QLabel* lblMsg_;
    QLabel* lblQuestion_;
    QScrollArea* scrollMsg_;
    QLabel* image1_;
    QFrame* fraYesNo_;
    QFrame* fraOk_;
    QPushButton* cmdYes_;
    QPushButton* cmdNo_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QPushButton* cmdOkOnly_;
    QLabel* lblSec_;
    QLabel* lbpSec_;
    QTimer* timer1_;
};

// The small notification box with a "Don't ask again" tick; ticking it takes away No.
class frmMsgBox : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget* parent = nullptr);
    void SetMsgBody(const QString& body) { msgBody_ = body; }
    // 0 Yes and No, 1 OK.
    void SetButtonsType(int type) { buttonsType_ = type; }
    // 6 Yes, 7 No, 0 otherwise.
    int Response() const { return response_; }

protected:
    void Load() override;

private:
    QString msgBody_;
    int buttonsType_ = 0;
    int response_ = 0;
    QLabel* lblMsg_;
    QPushButton* cmdOk_;
    QPushButton* cmdYes_;
    QPushButton* cmdNo_;
};

// Draws the box's icon: a question on a green disc, a question in a blue bubble, an
// exclamation mark on a yellow triangle, a cross on a red disc or an "i" on a blue disc.
QPixmap MsgBoxIcon(qv::MsgBoxLogic::Icon icon, int size);
