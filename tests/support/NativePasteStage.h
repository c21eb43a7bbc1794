#pragma once

#include <QString>

namespace Platform {
class CompositorWindowList;
}

namespace TestSupport {

class TextHostProcess;

// The stage for a paste into a native window of a Wayland session: the host started natively,
// its editor holding "Ready." with the caret at its end, in front as the compositor says, and the
// user's own words (userWords) on the clipboard. Whether it came so.
inline const QString userWords = QStringLiteral("the user's own words");
bool stageNativePaste(TextHostProcess &host, Platform::CompositorWindowList &windows);

// The session's clipboard as another client reads or sets it (wl-clipboard). This process may be
// the one that holds it: its events are handled meanwhile.
QString clipboardAsAnotherReadsIt();
bool copyAsAnother(const QString &text);

}  // namespace TestSupport
