#pragma once
// The choice of login group at login: one large button per group of the employee; the
// button pressed is the group of this login. There is no cancel button; the close box leaves
// IdSelected at 0, which fails the login.
#include "core/ui/TouchUi.h"

#include <QString>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

class frmSelectLoginGroup : public qvui::TouchDialog {
    Q_OBJECT
public:
    using Group = std::pair<long, QString>; // id, name

    explicit frmSelectLoginGroup(QWidget* parent = nullptr);
    // The employee's group ids (0 for an empty slot); the groups are read when the dialog
    // opens, in the database's order, and an id without a row gives no button.
    void SetLoginGroupList(std::vector<long> groupIds);
    // For a caller that has read the groups already: these buttons instead.
    void SetGroups(std::vector<Group> groups);
    // The group pressed; 0 until a button is pressed.
    long IdSelected() const { return idSelected_; }
    const std::vector<Group>& Groups() const { return groups_; }

protected:
    void Load() override;

private:
    std::vector<long> groupIds_;
    bool useIds_ = false;
    std::vector<Group> groups_;
    long idSelected_ = 0;
    QLabel* lbpPrompt_;
    std::vector<QPushButton*> buttons_;
};
