#include "OVCore/TextField.h"

#include "OVCore/impl/EngineResults.h"
#include "Platform/Tasks/JSActor.h"
#include "TNNetworking/JSONCoding.h"

namespace OVCore {

using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using detail::textFieldLog;
using detail::textFieldSite;

namespace {

const QString instanceKeyPrefix = QString::fromUtf8("textField_");

// The record as JSON; failure: invalidInput with message.
template <typename Record>
QByteArray encodedOrInvalidInput(const Record &record, const char *message) {
    try {
        return TNNetworking::encodeJSON(nlohmann::json(record));
    } catch (...) {
        throw TextFieldError(ErrorCategory::invalidInput, std::current_exception(), std::nullopt,
                             QString::fromUtf8(message));
    }
}

// What `function` returned. The context's handler only logs what a call raises, so a call
// that raised shows as one that gave no object.
JSValue calledResult(const std::optional<JSValue> &result, const QString &function, bool needsObject) {
    if (!result || (needsObject && !result->isObject()))
        throw TextFieldError(ErrorCategory::runtimeError, {}, std::nullopt,
                             QString::fromUtf8("Call function '%1' failed").arg(function));
    return *result;
}

}  // namespace

TextField::TextField(const TextFieldConfig &config, std::shared_ptr<OVCoreEnvironment> environment)
    : m_environment(std::move(environment)),
      m_instanceKey(instanceKeyPrefix + config.instanceId),
      m_id(config.instanceId) {}

QCoro::Task<std::shared_ptr<TextField>> TextField::create(TextFieldConfig config,
                                                          std::optional<AdapterConfig> adapterConfig,
                                                          std::shared_ptr<OVCoreEnvironment> environment) {
    co_return co_await Platform::JSActor::shared()->run([&] {
        return createOnActor(std::move(config), std::move(adapterConfig), std::move(environment), std::nullopt);
    });
}

QCoro::Task<std::shared_ptr<TextField>> TextField::create(
    TextFieldConfig config, std::optional<AdapterConfig> adapterConfig, std::shared_ptr<OVCoreEnvironment> environment,
    WebSocketConfig webSocketConfig, TransportDeviceMeta transportDeviceMeta, TransportUserMeta transportUserMeta) {
    std::optional<TransportConfig> transport;
    if (adapterConfig)
        transport = TransportConfig::composed(webSocketConfig, std::move(transportDeviceMeta),
                                              std::move(transportUserMeta), *adapterConfig);
    co_return co_await Platform::JSActor::shared()->run([&] {
        return createOnActor(std::move(config), std::move(adapterConfig), std::move(environment), std::move(transport));
    });
}

QCoro::Task<std::shared_ptr<TextField>> TextField::createOnActor(TextFieldConfig config,
                                                                 std::optional<AdapterConfig> adapterConfig,
                                                                 std::shared_ptr<OVCoreEnvironment> environment,
                                                                 std::optional<TransportConfig> transport) {
    const QByteArray configJson = encodedOrInvalidInput(config, "Failed to encode TextFieldConfig as JSON");
    std::shared_ptr<TextField> field(new TextField(config, environment));
    JSContext context = environment->context();
    JSValue configValue = JSValue::undefined(context);
    try {
        configValue = context.encodeToJSValue(configJson, textFieldSite(QString::fromUtf8("init"), __LINE__));
    } catch (...) {
        throw TextFieldError(std::current_exception(), ErrorCategory::unspecific, std::nullopt);
    }

    if (!adapterConfig) {
        const JSValue constructor = context.objectForKeyedSubscript(QString::fromUtf8("TextField"));
        if (constructor.isDefinedAndNotNull()) {
            if (const auto made = constructor.construct({configValue}))
                context.setObject(*made, field->m_instanceKey);
        }
        co_return field;
    }

    const QByteArray adapterJson = encodedOrInvalidInput(*adapterConfig, "Failed to encode Adapterconfig as JSON");
    const QString setTnConfig = QString::fromUtf8("setTnConfig");
    try {
        const JSValue adapterValue =
            context.encodeToJSValue(adapterJson, textFieldSite(QString::fromUtf8("init"), __LINE__));
        calledResult(context.callFunction(setTnConfig, {adapterValue}), setTnConfig, false);
    } catch (const TextFieldError &) {
        throw;
    } catch (...) {
        throw TextFieldError(ErrorCategory::runtimeError, std::current_exception(), std::nullopt,
                             QString::fromUtf8("Call function 'setTnConfig' failed"));
    }

    QString createFunction = QString::fromUtf8("createTextField");
    if (transport) {
        const QByteArray transportJson = encodedOrInvalidInput(*transport, "Failed to encode TransportConfig as JSON");
        try {
            const JSValue transportValue =
                context.encodeToJSValue(transportJson, textFieldSite(QString::fromUtf8("init"), __LINE__));
            JSArgumentList arguments{transportValue};
            co_await context.callAsyncFunction(QString::fromUtf8("initializeTransport"), std::move(arguments));
        } catch (...) {
            throw TextFieldError(ErrorCategory::runtimeError, std::current_exception(), std::nullopt,
                                 QString::fromUtf8("Call function 'initializeTransport' failed"));
        }
        createFunction = QString::fromUtf8("createTextFieldForWebSocket");
    }
    const JSValue made = calledResult(context.callFunction(createFunction, {configValue}), createFunction, true);
    context.setObject(made, field->m_instanceKey);
    co_return field;
}

JSContext TextField::context() const { return m_environment->context(); }

JSValue TextField::jsObject() const { return context().objectForKeyedSubscript(m_instanceKey); }

std::optional<JSValue> TextField::invoke(const QString &method, const JSArgumentList &arguments) const {
    const JSValue object = jsObject();
    if (!object.isObject())
        return std::nullopt;
    return object.invokeMethod(method, arguments);
}

std::optional<TextFieldConfig> TextField::config() const {
    try {
        const JSValue value = jsObject().valueForProperty(QString::fromUtf8("config"));
        return detail::decodedJson<TextFieldConfig>(value.encodeToJSONData(textFieldSite("config", __LINE__)));
    } catch (...) {
        return std::nullopt;
    }
}

void TextField::destroy() {
    invoke(QString::fromUtf8("destroy"));
    JSContext context = this->context();
    context.setObject(JSValue::undefined(context), m_instanceKey);
}

void TextField::setPreferredLanguages(const QStringList &languages) {
    JSArgument::List list;
    for (const QString &language : languages)
        list.emplace_back(language);
    invoke(QString::fromUtf8("setPreferredLanguages"), {JSArgument(std::move(list))});
}

void TextField::setForcePreferredLanguages(bool force) {
    invoke(QString::fromUtf8("setForcePreferredLanguages"), {force});
}

void TextField::setForceLangCheck(bool force) { invoke(QString::fromUtf8("setForceLangCheck"), {force}); }

bool TextField::isLanguageForced() {
    const auto forced = invoke(QString::fromUtf8("isLanguageForced"));
    if (!forced)
        throw TextFieldError(ErrorCategory::runtimeError, {}, std::nullopt,
                             QString::fromUtf8("Invoke 'isLanguageForced' failed"));
    return forced->toBool();
}

TextField::LanguageInfo TextField::getLanguage() {
    const auto language = invoke(QString::fromUtf8("getLanguage"));
    if (!language)
        throw TextFieldError(ErrorCategory::runtimeError, {}, std::nullopt,
                             QString::fromUtf8("Invoke 'getLanguage' failed"));
    if (language->isUndefinedOrNull())
        throw TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                             QString::fromUtf8("JSValue result conversion to JSON failed"));
    const QString operation = QString::fromUtf8("getLanguage()");
    const QByteArray json = detail::engineJson(*language, operation, __LINE__);
    return detail::decodedResult<LanguageInfo>(json, json, operation);
}

void TextField::setLanguage(const QString &language, const QString &second) {
    invoke(QString::fromUtf8("setLanguage"), {language, second});
}

void TextField::setCheckLevel(CheckLevel level) { invoke(QString::fromUtf8("setCheckLevel"), {level.rawValue()}); }

}  // namespace OVCore
