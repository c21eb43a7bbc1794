#include "Orthova_for_Desktop/Services/BrowserExtensionDetector.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"

namespace Orthova {

namespace {
// Inspects no browser, so finds no extension.
class StandInBrowserExtensionDetector final : public BrowserExtensionDetector {
public:
    QCoro::Task<bool> isExtensionInstalled(QString) override {
        m_notBuiltYet("isExtensionInstalled(for:trackedIn:)");
        co_return false;
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("BrowserExtensionDetector")};
};
}  // namespace

std::shared_ptr<BrowserExtensionDetector> BrowserExtensionDetector::makeStandIn() {
    return std::make_shared<StandInBrowserExtensionDetector>();
}

}  // namespace Orthova
