#include "Orthova_for_Desktop/Services/Tracker.h"

#include "Orthova_for_Desktop/Services/NotBuiltYet.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"

#include <array>
#include <utility>

namespace Orthova {

using namespace Platform;

namespace {
class StandInTracker final : public Tracker {
public:
    void configureAmplitude() override { m_notBuiltYet("configureAmplitude()"); }
    void configureSentry() override { m_notBuiltYet("configureSentry()"); }
    void enableTracking() override { m_notBuiltYet("enableTracking()"); }
    void disableTracking() override { m_notBuiltYet("disableTracking()"); }
    void updateUserProperties() override { m_notBuiltYet("updateUserProperties()"); }
    void updateUsageDates() override { m_notBuiltYet("updateUsageDates()"); }
    void setDeviceID(const QString &) override { m_notBuiltYet("setDeviceID(_:)"); }
    void trackAIChatEvent(const QString &, bool, std::optional<QString>, QVariantMap) override {
        m_notBuiltYet("trackAIChatEvent(_:isUserMetrics:appID:_:)");
    }
    QCoro::Task<bool> waitForSetupCompletion(std::chrono::duration<double>) override {
        m_notBuiltYet("waitForSetupCompletion(timeout:)");
        co_return false;
    }
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap) override {
        m_notBuiltYet(
            "trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:)",
            event.rawValue() + QStringLiteral(" in ") + (context ? context->rawValue() : QStringLiteral("UNKNOWN")));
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

QStringView Tracker::EventType::rawValueOf(Case value) {
    static constexpr std::array<QStringView, caseCount> rawValues{u"user", u"system", u"error",
                                                                  u"[TN Experiment] Exposure"};
    return rawValues[value];
}

}  // namespace Orthova
