#include "Orthova_for_Desktop/Seams/SentenceRange.h"

#include <algorithm>
#include <cstdint>

namespace Orthova {

QString SentenceRange::description() const {
    // Wraps rather than overflows for a hostile range.
    const auto end = static_cast<std::int64_t>(static_cast<std::uint64_t>(range.location) +
                                               static_cast<std::uint64_t>(range.length));
    return QStringLiteral("Text range: %1 <-> %2").arg(range.location).arg(end);
}

bool operator==(const SentenceRangeList &lhs, const SentenceRangeList &rhs) {
    return std::equal(lhs.cbegin(), lhs.cend(), rhs.cbegin(), rhs.cend(),
                      [](const std::shared_ptr<SentenceRange> &a, const std::shared_ptr<SentenceRange> &b) {
                          return a == b || (a && b && *a == *b);
                      });
}

}  // namespace Orthova
