/*
 * Routes user questions to the installed interaction, or to a console fallback that never waits
 * for an answer.
 */
#include "core/UserInteraction.h"

#include "core/LangText.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

bool IUserInteraction::AskLoginTexts(long loginPromptText, long passwordPromptText, QString& loginId, QString& password)
{
    // The prompts are fixed in the current language here; an implementation that switches language
    // must override this.
    return AskLogin(bas_common::GetLangText(loginPromptText), bas_common::GetLangText(passwordPromptText), loginId, password);
}

namespace {

class ConsoleInteraction : public IUserInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int) override
    {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(title), title.isEmpty() ? "" : ": ", qPrintable(message));
        // The low three bits hold the buttons, the rest icon and default: vbYesNo + vbCritical is
        // 20, and 20 & 7 gives 4, so the answer is vbNo.
        const int buttons = style & 7;
        if (buttons == vbYesNo) return vbNo;
        if (buttons == vbOKCancel) return vbCancel;
        return vbOK;
    }
    void EndProgram(int exitCode) override { std::exit(exitCode); }
};

IUserInteraction*& Current()
{
    static IUserInteraction* current = nullptr;
    return current;
}

} // namespace

IUserInteraction& ui()
{
    static ConsoleInteraction fallback;
    return Current() ? *Current() : fallback;
}

void SetUserInteraction(IUserInteraction* impl) { Current() = impl; }

} // namespace qv
