#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QStringView>

#include <array>
#include <cstddef>

namespace TNNetworking {

// The method of a request; its raw value is the method text, "GET", "POST", ... (only an
// exact, case-sensitive match reads back).
class HTTPMethod : public Platform::RawValueEnumeration<HTTPMethod> {
public:
    enum Case {
        get,
        post,
        put,
        patch,
        delete_,
        head,
        options
    };
    static constexpr std::size_t caseCount = options + 1;

    constexpr HTTPMethod(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static constexpr QStringView rawValueOf(Case value) {
        constexpr std::array<QStringView, caseCount> rawValues{u"GET",    u"POST", u"PUT",    u"PATCH",
                                                               u"DELETE", u"HEAD", u"OPTIONS"};
        return rawValues[value];
    }

    friend constexpr bool operator==(HTTPMethod, HTTPMethod) = default;

private:
    Case m_case;
};

}  // namespace TNNetworking
