#pragma once

#include <memory>

namespace Orthova {

class OrthovaDesktopApp;

// The program as main() runs it, apart from what belongs to its process (log file, single
// instance): the user's own LocalBackend where no back end is configured, the real services
// and the configured desktop in their slots, then the application launched. Once, after the QApplication, before the
// event loop runs.
std::unique_ptr<OrthovaDesktopApp> startProgram();

}  // namespace Orthova
