#pragma once

#include "Platform/Configuration/TestingEnvironment.h"

#include <QString>

namespace Orthova {

// Whether a free plan is shown premium recommendations: variant "B" of the experiment.
struct EnablePremiumRecommendationsExperiment {
    using Value = bool;
    static inline const QString key = QStringLiteral("macos_premium_recommendations_enabled_milestone2");
    static constexpr bool defaultValue = false;
    static inline const bool alternateValue = !Platform::isTestingEnvironment().value_or(false);
    // Never fails.
    static bool decode(const QString &text) { return text.toUpper() == QLatin1String("B"); }
};

}  // namespace Orthova
