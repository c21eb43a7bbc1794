#pragma once

#include "Platform/Json/JsonReader.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace TNServices {

// Kind-checked reads of answer members, by the value's type; records of this module add
// their own overload beside them.
void read(const Platform::JsonReader &reader, QString &value);
void read(const Platform::JsonReader &reader, bool &value);
// An integer that fits in int.
void read(const Platform::JsonReader &reader, int &value);

template <typename T>
void read(const Platform::JsonReader &reader, std::vector<T> &values) {
    values.clear();
    for (const Platform::JsonReader &item : reader.array()) {
        T value;
        read(item, value);
        values.push_back(std::move(value));
    }
}

// The required member key.
template <typename T>
T requiredMember(const Platform::JsonReader &object, const QString &key) {
    T value{};
    read(object[key], value);
    return value;
}

// The member key, or nothing when it is missing or null.
template <typename T>
std::optional<T> optionalMember(const Platform::JsonReader &object, const QString &key) {
    const std::optional<Platform::JsonReader> member = object.optional(key);
    if (!member)
        return std::nullopt;
    T value{};
    read(*member, value);
    return value;
}

// Writes a text member, or nothing for an absent one: optional request fields are left out,
// never null.
void put(nlohmann::json &object, const char *key, const std::optional<QString> &text);
void put(nlohmann::json &object, const char *key, const std::optional<int> &number);
void put(nlohmann::json &object, const char *key, const QString &text);
void put(nlohmann::json &object, const char *key, const QStringList &texts);

// The double whose shortest decimal form is that of value, so 0.7f is written as 0.7.
double shortestDecimal(float value);

}  // namespace TNServices
