#pragma once

#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"

namespace Orthova {

// The installed MatchNavigationHelper: asks the host to scroll, then repositions the proposals.
class DesktopMatchNavigationHelper final : public MatchNavigationHelper {
public:
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                 std::optional<ContentParser::TextPart> part,
                                                 bool evenIfVisible) override;
    QCoro::Task<void> scrollToMatch(OVCore::TextError match, bool evenIfVisible) override;
};

}  // namespace Orthova
