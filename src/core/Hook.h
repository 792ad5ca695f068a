#pragma once
// A call up the library graph. A lower library cannot name a higher one's routine or form, so
// it declares a hook with the answer it gets while nothing is installed (do nothing, "not
// available" and cancelled, or its own plain routine), and the higher forms library installs
// the real one in its RegisterScreens at start-up. Tests install scripted ones for a scope.
#include <functional>
#include <type_traits>
#include <utility>

namespace qv {

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Hook() = default;
    // `fallback` answers while nothing is installed; without one a call does nothing and
    // returns R's empty value.
    explicit Hook(Function fallback) : fallback_(std::move(fallback)) {}

    void Install(Function f) { installed_ = std::move(f); }
    void Remove() { installed_ = nullptr; }
    bool Installed() const { return static_cast<bool>(installed_); }

    R operator()(Args... args) const
    {
        // A copy: the call may install another function or remove this one while it runs.
        const Function f = installed_ ? installed_ : fallback_;
        if (f) return f(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>) return R{};
    }

    // Installs `f` until the returned guard ends, then puts back what was installed before.
    class Scoped {
    public:
        Scoped(Hook& hook, Function f) : hook_(&hook), previous_(std::move(hook.installed_)) { hook.installed_ = std::move(f); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
        ~Scoped() { hook_->installed_ = std::move(previous_); }

    private:
        Hook* hook_;
        Function previous_;
    };
    [[nodiscard]] Scoped InstallScoped(Function f) { return Scoped(*this, std::move(f)); }

private:
    Function installed_;
    Function fallback_;
};

} // namespace qv
