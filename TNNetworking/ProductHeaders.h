#pragma once

#include "Platform/Network/HTTPHeaderFields.h"
#include "TNBase/PlatformType.h"

namespace TNNetworking {

// The two header fields every product endpoint sends: "platform-type" with the platform's raw
// value and "tn-product" with "PARAPHRASER".
Platform::HTTPHeaderFields productHeaders(TNBase::PlatformType platform);

}  // namespace TNNetworking
