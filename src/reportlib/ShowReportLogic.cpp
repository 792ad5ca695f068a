/*
 * Works out which report groups, reports and list choices a picker can offer, and starts the
 * chosen report. Groups and Reports read Sys(), narrowed by the flag column of the system type,
 * while the login group's rights come from Main() and are kept after the first read for both
 * Reports and MayRun. Run tests the right, builds the criteria and goes on to the report only when
 * both pass. A DbError while a list is read is swallowed, so the caller gets the rows gathered up
 * to then.
 */
#include "reportlib/ShowReportLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "reportlib/clsReport.h"

namespace qv::reportlib {

ShowReportLogic::ShowReportLogic(RptContext& ctx) : ctx_(ctx) {}

// The result is joined into the SQL as a column name, which a ? parameter cannot stand for, so it
// must stay one of these fixed literals. Empty means no filter: any other system type gets every
// group and report.
QString ShowReportLogic::SystemTypeFlag() const
{
    switch (ctx_.Settings().SystemType) {
    case enDineIn: return QStringLiteral("isDinein1");
    case enQuickService: return QStringLiteral("isQuickService");
    case enReservation: return QStringLiteral("isReservation");
    default: return QString();
    }
}

std::vector<ShowReportLogic::Group> ShowReportLogic::Groups()
{
    std::vector<Group> out;
    // Added before the database is looked at, so the list has this entry even when nothing can be
    // read.
    out.push_back({0, QStringLiteral("--- ") + ctx_.GetRptLangText(3458) + QStringLiteral(" ---")});
    if (!ctx_.IsOpen()) return out;
    const QString flag = SystemTypeFlag();
    try {
        const Recordset rs = ctx_.Sys().Query(QStringLiteral("SELECT id FROM ReportGroup") +
                                              (flag.isEmpty() ? QString() : QStringLiteral(" WHERE ") + flag + QStringLiteral(" <> 0")) +
                                              QStringLiteral(" ORDER BY id"));
        for (const auto& row : rs.Rows()) out.push_back({static_cast<long>(row[0].toInt()), ctx_.GetReportGroupName(row[0].toInt())});
    } catch (const DbError&) {
    }
    return out;
}

const QSet<QString>& ShowReportLogic::Rights()
{
    if (rightsRead_) return rights_;
    // Set before the query, so a closed database or a failed read counts as read too: the set then
    // stays empty for the life of this object, and a later change of login group is not picked up.
    rightsRead_ = true;
    rights_.clear();
    const RptSettings& s = ctx_.Settings();
    if (s.SuperUser || s.LoginGroupId <= 0 || !ctx_.IsOpen()) return rights_;
    try {
        const Recordset rs = ctx_.Main().Query(
            QStringLiteral("SELECT FuncCode FROM qryLoginAuth WHERE loginGroupID = ? AND FuncCode LIKE ?"),
            {static_cast<long long>(s.LoginGroupId), QStringLiteral("RPT%")});
        // Kept in upper case because contains() is case-sensitive; Reports raises its codes the
        // same way.
        for (const auto& row : rs.Rows()) rights_.insert(row[0].toString().toUpper());
    } catch (const DbError&) {
    }
    return rights_;
}

bool ShowReportLogic::MayRun(int report)
{
    if (ctx_.Settings().SuperUser) return true;
    // A login group of 0 or less has no rights: it runs nothing unless the user is the super user.
    if (ctx_.Settings().LoginGroupId <= 0) return false;
    // Pads the number to two digits: 7 gives RPT07, 12 gives RPT12 and 123 gives RPT123. Reports
    // tests the stored ReportCode instead, so the two agree only where that code has this form.
    return Rights().contains(QStringLiteral("RPT%1").arg(report, 2, 10, QChar(u'0')));
}

std::vector<ShowReportLogic::Entry> ShowReportLogic::Reports(long groupId)
{
    std::vector<Entry> out;
    noRights_ = false;
    if (!ctx_.IsOpen()) return out;
    const bool super = ctx_.Settings().SuperUser;
    // Rights() is empty for a super user as well, so super has to be tested first, here and in the
    // loop below.
    if (!super && (ctx_.Settings().LoginGroupId <= 0 || Rights().isEmpty())) {
        noRights_ = true;
        return out;
    }
    // The condition that is true for every row lets each filter below be added with AND, whichever
    // of them apply.
    QString sql = QStringLiteral("SELECT ReportId, ReportCode FROM ReportList WHERE 1 = 1");
    Params params;
    if (groupId > 0) {
        sql += QStringLiteral(" AND ReportGroupid = ?");
        params.push_back(static_cast<long long>(groupId));
    }
    const QString flag = SystemTypeFlag();
    if (!flag.isEmpty()) sql += QStringLiteral(" AND ") + flag + QStringLiteral(" <> 0");
    sql += QStringLiteral(" ORDER BY ReportGroupid, ReportId");
    try {
        const Recordset rs = ctx_.Sys().Query(sql, params);
        for (const auto& row : rs.Rows()) {
            const QString code = row[1].toString();
            if (!super && !Rights().contains(code.toUpper())) continue;
            out.push_back({static_cast<int>(row[0].toInt()), code, ctx_.GetReportNameText(code)});
        }
    } catch (const DbError&) {
    }
    return out;
}

std::vector<std::pair<long, QString>> ShowReportLogic::ListChoices(int report)
{
    std::vector<std::pair<long, QString>> out;
    out.emplace_back(0, ctx_.GetRptLangText(50002));
    const ListChoiceKind kind = ListChoiceOf(report);
    if (kind == ListChoiceKind::None || !ctx_.IsOpen()) return out;
    const QString sql = kind == ListChoiceKind::FoodCategory
                            ? QStringLiteral("SELECT id, CategoryName FROM P_FoodCategory WHERE rec_status = ? ORDER BY CategoryName")
                            : QStringLiteral("SELECT id, MenuName FROM P_OrderMenu WHERE MenuStatus = ? ORDER BY MenuName");
    try {
        // Both statements take one status parameter and return id, then name, so the same call and
        // loop serve either.
        const Recordset rs = ctx_.Main().Query(sql, {QStringLiteral("A")});
        for (const auto& row : rs.Rows()) out.emplace_back(static_cast<long>(row[0].toInt()), row[1].toString());
    } catch (const DbError&) {
    }
    return out;
}

bool ShowReportLogic::Run(const Entry& entry, const CriteriaInput& input, bool toPrinter, CriteriaResult* built)
{
    if (!MayRun(entry.reportId)) {
        ui().ShowMsg(ctx_.GetRptLangText(50023), vbExclamation, QString(), 0);
        return false;
    }
    const CriteriaResult c = BuildCriteria(entry.reportId, CriteriaKindOf(entry.reportId), input);
    // Copied before the check, so the caller also receives a refused result.
    if (built) *built = c;
    if (!c.ok) {
        QString text = ctx_.GetRptLangText(c.messageId);
        if (!c.messageArg.isEmpty() || text.contains(QStringLiteral("%s1"))) text = bas_common::FillPercentMarks(text, {c.messageArg});
        ui().ShowMsg(text, vbExclamation, QStringLiteral("System message"), 0);
        return false;
    }
    return RunOneReport(ctx_, entry.reportId, entry.name, c.filter, c.range, toPrinter);
}

} // namespace qv::reportlib
