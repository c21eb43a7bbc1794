#include "JavascriptRuntime/impl/RequestBody.h"

#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/Utf8.h"
#include "Platform/Json/Json.h"

namespace JavascriptRuntime {

std::optional<RequestBody> RequestBody::recognize(const JSValue &value) {
    if (value.isUndefinedOrNull())
        return std::nullopt;
    if (auto parameters = URLSearchParams::fromJSValue(value))
        return RequestBody(std::move(parameters));
    if (auto form = FormData::fromJSValue(value))
        return RequestBody(std::move(form));
    if (const QString text = detail::scriptText(value); !text.isNull())
        return RequestBody(text);
    if (auto object = value.toDictionary())
        return RequestBody(std::move(*object));
    return std::nullopt;
}

namespace {
// Compact JSON; nothing when a value is a native error, which has no JSON form.
std::optional<QByteArray> jsonData(const RequestBody::Object &object) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto &[key, value] : object) {
        const auto *json = std::get_if<nlohmann::json>(&value);
        if (!json)
            return std::nullopt;
        document[key.toStdString()] = *json;
    }
    return QByteArray::fromStdString(document.dump());
}

struct DataOf {
    std::optional<QByteArray> operator()(const std::shared_ptr<FormData> &) const { return std::nullopt; }
    std::optional<QByteArray> operator()(const std::shared_ptr<URLSearchParams> &parameters) const {
        return parameters->serialize(formEncodeValue).toUtf8();
    }
    std::optional<QByteArray> operator()(const RequestBody::Object &object) const { return jsonData(object); }
    std::optional<QByteArray> operator()(const QString &text) const { return text.toUtf8(); }
};

struct TextOf {
    std::optional<QString> operator()(const std::shared_ptr<FormData> &) const { return std::nullopt; }
    std::optional<QString> operator()(const std::shared_ptr<URLSearchParams> &parameters) const {
        return parameters->serialize();
    }
    std::optional<QString> operator()(const RequestBody::Object &object) const {
        const std::optional<QByteArray> data = jsonData(object);
        return data ? detail::decodeUtf8(*data) : std::nullopt;
    }
    std::optional<QString> operator()(const QString &text) const { return text; }
};
}  // namespace

std::optional<QByteArray> RequestBody::data() const { return std::visit(DataOf{}, m_value); }

std::optional<QString> RequestBody::text() const { return std::visit(TextOf{}, m_value); }

}  // namespace JavascriptRuntime
