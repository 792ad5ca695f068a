#include "core/UserInteraction.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

class ConsoleInteraction : public IUserInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int) override
    {
        std::fprintf(stderr, "%s%s%s\n", qPrintable(title), title.isEmpty() ? "" : ": ", qPrintable(message));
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

namespace {
std::function<void()>& BeforeEnd()
{
    static std::function<void()> step;
    return step;
}
} // namespace

void SetBeforeEndProgram(std::function<void()> step) { BeforeEnd() = std::move(step); }

void RunBeforeEndProgram()
{
    // Taken out first: a failure inside the step that ends the program again must not loop.
    std::function<void()> step = std::move(BeforeEnd());
    BeforeEnd() = nullptr;
    if (step) step();
}

} // namespace qv
