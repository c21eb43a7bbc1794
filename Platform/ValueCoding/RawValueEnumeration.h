#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>

namespace Platform {

// What an enumeration named by raw value texts shares. The enumeration derives from
// RawValueEnumeration<Itself> and declares `enum Case`, `caseCount`, a constructor from Case,
// `value()` and `static QStringView rawValueOf(Case)`; it gets rawValue(), fromRawValue(),
// allCases() in declaration order, and hashing by raw value.
template <typename Enumeration>
class RawValueEnumeration {
public:
    QString rawValue() const {
        return Enumeration::rawValueOf(static_cast<const Enumeration &>(*this).value()).toString();
    }

    // Nothing unless rawValue is one of the raw values exactly.
    static std::optional<Enumeration> fromRawValue(QStringView rawValue) {
        for (std::size_t index = 0; index < Enumeration::caseCount; ++index) {
            const auto value = typename Enumeration::Case(index);
            if (Enumeration::rawValueOf(value) == rawValue)
                return Enumeration(value);
        }
        return std::nullopt;
    }

    static const QList<Enumeration> &allCases() {
        static const QList<Enumeration> cases = [] {
            QList<Enumeration> list;
            list.reserve(Enumeration::caseCount);
            for (std::size_t index = 0; index < Enumeration::caseCount; ++index)
                list.append(typename Enumeration::Case(index));
            return list;
        }();
        return cases;
    }

    // Lets the enumeration default its own comparison.
    friend constexpr bool operator==(const RawValueEnumeration &, const RawValueEnumeration &) = default;
};

template <typename Type>
concept RawValueEnumerationType = std::derived_from<Type, RawValueEnumeration<Type>>;

// Hashed by raw value.
template <RawValueEnumerationType Enumeration>
std::size_t qHash(Enumeration value, std::size_t seed = 0) noexcept {
    return qHash(value.rawValue(), seed);
}

// JSON as the raw value text; decoding any other value throws DecodingError. An enumeration
// with a JSON form declares, after its namespace,
//     template <> struct nlohmann::adl_serializer<Type> : Platform::RawValueJsonCoding<Type> {};
// and instantiates RawValueJsonCoding<Type> from "Platform/ValueCoding/RawValueCoding.h" in its source.
template <RawValueEnumerationType Enumeration>
struct RawValueJsonCoding {
    static Enumeration from_json(const nlohmann::json &json);
    static void to_json(nlohmann::json &json, Enumeration value);
};

}  // namespace Platform

template <Platform::RawValueEnumerationType Enumeration>
struct std::hash<Enumeration> {
    std::size_t operator()(Enumeration value) const noexcept { return qHash(value); }
};
