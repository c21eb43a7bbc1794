#include "ParaphraserCore/TavrinParaphraserCore.h"

#include "JavascriptRuntime/JSArgument.h"
#include "JavascriptRuntime/JSRuntime.h"
#include "JavascriptRuntime/JSValue.h"
#include "ParaphraserCore/impl/ParaphraserCoreLog.h"
#include "Platform/Tasks/JSActor.h"

#include <QFile>

#include <mutex>
#include <utility>

// Static libraries drop resources nobody references; this keeps the scripts in the program.
// (Q_INIT_RESOURCE must be used outside any namespace.)
static void initializeParaphraserCoreResources() { Q_INIT_RESOURCE(ParaphraserCore); }

namespace ParaphraserCore {

using namespace JavascriptRuntime;
using Category = ParaphraserCoreErrorCategory;

namespace {
const Platform::Logger &paraphraserCoreLog() { return paraphraserCoreLogger(u"JSEnvironment"); }

const QString paraphraserObject = QStringLiteral("Paraphraser");

void loadParaphraserScript(JSContext &context, const QString &folder, const QString &name) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".js");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        paraphraserCoreLog().error("🚇🍭 could not read script %{public}s: %{public}s", path, file.errorString());
        return;
    }
    context.evaluateScript(QString::fromUtf8(file.readAll()), path);
}
}  // namespace

QString TavrinParaphraserCore::bundleFolder() {
    static std::once_flag registered;
    std::call_once(registered, initializeParaphraserCoreResources);
    return QStringLiteral(":/orthova-core-apple_ParaphraserCore.bundle");
}

TavrinParaphraserCore::TavrinParaphraserCore(std::shared_ptr<HTTPClient> client, std::optional<QUrl> apiURL,
                                             std::optional<TNBase::PlatformType> platformType,
                                             const QString &scriptFolder)
    : m_runtime(std::make_unique<JSRuntime>(std::move(client))), m_context(m_runtime->context()) {
    setupContext(m_context, scriptFolder);
    if (apiURL)
        m_context.callFunction(QStringLiteral("setApiUrl"), {apiURL->toString()});
    if (platformType)
        m_context.callFunction(QStringLiteral("setPlatformType"), {platformType->rawValue()});
}

TavrinParaphraserCore::~TavrinParaphraserCore() {
    Platform::JSActor::shared()->release(
        [runtime = std::shared_ptr<JSRuntime>(std::move(m_runtime)), context = std::move(m_context)]() mutable {
            context.setObject(JSValue::undefined(context), QStringLiteral("self"));
        });
}

void TavrinParaphraserCore::setupContext(JSContext context, const QString &scriptFolder) {
    paraphraserCoreLog().info("🚇🍭 %s", "setupContext(context:)");
    context.setExceptionHandler([](JSContext, JSValue exception) {
        paraphraserCoreLog().error("🚇🍭 Context exception: %s", exception.toString());
    });
    context.setObject(context.globalObject(), QStringLiteral("self"));
    loadParaphraserScript(context, scriptFolder, QStringLiteral("paraphraser_core_0_57_0"));
    loadParaphraserScript(context, scriptFolder, QStringLiteral("client"));
}

QCoro::Task<JSValue> TavrinParaphraserCore::paraphrasedValue(QString text, OVCore::MultiSentenceParaphrasingMode mode,
                                                             QString inputLanguage,
                                                             std::optional<QString> regionalLanguage,
                                                             std::int32_t index, bool isPremium,
                                                             std::optional<QString> userToken,
                                                             Platform::CancellationToken token) {
    const Platform::AsyncLock::Guard request = co_await m_requests.lock(token);
    const JSValue paraphraser = m_context.objectForKeyedSubscript(paraphraserObject);
    if (!paraphraser.isObject()) {
        paraphraserCoreLog().error("🚇🍭 %s > could not find paraphraser object",
                                   "paraphrase(text:mode:inputLanguage:regionalLanguage:index:isPremium:userToken:)");
        throw ParaphraserCoreError(Category::invalidJSContext, {}, {},
                                   QStringLiteral("Paraphraser object missing in JSContext"));
    }
    const JSArgumentList configuration[] = {
        {QStringLiteral("INPUT_LANGUAGE"), inputLanguage},
        {QStringLiteral("REGIONAL_LANGUAGE"), regionalLanguage.value_or(QString())},
        {QStringLiteral("IS_PREMIUM_USER"), isPremium},
        {QStringLiteral("SENTENCE_SPLIT_LEVEL"), QStringLiteral("paragraph")},
    };
    for (const JSArgumentList &entry : configuration)
        co_await paraphraser.invokeAsyncMethod(QStringLiteral("setConfig"), entry, token);
    m_context.callFunction(QStringLiteral("setUserToken"), {JSArgument(userToken), isPremium});
    const JSArgument::Map requestObject{
        {QStringLiteral("text"), text},
        {QStringLiteral("mode"), mode.caseName()},
        {QStringLiteral("flip"), QStringLiteral("level0")},
        {QStringLiteral("rephrase"), index},
        {QStringLiteral("frozenWords"), JSArgument::List{}},
    };
    JSArgumentList arguments{requestObject};
    co_return co_await paraphraser.invokeAsyncMethod(QStringLiteral("getParaphrasedText"), std::move(arguments), token);
}

QCoro::Task<ParaphraseResult> TavrinParaphraserCore::paraphrase(
    QString text, OVCore::MultiSentenceParaphrasingMode mode, QString inputLanguage,
    std::optional<QString> regionalLanguage, std::int32_t index, bool isPremium, std::optional<QString> userToken,
    Platform::CancellationToken token) {
    std::optional<JSValue> settled;
    try {
        settled = co_await paraphrasedValue(std::move(text), mode, std::move(inputLanguage),
                                            std::move(regionalLanguage), index, isPremium, std::move(userToken), token);
    } catch (const ParaphraserCoreError &) {
        throw;
    } catch (const Platform::CancellationError &) {
        throw ParaphraserCoreError(Category::cancelled, std::current_exception());
    } catch (...) {
        throw ParaphraserCoreError(std::current_exception(), Category::unspecific, std::nullopt);
    }
    if (!settled->isDefinedAndNotNull())
        throw ParaphraserCoreError(Category::invalidResponse, {}, {},
                                   QStringLiteral("Paraphraser returned a value with no contents"));
    try {
        co_return ParaphraseResult::decoded(settled->encodeToJSONData());
    } catch (...) {
        throw ParaphraserCoreError(std::current_exception(), Category::invalidResponse, std::nullopt);
    }
}

}  // namespace ParaphraserCore
