#include "Platform/Network/impl/LoopbackExchange.h"

#include "Platform/Network/URLErrorMapping.h"

namespace Platform::detail {

LoopbackExchange::LoopbackExchange(QTcpSocket &socket, QByteArray request, bool toHeadRequest,
                                   std::chrono::milliseconds timeout)
    : m_socket(socket), m_request(std::move(request)), m_reader(toHeadRequest) {
    m_stall.setSingleShot(true);
    m_stall.setInterval(timeout);
    connect(&m_stall, &QTimer::timeout, this, [this] { fail(URLError::timedOut, QStringLiteral("no progress")); });
}

void LoopbackExchange::start() {
    const auto progressed = [this] {
        if (m_stall.interval() > 0)
            m_stall.start();
    };
    connect(&m_socket, &QTcpSocket::readyRead, this, [this, progressed] {
        progressed();
        readAvailable();
    });
    connect(&m_socket, &QTcpSocket::bytesWritten, this, progressed);
    connect(&m_socket, &QTcpSocket::disconnected, this, &LoopbackExchange::connectionEnded);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // The end of the connection is the answer's end or its loss: disconnected() tells.
        if (error != QAbstractSocket::RemoteHostClosedError)
            fail(urlErrorCode(error), m_socket.errorString());
    });
    progressed();
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.write(m_request);
    } else {
        connect(&m_socket, &QTcpSocket::connected, this, [this] { m_socket.write(m_request); });
    }
}

void LoopbackExchange::cancel() {
    fail(URLError::cancelled, {});
    m_socket.abort();
}

void LoopbackExchange::readAvailable() {
    if (m_finished || m_socket.bytesAvailable() == 0)
        return;
    const HTTPAnswerReader::State state = m_reader.feed(m_socket.readAll());
    if (state == HTTPAnswerReader::State::malformed)
        fail(URLError::cannotParseResponse, QStringLiteral("malformed answer"));
    else if (state == HTTPAnswerReader::State::done)
        finish();
}

void LoopbackExchange::connectionEnded() {
    readAvailable();
    if (m_finished)
        return;
    if (m_reader.ended() == HTTPAnswerReader::State::done)
        finish();
    else
        fail(URLError::networkConnectionLost, m_socket.errorString());
}

void LoopbackExchange::fail(URLError::Code code, const QString &detail) {
    if (m_finished)
        return;
    m_failure = Failure{code, detail};
    finish();
}

void LoopbackExchange::finish() {
    if (m_finished)
        return;
    m_finished = true;
    m_stall.stop();
    Q_EMIT finished();
}

}  // namespace Platform::detail

#include "moc_LoopbackExchange.cpp"
