#pragma once

#include <optional>

namespace Platform {

// The platform's on-device language model. This platform has none, so the default model
// reports itself unavailable; only its availability is offered.
class SystemLanguageModel {
public:
    enum class UnavailableReason {
        deviceNotEligible,
        appleIntelligenceNotEnabled,
        modelNotReady,
        other
    };
    // Available, or why not.
    struct Availability {
        bool isAvailable = false;
        std::optional<UnavailableReason> reason;
    };

    static SystemLanguageModel defaultModel();

    Availability availability() const;
};

}  // namespace Platform
