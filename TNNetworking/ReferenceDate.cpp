#include "TNNetworking/ReferenceDate.h"

#include <chrono>

double currentTimeIntervalSinceReferenceDate() {
    using namespace std::chrono;
    constexpr seconds referenceDateSinceUnixEpoch{978'307'200};
    return duration<double>(system_clock::now().time_since_epoch() - referenceDateSinceUnixEpoch).count();
}
