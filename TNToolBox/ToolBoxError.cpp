#include "TNToolBox/ToolBoxError.h"

#include "Platform/Errors/PlatformErrorBridge.h"

namespace TNToolBox {

[[maybe_unused]] const bool toolBoxErrorBridged = Platform::registerPlatformErrorBridge<ToolBoxError>(
    "TNToolBox.ToolBoxError", [](const ToolBoxError &) { return std::int64_t(0); });

}  // namespace TNToolBox
