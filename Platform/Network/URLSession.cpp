#include "Platform/Network/URLSession.h"

#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Network/URLError.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <array>
#include <optional>

namespace Platform {

namespace {

// A finished reply is let go from inside its own signal, so later; an unfinished one only when its
// wait ended with the program's tasks, after which no event loop would delete it.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const {
        if (reply->isFinished())
            reply->deleteLater();
        else
            delete reply;
    }
};

// key: the user's own LocalBackend's secret, set here only, so that it never stands in a request
// that callers log.
QNetworkRequest networkRequest(const URLRequest &request, const std::optional<QByteArray> &key) {
    QNetworkRequest result(request.url);
    for (const auto &[name, value] : request.allHTTPHeaderFields)
        result.setRawHeader(name.toUtf8(), value.toUtf8());
    if (key)
        result.setRawHeader(LocalBackendKeys::header, *key);
    result.setTransferTimeout(int(request.timeoutInterval.count()));
    // Redirects are followed here, so that one without a Location still reaches the caller
    // with its body.
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The jar would replace a caller's own "Cookie" field with its cookies; that one is sent as set.
    if (request.value(QStringLiteral("Cookie")))
        result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    return result;
}

// Failures below the HTTP layer: the answer, if one began, is incomplete.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ProxyConnectionRefusedError;
}

// Canonical names, repeated fields joined with ", " (Qt keeps "Set-Cookie" lines apart
// with a line feed).
HTTPHeaderFields responseHeaderFields(const QNetworkReply &reply) {
    HTTPHeaderFields fields;
    for (const auto &[rawName, rawValue] : reply.rawHeaderPairs()) {
        const QString name = canonicalHeaderName(QString::fromLatin1(rawName));
        const QString value = QString::fromUtf8(rawValue).split(u'\n').join(QStringLiteral(", "));
        auto [existing, inserted] = fields.try_emplace(name, value);
        if (!inserted)
            existing->second += QStringLiteral(", ") + value;
    }
    return fields;
}

// The manager's own operations where one fits: they serve every scheme, custom verbs only HTTP.
QNetworkReply *send(QNetworkAccessManager &manager, const URLRequest &request, const std::optional<QByteArray> &key) {
    const QNetworkRequest outgoing = networkRequest(request, key);
    const QByteArray method = request.httpMethod.toUtf8();
    if (request.httpBody) {
        if (method == "POST")
            return manager.post(outgoing, *request.httpBody);
        if (method == "PUT")
            return manager.put(outgoing, *request.httpBody);
        return manager.sendCustomRequest(outgoing, method, *request.httpBody);
    }
    if (method == "GET")
        return manager.get(outgoing);
    if (method == "HEAD")
        return manager.head(outgoing);
    if (method == "DELETE")
        return manager.deleteResource(outgoing);
    return manager.sendCustomRequest(outgoing, method);
}

// The secret of the user's own LocalBackend for a request to it, once it answers: it waits while
// that one is starting (or started again), at most the request's time-out, and throws then as a
// request that gets no answer does. Nothing for a request elsewhere, and for one that a redirect
// from elsewhere sent there (chainStart: the address the caller asked for).
QCoro::Task<std::optional<QByteArray>> ownBackendKey(const URLRequest &request, const QUrl &chainStart,
                                                     const CancellationToken &token) {
    const std::shared_ptr<LocalBackendAccess> backend = LocalBackendAccess::shared();
    if (!backend->serves(chainStart))
        co_return std::nullopt;
    if (!co_await backend->untilReady(request.url, request.timeoutInterval, token))
        throw URLError(token.isCancelled() ? URLError::cancelled : URLError::timedOut, request.url);
    co_return backend->keyFor(request.url);
}

bool isHTTP(const QUrl &url) {
    return url.scheme() == QStringLiteral("http") || url.scheme() == QStringLiteral("https");
}

std::shared_ptr<const URLResponse> makeResponse(const QNetworkReply &reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (isHTTP(reply.url()) && status.isValid())
        return std::make_shared<HTTPURLResponse>(reply.url(), status.toInt(), responseHeaderFields(reply));
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return std::make_shared<URLResponse>(reply.url(), reply.header(QNetworkRequest::ContentTypeHeader).toString(),
                                         length.isValid() ? length.toLongLong() : -1);
}

// The request that follows a redirect: to the Location, never from https to http. 303, and
// 301 or 302 after a POST, continue as a GET without body. Nothing when the response is no
// redirect to follow, so the caller gets it as it is.
std::optional<URLRequest> redirection(const URLRequest &request, const HTTPURLResponse &response) {
    static const std::array redirectStatuses{301, 302, 303, 307, 308};
    if (std::find(redirectStatuses.begin(), redirectStatuses.end(), response.statusCode()) == redirectStatuses.end())
        return std::nullopt;
    const auto location = response.value(QStringLiteral("Location"));
    if (!location || location->isEmpty())
        return std::nullopt;
    const QUrl target = request.url.resolved(QUrl(*location));
    if (!target.isValid() || !isHTTP(target) ||
        (request.url.scheme() == QStringLiteral("https") && target.scheme() != QStringLiteral("https")))
        return std::nullopt;

    URLRequest next = request;
    next.url = target;
    const int status = response.statusCode();
    const bool becomesGet = (status == 303 && request.httpMethod != QStringLiteral("HEAD")) ||
                            ((status == 301 || status == 302) && request.httpMethod == QStringLiteral("POST"));
    if (becomesGet) {
        next.httpMethod = QStringLiteral("GET");
        next.httpBody.reset();
        std::erase_if(next.allHTTPHeaderFields, [](const auto &field) {
            return field.first.compare(QStringLiteral("Content-Type"), Qt::CaseInsensitive) == 0 ||
                   field.first.compare(QStringLiteral("Content-Length"), Qt::CaseInsensitive) == 0;
        });
    }
    return next;
}

