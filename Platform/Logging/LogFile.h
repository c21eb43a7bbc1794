#pragma once

#include <QString>

namespace Platform {

// The program's log file.
namespace Logging {
// Adds the rotating JSON-lines file sink under the given folder ("<folder>/<programName>.log"),
// replacing the one added before. Only redacted messages reach the file.
void enableFileOutput(const QString &folder, const QString &programName);
// The default log folder: $XDG_DATA_HOME/Orthova/Logs.
QString defaultLogFolder();
}  // namespace Logging

}  // namespace Platform
