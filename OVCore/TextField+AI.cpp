#include "OVCore/TextField.h"
#include "OVCore/impl/EngineResults.h"
#include "OVCore/impl/ParaphrasingRequest.h"
#include "Platform/Tasks/JSActor.h"

#include <limits>

namespace OVCore {

using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using detail::textFieldLog;
using Platform::JSActor;

namespace {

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
