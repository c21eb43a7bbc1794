#include "Orthova_for_Desktop/Assets/ResourceBundle.h"

#include "Orthova_for_Desktop/Utilities/ThirdPartyAssets.h"

#include <mutex>

// Resources of a static library are registered by hand, from outside any namespace.
static void initializeAssets() { Q_INIT_RESOURCE(Assets); }

namespace Orthova {

namespace {
std::function<QString()> &bundleLookup() {
    static std::function<QString()> lookup = [] {
        loadThirdPartyAssets();
        initializeAssets();
        return QStringLiteral(":/assets");
    };
    return lookup;
}
}  // namespace

const QString &resourceBundle() {
    static std::once_flag looked;
    static QString bundle;
    std::call_once(looked, [] { bundle = bundleLookup()(); });
    return bundle;
}

void setResourceBundleLookup(std::function<QString()> lookup) { bundleLookup() = std::move(lookup); }

}  // namespace Orthova
