#pragma once

#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/Tasks/Cancellation.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <memory>

namespace JavascriptRuntime {

// The HTTP transport that a runtime's fetch sends requests through.
class HTTPClient {
public:
    struct Result {
        QByteArray data;
        // An HTTPURLResponse for http and https.
        std::shared_ptr<const Platform::URLResponse> response;
    };

    virtual ~HTTPClient() = default;

    // The body and response of request. Throws when no response came (URLError for
    // transport failures). Resumes the caller on the caller's thread.
    virtual QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken token) = 0;
};

}  // namespace JavascriptRuntime
