#pragma once
// The checks a menu function makes before it opens a work screen that needs data to exist. A
// check that fails has told the user why (unless said otherwise) and nothing is opened.
namespace SysFunction {

// Every way into the floor plan: an active meal period (else text 3050), then an active venue
// (else text 3841). At most one message.
bool DineIn();
// An active venue; else text 3841.
bool VenueExist();
// A table placed on a floor plan; silent.
bool FloorTablesExist();
// An active meal period; silent.
bool MealPeriodExist();
// A meal period running now (gCurrentPeriodId above 0); else text 4384. The host stand and
// the waiting list open only during one.
bool CurrentMealPeriodExist();

} // namespace SysFunction
