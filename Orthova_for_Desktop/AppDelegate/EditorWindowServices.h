#pragma once

namespace Orthova {

// What the editor window's own process shows and opens on the user's desktop: its texts in the
// user's language, links in the user's browser, alerts as message boxes. Main thread.
void installEditorWindowDesktopServices();
void removeEditorWindowDesktopServices();

}  // namespace Orthova
