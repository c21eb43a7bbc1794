#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QStringView>

#include <array>
#include <cstddef>

namespace OVCore {

// How strict the checking engine is; sent as its raw value.
class CheckLevel : public Platform::RawValueEnumeration<CheckLevel> {
public:
    enum Case {
        normal,
        picky,
        hiddenPicky
    };
    static constexpr std::size_t caseCount = hiddenPicky + 1;
    static constexpr const char *typeName = "CheckLevel";

    constexpr CheckLevel(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "normal", "picky", "hidden-picky".
    static constexpr QStringView rawValueOf(Case value) {
        constexpr std::array<QStringView, caseCount> rawValues{u"normal", u"picky", u"hidden-picky"};
        return rawValues[value];
    }

    friend constexpr bool operator==(CheckLevel, CheckLevel) = default;

private:
    Case m_case;
};

}  // namespace OVCore

// Coded as its raw value; any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<OVCore::CheckLevel> : Platform::RawValueJsonCoding<OVCore::CheckLevel> {};
