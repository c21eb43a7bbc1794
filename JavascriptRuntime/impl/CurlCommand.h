#pragma once

#include "Platform/Network/URLRequest.h"

#include <QString>

namespace JavascriptRuntime::detail {

struct CurlOptions {
    // Long option names, each part ending in a backslash and a line feed.
    bool continuationLines = true;
    bool showBody = false;
    // Otherwise the values of credential headers read "***".
    bool showSensitiveValues = false;
};

// The request as a curl command line: method, URL, header fields in the request's order and
// the body when it is non-empty UTF-8 ("<redacted>" unless shown). Credential headers are
// "Authorization", "Cookie", "Set-Cookie" (in any letter case) and every name that holds
// "useridtoken" in any letter case.
QString curlCommand(const Platform::URLRequest &request, const CurlOptions &options);

}  // namespace JavascriptRuntime::detail
