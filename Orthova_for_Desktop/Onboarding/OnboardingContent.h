#pragma once

#include "Orthova_for_Desktop/Seams/SetupStep.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

class DesktopOnboardingController;

// What the onboarding window shows: the page flow for the starting step.
struct OnboardingContentRequest {
    DesktopOnboardingController &controller;
    QWidget &window;
    SetupStep step;
    std::optional<QString> browserNeedingExtension;
};
using OnboardingContentFactory = std::function<std::unique_ptr<QWidget>(const OnboardingContentRequest &)>;

// An empty page of the onboarding's width.
std::unique_ptr<QWidget> emptyOnboardingPage(const OnboardingContentRequest &request);

}  // namespace Orthova
