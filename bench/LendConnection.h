#pragma once
// Each benchmark file keeps its own database and lends its connection to the program state
// while one of its benchmarks runs, so the other files keep theirs.
#include "core/AppState.h"

#include <memory>
#include <utility>

namespace qvbench {

class LendConnection {
public:
    explicit LendConnection(std::unique_ptr<qv::IConnection>& conn) : conn_(conn)
    {
        auto& s = qv::g();
        std::swap(s.gConn, conn_);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
        s.gSessionId = 1;
    }
    ~LendConnection() { std::swap(qv::g().gConn, conn_); }
    LendConnection(const LendConnection&) = delete;
    LendConnection& operator=(const LendConnection&) = delete;

private:
    std::unique_ptr<qv::IConnection>& conn_;
};

} // namespace qvbench
