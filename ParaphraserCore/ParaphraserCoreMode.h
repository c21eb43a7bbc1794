#pragma once

#include "Platform/Utilities/RawValueEnumeration.h"

#include <QStringView>

#include <cstddef>

namespace ParaphraserCore {

// A rewriting mode of the paraphrasing core; its raw value is its case name.
class ParaphraserCoreMode : public Platform::RawValueEnumeration<ParaphraserCoreMode> {
public:
    enum Case {
        standard,
        fluency,
        formal,
        simple,
        creative,
        expand,
        shorten,
        academic,
        natural,
        undefined,
    };
    static constexpr std::size_t caseCount = undefined + 1;
    static constexpr const char *typeName = "ParaphraserCoreMode";

    constexpr ParaphraserCoreMode(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    friend constexpr bool operator==(ParaphraserCoreMode, ParaphraserCoreMode) = default;

private:
    Case m_case;
};

}  // namespace ParaphraserCore
