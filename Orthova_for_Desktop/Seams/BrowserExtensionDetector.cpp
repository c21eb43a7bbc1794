#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
// Inspects no browser, so finds no extension.
class StandInBrowserExtensionDetector final : public BrowserExtensionDetector {
public:
    QCoro::Task<std::optional<QString>> defaultBrowserIdentifier() override {
        m_notBuiltYet("defaultBrowserIdentifier()");
        co_return std::nullopt;
    }
    QCoro::Task<bool> isExtensionInstalled(QString) override {
        m_notBuiltYet("isExtensionInstalled(for:trackedIn:)");
        co_return false;
    }

private:
    mutable NotBuiltYet m_notBuiltYet{QStringLiteral("BrowserExtensionDetector")};
};
}  // namespace

std::shared_ptr<BrowserExtensionDetector> BrowserExtensionDetector::makeStandIn() {
    return std::make_shared<StandInBrowserExtensionDetector>();
}

}  // namespace Orthova
