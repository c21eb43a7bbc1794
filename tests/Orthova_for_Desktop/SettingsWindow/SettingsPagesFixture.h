#pragma once

// The settings pages over a settings suite, a tracker and installed applications of the test's
// own.

#include "../MockTracker.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "support/TemporarySettings.h"

#include <gmock/gmock.h>

#include <optional>

class SettingsPagesFixture : public TemporarySettings<> {
protected:
    SettingsPagesFixture() : TemporarySettings(QStringLiteral("test.settings-pages")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(Orthova::AppGroupDefaults::slot(), store);
    }

    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    Platform::ScopedService<Orthova::Tracker> installTracker{Orthova::Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedApplicationLocator> locator =
        std::make_shared<Platform::SimulatedApplicationLocator>();
    Platform::ScopedService<Platform::ApplicationLocator> installLocator{Platform::ApplicationLocator::slot(), locator};
    std::optional<Platform::ScopedService<Orthova::AppGroupDefaults>> installStore;
};
