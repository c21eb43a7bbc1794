#pragma once

#include <QString>

namespace Platform {

// Keys of a window description, as every window-list source writes them. The bounds are a
// map of "X", "Y", "Width" and "Height" in logical pixels, origin at the top-left corner.
namespace WindowInfoKey {
inline const QString bounds = QStringLiteral("kCGWindowBounds");
inline const QString number = QStringLiteral("kCGWindowNumber");
inline const QString ownerName = QStringLiteral("kCGWindowOwnerName");
inline const QString ownerPID = QStringLiteral("kCGWindowOwnerPID");
inline const QString layer = QStringLiteral("kCGWindowLayer");
inline const QString isOnscreen = QStringLiteral("kCGWindowIsOnscreen");
inline const QString alpha = QStringLiteral("kCGWindowAlpha");
inline const QString storeType = QStringLiteral("kCGWindowStoreType");
inline const QString sharingState = QStringLiteral("kCGWindowSharingState");
inline const QString memoryUsage = QStringLiteral("kCGWindowMemoryUsage");

inline const QString x = QStringLiteral("X");
inline const QString y = QStringLiteral("Y");
inline const QString width = QStringLiteral("Width");
inline const QString height = QStringLiteral("Height");
}  // namespace WindowInfoKey

}  // namespace Platform
