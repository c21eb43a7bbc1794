#pragma once

#include "Orthova_for_Desktop/Seams/Tracker.h"

#include <gmock/gmock.h>

// A tracker whose every call a test can expect. The mock's own code (its methods, reached through
// the vtable, and the nice and strict forms) is compiled once, in MockTracker.cpp, instead of in
// every test batch that makes one.
class MockTracker : public Orthova::Tracker {
public:
    MockTracker();
    ~MockTracker() override;

    MOCK_METHOD(void, configureAmplitude, (), (override));
    MOCK_METHOD(void, configureSentry, (), (override));
    MOCK_METHOD(void, enableTracking, (), (override));
    MOCK_METHOD(void, disableTracking, (), (override));
    MOCK_METHOD(void, updateUserProperties, (), (override));
    MOCK_METHOD(void, updateUsageDates, (), (override));
    MOCK_METHOD(void, setDeviceID, (const QString &), (override));
    MOCK_METHOD(void, trackAIChatEvent, (const QString &, bool, std::optional<QString>, QVariantMap), (override));
    MOCK_METHOD(QCoro::Task<bool>, waitForSetupCompletion, (std::chrono::duration<double>), (override));
    MOCK_METHOD(void, trackAmplitudeEvent,
                (Orthova::TrackerEvent, std::optional<Orthova::TrackerContext>, bool, EventType, std::optional<QString>,
                 QVariant, QVariantMap),
                (override));
    MOCK_METHOD(QCoro::Task<void>, sync, (std::chrono::duration<double>), (override));
    MOCK_METHOD(QCoro::Task<void>, refreshBrowserExtensionState, (), (override));
    MOCK_METHOD(void, trackAssignment, (const TNExperimentation::AssignmentPayload &), (override));
    MOCK_METHOD(void, trackExposure, (const TNExperimentation::ExposurePayload &), (override));
};

extern template class testing::NiceMock<MockTracker>;
extern template class testing::StrictMock<MockTracker>;
