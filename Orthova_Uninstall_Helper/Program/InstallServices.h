#pragma once

namespace UninstallHelper {

// The helper's composition root: the texts, the tracker with its crash reporter, the
// browser-extension detector, the alerts, the activation and the workspace that opens the
// feedback page. No account store and no keyring: the helper knows no user. main() calls it
// once, after the application exists.
void installServices();

}  // namespace UninstallHelper
