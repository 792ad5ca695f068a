/*
 * Opens the databases, sets the global state and seeds rows before each test, then lets test
 * bodies run SQL over the global connection and search the messages gathered in user.shown.
 */
#pragma once
// Two venues with a few tables, in a database built from the schema files.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

namespace floorsetup_test {

class FloorSetupTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gIsSuperUser = true;
        qv::g().gDbFolder = dir.path() + u'/';
        Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main hall','A'),(2,'Garden','A')");
        // Venue 1 gets four rows but only three with status 'A', so a count that ignores
        // rec_status gives 4, not 3; T3 supplies the NULL Covers case.
        Exec("INSERT INTO P_Tables (id,VenueId,TableName,Covers,rec_status) VALUES "
             "(1,1,'T1',4,'A'),(2,1,'T2',2,'A'),(3,1,'T3',NULL,'A'),(4,2,'G1',6,'A'),(5,1,'Old',2,'I')");
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    long Count(const QString& sql, const qv::Params& p = {}) { return static_cast<long>(Query(sql, p)[0].toInt()); }
    bool Said(long text) const { return SaidText(bas_common::GetLangText(text)); }
    // Matches part of any shown message, so "T1" is also found in one that mentions "T12".
    bool SaidText(const QString& t) const
    {
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

} // namespace floorsetup_test
