// How the model and the analyses show a message to the user.
#pragma once

#include <cstdio>
#include <string>

namespace orv {

// A modal message with an OK button and no icon. An empty caption stands for the
// application title. The application shows a message box; tests record the calls.
class INotifier {
public:
    virtual ~INotifier() = default;
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
};

namespace detail {
// Used when nobody installed a notifier (command-line tools, a model without a view).
class StderrNotifier final : public INotifier {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.empty() ? "Orvessa" : caption.c_str(), text.c_str());
    }
};

inline INotifier*& InstalledNotifier() {
    static INotifier* installed = nullptr;
    return installed;
}
}  // namespace detail

// The process-wide notifier for code that has no owner to ask (the drawing primitives,
// the element base). The application installs its message-box notifier at start-up.
inline INotifier& GetNotifier() {
    static detail::StderrNotifier fallback;
    INotifier* installed = detail::InstalledNotifier();
    return installed ? *installed : fallback;
}

// Installs a notifier (null restores the fallback) and returns the one it replaces.
inline INotifier* SetNotifier(INotifier* notifier) {
    INotifier* previous = detail::InstalledNotifier();
    detail::InstalledNotifier() = notifier;
    return previous;
}

// Shows a message through the process-wide notifier.
inline void Notify(const std::string& text, const std::string& caption = std::string()) {
    GetNotifier().ShowMessage(text, caption);
}

// Installs a notifier for the lifetime of a scope (tests, nested tools).
class ScopedNotifier {
public:
    explicit ScopedNotifier(INotifier& notifier) : m_previous(SetNotifier(&notifier)) {}
    ~ScopedNotifier() { SetNotifier(m_previous); }
    ScopedNotifier(const ScopedNotifier&) = delete;
    ScopedNotifier& operator=(const ScopedNotifier&) = delete;

private:
    INotifier* m_previous;
};

}  // namespace orv
