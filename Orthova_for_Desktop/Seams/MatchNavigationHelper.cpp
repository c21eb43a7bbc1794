#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInMatchNavigationHelper final : public MatchNavigationHelper {
public:
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t, std::int64_t, std::optional<ContentParser::TextPart>,
                                                 bool) override {
        m_notBuiltYet("scrollToParsedTextLocation(_:length:in:evenIfVisible:)");
        co_return;
    }
    QCoro::Task<void> scrollToMatch(OVCore::TextError, bool) override {
        m_notBuiltYet("scrollToMatch(_:evenIfVisible:)");
        co_return;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("MatchNavigationHelper")};
};
}  // namespace

std::shared_ptr<MatchNavigationHelper> MatchNavigationHelper::makeStandIn() {
    return std::make_shared<StandInMatchNavigationHelper>();
}

}  // namespace Orthova
