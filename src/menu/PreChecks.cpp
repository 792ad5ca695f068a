/*
 * Short yes-or-no queries on the master tables and the current period, made before a work screen
 * opens; a check that fails returns false, some after showing a text through Refuse.
 */
#include "menu/PreChecks.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace SysFunction {

namespace {

const QString kModule = QStringLiteral("SysFunction");

bool Exists(const char* sql, const char* proc)
{
    return bas_common::RecFound(QString::fromLatin1(sql), {}, kModule, QString::fromLatin1(proc));
}

// The constant false lets a check end in "return Refuse(n)" or put it after ||, where it runs only
// if the test before it failed.
bool Refuse(long textNo)
{
    qv::ui().ShowMsg(bas_common::GetLangText(textNo), qv::vbExclamation, QString(), 0);
    return false;
}

} // namespace

bool DineIn()
{
    // The early return limits it to one message: with neither record present, 3050 is shown and
    // the venue query never runs.
    if (!Exists("SELECT 1 FROM P_MealPeriodItem WHERE rec_status='A'", "DineIn")) return Refuse(3050);
    if (!Exists("SELECT 1 FROM P_Venue WHERE rec_status='A'", "DineIn")) return Refuse(3841);
    return true;
}

bool VenueExist() { return Exists("SELECT 1 FROM P_Venue WHERE rec_status='A'", "VenueExist") || Refuse(3841); }

bool FloorTablesExist() { return Exists("SELECT 1 FROM P_FloorTables", "FloorTablesExist"); }

bool MealPeriodExist() { return Exists("SELECT 1 FROM P_MealPeriodItem WHERE rec_status='A'", "MealPeriodExist"); }

bool CurrentMealPeriodExist() { return qv::g().gCurrentPeriodId > 0 || Refuse(4384); }

} // namespace SysFunction
