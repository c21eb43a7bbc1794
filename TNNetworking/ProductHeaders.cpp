#include "TNNetworking/ProductHeaders.h"

namespace TNNetworking {

Platform::HTTPHeaderFields productHeaders(TNBase::PlatformType platform) {
    return {
        {QStringLiteral("platform-type"), platform.rawValue()},
        {QStringLiteral("tn-product"), QStringLiteral("PARAPHRASER")},
    };
}

}  // namespace TNNetworking
