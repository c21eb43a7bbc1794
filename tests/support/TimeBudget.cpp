#include "support/TimeBudget.h"

#include "Platform/Configuration/Configuration.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace TestSupport {

namespace {
// A factor of at least 1; one that cannot be read is said once and counts as 1.
double timeScale() {
    const std::optional<QString> text =
        Platform::Configuration::makeStandIn()->value(QStringLiteral("test_time_scale"));
    if (!text)
        return 1;
    bool ok = false;
    const double factor = text->toDouble(&ok);
    if (!ok || factor < 1) {
        std::fprintf(stderr, "ORTHOVA_TEST_TIME_SCALE=%s is not a factor of 1 or more; budgets stay as written\n",
                     qPrintable(*text));
        return 1;
    }
    return factor;
}
}  // namespace

int timeBudget(int milliseconds) {
    if (milliseconds < 0)
        return milliseconds;  // no limit
    static const double scale = timeScale();
    return int(std::min<double>(milliseconds * scale, std::numeric_limits<int>::max()));
}

}  // namespace TestSupport
