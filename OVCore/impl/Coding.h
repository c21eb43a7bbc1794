#pragma once

// The building blocks of the wire records' JSON coding: strict reads at a reader's place,
// and writes that leave absent values out.

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"
#include "TNBase/PlatformType.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

namespace OVCore::detail {

inline void decode(const Platform::JsonReader &reader, QString &text) { text = reader.string(); }
inline void decode(const Platform::JsonReader &reader, bool &flag) { flag = reader.boolean(); }
inline void decode(const Platform::JsonReader &reader, std::int64_t &number) { number = reader.integer(); }
inline void decode(const Platform::JsonReader &reader, double &number) { number = reader.number(); }
// The absolute text of a URL; data corrupted when the text is no valid URL.
void decode(const Platform::JsonReader &reader, QUrl &url);

template <typename T>
void decode(const Platform::JsonReader &reader, QList<T> &list);
template <typename T>
void decode(const Platform::JsonReader &reader, QMap<QString, T> &map);

// Types whose JSON coding knows no place (raw value enumerations): their
// from_json runs at the reader's place.
template <typename T>
concept CodedByValue = Platform::RawValueEnumerationType<T>;

// A value of T at the reader's place; records are found by their own decode().
template <typename T>
T decoded(const Platform::JsonReader &reader) {
    if constexpr (CodedByValue<T>) {
        return reader.within([](const nlohmann::json &json) { return json.get<T>(); });
    } else {
        T value;
        decode(reader, value);
        return value;
    }
}

// The required member `key`.
template <typename T>
T member(const Platform::JsonReader &object, const QString &key) {
    return decoded<T>(object.required(key));
}

// The member `key`, absent when missing or null; a present value of another kind fails.
template <typename T>
std::optional<T> optionalMember(const Platform::JsonReader &object, const QString &key) {
    if (const auto member = object.optional(key))
        return decoded<T>(*member);
    return std::nullopt;
}

template <typename T>
void decode(const Platform::JsonReader &reader, QList<T> &list) {
    const auto items = reader.array();
    list.clear();
    list.reserve(qsizetype(items.size()));
    for (const Platform::JsonReader &item : items)
        list.append(decoded<T>(item));
}

template <typename T>
void decode(const Platform::JsonReader &reader, QMap<QString, T> &map) {
    map.clear();
    for (const auto &[key, value] : reader.entries())
        map.insert(key, decoded<T>(value));
}

inline nlohmann::json encoded(const QString &text) { return text.toStdString(); }
inline nlohmann::json encoded(bool flag) { return flag; }
inline nlohmann::json encoded(std::int64_t number) { return number; }
inline nlohmann::json encoded(double number) { return number; }
// How a URL is coded: its absolute text.
inline QString absoluteText(const QUrl &url) { return url.toString(QUrl::FullyEncoded); }
inline nlohmann::json encoded(const QUrl &url) { return encoded(absoluteText(url)); }
// Records are written by their own to_json().
template <typename T>
nlohmann::json encoded(const T &value) {
    return nlohmann::json(value);
}

template <typename T>
nlohmann::json encoded(const QList<T> &list) {
    nlohmann::json array = nlohmann::json::array();
    for (const T &item : list)
        array.push_back(encoded(item));
    return array;
}

template <typename T>
nlohmann::json encoded(const QMap<QString, T> &map) {
    nlohmann::json object = nlohmann::json::object();
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
        object[entry.key().toStdString()] = encoded(entry.value());
    return object;
}

// The key whose text is `text` in a table of key texts indexed by key; nothing for others.
template <typename Key, std::size_t count>
std::optional<Key> keyForText(const std::array<const char *, count> &texts, QStringView text) {
    for (std::size_t index = 0; index < count; ++index) {
        if (text == QLatin1StringView(texts[index]))
            return Key(index);
    }
    return std::nullopt;
}

// Writes `value` under `key` when it holds one.
template <typename T>
void encodeIfPresent(nlohmann::json &object, const char *key, const std::optional<T> &value) {
    if (value)
        object[key] = encoded(*value);
}

}  // namespace OVCore::detail
