#include "Platform/LanguageModel/SystemLanguageModel.h"

namespace Platform {

SystemLanguageModel SystemLanguageModel::defaultModel() { return {}; }

SystemLanguageModel::Availability SystemLanguageModel::availability() const {
    return {false, UnavailableReason::deviceNotEligible};
}

}  // namespace Platform
