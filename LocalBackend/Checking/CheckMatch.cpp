#include "LocalBackend/Checking/CheckMatch.h"

#include <tuple>

namespace LocalBackend {

bool answersBefore(const CheckMatch &left, const CheckMatch &right) {
    return std::tie(left.offset, left.length, left.ruleId) < std::tie(right.offset, right.length, right.ruleId);
}

}  // namespace LocalBackend
