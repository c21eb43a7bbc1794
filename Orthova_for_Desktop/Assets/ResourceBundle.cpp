#include "Orthova_for_Desktop/Assets/ResourceBundle.h"

#include "Orthova_for_Desktop/Utilities/impl/ThirdPartyAssets.h"

#include <mutex>

// Resources of a static library are registered by hand, from outside any namespace.
static void initializeAssets() {
    Q_INIT_RESOURCE(Assets);
    Q_INIT_RESOURCE(MenuBarCountImages);
}

namespace Orthova {

std::shared_ptr<ResourceBundleLookup> ResourceBundleLookup::makeStandIn() {
    return std::make_shared<ResourceBundleLookup>([] {
        loadThirdPartyAssets();
        initializeAssets();
        return QStringLiteral(":/assets");
    });
}

const QString &resourceBundle() {
    static std::once_flag looked;
    static QString bundle;
    std::call_once(looked, [] { bundle = ResourceBundleLookup::shared()->find(); });
    return bundle;
}

}  // namespace Orthova
