#pragma once

#include <QString>

#include <concepts>

namespace TNExperimentation {

// How an experiment is declared: a type whose members are all static.
//     struct PremiumRecommendations {
//         using Value = bool;
//         static inline const QString key = QStringLiteral("...");  // the service's name
//         static constexpr bool defaultValue = false;  // whenever there is no usable assignment
//         static constexpr bool alternateValue = true;  // read by no look-up
//         static bool decode(const QString &text);  // throws Platform::DecodingError
//     };
template <typename E>
concept ExperimentDefinition = requires(const QString &text) {
    typename E::Value;
    { E::key } -> std::convertible_to<QString>;
    { E::defaultValue } -> std::convertible_to<typename E::Value>;
    { E::alternateValue } -> std::convertible_to<typename E::Value>;
    { E::decode(text) } -> std::convertible_to<typename E::Value>;
};

}  // namespace TNExperimentation
