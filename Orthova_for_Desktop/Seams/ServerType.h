#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QStringView>

#include <cstddef>

namespace Orthova {

// The checking server to use; stored as its raw value under "serverType". Only "cloud",
// "local" and "other" are raw values: other letter cases and the empty text give nothing.
class ServerType : public Platform::RawValueEnumeration<ServerType> {
public:
    enum Case {
        cloud,
        local,
        other,
    };
    static constexpr std::size_t caseCount = other + 1;

    constexpr ServerType(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(ServerType, ServerType) = default;

private:
    Case m_case;
};

}  // namespace Orthova
