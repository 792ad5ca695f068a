#pragma once
// The connection manager: who is logged in where, which register is bound to which session,
// and the two actions a super user may take on them (end another user's session, free a
// register). The form shows the lists and asks these rules before each action.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace staff {

struct SessionRow {
    long id = 0;
    QString employeeName;
    QDateTime loginTime;
    QString registerName; // empty when no register is bound to the session
    QString workstation;
};

struct RegisterRow {
    long id = 0;
    QString name;
    QString usedBy; // the bound session's employee, "Unknown" when that session is gone, else empty
    QDateTime loginTime;
};

class ManageConnectionsLogic {
public:
    // Reads both lists again: active sessions newest login first, every register.
    void RefreshList();
    const std::vector<SessionRow>& Sessions() const { return sessions_; }
    const std::vector<RegisterRow>& Registers() const { return registers_; }
    // The register list and its log-off exist outside the reservation system type.
    static bool ShowsRegisters();

    // Only a user logged in through a super-user group may end sessions and free registers;
    // read from the stored group, so a group changed meanwhile counts as it now stands.
    static bool MayManage();
    // Ends another user's active session. Refused (with a message) without the right, for
    // one's own session, and when the session is no longer active; the lists are read again.
    bool KillSession(long sessionId);
    // Runs the register log-off (the user picks the register there) after the same right
    // check; the lists are read again. False when refused.
    bool LogOffRegister(const std::function<void()>& freeRegister);

private:
    std::vector<SessionRow> sessions_;
    std::vector<RegisterRow> registers_;
};

} // namespace staff
