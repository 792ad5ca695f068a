#include "menu/LoginGuard.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/UserInteraction.h"
#include "core/Value.h"
#include "core/bas_common.h"

#include <algorithm>

namespace CommonRoutines {

namespace {

const QString kSection = QStringLiteral("SETTINGS");
const QString kCountKey = QStringLiteral("LOGIN_FAILURES");
const QString kTimeKey = QStringLiteral("LOGIN_FAILED_AT");

QDateTime LastFailure() { return qv::FromDbDateTime(qv::registry::GetSetting(qv::g().gExeName, kSection, kTimeKey)); }

} // namespace

int LoginGuard::WaitAfter(int failures)
{
    if (failures < kFreeAttempts) return 0;
    const int doublings = std::min(failures - kFreeAttempts + 1, 5);
    return std::min(1 << doublings, kMaxWaitSec);
}

int LoginGuard::Failures() { return static_cast<int>(qv::registry::GetNumber(qv::g().gExeName, kSection, kCountKey, 0)); }

int LoginGuard::SecondsToWait()
{
    const int wait = WaitAfter(Failures());
    if (wait == 0) return 0;
    const QDateTime last = LastFailure();
    if (!last.isValid()) return 0;
    const QDateTime now = qv::clock::Now();
    const qint64 passed = last.secsTo(now);
    // A clock set back (corrected, or a new battery) would otherwise keep the last failure in
    // the future, and every attempt would be refused until the clock caught up with it, hours
    // or days later: the wait starts again from now, so it never exceeds its length.
    if (passed < 0) {
        qv::registry::SaveSetting(qv::g().gExeName, kSection, kTimeKey, qv::ToDbDateTime(now));
        return wait;
    }
    return static_cast<int>(std::max<qint64>(0, wait - passed));
}

bool LoginGuard::WaitBeforeAttempt()
{
    const int wait = SecondsToWait();
    if (wait == 0) return true;
    // The box closes by itself when the wait is over.
    qv::ui().ShowMsg(bas_common::ExpandTextMarks(13009).replace(QStringLiteral("%s1"), QString::number(wait)), qv::vbExclamation,
                     QString(), wait);
    return SecondsToWait() == 0;
}

void LoginGuard::RecordFailure(const QString& loginId)
{
    const auto& s = qv::g();
    const int failures = Failures() + 1;
    qv::registry::SaveSetting(s.gExeName, kSection, kCountKey, QString::number(failures));
    qv::registry::SaveSetting(s.gExeName, kSection, kTimeKey, qv::ToDbDateTime(qv::clock::Now()));
    // The password typed is never written anywhere.
    bas_common::ErrLog(0,
                       QStringLiteral("Login failed for login ID %1 at workstation %2 (%3 in a row)")
                           .arg(loginId, s.gWorkstationName)
                           .arg(failures),
                       QStringLiteral("CommonRoutines"), QStringLiteral("CheckLogin"), QString());
}

void LoginGuard::RecordSuccess()
{
    if (Failures() == 0) return;
    const auto& s = qv::g();
    qv::registry::DeleteSetting(s.gExeName, kSection, kCountKey);
    qv::registry::DeleteSetting(s.gExeName, kSection, kTimeKey);
}

} // namespace CommonRoutines
