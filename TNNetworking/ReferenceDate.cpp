#include "TNNetworking/ReferenceDate.h"

namespace TNNetworking {

double timeIntervalSinceReferenceDate(std::chrono::system_clock::time_point date) {
    return std::chrono::duration<double>(date - referenceDate).count();
}

}  // namespace TNNetworking
