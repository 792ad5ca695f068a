/*
 * Decides which connections a report request reads through and answers its queries and text
 * look-ups over them. Open turns the three paths of the settings into main_, lang_ and sys_, each
 * of which either borrows an open connection or points at one held by ownMain_, ownLang_ or
 * ownSys_. Report rows come from main_ and label texts from lang_, while a report title needs sys_
 * first and then lang_. The look-ups check their connection and turn a database error into a
 * return value, so they can be called on a context that is not open. Borrowed connections must
 * stay alive as long as the request uses them.
 */
#include "reportlib/RptContext.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/bas_common.h"
#include "core/UserInteraction.h"

#include <QFileInfo>

namespace qv::reportlib {

namespace {

// Two paths name the same file.
bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    // The canonical path resolves symbolic links, so two spellings of one file still match. It is
    // empty for a file that does not exist, and without the check two different missing files
    // would count as the same.
    return fa.absoluteFilePath() == fb.absoluteFilePath() ||
           (!fa.canonicalFilePath().isEmpty() && fa.canonicalFilePath() == fb.canonicalFilePath());
}

} // namespace

RptSettings SessionSettings()
{
    const AppState& st = g();
    RptSettings s;
    s.CompanyName = st.gCompanyName;
    s.PrinterDevice = st.gReportPrintDevice;
    s.LabelLanguage = static_cast<int>(st.gLangIndex);
    s.LoginGroupId = st.gLoginGroupId;
    s.SuperUser = st.gIsSuperUser;
    s.SystemType = static_cast<int>(st.gSystemType);
    s.SQLSvrDB = false;
    s.DBName = st.gDbPath;
    // An empty file name stays empty instead of being expanded to a path, because Connect takes an
    // empty path to mean the program's own connection.
    s.SysDBName = st.gSysDbFile.isEmpty() ? QString() : bas_common::GetAppFilePath(st.gSysDbFile);
    s.LangDBName = st.gLangDbFile.isEmpty() ? QString() : bas_common::GetAppFilePath(st.gLangDbFile);
    s.DateFormat = st.gDateFormat;
    s.CurrencyFormat = st.gAmountFormat;
    return s;
}

// A missing device list is replaced by NoPrintDevices, so users of Devices() need no null check.
RptContext::RptContext(RptSettings settings, std::shared_ptr<printing::PrintDevices> devices)
    : s_(std::move(settings)), devices_(devices ? std::move(devices) : std::make_shared<printing::NoPrintDevices>())
{}

RptContext::~RptContext() { Close(); }

IConnection* RptContext::Connect(const QString& path, IConnection* programs, std::unique_ptr<IConnection>& own,
                                 QString* error)
{
    if (path.isEmpty()) {
        if (programs && programs->IsOpen()) return programs;
        if (error) *error = path;
        return nullptr;
    }
    // A file that is open already, in the program or in this request, is read through that
    // connection: a second one would read the file's whole schema again on every request, which
    // on the main database (every table and view of the program) costs more than a short report.
    // Each in-memory database is one connection's own, so only the program's of the same kind
    // stands for it.
    if (programs && programs->IsOpen() && SameFile(path, programs->Path())) return programs;
    if (path != QLatin1String(":memory:")) {
        const AppState& st = g();
        // The request's own pointers are null until Open has set them, hence the null test. Open
        // connects the language database first, so a system path naming the same file shares
        // lang_.
        for (IConnection* open : {st.gConn.get(), st.gSysConn.get(), st.gLangConn.get(), lang_, sys_, main_})
            if (open && open->IsOpen() && SameFile(path, open->Path())) return open;
    }
    try {
        // The caller's slot owns the new connection; the raw pointer returned is good only until
        // Close resets that slot.
        own = OpenDatabase(path, OpenMode::Existing);
        return own.get();
    } catch (const DbError& e) {
        if (error) *error = path + QStringLiteral(": ") + e.message();
        return nullptr;
    }
}

