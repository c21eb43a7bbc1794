#include "Platform/Network/impl/LoopbackConnections.h"

#include "Platform/Network/URLError.h"
#include "Platform/Network/impl/LoopbackExchange.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QHostAddress>
#include <QNetworkProxy>

#include <algorithm>
#include <memory>

namespace Platform::detail {

namespace {
// Enough for the requests one program has in flight to its own servers at once.
constexpr std::size_t maximumIdleConnections = 4;
}  // namespace

bool LoopbackConnections::serves(const QUrl &url) {
    if (url.scheme() != QStringLiteral("http"))
        return false;
    const QString host = url.host();
    return host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
}

QTcpSocket *LoopbackConnections::takeIdle(const QString &host, quint16 port) {
    for (auto entry = m_idle.begin(); entry != m_idle.end(); ++entry) {
        QTcpSocket *socket = *entry;
        if (socket->peerName() != host || socket->peerPort() != port)
            continue;
        m_idle.erase(entry);
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->setParent(nullptr);
        // Bytes on an idle connection answer no request of ours.
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesAvailable() == 0)
            return socket;
        delete socket;
        return nullptr;
    }
    return nullptr;
}

void LoopbackConnections::keepIdle(QTcpSocket *socket) {
    if (m_idle.size() >= maximumIdleConnections || socket->state() != QAbstractSocket::ConnectedState) {
        delete socket;
        return;
    }
    socket->setParent(this);
    m_idle.push_back(socket);
    // The server ends idle connections after a while.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        std::erase(m_idle, socket);
        socket->deleteLater();
    });
}

QCoro::Task<HTTPAnswerReader> LoopbackConnections::exchange(QUrl url, QByteArray request, bool toHeadRequest,
                                                            std::chrono::milliseconds timeout,
                                                            CancellationToken token) {
    const QString host = url.host();
    const auto port = quint16(url.port(80));
    for (bool firstAttempt = true;; firstAttempt = false) {
        // In use, the connection belongs to this frame: a session that ends meanwhile leaves it be.
        std::unique_ptr<QTcpSocket> socket(firstAttempt ? takeIdle(host, port) : nullptr);
        const bool reused = socket != nullptr;
        if (!socket) {
            socket = std::make_unique<QTcpSocket>();
            socket->setProxy(QNetworkProxy::NoProxy);
            socket->connectToHost(host, port);
        }
        LoopbackExchange exchange(*socket, request, toHeadRequest, timeout);
        auto finished = nextSignal(&exchange, &LoopbackExchange::finished);
        // Declared after the exchange, so it is unregistered before the exchange goes.
        const CancellationRegistration registration =
            token.onCancel([target = &exchange] { queueOn(target, [target] { target->cancel(); }); });
        exchange.start();
        co_await std::move(finished);

        if (const std::optional<LoopbackExchange::Failure> &failure = exchange.failure()) {
            // A kept connection the server closed just before this request came: it saw nothing.
            if (reused && !exchange.answer().started() && failure->code == URLError::networkConnectionLost)
                continue;
            throw URLError(failure->code, url, failure->detail);
        }
        HTTPAnswerReader answer = exchange.answer();
        if (answer.keepsConnection())
            keepIdle(socket.release());
        co_return answer;
    }
}

}  // namespace Platform::detail
