#pragma once

namespace Orthova {

// Asks the desktop to switch accessibility on for us, as the user asked by pressing a button;
// the result reaches the program through the accessibility monitor's polling. Main thread.
void requestAccessibilityPermissionWithPrompt();

}  // namespace Orthova
