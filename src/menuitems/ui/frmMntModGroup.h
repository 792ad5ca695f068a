#pragma once
// The modifier groups on the list-and-record frame: the name, the status and the member list,
// changed with Add and Remove while the group is edited and written with it by Save. The rules
// live in menuitems::ModGroupLogic.
#include "menuitems/Modifiers.h"
#include "menuitems/ui/RecordScreen.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class frmMntModGroup : public menuitems_ui::RecordScreen {
    Q_OBJECT
public:
    explicit frmMntModGroup(QWidget* parent = nullptr);

private:
    void ShowDetail();
    void ClearEntry();
    void FillMembers();
    void AddModifier();
    void RemoveModifier();
    qv::MaintenanceLogic::SaveOutcome SaveDB();

    menuitems::ModGroupLogic logic_;
    QLineEdit* name_;
    QComboBox* status_;
    QTableWidget* members_;
    QPushButton* cmdAdd_;
    QPushButton* cmdRemove_;
    std::vector<menuitems::GroupMember> list_;
    std::vector<menuitems::GroupMember> loaded_; // the current group's members as last read
};

// Menu code MNTMODGRP.
void ShowMntModGroup(QWidget* parent = nullptr);
