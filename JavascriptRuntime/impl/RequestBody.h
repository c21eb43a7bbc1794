#pragma once

#include "JavascriptRuntime/impl/FormData.h"
#include "JavascriptRuntime/impl/URLSearchParams.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace JavascriptRuntime {

// The body a script gave a request, as recognised: a form (which sends nothing), query
// parameters, an object without a text form (sent as JSON) or a text.
class RequestBody {
public:
    using Object = Platform::ErrorUserInfo;
    using Value = std::variant<std::shared_ptr<FormData>, std::shared_ptr<URLSearchParams>, Object, QString>;

    explicit RequestBody(Value value) : m_value(std::move(value)) {}

    // The first that fits, in this order: parameters, a form, the value's text, its
    // properties; nothing for undefined, null and values with neither text nor properties.
    static std::optional<RequestBody> recognize(const JSValue &value);

    const Value &value() const { return m_value; }
    // The bytes sent: a text as UTF-8, parameters form-encoded, an object as compact JSON;
    // nothing for a form or an object that is no JSON.
    std::optional<QByteArray> data() const;
    // The body as text: parameters without any encoding; nothing where data() has none.
    std::optional<QString> text() const;

private:
    Value m_value;
};

}  // namespace JavascriptRuntime
