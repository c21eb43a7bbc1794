#include "LocalBackend/Checking/CheckMatch.h"

#include <algorithm>
#include <tuple>

namespace LocalBackend {

bool answersBefore(const CheckMatch &left, const CheckMatch &right) {
    return std::tie(left.offset, left.length, left.ruleId) < std::tie(right.offset, right.length, right.ruleId);
}

std::vector<std::string> distinctReplacements(const std::vector<std::string> &replacements, std::size_t limit) {
    std::vector<std::string> distinct;
    for (const std::string &replacement : replacements) {
        if (distinct.size() == limit)
            break;
        if (std::find(distinct.begin(), distinct.end(), replacement) == distinct.end())
            distinct.push_back(replacement);
    }
    return distinct;
}

}  // namespace LocalBackend
