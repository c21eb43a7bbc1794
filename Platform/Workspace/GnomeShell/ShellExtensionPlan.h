#pragma once

#include "Platform/Workspace/GnomeShell/ShellExtension.h"

#include <optional>

namespace Platform::ShellExtension {

// What GNOME Shell says of the extension (org.gnome.Shell.Extensions.GetExtensionInfo).
enum class ShellKnows {
    nothing,   // not loaded: installed while the shell ran, or not at all
    enabled,   // running
    disabled,  // loaded and turned off (or never turned on)
    failed,    // loaded and broken: an error or a version it refuses
};

// Everything the setup depends on.
struct SetupFacts {
    // The variant for the shell's version; nothing for a shell the extension does not know.
    std::optional<Variant> variant;
    // The window service answers the program: nothing to do.
    bool serviceAnswers = false;
    // The user's folder holds what this program would write; something of it at all.
    bool filesCurrent = false;
    bool filesPresent = false;
    ShellKnows shell = ShellKnows::nothing;
    // The copy the shell loaded lies in the user's folder (not a system one or another path).
    bool shellLoadedUsersCopy = false;
    // The user's shell settings: enabled-extensions and disabled-extensions name it; all user
    // extensions are off (disable-user-extensions).
    bool listedEnabled = false;
    bool listedDisabled = false;
    bool userExtensionsOff = false;
    // The program installed it on an earlier run: if it is gone now, the user removed it.
    bool installedBefore = false;
};

// Where the extension stands for the user, after the plan.
enum class SetupOutcome {
    works,           // the service answers
    unsupported,     // a shell the extension does not know
    afterNextLogin,  // installed and listed as enabled; the shell loads it as it starts
    enabling,        // the running shell was asked to turn it on
    turnedOff,       // the user turned it off or removed it: left so, and offered again
    failed,          // the shell runs the current copy, which does not answer
};

struct SetupPlan {
    SetupOutcome outcome = SetupOutcome::works;
    bool writeFiles = false;
    // Name it in enabled-extensions and take it off disabled-extensions.
    bool listAsEnabled = false;
    // org.gnome.Shell.Extensions.EnableExtension, for a copy the shell runs.
    bool enableThroughShell = false;
    // disable-user-extensions off.
    bool turnUserExtensionsOn = false;

    bool operator==(const SetupPlan &) const = default;
};

// As the program starts: installs and enables the extension for a user who never had it, and
// never overrides a user who turned it off.
SetupPlan planAtStart(const SetupFacts &facts);
// When the user asks to turn it on again.
SetupPlan planTurningOn(const SetupFacts &facts);

}  // namespace Platform::ShellExtension
