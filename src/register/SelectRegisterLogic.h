#pragma once
// The register picker (frmSelectRegister): one button per active register, by name, eight to
// a page, each coloured and captioned by its session state and enabled when it suits the
// caller's purpose.
#include <QString>
#include <vector>

namespace qv::cashreg {

struct RegisterButton {
    long cashRegisterId = 0; // 0 the all-registers button
    QString name;
    int state = 1;        // getCurrentCRStatus: 0 signed in, 1 signed out, 2 a count saved
    QString employeeName; // of the login session the register is bound to
    bool bound = false;
    bool enabled = true;
    long refusal = 0; // the text that says why a disabled button cannot be chosen
    QString Caption() const; // name, the state's text, the employee
    unsigned Rgb() const;    // green signed in, yellow a count saved, white signed out
};

// Whether a register in `state` may be chosen for the caller's purpose (see
// menu::SelectRegisterRequest): direction 0 wants signed-in registers, 1 signed-out ones;
// ignoreSaved turns off registers with a saved count; allEnable with isLogOff turns off
// registers bound to no login session.
bool RegisterEnabled(int state, bool bound, long cashIOMode, bool ignoreSaved, bool allEnable, bool isLogOff);
// Why a register in `state` may not be chosen: the number of the text that tells the user; 0
// when it may.
long RegisterRefusal(int state, bool bound, long cashIOMode, bool ignoreSaved, bool allEnable, bool isLogOff);

class SelectRegisterLogic {
public:
    static constexpr int kPageSize = 8;

    void Load(long cashIOMode, bool ignoreSaved, bool showAllBtn, bool allEnable, bool isLogOff);
    // Every button, the all-registers button last when asked for.
    const std::vector<RegisterButton>& Buttons() const { return buttons_; }
    bool NoRegister() const { return registers_ == 0; }
    int Pages() const;
    // The buttons of one page (0-based).
    std::vector<RegisterButton> Page(int page) const;

private:
    std::vector<RegisterButton> buttons_;
    int registers_ = 0;
};

} // namespace qv::cashreg
