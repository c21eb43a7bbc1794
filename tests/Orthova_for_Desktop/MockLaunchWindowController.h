#pragma once

#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"

#include <gmock/gmock.h>

// A launch window whose showing a test can expect.
class MockLaunchWindowController : public Orthova::LaunchWindowController {
public:
    MOCK_METHOD(void, showLaunchWindow, (bool activate, const QString &value), (override));
};
