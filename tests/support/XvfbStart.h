#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

// Starts Xvfb in `server` on a free display number above those the compositors' XWayland
// servers search (wlroots stops at :32): a test's Xvfb picking the lowest free number, as
// -displayfd alone does, leaves a loaded machine's sway with none. A taken number is passed
// over. The display's name (":N") once it listens, or an empty text when none started.
// `arguments` follow the display number (the screen, -nolisten and so on).
QString startXvfbAboveCompositorDisplays(QProcess &server, const QStringList &arguments);

}  // namespace TestSupport
