#pragma once

#include "Platform/Network/URLRequest.h"
#include "Platform/Network/URLResponse.h"

#include <QByteArray>
#include <QString>

namespace TNNetworking {

// The text that logs one HTTP exchange. Secret request headers and the request body are
// redacted; the response body is shown only for a status of 400 or above.
QString exchangeLogText(const Platform::URLRequest &request, const Platform::HTTPURLResponse &response,
                        const QByteArray &data);

// The response body for the log: pretty-printed when it is a JSON object or array, else
// its UTF-8 text, else "<binary data, N bytes>".
QString exchangeBodyDescription(const QByteArray &data);

}  // namespace TNNetworking