std::weak_ptr<URLSession> &standInSession() {
    static std::weak_ptr<URLSession> session;
    return session;
}

}  // namespace

URLSession::URLSession(QObject *parent) : QObject(parent) {
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
}

std::shared_ptr<URLSession> URLSession::makeStandIn() {
    auto session = std::make_shared<URLSession>();
    if (auto *application = QCoreApplication::instance()) {
        session->moveToThread(application->thread());
        standInSession() = session;
        qAddPostRoutine(&URLSession::endStandIn);
    }
    return session;
}

// The manager's own thread holds the other half of every request, and of one cut short at the
// end of the tasks it takes that half down only while the application object exists (no event
// reaches a thread's objects after it): the manager, and with it that thread, goes first.
void URLSession::endStandIn() {
    if (const std::shared_ptr<URLSession> session = standInSession().lock())
        session->m_manager.reset();
}

QCoro::Task<URLSession::Result> URLSession::data(URLRequest request, CancellationToken token) {
    const int maximumRedirects = QNetworkRequest().maximumRedirectsAllowed();
    const QUrl chainStart = request.url;
    for (int redirects = 0;; ++redirects) {
        if (token.isCancelled() || !m_manager)
            throw URLError(URLError::cancelled, request.url);
        const std::optional<QByteArray> key = co_await ownBackendKey(request, chainStart, token);

        const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(send(*m_manager, request, key));
        // Declared after the reply, so it is unregistered before the reply goes.
        const CancellationRegistration registration =
            token.onCancel([target = reply.get()] { queueOn(target, [target] { target->abort(); }); });
        if (!reply->isFinished())
            co_await nextSignal(reply.get(), &QNetworkReply::finished);

        const QNetworkReply::NetworkError error = reply->error();
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (isTransportError(error) || (error != QNetworkReply::NoError && !answered))
            throw URLError(URLError::codeFor(error), request.url, reply->errorString());

        Result result{reply->readAll(), makeResponse(*reply)};
        const auto *http = dynamic_cast<const HTTPURLResponse *>(result.response.get());
        const std::optional<URLRequest> next = http ? redirection(request, *http) : std::nullopt;
        if (!next)
            co_return result;
        if (redirects == maximumRedirects)
            throw URLError(URLError::httpTooManyRedirects, request.url);
        request = *next;
    }
}

QCoro::Task<URLSession::DownloadResult> URLSession::download(URLRequest request, QString path, qint64 maximumBytes,
                                                             CancellationToken token) {
    const int maximumRedirects = QNetworkRequest().maximumRedirectsAllowed();
    const QUrl chainStart = request.url;
    QFile file(path);
    const auto failed = [&file, &request](URLError::Code code, const QString &detail) {
        file.close();
        file.remove();
        return URLError(code, request.url, detail);
    };
    for (int redirects = 0;; ++redirects) {
        if (token.isCancelled() || !m_manager)
            throw failed(URLError::cancelled, {});
        std::optional<QByteArray> key;
        try {
            key = co_await ownBackendKey(request, chainStart, token);
        } catch (const URLError &error) {
            throw failed(error.code(), {});
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw failed(URLError::cannotWriteToFile, file.errorString());

        const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(send(*m_manager, request, key));
        const CancellationRegistration registration =
            token.onCancel([target = reply.get()] { queueOn(target, [target] { target->abort(); }); });
        qint64 written = 0;
        std::optional<URLError::Code> stopped;
        const auto drain = [&] {
            while (!stopped && reply->bytesAvailable() > 0) {
                const QByteArray chunk = reply->read(64 * 1024);
                if (written + chunk.size() > maximumBytes)
                    stopped = URLError::dataLengthExceedsMaximum;
                else if (file.write(chunk) != chunk.size())
                    stopped = URLError::cannotWriteToFile;
                else
                    written += chunk.size();
            }
            if (stopped)
                reply->abort();
        };
        const QMetaObject::Connection arriving = connect(reply.get(), &QNetworkReply::readyRead, this, drain);
        if (!reply->isFinished())
            co_await nextSignal(reply.get(), &QNetworkReply::finished);
        disconnect(arriving);
        drain();
        if (stopped)
            throw failed(*stopped, file.errorString());

        const QNetworkReply::NetworkError error = reply->error();
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (isTransportError(error) || (error != QNetworkReply::NoError && !answered))
            throw failed(URLError::codeFor(error), reply->errorString());
        if (!file.flush())
            throw failed(URLError::cannotWriteToFile, file.errorString());
        file.close();

        DownloadResult result{written, makeResponse(*reply)};
        const auto *http = dynamic_cast<const HTTPURLResponse *>(result.response.get());
        const std::optional<URLRequest> next = http ? redirection(request, *http) : std::nullopt;
        if (!next)
            co_return result;
        if (redirects == maximumRedirects)
            throw failed(URLError::httpTooManyRedirects, {});
        request = *next;
    }
}

}  // namespace Platform

#include "moc_URLSession.cpp"
