#pragma once
// The transfer of open checks to another server (frmTransferCheck).
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv::checkops {

struct TransferRow {
    long id = 0;
    QString serial;
    QString created; // the opening time as the screens show it, in the current language
    QString totalText;
    QString employee; // blank when the server is not on file
    long serverId = 0;
};

class TransferCheckLogic {
public:
    // The open checks of every type: the logged-in employee's, or every server's.
    static std::vector<TransferRow> List(bool allServers);
    // The employee the picker leaves out: the user, unless of a super-user group.
    static long ExcludedServer();
    // Gives the ticked checks (as listed) to the server, in one transaction: every check must
    // still be open with the server the list showed, else nothing is written. Returns 0 when
    // done (text 3535 said), else the text of the refusal (said).
    static long Transfer(const std::vector<TransferRow>& ticked, long newServerId);
    // The whole button: nothing ticked (3536), the picker, then Transfer. True when done.
    static bool TransferTicked(const std::vector<TransferRow>& ticked);
};

} // namespace qv::checkops
