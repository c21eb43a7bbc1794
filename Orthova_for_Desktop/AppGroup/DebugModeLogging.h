#pragma once

class QObject;

namespace Orthova {

// Lets private log values reach standard error exactly while "debugMode" is on: sets it now
// and after each change of the key, for as long as context lives. Main thread.
void followDebugModeInLogging(QObject *context);

}  // namespace Orthova
