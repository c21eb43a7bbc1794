#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Orthova {

// The pages of the settings window, in toolbar order.
class SettingsTab : public Platform::RawValueEnumeration<SettingsTab> {
public:
    enum Case {
        general,
        languages,
        shortcuts,
        apps,
        advanced,
    };
    static constexpr std::size_t caseCount = advanced + 1;

    constexpr SettingsTab(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(SettingsTab, SettingsTab) = default;

private:
    Case m_case;
};

}  // namespace Orthova
