#pragma once

#include "JavascriptRuntime/HTTPClient.h"

#include <QUrl>

namespace JavascriptRuntime {

// Answers every request, after a random wait of 100 to 500 ms on TaskClock::shared(), with
// one fixed response: an HTTP response for url with statusCode and no header fields, and
// body as UTF-8. The wait ends early with CancellationError when the token is cancelled.
class MockClient final : public HTTPClient {
public:
    MockClient(const QUrl &url, const QString &body, int statusCode);

    QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken token) override;

private:
    QByteArray m_body;
    std::shared_ptr<const Platform::URLResponse> m_response;
};

}  // namespace JavascriptRuntime
