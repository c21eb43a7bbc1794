#pragma once

#include "Platform/Network/URLError.h"
#include "Platform/Network/impl/HTTPAnswerReader.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>
#include <optional>

namespace Platform::detail {

// One request on one connection and its answer: the request is written once the connection is
// open, the answer read in whole buffers as it arrives. finished() once, when the answer is whole
// or the exchange failed. The socket outlives the exchange.
class LoopbackExchange : public QObject {
    Q_OBJECT

public:
    struct Failure {
        URLError::Code code;
        QString detail;
    };

    // timeout: the longest time without progress, none when zero.
    LoopbackExchange(QTcpSocket &socket, QByteArray request, bool toHeadRequest, std::chrono::milliseconds timeout);

    void start();
    // Ends the exchange as cancelled and closes the connection; on the socket's thread.
    void cancel();

    const HTTPAnswerReader &answer() const { return m_reader; }
    const std::optional<Failure> &failure() const { return m_failure; }

Q_SIGNALS:
    void finished();

private:
    void readAvailable();
    void connectionEnded();
    void fail(URLError::Code code, const QString &detail);
    void finish();

    QTcpSocket &m_socket;
    QByteArray m_request;
    HTTPAnswerReader m_reader;
    QTimer m_stall;
    std::optional<Failure> m_failure;
    bool m_finished = false;
};

}  // namespace Platform::detail
