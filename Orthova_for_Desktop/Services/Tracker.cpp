#include "Orthova_for_Desktop/Services/Tracker.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"

namespace Orthova {

using namespace Platform;

namespace {
class StandInTracker final : public Tracker {
public:
    void configureAmplitude() override { m_notBuiltYet("configureAmplitude()"); }
    void configureSentry() override { m_notBuiltYet("configureSentry()"); }
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap) override {
        m_notBuiltYet(
            "trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:)",
            rawValue(event) + QStringLiteral(" in ") + (context ? rawValue(*context) : QStringLiteral("UNKNOWN")));
    }
    QCoro::Task<void> sync(std::chrono::duration<double>) override {
        m_notBuiltYet("sync(timeout:)");
        co_return;
    }
    QCoro::Task<void> refreshBrowserExtensionState() override {
        m_notBuiltYet("refreshBrowserExtensionState()");
        co_return;
    }
    void trackAssignment(const TNExperimentation::AssignmentPayload &) override {
        m_notBuiltYet("trackAssignment(payload:)");
    }
    void trackExposure(const TNExperimentation::ExposurePayload &) override {
        m_notBuiltYet("trackExposure(payload:)");
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("Tracker")};
};
}  // namespace

Tracker::Tracker() = default;

std::shared_ptr<Tracker> Tracker::makeStandIn() { return std::make_shared<StandInTracker>(); }

}  // namespace Orthova
