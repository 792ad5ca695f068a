#include "core/LangText.h"

#include "core/AppState.h"

namespace bas_common {

QString GetLangText(long n)
{
    auto& conn = qv::g().gLangConn;
    if (!conn || !conn->IsOpen()) return QStringLiteral("?");
    static const char* const columns[] = {"Lang1", "Lang2", "Lang3"};
    const long idx = qv::g().gLangIndex;
    const QString col = QString::fromLatin1(columns[idx >= 0 && idx <= 2 ? idx : 0]);
    try {
        qv::Recordset rs = conn->Query(
            QStringLiteral("SELECT COALESCE(%1,'?" "?') FROM SysLang WHERE id=?").arg(col), {qv::Value(static_cast<long long>(n))});
        if (rs.eof()) return QStringLiteral("?");
        return rs[0].toString();
    } catch (const qv::DbError&) {
        return QStringLiteral("?");
    }
}

QString ExpandMarks(QString text)
{
    text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("<p>"), QStringLiteral("\r\n\r\n"));
    text.replace(QStringLiteral("<tab>"), QStringLiteral("\t"));
    return text;
}

QString ExpandTextMarks(long n) { return ExpandMarks(GetLangText(n)); }

} // namespace bas_common
