#include "Platform/Application/SoftwareRendering.h"

#include "Platform/Configuration/Configuration.h"

#include <QtGlobal>

namespace Platform {

bool preferSoftwareRenderingForQt() {
    if (Configuration::shared()->requestsQtRendering())
        return false;
    // Both or neither: the engine's pages need Qt Quick in software once OpenGL is gone.
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    qputenv("QT_QUICK_BACKEND", "software");
    return true;
}

}  // namespace Platform
