#include "Orthova_for_Desktop/Utilities/impl/ThirdPartyAssets.h"

#include <QtGlobal>

#include <mutex>

// Resources of a static library are registered by hand, from outside any namespace.
static void initializeThirdPartyAssets() { Q_INIT_RESOURCE(ThirdPartyAssets); }

namespace Orthova {

void loadThirdPartyAssets() {
    static std::once_flag registered;
    std::call_once(registered, [] { initializeThirdPartyAssets(); });
}

}  // namespace Orthova
