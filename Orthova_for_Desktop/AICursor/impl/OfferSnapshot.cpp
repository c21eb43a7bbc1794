#include "Orthova_for_Desktop/AICursor/impl/OfferSnapshot.h"

#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"

#include <algorithm>

namespace Orthova {

using Platform::TextRange;

bool isCheckingFinished(const Checker::Status &status) {
    return status.value != Checker::Status::Case::checking &&
           status.value != Checker::Status::Case::sentenceSplittingDone;
}

int overlappingIssueCount(const std::optional<TextRange> &elementRange) {
    if (!elementRange)
        return 0;
    const std::optional<TextRange> parsed = UserSelectionHelper::parsedRange(*elementRange);
    if (!parsed)
        return 0;
    const QList<OVCore::TextError> issues = Checker::shared()->outcome().value().coreProposals;
    return int(std::count_if(issues.begin(), issues.end(), [&](const OVCore::TextError &issue) {
        const int64_t start = std::max<int64_t>(issue.range().location, parsed->location);
        const int64_t end =
            std::min<int64_t>(issue.range().location + issue.range().length, parsed->location + parsed->length);
        return end - start > 0;
    }));
}

}  // namespace Orthova
