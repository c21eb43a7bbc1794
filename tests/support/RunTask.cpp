#include "support/RunTask.h"

#include <QTest>

namespace TestSupport {

bool waitUntil(const std::function<bool()> &predicate, std::chrono::milliseconds timeout) {
    return QTest::qWaitFor(predicate, int(timeout.count()));
}

}  // namespace TestSupport
