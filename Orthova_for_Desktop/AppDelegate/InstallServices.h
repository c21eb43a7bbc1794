#pragma once

#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"

namespace Orthova {

// The program's composition root: puts the real objects, and the desktop back ends chosen by
// configuration, in their slots, and answers what the delegate takes. main() calls it once,
// before anything asks for them.
AppDelegate::Neighbours installServices();
// Takes what installServices installed out of the slots again, last first, so that each object
// goes while the application still exists (its windows with the toolkit still there) instead of
// with the slots at the process's exit. main() calls it once its event loop has returned.
void uninstallServices();

}  // namespace Orthova
