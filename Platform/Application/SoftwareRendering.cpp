#include "Platform/Application/SoftwareRendering.h"

#include "Platform/Configuration/Configuration.h"

#include <QtGlobal>

namespace Platform {

namespace {
constexpr const char *glIntegrationVariable = "QT_XCB_GL_INTEGRATION";
}  // namespace

bool preferSoftwareRenderingForQt() {
    if (Configuration::shared()->requestsQtRendering())
        return false;
    qputenv(glIntegrationVariable, "none");
    return true;
}

void keepSoftwareRenderingToThisProcess() { qunsetenv(glIntegrationVariable); }

}  // namespace Platform
