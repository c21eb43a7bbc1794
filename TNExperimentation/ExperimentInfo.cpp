#include "TNExperimentation/ExperimentInfo.h"

#include "TNExperimentation/impl/VersionComparison.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

namespace TNExperimentation {

using namespace Platform;

namespace {
std::optional<QString> optionalString(const JsonReader &entry, const QString &key) {
    if (const std::optional<JsonReader> member = entry.optional(key))
        return member->string();
    return std::nullopt;
}

// A text meta as it stands; an object reduced to its text, Boolean and number members and
// written again; anything else gives none.
std::optional<QString> readMeta(const JsonReader &entry) {
    const std::optional<JsonReader> member = entry.optional(QStringLiteral("meta"));
    if (!member)
        return std::nullopt;
    const nlohmann::json &meta = member->json();
    if (meta.is_string())
        return member->string();
    if (!meta.is_object())
        return std::nullopt;
    nlohmann::json kept = nlohmann::json::object();
    for (const auto &[name, value] : meta.items()) {
        if (value.is_string() || value.is_boolean() || value.is_number())
            kept[name] = value;
    }
    return QString::fromStdString(kept.dump());
}
}  // namespace

ExperimentInfo::ExperimentInfo(std::optional<QString> fallBack, std::optional<QString> variant,
                               std::optional<bool> live, std::optional<QString> meta)
    : fallBack(std::move(fallBack)),
      variant(std::move(variant)),
      live(live),
      meta(std::move(meta)),
      minimumVersion(minimumVersionFromMeta(this->meta)) {}

std::optional<QString> ExperimentInfo::assignedValue() const { return variant ? variant : fallBack; }

bool ExperimentInfo::isEligible(const QString &appVersion) const {
    return !minimumVersion || minimumVersion->isEmpty() || appVersion.isEmpty() ||
           compareVersions(appVersion, *minimumVersion) != std::strong_ordering::less;
}

std::optional<QString> ExperimentInfo::minimumVersionFromMeta(const std::optional<QString> &meta) {
    if (!meta)
        return std::nullopt;
    const Result<nlohmann::json> document = parseJson(meta->toUtf8());
    if (!document || !document->is_object())
        return std::nullopt;
    const auto member = document->find("minimum_version");
    if (member == document->end() || !member->is_string())
        return std::nullopt;
    return QString::fromStdString(member->get<std::string>());
}

ExperimentInfo ExperimentInfo::read(const JsonReader &entry) {
    entry.object();
    std::optional<bool> live;
    if (const std::optional<JsonReader> member = entry.optional(QStringLiteral("live")))
        live = member->boolean();
    return ExperimentInfo(optionalString(entry, QStringLiteral("fallBack")),
                          optionalString(entry, QStringLiteral("variant")), live, readMeta(entry));
}

Experiments readExperiments(const JsonReader &object) {
    Experiments experiments;
    for (const auto &[name, entry] : object.entries())
        experiments.insert_or_assign(name, ExperimentInfo::read(entry));
    return experiments;
}

void to_json(nlohmann::ordered_json &json, const ExperimentInfo &info) {
    json = nlohmann::ordered_json::object();
    if (info.fallBack)
        json["fallBack"] = info.fallBack->toStdString();
    if (info.variant)
        json["variant"] = info.variant->toStdString();
    if (info.live)
        json["live"] = *info.live;
    if (info.meta)
        json["meta"] = info.meta->toStdString();
}

void from_json(const nlohmann::json &json, ExperimentInfo &info) { info = ExperimentInfo::read(JsonReader(json)); }

void to_json(nlohmann::ordered_json &json, const Experiments &experiments) {
    json = nlohmann::ordered_json::object();
    for (const auto &[name, info] : experiments)
        json[name.toStdString()] = info;
}

}  // namespace TNExperimentation
