#pragma once

#include "Platform/Network/impl/HTTPAnswerReader.h"
#include "Platform/Tasks/Cancellation.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <vector>

namespace Platform::detail {

// Plain HTTP to a server on this machine's loopback, on connections kept open from one request
// to the next and read in whole buffers on the calling thread. Qt's manager hands every request
// to a thread of its own and reads an answer's head a byte per system call, which cost a local
// check about as much as the server's own work. Lives on its owner's thread and is used there.
class LoopbackConnections : public QObject {
public:
    using QObject::QObject;

    // http to 127.0.0.1, ::1 or localhost.
    static bool serves(const QUrl &url);

    // The answer to request (its whole text, head and body) from url's host and port: on an idle
    // connection when one is open (once more on a new one when the server had closed it), else
    // on a new one. Throws URLError: cancelled, timedOut (no progress for timeout, unless zero),
    // cannotConnectToHost, networkConnectionLost, cannotParseResponse.
    QCoro::Task<HTTPAnswerReader> exchange(QUrl url, QByteArray request, bool toHeadRequest,
                                           std::chrono::milliseconds timeout, CancellationToken token);

private:
    QTcpSocket *takeIdle(const QString &host, quint16 port);
    void keepIdle(QTcpSocket *socket);

    // Children of this object while they wait for the next request.
    std::vector<QTcpSocket *> m_idle;
};

}  // namespace Platform::detail
