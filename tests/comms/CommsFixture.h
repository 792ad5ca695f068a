#pragma once
// What every fixture of the mail and internet tests does with its database: statements, single
// values, and whether the user was told a text.
#include "core/AppState.h"
#include "core/LangText.h"
#include "support/TestSupport.h"

namespace commstest {

class CommsFixture : public qvtest::QvTest {
protected:
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    void Exec(const char* sql, const qv::Params& p = {}) { Exec(QString::fromUtf8(sql), p); }
    // The first column of the first row; Empty when there is none.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        auto rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    qv::Value One(const char* sql, const qv::Params& p = {}) { return One(QString::fromUtf8(sql), p); }
    // A message shown to the user holds the text of that number, in the current language.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

} // namespace commstest
