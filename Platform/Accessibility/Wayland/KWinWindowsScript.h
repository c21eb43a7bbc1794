#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// Where our KWin script calls: the object and interface the program exports on the session bus.
inline constexpr char kwinWindowsPath[] = "/com/orthova/KWinWindows";
inline constexpr char kwinWindowsInterface[] = "com.orthova.KWinWindows";

// Our KWin script, calling the program at that bus name: each window's pid, caption,
// geometries and decoration kind as they change ("Window", a JSON text), its closing
// ("Closed", the id) and the active window ("Activated", the id or ""). One text for KWin 5
// and 6, which renamed clients to windows.
QByteArray kwinWindowsScript(const QString &receiverBusName);

}  // namespace Platform
