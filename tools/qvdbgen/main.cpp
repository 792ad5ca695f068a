// Writes the databases the program is delivered with, from the sources under db/:
// the language database, the three system databases and, unless it exists, the main database.
#include "core/Db.h"
#include "core/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <sodium.h>

namespace {

// Builds into a temporary file and renames it, so a failed build never leaves half a database.
bool Build(const QString& target, const std::function<void(qv::IConnection&)>& fill)
{
    const QString tmp = target + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        auto conn = qv::OpenDatabase(tmp, qv::OpenMode::Create);
        fill(*conn);
        conn->Close();
    } catch (const qv::DbError& e) {
        std::fprintf(stderr, "qvdbgen: %s: %s\n", qPrintable(target), qPrintable(e.message()));
        QFile::remove(tmp);
        return false;
    }
    QFile::remove(target);
    if (!QFile::rename(tmp, target)) {
        std::fprintf(stderr, "qvdbgen: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

// The delivered super user: a super-user login group and one employee in it, whose
// password is stored only as its crypto_pwhash_str hash.
void AddSuperUser(qv::IConnection& c, const QString& loginId, const QString& password)
{
    if (sodium_init() < 0) throw qv::DbError(-1, QStringLiteral("libsodium cannot start"));
    const QByteArray pw = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, pw.constData(), static_cast<unsigned long long>(pw.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw qv::DbError(-1, QStringLiteral("cannot hash the super user's password"));
    c.Execute(QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSystem,isSuperUser,LastUpdatedBy,"
                             "SourceSiteId) VALUES (1,'Super User',1,-1,-1,0,1)"));
    c.Execute(QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,FamilyName,eMail,Sex,LoginId,"
                             "LoginPassword,isLocked,LoginGroupID,IsSystem,LastUpdatedBy,SourceSiteId) "
                             "VALUES (1,'ADMIN','Administrator','','','M',?,?,0,1,-1,0,1)"),
              {loginId, QString::fromLatin1(hash)});
}

bool IsDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar ch : s)
        if (!ch.isDigit()) return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Generates the Quorvane databases."));
    p.addHelpOption();
    p.addOption({QStringLiteral("source"), QStringLiteral("The db/ source folder."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("out"), QStringLiteral("The program folder to write into."), QStringLiteral("dir")});
    p.addOption({QStringLiteral("check"), QStringLiteral("Only check the text catalogues.")});
    p.addOption({QStringLiteral("replace-main"), QStringLiteral("Write data/Quorvane134.mdb even when it exists.")});
    p.addOption({QStringLiteral("admin-login"), QStringLiteral("Login id of the delivered super user (digits; default 1)."),
                 QStringLiteral("id"), QStringLiteral("1")});
    p.addOption({QStringLiteral("admin-password"), QStringLiteral("Password of the delivered super user (digits; default 1234)."),
                 QStringLiteral("password"), QStringLiteral("1234")});
    p.process(app);

    const QString src = p.value(QStringLiteral("source"));
    const QString out = p.value(QStringLiteral("out"));
    if (src.isEmpty()) {
        std::fprintf(stderr, "qvdbgen: --source is required\n");
        return 2;
    }

    if (p.isSet(QStringLiteral("check"))) {
        std::vector<qv::schema::LangRow> sysRows, rptRows;
        QString error;
        if (!qv::schema::ReadCatalogues(src + QStringLiteral("/lang"), sysRows, &error) ||
            !qv::schema::ReadCatalogues(src + QStringLiteral("/lang/rpt"), rptRows, &error)) {
            std::fprintf(stderr, "qvdbgen: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    const QString adminLogin = p.value(QStringLiteral("admin-login"));
    const QString adminPassword = p.value(QStringLiteral("admin-password"));
    if (!IsDigits(adminLogin) || adminLogin.size() > 8 || !IsDigits(adminPassword) || adminPassword.size() > 8) {
        std::fprintf(stderr, "qvdbgen: --admin-login and --admin-password take 1 to 8 digits (the login pad's)\n");
        return 2;
    }
    if (out.isEmpty()) {
        std::fprintf(stderr, "qvdbgen: --out is required\n");
        return 2;
    }
    QDir().mkpath(out + QStringLiteral("/data"));

    bool ok = Build(out + QStringLiteral("/qvLang.mdb"), [&](qv::IConnection& c) { qv::schema::BuildLangDatabase(c, src); });
    for (int type = 0; type <= 2 && ok; ++type) {
        ok = Build(out + u'/' + qv::schema::SysDbFileName(type),
                   [&](qv::IConnection& c) { qv::schema::BuildSysDatabase(c, src, type); });
    }
    const QString mainDb = out + QStringLiteral("/data/Quorvane134.mdb");
    if (ok && (p.isSet(QStringLiteral("replace-main")) || !QFile::exists(mainDb))) {
        ok = Build(mainDb, [&](qv::IConnection& c) {
            qv::schema::BuildMainDatabase(c, src);
            AddSuperUser(c, adminLogin, adminPassword);
        });
    }
    return ok ? 0 : 1;
}
