#include "JavascriptRuntime/impl/FetchAPI.h"

#include "JavascriptRuntime/RuntimeLog.h"
#include "JavascriptRuntime/impl/AbortSignal.h"
#include "JavascriptRuntime/impl/CurlCommand.h"
#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/Promises.h"
#include "JavascriptRuntime/impl/Request.h"
#include "JavascriptRuntime/impl/Utf8.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"

#include <atomic>

using namespace Platform;

namespace JavascriptRuntime {

namespace {
bool isAbort(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError &) {
        return true;
    } catch (const URLError &urlError) {
        return urlError.code() == URLError::cancelled;
    } catch (...) {
        return false;
    }
}

JSValue rejection(const std::exception_ptr &error, const JSContext &context) {
    if (isAbort(error))
        return JSValue::make(JSArgument::Map{{QStringLiteral("name"), QStringLiteral("AbortError")}}, context);
    return JSValue::make(JSArgument::Map{{QStringLiteral("name"), QStringLiteral("FetchError")},
                                         {QStringLiteral("response"), describeError(error)},
                                         {QStringLiteral("error"), JSValue::wrappingNativeError(error, context)}},
                         context);
}

// The body for the log: pretty JSON, else UTF-8 text.
QString bodyDescription(const QByteArray &data) {
    if (const Result<nlohmann::json> document = parseJson(data); document && document->is_structured())
        return QString::fromStdString(document->dump(2));
    return detail::decodeUtf8(data).value_or(QStringLiteral("could not decode"));
}

void logFailedStatus(const URLRequest &request, const QByteArray &data) {
    const Logger &logger = runtimeLogger(u"FetchAPI");
    logger.info("🚇 fetch > %{public}s", detail::curlCommand(request, {}));
    logger.error("🚇 fetch response > %{public}s", bodyDescription(data));
}

// json(): an object or array, else undefined. text(): a settled promise of the UTF-8 text,
// empty when the body is no UTF-8.
JSValue responseObject(int status, const QByteArray &data, const JSContext &context) {
    // The engine's own parse is the only one: a check's answer is read here on every check.
    const JSNativeFunction json = [data](const JSNativeCall &call) -> std::optional<JSValue> {
        try {
            JSContext context = call.context;
            JSValue value = context.encodeToJSValue(data);
            if (!value.isObject())
                return std::nullopt;
            return value;
        } catch (const std::exception &) {
            return std::nullopt;
        }
    };
    const JSNativeFunction text = [data](const JSNativeCall &call) -> std::optional<JSValue> {
        return detail::settledPromise(call.context, detail::decodeUtf8(data).value_or(QString()));
    };
    return JSValue::make(JSArgument::Map{{QStringLiteral("ok"), status >= 200 && status < 400},
                                         {QStringLiteral("status"), status},
                                         {QStringLiteral("json"), json},
                                         {QStringLiteral("text"), text}},
                         context);
}

// Fetches that send something (not GET or HEAD) and have not settled, in every context.
std::atomic<int> sendsInFlight{0};

bool sendsSomething(const URLRequest &request) {
    return request.httpMethod.compare(u"GET", Qt::CaseInsensitive) != 0 &&
           request.httpMethod.compare(u"HEAD", Qt::CaseInsensitive) != 0;
}

// One fetch, from the request to the settled promise. Starts and resumes on the JSActor
// thread, where the promise's functions are called.
QCoro::Task<void> runFetch(std::shared_ptr<HTTPClient> client, URLRequest request, detail::DeferredPromise promise,
                           std::shared_ptr<AbortSignal> signal, CancellationToken token) {
    const bool sends = sendsSomething(request);
    if (sends)
        ++sendsInFlight;
    std::optional<HTTPClient::Result> result;
    std::exception_ptr failure;
    try {
        if (request.url.isEmpty())
            throw URLError(URLError::badURL);
        result = co_await client->data(request, token);
    } catch (...) {
        failure = std::current_exception();
    }
    if (sends)
        --sendsInFlight;
    const JSContext &context = promise.promise.context();
    if (failure) {
        promise.reject.call({rejection(failure, context)});
    } else if (const auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(result->response)) {
        if (response->statusCode() >= 400)
            logFailedStatus(request, result->data);
        promise.resolve.call({responseObject(response->statusCode(), result->data, context)});
    } else {
        promise.reject.call({QStringLiteral("URL is empty")});
    }
    // Also the handler of a later fetch with the same signal.
    if (signal)
        signal->onAbort = nullptr;
}
}  // namespace

int FetchAPI::sendsInFlight() { return JavascriptRuntime::sendsInFlight.load(); }

void FetchAPI::install(JSContext &context) {
    context.setObject(JSNativeFunction([self = shared_from_this()](const JSNativeCall &call) -> std::optional<JSValue> {
                          return self->fetch(detail::scriptText(call.argument(0)), call.argument(1));
                      }),
                      QStringLiteral("fetch"));
}

std::optional<JSValue> FetchAPI::fetch(const QString &input, const JSValue &init) {
    std::optional<detail::DeferredPromise> promise = detail::DeferredPromise::make(init.context());
    if (!promise)
        return std::nullopt;
    JSValue result = promise->promise;
    const Request request(input, init);
    CancellationSource cancellation;
    if (request.signal)
        request.signal->onAbort = [cancellation]() mutable { cancellation.cancel(); };
    // Runs to its first wait here; the task then owns itself until it ends.
    runFetch(m_client, request.request, std::move(*promise), request.signal, cancellation.token());
    return result;
}

}  // namespace JavascriptRuntime
