#pragma once

#include "OVCore/impl/WireCoding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace OVCore {

// A rule's category; its name is a match's fallback title.
struct Category {
    QString id;
    QString name;

    friend bool operator==(const Category &, const Category &) = default;
};

// One link about a rule.
struct RuleURL {
    QString value;

    friend bool operator==(const RuleURL &, const RuleURL &) = default;
};

// One segment of the text difference a rule proposes. `id` is made fresh for every value
// created or decoded and is never coded, so separately decoded segments are never equal.
struct TextDiff {
    QUuid id = QUuid::createUuid();
    std::optional<bool> added;
    std::optional<bool> removed;
    std::optional<std::int64_t> count;
    std::optional<QString> value;

    friend bool operator==(const TextDiff &, const TextDiff &) = default;

    // Four lines: added, removed, count and value, each "nil" when absent; no final line feed.
    QString dumpText(int indent) const;
};

// The rule that produced a match. An absent list differs from an empty one.
struct CheckerRule {
    QString id;
    std::optional<double> importanceScore;
    std::optional<bool> showInline;
    QString description;
    // For example "RECOMMENDATION" or "PHRASAL_RECOMMENDATION".
    QString issueType;
    std::optional<QList<RuleURL>> urls;
    std::optional<Category> category;
    std::optional<QList<TextDiff>> textDiffs;
    std::optional<bool> isPremium;
    std::optional<QStringList> tags;

    // All ten fields.
    friend bool operator==(const CheckerRule &, const CheckerRule &) = default;

    // Identifier, description, issue type, premium flag, category and text differences;
    // no final line feed.
    QString dumpText(int indent) const;
};

// Keys are the field names; absent optionals are left out, and missing or null ones read as
// absent. A value of the wrong kind fails, optional keys included.
void to_json(nlohmann::json &json, const Category &category);
void decode(const Platform::JsonReader &reader, Category &category);

void to_json(nlohmann::json &json, const RuleURL &url);
void decode(const Platform::JsonReader &reader, RuleURL &url);

void to_json(nlohmann::json &json, const TextDiff &diff);
void decode(const Platform::JsonReader &reader, TextDiff &diff);

void to_json(nlohmann::json &json, const CheckerRule &rule);
void decode(const Platform::JsonReader &reader, CheckerRule &rule);

}  // namespace OVCore
