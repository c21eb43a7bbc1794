#pragma once

#include <QString>

namespace Orthova {

// The steps of onboarding, in order.
enum class SetupStep {
    welcome_1,
    appSelect_2,
    accessibility_3,
    webExtension_4,
    openApp_4
};

QString rawValue(SetupStep step);

}  // namespace Orthova
