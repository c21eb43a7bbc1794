#include "Orthova_for_Desktop/Services/Checker.h"

#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

using namespace Platform;

namespace {
// Never checks.
class StandInChecker final : public Checker {
public:
    bool isCheckingEnabled() override {
        m_notBuiltYet("isCheckingEnabled()");
        return false;
    }
    ContentParser::AXContentParser *slackParser() override {
        if (!m_slackParser)
            m_slackParser =
                ContentParser::makeParser(ContentParser::ParserKind::slack, ContentParser::defaultTextPartSeparators());
        return m_slackParser.get();
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("Checker")};
    std::unique_ptr<ContentParser::AXContentParser> m_slackParser;
};
}  // namespace

std::shared_ptr<Checker> Checker::makeStandIn() { return std::make_shared<StandInChecker>(); }

}  // namespace Orthova
