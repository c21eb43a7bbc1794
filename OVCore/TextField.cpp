#include "OVCore/TextField.h"

#include "OVCore/impl/EngineResults.h"
#include "OVCore/impl/ParaphrasingRequest.h"
#include "OVCore/impl/SurrogateCleaning.h"
#include "Platform/Tasks/JSActor.h"
#include "TNNetworking/JSONCoding.h"

#include <limits>

namespace OVCore {

using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using detail::textFieldLog;
using detail::textFieldSite;
using Platform::JSActor;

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

const QString cleaningOperation = QString::fromUtf8("removeUnicodeSurrogates(from:)");

void logRemoved(std::size_t removed) {
    if (removed > 0)
        textFieldLog().info("🚇 %s > removed %ld Unicode surrogate strings", cleaningOperation,
                            long(removed) * long(unicodeEscapeLength));
}

const QString rephrasingOperation =
    QString::fromUtf8("getRephrasing(texts:language:mode:variantCounts:customCommandInput:)");
const QString writeAheadOperation = QString::fromUtf8("getWriteAhead(text:language:attemptCount:customCommandInput:)");
const QString decodingResponseFailed = QString::fromUtf8("Decoding JSON response failed");

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// 500 and above: invalidResponse; 300 to 499: invalidRequest; both with the status as code.
template <typename Response>
void checkStatus(const Response &response) {
    if (response.statusCode >= 500)
        throw TextFieldError(ErrorCategory::invalidResponse, {}, response.statusCode, response.errorMessage);
    if (response.statusCode >= 300)
        throw TextFieldError(ErrorCategory::invalidRequest, {}, response.statusCode, response.errorMessage);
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

void TextField::invokeMethod(const QString &method, const QString &argument) { invoke(method, {argument}); }

void TextField::setText(const QString &text) { invokeMethod(QString::fromUtf8("setText"), text); }

QCoro::Task<AllErrorsInterface> TextField::check(Platform::CancellationToken token) {
    co_return co_await Platform::JSActor::shared()->run([&] { return checkOnActor(token); });
}

QCoro::Task<AllErrorsInterface> TextField::checkOnActor(Platform::CancellationToken token) {
    std::optional<JSValue> result;
    try {
        result = co_await jsObject().invokeAsyncMethod(QString::fromUtf8("check"), {}, token);
    } catch (const Platform::CancellationError &) {
        throw TextFieldError(ErrorCategory::cancelled, std::current_exception());
    } catch (...) {
        throw TextFieldError(std::current_exception(), ErrorCategory::runtimeError,
                             QString::fromUtf8("Invoke 'check' failed"));
    }
    if (result->isUndefinedOrNull())
        co_return AllErrorsInterface{};
    co_return decodedMatches(*result, QString::fromUtf8("check()"), __LINE__);
}

AllErrorsInterface TextField::decodedMatches(const JSValue &value, const QString &operation, int line) {
    const QByteArray json = detail::engineJson(value, operation, line);
    return detail::decodedResult<AllErrorsInterface>(removeUnicodeSurrogates(json), json, operation);
}

AllErrorsInterface TextField::getErrors() {
    const auto errors = invoke(QString::fromUtf8("getErrors"));
    if (!errors || errors->isUndefinedOrNull()) {
        textFieldLog().error("🚇 getErrors > could not get errors");
        return {};
    }
    return decodedMatches(*errors, QString::fromUtf8("getErrors()"), __LINE__);
}

void TextField::resetErrors() { invoke(QString::fromUtf8("resetErrors")); }

void TextField::ignoreWord(const QString &word) { invokeMethod(QString::fromUtf8("ignoreWord"), word); }

void TextField::ignoreRule(const QMap<QString, QString> &rule) {
    JSArgument::Map map;
    for (auto entry = rule.cbegin(); entry != rule.cend(); ++entry)
        map.emplace(entry.key(), entry.value());
    invoke(QString::fromUtf8("ignoreRule"), {JSArgument(std::move(map))});
}

void TextField::addToDictionary(const QString &word) { invokeMethod(QString::fromUtf8("addToDictionary"), word); }

QList<TextOffset> TextField::getSentenceRanges() {
    const QString operation = QString::fromUtf8("getSentenceRanges()");
    const auto ranges = invoke(QString::fromUtf8("getSentenceRanges"));
    if (!ranges)
        throw TextFieldError(ErrorCategory::runtimeError, {}, std::nullopt,
                             QString::fromUtf8("Invoke 'getSentenceRanges' failed"));
    if (ranges->isUndefinedOrNull()) {
        const QString detail = QString::fromUtf8("returned null or undefined: ") + ranges->toString();
        textFieldLog().error("%s > JavaScript %s", operation, detail);
        throw TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                             QString::fromUtf8("getSentenceRanges ") + detail);
    }
    const QByteArray json = detail::engineJson(*ranges, operation, __LINE__);
    return detail::decodedResult<QList<TextOffset>>(json, json, operation);
}

QByteArray TextField::removeUnicodeSurrogates(const QByteArray &json) {
    if (!QUtf8StringView(json).isValidUtf8()) {
        textFieldLog().error("🚇 %s > could not decode JSON data to string", cleaningOperation);
        return json;
    }
    std::size_t removed = 0;
    QByteArray cleaned = removingUnpairedSurrogateEscapes(json, &removed);
    logRemoved(removed);
    return cleaned;
}

QString TextField::removeUnicodeSurrogates(const QString &json) {
    std::size_t removed = 0;
    QString cleaned = removingUnpairedSurrogateEscapes(json, &removed);
    logRemoved(removed);
    return cleaned;
}

QCoro::Task<QByteArray> TextField::proposalJson(QString method, QString operation, QString sentence, bool inhouseOnly,
                                                bool nullIsInvalid, Platform::CancellationToken token) {
    std::optional<JSValue> result;
    try {
        JSArgumentList arguments{sentence, inhouseOnly};
        result = co_await jsObject().invokeAsyncMethod(method, std::move(arguments), token);
    } catch (const Platform::CancellationError &) {
        throw TextFieldError(ErrorCategory::cancelled, std::current_exception());
    } catch (...) {
        throw TextFieldError(std::current_exception(), ErrorCategory::runtimeError,
                             QString::fromUtf8("Invoke '%1' failed").arg(method));
    }
    if (nullIsInvalid && result->isUndefinedOrNull())
        throw TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                             QString::fromUtf8("JSValue result conversion to JSON failed"));
    co_return detail::engineJson(*result, operation, __LINE__);
}

