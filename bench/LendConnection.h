#pragma once
// Each benchmark file keeps its own databases and lends their connections to the program
// state while one of its benchmarks runs, so the other files keep theirs.
#include "core/AppState.h"
#include "core/Schema.h"

#include <memory>
#include <utility>

namespace qvbench {

// The language database built from the sources, in memory: the screens read their texts by number.
inline std::unique_ptr<qv::IConnection> LanguageDatabase()
{
    auto lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*lang, QStringLiteral(QV_DB_SOURCE_DIR));
    return lang;
}

class LendConnection {
public:
    // The main connection, and the language connection when the file keeps one.
    explicit LendConnection(std::unique_ptr<qv::IConnection>& conn, std::unique_ptr<qv::IConnection>* lang = nullptr)
        : conn_(conn), lang_(lang)
    {
        auto& s = qv::g();
        std::swap(s.gConn, conn_);
        if (lang_) std::swap(s.gLangConn, *lang_);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
        s.gSessionId = 1;
    }
    ~LendConnection()
    {
        std::swap(qv::g().gConn, conn_);
        if (lang_) std::swap(qv::g().gLangConn, *lang_);
    }
    LendConnection(const LendConnection&) = delete;
    LendConnection& operator=(const LendConnection&) = delete;

private:
    std::unique_ptr<qv::IConnection>& conn_;
    std::unique_ptr<qv::IConnection>* lang_;
};

} // namespace qvbench
