#include "OVCore/TextField.h"
#include "OVCore/impl/EngineResults.h"
#include "OVCore/impl/SurrogateCleaning.h"
#include "Platform/Tasks/JSActor.h"

namespace OVCore {

using namespace JavascriptRuntime;
using ErrorCategory = TextFieldErrorCategory;
using detail::textFieldLog;

namespace {

const QString cleaningOperation = QString::fromUtf8("removeUnicodeSurrogates(from:)");

void logRemoved(std::size_t removed) {
    if (removed > 0)
        textFieldLog().info("🚇 %s > removed %ld Unicode surrogate strings", cleaningOperation,
                            long(removed) * long(unicodeEscapeLength));
}

}  // namespace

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

}  // namespace OVCore
