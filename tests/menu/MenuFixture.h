/*
 * Gives menu tests a staff fixture whose menu hooks are reset before and after each test, with the
 * lock screen passed to the scripted user.
 */
#pragma once
#include "core/Screens.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"
#include "staff/StaffFixture.h"

namespace qvtest {

class MenuTest : public StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        menu::hooks() = menu::MenuHooks();
        menu::hooks().ShowLockScreen.Install([this](const std::function<bool()>& tryUnlock) { user.ShowLockScreen(tryUnlock); });
    }
    void TearDown() override
    {
        // The lock screen hook holds this fixture, so it goes before the base is torn down.
        menu::hooks() = menu::MenuHooks();
        StaffTest::TearDown();
    }

    // A full login through the pads.
    bool LogIn(const QString& loginId, const QString& password)
    {
        user.ScriptLogin(loginId, password);
        return CommonRoutines::GetLogin(false);
    }
};

} // namespace qvtest
