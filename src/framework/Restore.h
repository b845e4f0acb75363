#pragma once

#include <functional>

/// Puts something back on every way out of a scope. Make the guard before the change.
///
/// The action reports a failure by throwing. `Now` runs it on the normal path and lets that failure out;
/// the destructor runs it while another error is on its way, and lets that first error stand.
class Restore {
public:
    explicit Restore(std::function<void()> action);
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore();

    void Now();

    /// Notices the failed restores of this thread while it lives. Test::Run keeps one, because a further
    /// try would take the changed hardware for its starting point, and pass.
    class Watch {
    public:
        Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        ~Watch();

        bool SawFailure() const { return sawFailure_; }

    private:
        friend class Restore;
        Watch* outer_;
        bool sawFailure_ = false;
    };

private:
    std::function<void()> action_;
};
