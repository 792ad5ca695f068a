/*
 * Gives settings tests an open database and short ways to read, change and compare its settings
 * rows. SetUp opens the databases first, because the query helpers go through the shared
 * connection, and logs in employee 5. A test can take a snapshot before and after an action and
 * compare the two, or pass several settings parts to SaveAll to save them together.
 */
#pragma once
// The delivered main database in memory, with a few helpers to read and change settings rows.
#include "core/Db.h"
#include "settings/SettingsWrite.h"
#include "support/TestSupport.h"

#include <QStringList>

namespace qvtest {

class SettingsTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 5;
    }
    void Exec(const QString& sql) { qv::g().gConn->ExecuteScript(sql); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    qv::Value One(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p)[0]; }
    qv::Value Sys(const QString& name)
    {
        auto rs =
            qv::g().gConn->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='SYS' AND paraname=?"), {name});
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Updates an existing SYS row only: an unknown name changes nothing and is not reported.
    void SetSys(const QString& name, const qv::Value& v)
    {
        qv::g().gConn->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname=?"), {v, name});
    }
    // Every settings row with its audit column, to see that nothing was written.
    QStringList Snapshot()
    {
        QStringList out;
        for (const char* t : {"sysinfo", "l_sysinfo"}) {
            auto rs = qv::g().gConn->Query(QStringLiteral("SELECT paratype, paraname, paravalue, LastUpdated FROM %1 ORDER BY id")
                                               .arg(QString::fromLatin1(t)));
            for (; !rs.eof(); rs.MoveNext())
                out << rs[0].toString() + u'/' + rs[1].toString() + u'=' +
                           (rs[2].isNothing() ? QStringLiteral("<null>") : rs[2].toString()) + u'@' + rs[3].toString();
        }
        return out;
    }
    template <class... Parts>
    bool SaveAll(qv::syssettings::SaveOutcome& outcome, Parts&... parts)
    {
        // The steps refer to the caller's parts without copying them, and run in argument order.
        std::vector<std::function<bool(qv::syssettings::SaveOutcome&)>> steps;
        (steps.push_back([&parts](qv::syssettings::SaveOutcome& o) { return parts.Save(o); }), ...);
        const bool ok = qv::syssettings::SaveInOneTransaction(steps, outcome);
        // AfterCommit is held back until the whole save has succeeded, so one failing part keeps
        // it from running on all of them.
        if (ok) (parts.AfterCommit(), ...);
        return ok;
    }
};

} // namespace qvtest
