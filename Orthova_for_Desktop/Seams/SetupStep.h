#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Orthova {

// The steps of onboarding, in order.
class SetupStep : public Platform::RawValueEnumeration<SetupStep> {
public:
    enum Case {
        welcome_1,
        appSelect_2,
        accessibility_3,
        webExtension_4,
        openApp_4,
    };
    static constexpr std::size_t caseCount = openApp_4 + 1;

    constexpr SetupStep(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(SetupStep, SetupStep) = default;

private:
    Case m_case;
};

}  // namespace Orthova
