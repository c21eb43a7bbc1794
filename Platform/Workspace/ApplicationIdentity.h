#pragma once

#include <QString>

#include <optional>

namespace Platform {

// What a workspace source knows about a process when it names the application.
struct ApplicationIdentityFacts {
    // The identifier the source declares outright (the simulated desktop declares one per application).
    std::optional<QString> declaredIdentifier = std::nullopt;
    // Otherwise the program's desktop-file id, window class (WM_CLASS) and executable name.
    std::optional<QString> desktopFileId = std::nullopt;
    std::optional<QString> windowClass = std::nullopt;
    std::optional<QString> executable = std::nullopt;
};

// The identifier under which the system knows the application (its bundle identifier),
// or nothing when the facts name none.
std::optional<QString> applicationIdentity(const ApplicationIdentityFacts &facts);

// The program's own name, from its desktop entry: the entry its desktop-file id names, else the
// one of the identifier's programs that its window class or executable names (the desktops'
// editors share one identifier, and KWrite stays KWrite), else the identifier's entry. Nothing
// when no such entry is installed or names it.
std::optional<QString> applicationName(const ApplicationIdentityFacts &facts, const std::optional<QString> &identifier);

}  // namespace Platform
