#pragma once

#include "Orthova_for_Desktop/Seams/Tracker.h"

// A tracker that does nothing; test trackers override only what they record.
class SilentTracker : public Orthova::Tracker {
public:
    void configureAmplitude() override {}
    void configureSentry() override {}
    void enableTracking() override {}
    void disableTracking() override {}
    void updateUserProperties() override {}
    void updateUsageDates() override {}
    void setDeviceID(const QString &) override {}
    void trackAIChatEvent(const QString &, bool, std::optional<QString>, QVariantMap) override {}
    QCoro::Task<bool> waitForSetupCompletion(std::chrono::duration<double>) override { co_return true; }
    void trackAmplitudeEvent(Orthova::TrackerEvent, std::optional<Orthova::TrackerContext>, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap) override {}
    QCoro::Task<void> sync(std::chrono::duration<double>) override { co_return; }
    QCoro::Task<void> refreshBrowserExtensionState() override { co_return; }
    void trackAssignment(const TNExperimentation::AssignmentPayload &) override {}
    void trackExposure(const TNExperimentation::ExposurePayload &) override {}
};
