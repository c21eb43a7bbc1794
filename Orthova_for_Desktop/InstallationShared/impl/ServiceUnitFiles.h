#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

namespace Orthova {

// What the uninstall helper's two service units are made of.
struct UninstallHelperUnitValues {
    QString label;             // the unit name without suffix
    QString mainIdentifier;    // the main program's identifier
    QString helperExecutable;  // the helper program in its copy
    QString installFolder;     // the main program's installed folder, watched
    QString trashedFolder;     // where that folder lands in the trash, watched
    QString display;           // $DISPLAY to pass on; empty when unset
    QString xAuthority;        // $XAUTHORITY to pass on; empty when unset
};

struct UninstallHelperUnits {
    QString service;
    QString path;
};

// The ".service" and ".path" texts. Fails when a value holds a character a unit file cannot
// carry (a line break or a NUL).
Platform::Result<UninstallHelperUnits> makeUninstallHelperUnits(const UninstallHelperUnitValues &values);

}  // namespace Orthova
