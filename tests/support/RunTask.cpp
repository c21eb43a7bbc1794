#include "support/RunTask.h"

#include "support/WaitFor.h"

namespace TestSupport {

bool waitUntil(const std::function<bool()> &predicate, std::chrono::milliseconds timeout) {
    return waitFor(predicate, int(timeout.count()));
}

}  // namespace TestSupport
