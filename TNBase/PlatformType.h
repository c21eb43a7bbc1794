#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QStringView>

#include <array>
#include <cstddef>

namespace TNBase {

// The kind of client application that talks to the back end; sent as "platform-type".
class PlatformType : public Platform::RawValueEnumeration<PlatformType> {
public:
    enum Case {
        desktop,
        ios,
        macOS
    };
    static constexpr std::size_t caseCount = macOS + 1;
    static constexpr const char *typeName = "PlatformType";

    constexpr PlatformType(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "desktop-active", "ios-app", "macos-app".
    static constexpr QStringView rawValueOf(Case value) {
        constexpr std::array<QStringView, caseCount> rawValues{u"desktop-active", u"ios-app", u"macos-app"};
        return rawValues[value];
    }

    friend constexpr bool operator==(PlatformType, PlatformType) = default;

private:
    Case m_case;
};

}  // namespace TNBase

// JSON: the raw value as a string. Any other value throws DecodingError.
template <>
struct nlohmann::adl_serializer<TNBase::PlatformType> : Platform::RawValueJsonCoding<TNBase::PlatformType> {};
