#include "TNNetworking/ProductHeaders.h"

namespace TNNetworking {

Platform::HTTPHeaderFields productHeaders(TNBase::PlatformType platform) {
    return {
        {QStringLiteral("platform-type"), TNBase::rawValue(platform)},
        {QStringLiteral("tn-product"), QStringLiteral("PARAPHRASER")},
    };
}

}  // namespace TNNetworking
