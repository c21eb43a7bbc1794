#pragma once

#include "Platform/Json/DecodingError.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Platform {

// Strict reads of a JSON value that name the place where they fail: each read checks the
// value's kind and throws DecodingError with the coding path from the document's root.
// A reader refers to its value; the document must outlive it.
class JsonReader {
public:
    using Kind = DecodingError::Kind;

    explicit JsonReader(const nlohmann::json &value, QStringList path = {});

    const nlohmann::json &json() const { return m_value; }
    const QStringList &path() const { return m_path; }
    [[noreturn]] void fail(Kind kind, const QString &why) const;

    // An object; type mismatch otherwise.
    const JsonReader &object() const;
    // An object whose keys are all among `known` (data corrupted
    // at the first other key).
    const JsonReader &object(const QStringList &known) const;
    // An object's members, in document order, each with its place.
    std::vector<std::pair<QString, JsonReader>> entries() const;
    bool has(const QString &key) const;
    // The member; key not found when missing.
    JsonReader operator[](const QString &key) const;
    // The member, or nothing when it is missing or null.
    std::optional<JsonReader> optional(const QString &key) const;
    // The member, which must hold a value: key not found when missing, value not found when
    // null, each at the member's own place.
    JsonReader required(const QString &key) const;

    std::vector<JsonReader> array() const;
    QString string() const;
    QString nonEmptyString() const;
    bool boolean() const;
    // An integer in [lowest, highest]: type mismatch for other numbers, data corrupted outside.
    std::int64_t integer(std::int64_t lowest = std::numeric_limits<std::int64_t>::min(),
                         std::int64_t highest = std::numeric_limits<std::int64_t>::max()) const;
    double number() const;
    // An array of exactly `count` numbers.
    std::vector<double> numbers(std::size_t count) const;

    // Runs a reader that knows no place (such as a from_json) on this value; a DecodingError
    // it throws is moved to this value's place.
    template <typename Read>
    auto within(Read &&read) const -> decltype(read(std::declval<const nlohmann::json &>())) {
        try {
            return read(m_value);
        } catch (const DecodingError &error) {
            rethrowHere(error);
        }
    }

private:
    [[noreturn]] void rethrowHere(const DecodingError &error) const;
    // The member's value; null when this is no object or has no such member.
    const nlohmann::json *find(const QString &key) const;
    QStringList childPath(const QString &key) const;

    const nlohmann::json &m_value;
    QStringList m_path;
};

}  // namespace Platform