QCoro::Task<ParaphrasingProposalResult> TextField::getRephrasings(QString sentence, bool inhouseOnly,
                                                                  Platform::CancellationToken token) {
    co_return co_await JSActor::shared()->run([&] { return rephrasingsOnActor(sentence, inhouseOnly, token); });
}

QCoro::Task<ParaphrasingProposalResult> TextField::rephrasingsOnActor(QString sentence, bool inhouseOnly,
                                                                      Platform::CancellationToken token) {
    const QString operation = QString::fromUtf8("getRephrasings(sentence:inhouseOnly:)");
    const QByteArray json =
        co_await proposalJson(QString::fromUtf8("getRephrasings"), operation, sentence, inhouseOnly, false, token);
    co_return detail::decodedResult<ParaphrasingProposalResult>(json, json, operation);
}

QCoro::Task<std::optional<ParaphrasingProposalObject>> TextField::getSplitSentenceSuggestion(QString sentence,
                                                                                             bool inhouseOnly) {
    co_return co_await JSActor::shared()->run([&] { return splitSuggestionOnActor(sentence, inhouseOnly); });
}

QCoro::Task<std::optional<ParaphrasingProposalObject>> TextField::splitSuggestionOnActor(QString sentence,
                                                                                         bool inhouseOnly) {
    const QString operation = QString::fromUtf8("getSplitSentenceSuggestion(sentence:inhouseOnly:)");
    const QByteArray json =
        co_await proposalJson(QString::fromUtf8("getSplitSentenceSuggestion"), operation, sentence, inhouseOnly, true);
    co_return detail::decodedResult<ParaphrasingProposalObject>(json, json, operation);
}

QCoro::Task<JSValue> TextField::aiCommandSuggestions(JSArgument request, ParaphrasingLanguage language) {
    const JSArgument headers(JSArgument::Map{
        {QString::fromUtf8("headers"), JSArgument::Map{{QString::fromUtf8("tn-dialect"), language.caseName()}}}});
    try {
        const JSValue core = context().objectForKeyedSubscript(QString::fromUtf8("grammarCheckerCore"));
        JSArgumentList arguments{request, headers};
        co_return co_await core.invokeAsyncMethod(QString::fromUtf8("getAICommandSuggestions"), std::move(arguments));
    } catch (...) {
        throw TextFieldError(std::current_exception(), ErrorCategory::runtimeError,
                             QString::fromUtf8("Invoke 'getAICommandSuggestions' failed"));
    }
}

QCoro::Task<MultiSentenceParaphraserResponse> TextField::getRephrasing(QStringList texts, ParaphrasingLanguage language,
                                                                       MultiSentenceParaphrasingMode mode,
                                                                       std::int64_t variantCounts,
                                                                       std::optional<QString> customCommandInput) {
    co_return co_await JSActor::shared()->run([&] {
        return rephrasingOnActor(std::move(texts), language, mode, variantCounts, std::move(customCommandInput));
    });
}

