#pragma once

#include <QHashFunctions>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

struct RunningApplicationState;

// A handle to one running process with a user interface. The workspace hands out one handle
// per process for its whole life (a relaunch gets a new one), and handles compare by that
// identity, never by their facts.
class RunningApplication {
public:
    explicit RunningApplication(std::shared_ptr<const RunningApplicationState> state);
    // A handle without a process (pid -1, no identity), for "no application in front"; each
    // call gives a new one, equal only to its copies.
    static RunningApplication empty();

    pid_t processIdentifier() const;
    // The application's identity as applicationIdentity() gives it; nothing when unknown.
    const std::optional<QString> &bundleIdentifier() const;
    const std::optional<QString> &localizedName() const;
    // Live facts: they follow the process while the handle lives.
    bool isFinishedLaunching() const;
    bool isHidden() const;

    bool operator==(const RunningApplication &other) const { return m_state == other.m_state; }
    std::size_t hash() const { return std::hash<const void *>()(m_state.get()); }

private:
    std::shared_ptr<const RunningApplicationState> m_state;
};

inline std::size_t qHash(const RunningApplication &application, std::size_t seed = 0) noexcept {
    return ::qHash(application.hash(), seed);
}

}  // namespace Platform

template <>
struct std::hash<Platform::RunningApplication> {
    std::size_t operator()(const Platform::RunningApplication &application) const noexcept {
        return application.hash();
    }
};
