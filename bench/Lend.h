#pragma once
// A benchmark file keeps its own connection and lends it to the program state while one of its
// benchmarks runs, so the files do not share one database.
#include "core/AppState.h"
#include "core/Db.h"

#include <memory>
#include <utility>

namespace qvbench {

class Lend {
public:
    explicit Lend(std::unique_ptr<qv::IConnection>& conn, long employee = 1) : conn_(conn)
    {
        auto& s = qv::g();
        std::swap(s.gConn, conn_);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = employee;
    }
    ~Lend() { std::swap(qv::g().gConn, conn_); }
    Lend(const Lend&) = delete;
    Lend& operator=(const Lend&) = delete;

private:
    std::unique_ptr<qv::IConnection>& conn_;
};

} // namespace qvbench