QCoro::Task<MultiSentenceParaphraserResponse> TextField::rephrasingOnActor(QStringList texts,
                                                                           ParaphrasingLanguage language,
                                                                           MultiSentenceParaphrasingMode mode,
                                                                           std::int64_t variantCounts,
                                                                           std::optional<QString> customCommandInput) {
    const std::optional<TextFieldConfig> engineConfig = config();
    const bool isPremium = engineConfig && engineConfig->isPremium;
    if (!MultiSentenceParaphrasingMode::supportedModes(language, isPremium).contains(mode)) {
        if (!isPremium && MultiSentenceParaphrasingMode::supportedModes(language, true).contains(mode))
            throw TextFieldError(ErrorCategory::premiumNeeded);
        throw TextFieldError(ErrorCategory::languageNotSupported, {}, std::nullopt,
                             QString::fromUtf8("Paraphrasing is not supported for ") + language.caseName());
    }
    if (!fitsInt32(variantCounts))
        throw TextFieldError(ErrorCategory::invalidInput, {}, std::nullopt,
                             QString::fromUtf8("variantCounts must fit in 32 bits"));
    const JSValue result = co_await aiCommandSuggestions(
        paraphrasingRequest(texts, mode, std::int32_t(variantCounts), customCommandInput), language);
    const QByteArray json = detail::engineJson(result, rephrasingOperation, __LINE__);
    MultiSentenceParaphraserResponse response;
    try {
        response = detail::decodedJson<MultiSentenceParaphraserResponse>(json);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        textFieldLog().error("🚇 %s > decoding failed :\n\t - %{public}@\n%s", rephrasingOperation,
                             Platform::describeError(error), detail::loggedJson(json));
        throw TextFieldError(ErrorCategory::invalidResponse, error, std::nullopt, decodingResponseFailed);
    }
    checkStatus(response);
    co_return response;
}

QCoro::Task<MultiSentenceParaphraserResponse> TextField::getRephrasing(QString text, ParaphrasingLanguage language,
                                                                       MultiSentenceParaphrasingMode mode,
                                                                       std::int64_t variantCounts,
                                                                       std::optional<QString> customCommandInput) {
    QStringList texts(text);
    co_return co_await getRephrasing(std::move(texts), language, mode, variantCounts, std::move(customCommandInput));
}

QCoro::Task<WriteAheadResponse> TextField::getWriteAhead(QString text, ParaphrasingLanguage language,
                                                         std::int64_t attemptCount, QString customCommandInput) {
    co_return co_await JSActor::shared()->run(
        [&] { return writeAheadOnActor(text, language, attemptCount, customCommandInput); });
}

QCoro::Task<WriteAheadResponse> TextField::writeAheadOnActor(QString text, ParaphrasingLanguage language,
                                                             std::int64_t attemptCount, QString customCommandInput) {
    if (attemptCount <= 0)
        throw TextFieldError(ErrorCategory::invalidInput, {}, std::nullopt,
                             QString::fromUtf8("attemptCount must be greater than 0"));
    if (!fitsInt32(attemptCount))
        throw TextFieldError(ErrorCategory::invalidInput, {}, std::nullopt,
                             QString::fromUtf8("attemptCount must fit in 32 bits"));
    const JSArgument request(JSArgument::Map{
        {QString::fromUtf8("command"), customCommandInput.trimmed().isEmpty() ? "GEN_SECTION" : "CUSTOM"},
        {QString::fromUtf8("attemptCount"), std::int32_t(attemptCount)},
        {QString::fromUtf8("customCommandInput"), customCommandInput},
        {QString::fromUtf8("texts"), JSArgument::List{JSArgument::Map{{QString::fromUtf8("pre"), text},
                                                                      {QString::fromUtf8("text"), QString()},
                                                                      {QString::fromUtf8("post"), QString()}}}},
    });
    const JSValue result = co_await aiCommandSuggestions(request, language);
    if (result.isUndefinedOrNull())
        throw TextFieldError(ErrorCategory::invalidResponse, {}, std::nullopt,
                             QString::fromUtf8("JSValue result conversion to JSON failed"));
    WriteAheadResponse response;
    try {
        response = detail::decodedJson<WriteAheadResponse>(
            result.encodeToJSONData(detail::textFieldSite(writeAheadOperation, __LINE__)));
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        textFieldLog().error("🚇 %s > decoding failed :\n\t - %{public}@", writeAheadOperation,
                             Platform::describeError(error));
        throw TextFieldError(ErrorCategory::invalidResponse, error, std::nullopt, decodingResponseFailed);
    }
    checkStatus(response);
    co_return response;
}

QList<Paragraph> TextField::getChangedParagraphs(const QString &, const QString &) {
    const QString operation = QString::fromUtf8("getChangedParagraphs(oldText:newText:)");
    const auto paragraphs = invoke(QString::fromUtf8("getChangedParagraphs"));
    if (!paragraphs)
        throw TextFieldError(ErrorCategory::runtimeError, {}, std::nullopt,
                             QString::fromUtf8("Invoke 'getChangedParagraphs' failed"));
    const QByteArray json = detail::engineJson(*paragraphs, operation, __LINE__);
    return detail::decodedResult<QList<Paragraph>>(json, json, operation);
}

}  // namespace OVCore
