#include "Platform/Network/URLSession.h"

#include "Platform/Files/PrivateFiles.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/impl/LoopbackConnections.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkCookie>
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

// A field that could end the line it stands on would let its value write fields of its own.
bool fitsOnOneLine(const QByteArray &text) { return !text.contains('\r') && !text.contains('\n'); }

bool isMethodName(const QString &method) {
    return !method.isEmpty() && std::all_of(method.cbegin(), method.cend(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-' || c == u'_';
    });
}

bool goesOverLoopbackConnections(const URLRequest &request) {
    return detail::LoopbackConnections::serves(request.url) && isMethodName(request.httpMethod);
}

// The whole request for a server on the loopback, with the fields that the manager adds and
// that matter there: the host, the body's length and type, and the jar's cookies.
QByteArray loopbackRequestText(const URLRequest &request, const std::optional<QByteArray> &key,
                               QNetworkCookieJar &jar) {
    const QUrl &url = request.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray text = request.httpMethod.toLatin1() + ' ' + target + " HTTP/1.1\r\n";
    const auto addField = [&text](const QByteArray &name, const QByteArray &value) {
        if (fitsOnOneLine(name) && fitsOnOneLine(value))
            text += name + ": " + value + "\r\n";
    };
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    addField("Host", url.port() < 0 ? host : host + ':' + QByteArray::number(url.port()));
    for (const auto &[name, value] : request.allHTTPHeaderFields) {
        if (name.compare(QStringLiteral("Host"), Qt::CaseInsensitive) != 0 &&
            name.compare(QStringLiteral("Content-Length"), Qt::CaseInsensitive) != 0)
            addField(name.toUtf8(), value.toUtf8());
    }
    if (key)
        addField(LocalBackendKeys::header, *key);
    if (!request.value(QStringLiteral("Cookie"))) {
        QList<QByteArray> cookies;
        for (const QNetworkCookie &cookie : jar.cookiesForUrl(url))
            cookies.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        if (!cookies.isEmpty())
            addField("Cookie", cookies.join("; "));
    }
    const QByteArray body = request.httpBody.value_or(QByteArray());
    if (request.httpBody && !request.value(QStringLiteral("Content-Type")))
        addField("Content-Type", "application/x-www-form-urlencoded");
    if (request.httpBody || request.httpMethod == QStringLiteral("POST") || request.httpMethod == QStringLiteral("PUT"))
        addField("Content-Length", QByteArray::number(body.size()));
    return text + "\r\n" + body;
}

std::weak_ptr<URLSession> &standInSession() {
    static std::weak_ptr<URLSession> session;
    return session;
}

}  // namespace

URLSession::URLSession(QObject *parent) : QObject(parent), m_loopback(new detail::LoopbackConnections(this)) {
    m_manager->setCookieJar(new QNetworkCookieJar(m_manager.get()));
}

QCoro::Task<URLSession::Result> URLSession::loopbackData(const URLRequest &request, std::optional<QByteArray> key,
                                                         CancellationToken token) {
    const detail::HTTPAnswerReader answer =
        co_await m_loopback->exchange(request.url, loopbackRequestText(request, key, *m_manager->cookieJar()),
                                      request.httpMethod == QStringLiteral("HEAD"), request.timeoutInterval, token);
    // The manager, and its jar with it, may have ended meanwhile.
    if (!m_manager)
        throw URLError(URLError::cancelled, request.url);
    QNetworkCookieJar &jar = *m_manager->cookieJar();
    for (const QByteArray &line : answer.cookieLines())
        jar.setCookiesFromUrl(QNetworkCookie::parseCookies(line), request.url);
    co_return Result{answer.body(), std::make_shared<HTTPURLResponse>(request.url, answer.status(), answer.fields())};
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

        // Two awaits, not one conditional expression: g++ 12 destroys the chosen result there.
        Result result;
        if (goesOverLoopbackConnections(request))
            result = co_await loopbackData(request, key, token);
        else
            result = co_await managerData(request, key, token);
        const auto *http = dynamic_cast<const HTTPURLResponse *>(result.response.get());
        const std::optional<URLRequest> next = http ? redirection(request, *http) : std::nullopt;
        if (!next)
            co_return result;
        if (redirects == maximumRedirects)
            throw URLError(URLError::httpTooManyRedirects, request.url);
        request = *next;
    }
}

QCoro::Task<URLSession::Result> URLSession::managerData(const URLRequest &request, std::optional<QByteArray> key,
                                                        CancellationToken token) {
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
    co_return Result{reply->readAll(), makeResponse(*reply)};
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
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, privateFilePermissions))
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
