#pragma once
// The limit on login attempts at one workstation. Login ids and passwords are short digit
// strings, so trying them all must take too long to be worth it: after five failed logins in a
// row each further attempt waits, longer each time, up to 30 seconds; a successful login
// clears the count. The count is kept in the workstation's settings, so closing and starting
// the program again does not clear it.
#include <QString>

namespace CommonRoutines {

class LoginGuard {
public:
    static constexpr int kFreeAttempts = 5;
    static constexpr int kMaxWaitSec = 30;

    // Seconds between a failure and the next attempt after `failures` failed logins in a row:
    // none up to four, then 2, 4, 8, 16 and from the ninth on 30.
    static int WaitAfter(int failures);
    // Seconds the next attempt must still wait now; 0 when it may be made.
    static int SecondsToWait();
    // Before an attempt is checked: while a wait is due, a message says so and stays until the
    // wait is over (or is answered). True when the attempt may then be checked; false when the
    // user answered the message before the wait was over, and the attempt is refused unchecked.
    static bool WaitBeforeAttempt();
    // A failed login: counted and written to the error log with the login id only.
    static void RecordFailure(const QString& loginId);
    static void RecordSuccess();
    static int Failures();
};

} // namespace CommonRoutines
