#pragma once

#include "OVCore/TextError.h"
#include "OVCore/impl/WireCoding.h"

#include <QList>

#include <nlohmann/json_fwd.hpp>

namespace OVCore {

// The engine's matches in four lists, by whether they are picky and whether they are premium.
struct AllErrorsInterface {
    QList<TextError> errors;
    QList<TextError> pickyErrors;
    QList<TextError> premiumErrors;
    QList<TextError> premiumPickyErrors;

    // The four lists pairwise under the match equality.
    friend bool operator==(const AllErrorsInterface &, const AllErrorsInterface &) = default;
};

// All four keys are required: a missing list fails, it is not read as empty. One bad match
// fails the whole value.
void to_json(nlohmann::json &json, const AllErrorsInterface &errors);
void decode(const Platform::JsonReader &reader, AllErrorsInterface &errors);

}  // namespace OVCore
