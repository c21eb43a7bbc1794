#pragma once

#include "TNNetworking/CacheTimeToLive.h"

namespace TNServices {

// How long detection and translation answers are reused: three days.
inline constexpr TNNetworking::CacheTimeToLive threeDays{259200};

}  // namespace TNServices
