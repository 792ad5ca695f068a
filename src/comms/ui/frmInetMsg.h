#pragma once
// A message of the web reservation service, with a "more details" link to the address the
// reply gives, asking whether to show the same message next time. The caller sets Msg (the
// whole reply), calls exec() and reads Answer: 6 yes (also when closed another way), 7 no. A
// reply without a message shows nothing: exec() returns at once and Answer is 6.
#include "comms/InetMsgLogic.h"
#include "core/ui/TouchUi.h"

#include <QLabel>

class QPlainTextEdit;

namespace comms_ui {

// A label that acts as a link: a touch on it reports clicked().
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace comms_ui

class frmInetMsg : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmInetMsg(QWidget* parent = nullptr);
    QString Msg;
    int Answer() const { return logic_.Answer(); }
    int exec() override;

protected:
    void Load() override;

private:
    void ShowMoreDetails();

    qv::comms::InetMsgLogic logic_;
    QPlainTextEdit* txtInetMsg_;
    comms_ui::LinkLabel* lbpMoreDetails_;
};