bool RptContext::Open()
{
    if (IsOpen()) return true;
    if (s_.SQLSvrDB) {
        // No database server: the main database is always a file of the data layer.
        NotAvailable();
        return false;
    }
    AppState& st = g();
    QString error;
    // Each step runs only if the one before it succeeded. After a failure the later ones are
    // skipped, main_ stays null, and the error text still belongs to the database that failed, so
    // testing main_ covers all three.
    lang_ = Connect(s_.LangDBName, st.gLangConn.get(), ownLang_, &error);
    if (lang_) sys_ = Connect(s_.SysDBName, st.gSysConn.get(), ownSys_, &error);
    if (sys_) main_ = Connect(s_.DBName, st.gConn.get(), ownMain_, &error);
    if (!main_) {
        // Releases what was opened before the message waits for the user.
        Close();
        ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(50020), {error}), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

void RptContext::Close()
{
    // The plain pointers are cleared first, since one may point at a connection owned through
    // another's slot. Borrowed connections are only forgotten, not closed. Calling this again does
    // no harm, as the destructor does after an explicit Close.
    main_ = lang_ = sys_ = nullptr;
    ownMain_.reset();
    ownLang_.reset();
    ownSys_.reset();
}

bool RptContext::OpenRptRecordset(const QString& sql, const Params& params, const RowReader& onRow, QString* error)
{
    if (!main_) {
        if (error) *error = QStringLiteral("no database");
        return false;
    }
    // A statement can fail partway, so false may come after onRow has already handled some rows.
    try {
        // Reports only read: their rows are read ahead while the pages are laid out.
        QueryForwardAhead(*main_, sql, params, onRow);
        return true;
    } catch (const DbError& e) {
        // The statement, with its placeholders, never its values.
        if (error) *error = e.message();
        return false;
    }
}

// The result is placed into the SQL text, because a column name cannot be bound as a parameter. It
// must therefore come from fixed names in the code, not from data. An unknown language falls back
// to the first column.
QString RptContext::LangColumn(const char* c1, const char* c2, const char* c3) const
{
    switch (s_.LabelLanguage) {
    case langTradChinese: return QString::fromLatin1(c2);
    case langSimpChinese: return QString::fromLatin1(c3);
    default: return QString::fromLatin1(c1);
    }
}

QString RptContext::NumberedText(const QString& sql, const Params& params)
{
    if (!lang_) return QStringLiteral("?");
    try {
        const Recordset rs = lang_->Query(sql, params);
        if (rs.eof()) return QStringLiteral("?");
        return rs[0].isNull() ? QStringLiteral("??") : rs[0].toString();
    } catch (const DbError&) {
        return QString();
    }
}

QString RptContext::GetRptLangText(long id)
{
    const QString c = LangColumn("Lang1", "Lang2", "Lang3");
    return bas_common::ExpandLineMarks(
        NumberedText(QStringLiteral("SELECT %1 FROM SysLang WHERE id = ?").arg(c), {static_cast<long long>(id)}));
}

QString RptContext::GetReportNameText(const QString& reportCode)
{
    const QString c = LangColumn("ReportName", "ReportName2", "ReportName3");
    return NumberedText(QStringLiteral("SELECT %1 FROM ReportName WHERE reportcode = ?").arg(c), {reportCode});
}

QString RptContext::GetReportGroupName(long groupId)
{
    const QString c = LangColumn("ReportGroupName", "ReportGroupName2", "ReportGroupName3");
    return NumberedText(QStringLiteral("SELECT %1 FROM ReportGroup WHERE ReportGroupID = ?").arg(c),
                        {static_cast<long long>(groupId)});
}

QString RptContext::GetReportName(int reportNumber)
{
    if (!sys_) return QStringLiteral("???");
    try {
        const Recordset rs =
            sys_->Query(QStringLiteral("SELECT ReportCode FROM ReportList WHERE ReportId = ?"), {static_cast<long long>(reportNumber)});
        if (rs.eof()) return QStringLiteral("???");
        return GetReportNameText(rs[0].toString());
    } catch (const DbError&) {
        return QStringLiteral("???");
    }
}

Value RptNVL(const Value& value, const Value& def)
{
    if (value.isNothing()) return def;
    if (!value.isNumber() && value.toString().isEmpty()) return def;
    return value;
}

// Codes must match exactly, so "f" or "F " gives an empty text. The captions are English whatever
// the label language.
QString GetItemTypeDesc(const QString& code)
{
    if (code == QLatin1String("G")) return QStringLiteral("Category");
    if (code == QLatin1String("F")) return QStringLiteral("Food");
    if (code == QLatin1String("B")) return QStringLiteral("Beverage");
    if (code == QLatin1String("C")) return QStringLiteral("Combo meal");
    return QString();
}

// Matches as strictly as GetItemTypeDesc, and its captions do not follow the label language
// either.
QString GetPriceModeDesc(const QString& code)
{
    if (code == QLatin1String("A")) return QStringLiteral("Automatic");
    if (code == QLatin1String("M")) return QStringLiteral("Enter price");
    return QString();
}

} // namespace qv::reportlib
