#pragma once
// The checks a customer screen runs when the focus leaves a field (an e-mail address, a title's
// length, a membership number, a name already on file). The focus may always leave for a way
// out (Cancel, Close): nothing is checked on the way there, as nothing will be saved. Leaving
// for a list's popup or another window (a message box) checks nothing either, and while one
// check runs and puts the focus back no other field is checked.
#include <QObject>
#include <functional>
#include <map>

class QWidget;

namespace customers_ui {

class FieldChecks : public QObject {
public:
    // isWayOut: whether the widget the focus goes to leaves the screen's input behind.
    FieldChecks(QWidget* screen, std::function<bool(QWidget* to)> isWayOut);
    // check: false sends the focus back to the field.
    void Add(QWidget* field, std::function<bool()> check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* screen_;
    std::function<bool(QWidget*)> isWayOut_;
    std::map<QObject*, std::function<bool()>> checks_;
    bool checking_ = false;
};

} // namespace customers_ui
