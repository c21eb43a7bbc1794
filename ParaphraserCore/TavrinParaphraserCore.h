#pragma once

#include "JavascriptRuntime/HTTPClient.h"
#include "JavascriptRuntime/JSContext.h"
#include "OVCore/MultiSentenceParaphrasingMode.h"
#include "ParaphraserCore/ParaphraseResult.h"
#include "ParaphraserCore/ParaphraserCoreError.h"
#include "Platform/Tasks/AsyncLock.h"
#include "Platform/Tasks/Cancellation.h"
#include "TNBase/PlatformType.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

namespace JavascriptRuntime {
class JSRuntime;
}

namespace ParaphraserCore {

// The paraphrasing script in a JavaScript context of its own (browser-style globals, no
// WebSocket bridge): configures it and hands it one text per request. Made, used and
// released on the JSActor thread.
class TavrinParaphraserCore {
public:
    // The resource bundle compiled into the module, ":/orthova-core-apple_ParaphraserCore.bundle".
    static QString bundleFolder();

    // Loads the scripts from scriptFolder (tests pass their own) into a fresh runtime whose
    // fetch sends through client, then gives them the API address and the platform type.
    // Never fails: without its scripts every request fails with invalidJSContext.
    TavrinParaphraserCore(std::shared_ptr<JavascriptRuntime::HTTPClient> client, std::optional<QUrl> apiURL,
                          std::optional<TNBase::PlatformType> platformType,
                          const QString &scriptFolder = bundleFolder());
    ~TavrinParaphraserCore();
    TavrinParaphraserCore(const TavrinParaphraserCore &) = delete;
    TavrinParaphraserCore &operator=(const TavrinParaphraserCore &) = delete;

    // Sets the four configuration values and the user token, then asks for the paraphrase.
    // Requests run one after another, so each sees its own configuration. Throws only
    // ParaphraserCoreError (cancelled once token is cancelled). On the actor.
    QCoro::Task<ParaphraseResult> paraphrase(QString text, OVCore::MultiSentenceParaphrasingMode mode,
                                             QString inputLanguage, std::optional<QString> regionalLanguage,
                                             std::int32_t index, bool isPremium, std::optional<QString> userToken,
                                             Platform::CancellationToken token = {});

    // Installs the exception logger and "self", then evaluates the core and client scripts;
    // a missing one is logged and skipped.
    static void setupContext(JavascriptRuntime::JSContext context, const QString &scriptFolder);

    JavascriptRuntime::JSContext context() const { return m_context; }

private:
    QCoro::Task<JavascriptRuntime::JSValue> paraphrasedValue(QString text, OVCore::MultiSentenceParaphrasingMode mode,
                                                             QString inputLanguage,
                                                             std::optional<QString> regionalLanguage,
                                                             std::int32_t index, bool isPremium,
                                                             std::optional<QString> userToken,
                                                             Platform::CancellationToken token);

    std::unique_ptr<JavascriptRuntime::JSRuntime> m_runtime;
    JavascriptRuntime::JSContext m_context;
    Platform::AsyncLock m_requests;
};

}  // namespace ParaphraserCore
