#pragma once
#include "menu/CommonRoutines.h"
#include "staff/StaffFixture.h"

namespace qvtest {

class MenuTest : public StaffTest {
protected:
    // A full login through the pads.
    bool LogIn(const QString& loginId, const QString& password)
    {
        user.ScriptLogin(loginId, password);
        return CommonRoutines::GetLogin(false);
    }
};

} // namespace qvtest
