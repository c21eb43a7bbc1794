#pragma once

namespace Orthova {

// The child process the program starts for its editor window (`--web-window editor`): the
// services that window uses (its texts, links, the account, analytics, alerts, the user's LocalBackend), the
// window, and the event loop until the window closes or the program ends. 1 when the program's
// channel is missing or not the parent's.
int runEditorWindowProcess();

}  // namespace Orthova
