#pragma once
// A benchmark file keeps its own connection and lends it to the program state while one of its
// benchmarks runs, so the files do not share one database. The screens' texts come from one
// language database, lent alongside.
#include "LendConnection.h"
#include "core/AppState.h"
#include "core/Db.h"

#include <memory>
#include <utility>

namespace qvbench {

inline std::unique_ptr<qv::IConnection>& SharedLanguage()
{
    static std::unique_ptr<qv::IConnection> lang = LanguageDatabase();
    return lang;
}

class Lend {
public:
    explicit Lend(std::unique_ptr<qv::IConnection>& conn, long employee = 1) : conn_(conn)
    {
        auto& s = qv::g();
        std::swap(s.gConn, conn_);
        std::swap(s.gLangConn, SharedLanguage());
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = employee;
    }
    ~Lend()
    {
        std::swap(qv::g().gConn, conn_);
        std::swap(qv::g().gLangConn, SharedLanguage());
    }
    Lend(const Lend&) = delete;
    Lend& operator=(const Lend&) = delete;

private:
    std::unique_ptr<qv::IConnection>& conn_;
};

} // namespace qvbench
