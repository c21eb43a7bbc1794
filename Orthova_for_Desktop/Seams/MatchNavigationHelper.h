#pragma once

#include "ContentParser/TextPart.h"
#include "OVCore/TextError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orthova {

// Brings a match of the focused text into view in the host application. Main actor.
class MatchNavigationHelper : public Platform::SharedService<MatchNavigationHelper> {
public:
    virtual ~MatchNavigationHelper() = default;

    static std::shared_ptr<MatchNavigationHelper> makeStandIn();

    // Scrolls so that the range of the parsed text shows, then places the proposals again
    // (no scroll-end notice follows). Nothing when the range already shows in the visible
    // container and evenIfVisible is false. Without a part, the one that holds the location.
    virtual QCoro::Task<void> scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                         std::optional<ContentParser::TextPart> part,
                                                         bool evenIfVisible) = 0;
    // The same for the match's range.
    virtual QCoro::Task<void> scrollToMatch(OVCore::TextError match, bool evenIfVisible) = 0;
};

}  // namespace Orthova
