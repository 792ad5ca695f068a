/*
 * Reads, adds and deletes order menus for the menu list, through static methods that share no
 * state and go to P_OrderMenu each time. NewMenu does not test the name itself, so NameAccepted
 * has to pass first. DeleteMenu takes a row of the list but reads its default flag and meal period
 * afresh, as the list may be stale by then. A menu without a meal period is stored as NULL and
 * handled as 0, and the code converts between the two in both directions.
 */
#include "orders/ListOrderMenuLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::orders {

namespace {
const QString kModule = QStringLiteral("frmListOrderMenu");
QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
} // namespace

std::vector<OrderMenuRow> ListOrderMenuLogic::LoadList(bool isMenuSetup)
{
    QString sql = QStringLiteral(
        "SELECT o.id,o.MenuName,o.isDefault,q.MealPeriodDesc AS sitem,o.MenuStatus,q.Service_item_id FROM P_OrderMenu o"
        " LEFT JOIN qryServiceDtls q ON o.ServiceItemId=q.Service_item_id");
    if (!isMenuSetup) sql += QStringLiteral(" WHERE o.MenuStatus='A'");
    // Sorts by position: 4 is the meal period and 2 the menu name. A column put in front of them
    // in the SELECT would change the order, and the row indexes below as well.
    sql += QStringLiteral(" ORDER BY 4,2");
    Recordset rs = bas_common::OpenRecordset(sql, {}, kModule, QStringLiteral("FormLoad"));
    std::vector<OrderMenuRow> list;
    for (const auto& row : rs.Rows()) {
        OrderMenuRow r;
        r.Id = static_cast<long>(row[0].toInt());
        r.MenuName = Text(row[1]);
        r.IsDefault = row[2].toBool();
        r.DefaultText = bas_common::GetLangText(r.IsDefault ? 341 : 342);
        r.MealPeriod = row[3].isNothing() ? bas_common::GetLangText(3145) : Text(row[3]);
        // The key comes from the joined view, so a menu whose period the view lacks gets 0 here
        // and text 3145 above, like one without a period.
        r.ServiceItemId = row[5].isNothing() ? 0 : static_cast<long>(row[5].toInt());
        if (isMenuSetup)
            r.StatusText =
                bas_common::GetLangText(Text(row[4]).compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 236 : 319);
        list.push_back(r);
    }
    return list;
}

bool ListOrderMenuLogic::NameAccepted(const QString& name, const QString& nameCaption)
{
    if (!bas_common::CheckRequired(nameCaption, name)) return false;
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_OrderMenu WHERE MenuName=?"), {name},
                             QStringLiteral("frmEnterMenuName"), QStringLiteral("OkButtonClick"))) {
        ui().ShowMsg(bas_common::GetLangText(3172).replace(QStringLiteral("%s1"), nameCaption), vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

long ListOrderMenuLogic::NewMenu(const QString& name, long serviceItemId)
{
    const long key = modDBRtn::GetPk(QStringLiteral("P_OrderMenu"));
    if (key == 0) return 0;
    modDBRtn::Columns c;
    c.add("id", key);
    c.add("MenuName", name);
    // Stored as NULL when there is none: DeleteMenu looks for that group with IS NULL and would
    // miss a 0.
    c.add("ServiceItemId", serviceItemId >= 1 ? Value(serviceItemId) : Value::null());
    // Offered every day until the designer says otherwise: a menu no day offers is never found.
    for (const char* day : {"isEverySun", "isEveryMon", "isEveryTue", "isEveryWed", "isEveryThu", "isEveryFri", "isEverySat"})
        c.add(day, true);
    if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_OrderMenu")), c.values, kModule, QStringLiteral("NewMenu")).ok())
        return 0;
    ui().ShowMsg(bas_common::GetLangText(3171), vbInformation, QString(), 0);
    // The designer opens the menu just written, whatever another workstation adds meanwhile.
    return key;
}

bool ListOrderMenuLogic::DeleteMenu(const OrderMenuRow& row)
{
    const QString proc = QStringLiteral("DeleteMenu");
    // The default stays while another menu shares its meal period: deleting it would leave
    // that meal period without a default.
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT isDefault,ServiceItemId FROM P_OrderMenu WHERE id=?"),
                                             {row.Id}, kModule, proc);
    if (!rs.IsOpen() || rs.eof()) return false;
    if (rs["isDefault"].toBool()) {
        const long period = rs["ServiceItemId"].isNothing() ? 0 : static_cast<long>(rs["ServiceItemId"].toInt());
        const QString group = period >= 1 ? QStringLiteral("ServiceItemId=?") : QStringLiteral("ServiceItemId IS NULL");
        Params p;
        // The period's placeholder stands before the id's, so its value goes first. Default menu 5
        // in period 2 asks with 2 and 5, and menu 8 in the same period gets the delete refused;
        // without a period only the id is passed.
        if (period >= 1) p.emplace_back(period);
        p.emplace_back(row.Id);
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_OrderMenu WHERE ") + group + QStringLiteral(" AND id<>?"), p,
                                 kModule, proc)) {
            ui().ShowMsg(bas_common::GetLangText(3685), vbInformation, QString(), 0);
            return false;
        }
    }
    if (ui().ShowMsg(bas_common::GetLangText(3672), vbYesNo | vbQuestion, QString(), 0) != vbYes) return false;
    // Pages and buttons go with their menu: a later menu must not inherit them.
    return bas_common::RunInTransaction(kModule, proc, [&] {
        // The && chain stops at the first delete that fails, and the false it gives ends the
        // transaction without keeping the earlier ones.
        return modDBRtn::DeleteRecord(QStringLiteral("P_ItemMenu"), QStringLiteral("MenuId=?"), {row.Id}) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_ItemCatMenu"), QStringLiteral("MenuId=?"), {row.Id}) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_OrderMenu"), QStringLiteral("id=?"), {row.Id}) == 0;
    });
}

} // namespace qv::orders
