#pragma once

#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Cancellation.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Platform {

namespace detail {
class LoopbackConnections;
}

// Loads URL requests with one QNetworkAccessManager and its own in-memory cookie jar; plain HTTP
// to the loopback goes over connections of its own, kept open between requests. Lives on the
// thread that creates it, and is used there only (the manager is thread-affine).
class URLSession : public QObject, public SharedService<URLSession> {
    Q_OBJECT

public:
    struct Result {
        QByteArray data;
        // An HTTPURLResponse for http and https; a plain URLResponse for other schemes.
        std::shared_ptr<const URLResponse> response;
    };

    explicit URLSession(QObject *parent = nullptr);

    // The process's session, on the main thread: made on first use, as the network has no
    // other back end.
    static std::shared_ptr<URLSession> makeStandIn();

    // Sends the request and waits for the whole answer, following redirects (not from https
    // to http). Every HTTP status is an answer; a request that gets none throws URLError,
    // with code cancelled when the token is cancelled before the request is sent or while
    // it runs.
    QCoro::Task<Result> data(URLRequest request, CancellationToken token = {});

    struct DownloadResult {
        qint64 bytesWritten = 0;
        std::shared_ptr<const URLResponse> response;
    };
    // Sends the request like data(), but writes the final answer's body to the file at path
    // (replaced) as it arrives, so that a large body never sits in memory. Throws URLError as
    // data() does, and also when the body grows past maximumBytes (dataLengthExceedsMaximum)
    // or the file cannot be written (cannotWriteToFile); the file is removed then.
    QCoro::Task<DownloadResult> download(URLRequest request, QString path, qint64 maximumBytes,
                                         CancellationToken token = {});

private:
    // One request, no redirect followed: over the loopback connections or through the manager.
    QCoro::Task<Result> loopbackData(const URLRequest &request, std::optional<QByteArray> key, CancellationToken token);
    QCoro::Task<Result> managerData(const URLRequest &request, std::optional<QByteArray> key, CancellationToken token);

    // Lets the process's session end its manager while the application object still exists.
    static void endStandIn();

    // None once ended: requests then throw cancelled.
    std::unique_ptr<QNetworkAccessManager> m_manager = std::make_unique<QNetworkAccessManager>();
    // A child of this session.
    detail::LoopbackConnections *m_loopback;
};

}  // namespace Platform
