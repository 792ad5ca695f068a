/*
 * Tests the tab-separated language catalogues and the builders that turn a source folder into a
 * main, language or system database. The catalogue tests write small files to a temporary folder
 * and read them back. The builder tests run against fresh in-memory databases, so no case sees
 * another's tables. A refused catalogue is reported by a false return with an error text, whereas
 * a builder throws DbError.
 */
#include "core/Schema.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace qv::schema;

namespace {
// The ASSERT here ends this helper only, not the test that called it. Closing happens in the QFile
// destructor, so the text is on disk before the catalogue is read.
void Write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

TEST(Schema, CataloguesRefuseDuplicateIdsAndMalformedLines)
{
    QTemporaryDir dir;
    Write(dir.path() + QStringLiteral("/a.tsv"), "# comment\n1\tOne\t一\t一\n\n2\tTwo\t二\t二\n");
    Write(dir.path() + QStringLiteral("/b.tsv"), "3\tThree\t三\t三\n");
    std::vector<LangRow> rows;
    QString error;
    ASSERT_TRUE(ReadCatalogues(dir.path(), rows, &error)) << qPrintable(error);
    EXPECT_EQ(rows.size(), 3u);

    Write(dir.path() + QStringLiteral("/c.tsv"), "2\tAgain\tx\tx\n");
    // Emptied before the next read, so its outcome cannot depend on rows left by the previous one.
    rows.clear();
    EXPECT_FALSE(ReadCatalogues(dir.path(), rows, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("c.tsv:1"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(QStringLiteral("a.tsv:4"))) << qPrintable(error);

    // The duplicate has to go first; otherwise the folder could be refused because of c.tsv and
    // not for the short line.
    QFile::remove(dir.path() + QStringLiteral("/c.tsv"));
    Write(dir.path() + QStringLiteral("/d.tsv"), "4\tOnly two columns\n");
    rows.clear();
    EXPECT_FALSE(ReadCatalogues(dir.path(), rows, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("d.tsv:1")));
}

TEST(Schema, DeliveredSourcesBuildDatabasesWithTheirSeedRows)
{
    auto main = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    BuildMainDatabase(*main, qvtest::DbSourceDir());
    EXPECT_EQ(
        main->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='VER' AND paraname='DB_VERSION'"))[0].toString(),
        QStringLiteral("R1.3.4"));
    EXPECT_EQ(main->Query(QStringLiteral("SELECT count(*) FROM S_SiteInfo WHERE CurrentSite<>0"))[0].toInt(), 1);
    EXPECT_EQ(main->Query(QStringLiteral("SELECT count(*) FROM sdummy"))[0].toInt(), 1);
    // Applying the sources twice changes nothing.
    BuildMainDatabase(*main, qvtest::DbSourceDir());
    EXPECT_EQ(main->Query(QStringLiteral("SELECT count(*) FROM sysinfo WHERE paraname='DB_VERSION'"))[0].toInt(), 1);

    auto lang = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    BuildLangDatabase(*lang, qvtest::DbSourceDir());
    // These texts must exist in all three languages. Trimming makes a caption of blanks count as
    // missing, and the eof check comes before any column is read.
    for (long id : {305, 340, 2105, 2106, 2110, 4029, 4040, 4041, 4055}) {
        auto rs = lang->Query(QStringLiteral("SELECT Lang1, Lang2, Lang3 FROM SysLang WHERE id=?"), {static_cast<int>(id)});
        ASSERT_FALSE(rs.eof()) << id;
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(rs[i].toString().trimmed().isEmpty()) << id << " column " << i;
    }
    for (int type = 0; type <= 2; ++type) {
        auto sys = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        BuildSysDatabase(*sys, qvtest::DbSourceDir(), type);
        EXPECT_EQ(sys->Query(QStringLiteral("SELECT count(*) FROM xdummy"))[0].toInt(), 1);
    }
    EXPECT_EQ(SysDbFileName(0), QStringLiteral("qvdnSys.mdb"));
    EXPECT_EQ(SysDbFileName(1), QStringLiteral("qvqsSys.mdb"));
    EXPECT_EQ(SysDbFileName(2), QStringLiteral("qvSys.mdb"));
    EXPECT_EQ(SysDbFileName(3), QString());
}

// A mistyped source folder must fail the build, not make databases without a table or text
// in them that the generator would then put in place of working ones.
TEST(Schema, AMissingSourceFolderIsRefused)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + QStringLiteral("/no-such-db");
    // The lambdas hold the path by reference, so it must outlive the loop that calls them.
    const std::vector<std::pair<const char*, std::function<void(qv::IConnection&)>>> builders = {
        {"main", [&](qv::IConnection& c) { BuildMainDatabase(c, missing); }},
        {"language", [&](qv::IConnection& c) { BuildLangDatabase(c, missing); }},
        {"system", [&](qv::IConnection& c) { BuildSysDatabase(c, missing, 2); }},
    };
    for (const auto& b : builders) {
        auto conn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        EXPECT_THROW(b.second(*conn), qv::DbError) << b.first;
    }
    std::vector<LangRow> rows;
    QString error;
    EXPECT_FALSE(ReadCatalogues(missing, rows, &error));
    EXPECT_TRUE(error.contains(missing)) << qPrintable(error);
}
