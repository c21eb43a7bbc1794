#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>

namespace Platform {
class JsonReader;
}  // namespace Platform

namespace TNExperimentation {

// One experiment as the experiments service lists it, and as the controller caches it.
struct ExperimentInfo {
    ExperimentInfo() = default;
    // minimumVersion is derived from meta.
    ExperimentInfo(std::optional<QString> fallBack, std::optional<QString> variant, std::optional<bool> live,
                   std::optional<QString> meta);

    // The value to use when no variant is assigned.
    std::optional<QString> fallBack;
    std::optional<QString> variant;
    std::optional<bool> live;
    // The experiment's metadata as JSON text.
    std::optional<QString> meta;
    // The text member "minimum_version" of meta; never coded under a key of its own.
    std::optional<QString> minimumVersion;

    // The variant, else the fallBack.
    std::optional<QString> assignedValue() const;
    // False only when a minimum version is given, appVersion is not empty and lower.
    bool isEligible(const QString &appVersion) const;

    // The text member "minimum_version" of meta read as a JSON object; nothing otherwise.
    static std::optional<QString> minimumVersionFromMeta(const std::optional<QString> &meta);

    // Reads one entry: "fallBack" and "variant" texts, "live" a Boolean (missing or null is
    // none, any other kind throws DecodingError); "meta" a text, or an object kept with its
    // text, Boolean and number members; any other meta is none.
    static ExperimentInfo read(const Platform::JsonReader &entry);

    bool operator==(const ExperimentInfo &) const = default;
};

// Experiment name -> entry.
using Experiments = std::map<QString, ExperimentInfo>;

// An object of entries by name, read with ExperimentInfo::read.
Experiments readExperiments(const Platform::JsonReader &object);

// Keys "fallBack", "variant", "live", "meta" in this order, each only when present.
void to_json(nlohmann::ordered_json &json, const ExperimentInfo &info);
void from_json(const nlohmann::json &json, ExperimentInfo &info);
// An object of entries by name.
void to_json(nlohmann::ordered_json &json, const Experiments &experiments);

}  // namespace TNExperimentation
