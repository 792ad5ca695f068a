/*
 * Drives the list of formula sets and opens the formula editor on them. The list member holds the
 * rows and the chosen key, which Edit, Delete and the button state all read. The editor is reached
 * through a hook; when it reports a save, the rows are read again and a set is chosen by key,
 * because its position may have moved in name order.
 */
#include "reffiles/ListFormulaLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/modDBRtn.h"
#include "reffiles/RefFilesHooks.h"

namespace reffiles {

namespace {
const QString kModule = QStringLiteral("frmListFormula");

qv::MaintenanceLogic::Definition Definition()
{
    QStringList cols{QStringLiteral("id"), QStringLiteral("FormulaName")};
    // Gives id, FormulaName, Item1, Formula1 up to Item7, Formula7. Titles builds its headings in
    // the same order, so the two must be changed together.
    for (int n = 1; n <= 7; ++n) cols << QStringLiteral("Item%1").arg(n) << QStringLiteral("Formula%1").arg(n);
    qv::MaintenanceLogic::Definition d;
    d.table = QStringLiteral("P_Formula");
    d.nameColumn = QStringLiteral("FormulaName");
    d.select = QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM P_Formula ORDER BY FormulaName");
    d.moduleName = kModule;
    return d;
}
} // namespace

ListFormulaLogic::ListFormulaLogic() : list_(Definition()) {}

bool ListFormulaLogic::Refresh(long reselect)
{
    return list_.Reload(reselect);
}

QStringList ListFormulaLogic::Titles() const
{
    const auto t = bas_common::GetLangTexts({3237, 3238, 3239});
    QStringList titles{QStringLiteral("id"), t.value(3237)};
    for (int n = 1; n <= 7; ++n) titles << t.value(3238) + QString::number(n) << t.value(3239) + QString::number(n);
    return titles;
}

void ListFormulaLogic::Choose(long key) { list_.SetCurrentRow(list_.RowOfKey(key)); }

bool ListFormulaLogic::New()
{
    if (!hooks().ShowMntFormula(0, 0)) return false;
    // Passes on the key chosen before the editor opened, so the new set does not become the chosen
    // one.
    Refresh(Chosen());
    return true;
}

bool ListFormulaLogic::Edit()
{
    const long key = Chosen();
    // With nothing chosen the key is 0, which is not a set the editor could open.
    if (key <= 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(3152), qv::vbInformation, bas_common::GetLangText(2047), 0);
        return false;
    }
    if (!hooks().ShowMntFormula(1, key)) return false;
    Refresh(key);
    return true;
}

qv::MaintenanceLogic::DeleteOutcome ListFormulaLogic::Delete()
{
    // A meal period never keeps the key of a set that is gone.
    return list_.Delete([](long key) {
        // Clears the references by key, as part of the list's delete; a failed update makes the
        // callback return false.
        return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_MealPeriodItem SET formula_id=NULL,&s1 WHERE formula_id=?"),
                                    {static_cast<long long>(key)}, kModule, QStringLiteral("Delete"))
            .ok();
    });
}

} // namespace reffiles
