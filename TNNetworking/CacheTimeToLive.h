#pragma once

namespace TNNetworking {

// How long a cacheable endpoint's answers stay fresh. 0 seconds or less: never cached.
struct CacheTimeToLive {
    double seconds = 0;

    static const CacheTimeToLive zero;

    friend bool operator==(const CacheTimeToLive &, const CacheTimeToLive &) = default;
};

inline constexpr CacheTimeToLive CacheTimeToLive::zero{0};

}  // namespace TNNetworking
