/*
 * Builds the buttons from which a cash register is chosen. Load reads the registers, asks for the
 * current state of each and stores the answer of RegisterRefusal in the button, so text, colour
 * and enabling rest on the same reading. Caption and Rgb work from that stored state, and Page
 * hands out the list in pieces of kPageSize. A button with cashRegisterId 0 stands for no single
 * register, so both test for it before they look at the state.
 */
#include "register/SelectRegisterLogic.h"

#include "core/LangText.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"

namespace qv::cashreg {

QString RegisterButton::Caption() const
{
    if (cashRegisterId == 0) return bas_common::GetLangText(3458);
    switch (state) {
    // States 0 and 2 add the employee's name as a third line; other states have just the name and
    // the state.
    case 0: return name + u'\n' + u'(' + bas_common::GetLangText(4021) + QStringLiteral(")\n") + employeeName;
    case 2: return name + u'\n' + u'(' + bas_common::GetLangText(3970) + QStringLiteral(")\n") + employeeName;
    default: return name + u'\n' + u'(' + bas_common::GetLangText(4020) + u')';
    }
}

unsigned RegisterButton::Rgb() const
{
    if (cashRegisterId == 0) return 0xE0E0E0;
    switch (state) {
    case 0: return 0x00FF00;
    case 2: return 0xFFFF00;
    default: return 0xFFFFFF;
    }
}

// The rule for an unbound register at log-off comes first and overrides the state. After it, state
// 0 is refused in mode 1 (38100) and states other than 0 and 2 in mode 0 (38101), while state 2
// depends on ignoreSaved and not on the mode.
long RegisterRefusal(int state, bool bound, long cashIOMode, bool ignoreSaved, bool allEnable, bool isLogOff)
{
    if (allEnable && isLogOff && !bound) return 38103;
    switch (state) {
    case 0: return cashIOMode == 1 ? 38100 : 0;
    case 2: return ignoreSaved ? 38102 : 0;
    default: return cashIOMode == 0 ? 38101 : 0;
    }
}

bool RegisterEnabled(int state, bool bound, long cashIOMode, bool ignoreSaved, bool allEnable, bool isLogOff)
{
    return RegisterRefusal(state, bound, cashIOMode, ignoreSaved, allEnable, isLogOff) == 0;
}

void SelectRegisterLogic::Load(long cashIOMode, bool ignoreSaved, bool showAllBtn, bool allEnable, bool isLogOff)
{
    buttons_.clear();
    // A register made inactive while signed in is still listed, so that it can be signed out.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral(
            "SELECT r.CashRegisterId, r.CashRegisterName, r.CurrentSessionId, e.EmployeeName FROM P_CashRegister r "
            "LEFT JOIN P_Session s ON s.id=r.CurrentSessionId LEFT JOIN P_Employee e ON e.EmployeeId=s.EmployeeID "
            "WHERE r.rec_status='A' OR EXISTS (SELECT 1 FROM P_CashRegHistory h WHERE h.CashRegisterId=r.CashRegisterId "
            "AND h.CashOutDate IS NULL) ORDER BY r.CashRegisterName, r.CashRegisterId"),
        {}, QStringLiteral("frmSelectRegister"), QStringLiteral("FormLoad"));
    for (const auto& row : rs.Rows()) {
        RegisterButton b;
        b.cashRegisterId = static_cast<long>(row[0].toInt());
        b.name = row[1].toString();
        // A null or blank session id both mean that the register is not bound.
        b.bound = !row[2].isNothing() && !row[2].toString().trimmed().isEmpty();
        b.employeeName = row[3].toString();
        b.state = CommonRoutines::getCurrentCRStatus(b.cashRegisterId);
        b.refusal = RegisterRefusal(b.state, b.bound, cashIOMode, ignoreSaved, allEnable, isLogOff);
        b.enabled = b.refusal == 0;
        buttons_.push_back(b);
    }
    registers_ = static_cast<int>(buttons_.size());
    // Added after registers_ is set, so that count leaves the extra button out.
    if (showAllBtn) buttons_.push_back(RegisterButton{});
}

int SelectRegisterLogic::Pages() const
{
    // Rounds up, so one button more than a full page makes a second page; an empty list still has
    // one page.
    return std::max<int>(1, (static_cast<int>(buttons_.size()) + kPageSize - 1) / kPageSize);
}

std::vector<RegisterButton> SelectRegisterLogic::Page(int page) const
{
    std::vector<RegisterButton> out;
    // Pages count from 0. The last one may be short, and a page past the end comes back empty.
    for (int i = page * kPageSize; i < std::min<int>((page + 1) * kPageSize, static_cast<int>(buttons_.size())); ++i)
        out.push_back(buttons_[i]);
    return out;
}

} // namespace qv::cashreg
