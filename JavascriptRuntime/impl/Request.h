#pragma once

#include "JavascriptRuntime/impl/AbortSignal.h"
#include "JavascriptRuntime/impl/Headers.h"
#include "JavascriptRuntime/impl/RequestBody.h"
#include "Platform/Network/URLRequest.h"

#include <QString>

#include <memory>
#include <optional>

namespace JavascriptRuntime {

// A URL text and an options object (method, body, headers, signal) made into a URL request;
// fetch sends one. The request adds no header of its own.
//
// Scripts see url (readable and assignable), method, headers (a new detached table on each
// read), signal (readable and assignable), bodyUsed, text() (at once, not a promise),
// blob() (a promise of a Blob), formData() and clone().
class Request : public std::enable_shared_from_this<Request> {
public:
    // The request for input, parsed as a URL (no URL when it is none), with a 60-second
    // time-out, shaped by init's members unless init is absent, undefined or null. Header
    // fields come from a Headers table, or from a plain object only when all its values are
    // texts.
    Request(const QString &input, const std::optional<JSValue> &init);

    Platform::URLRequest request;
    std::optional<RequestBody> body;
    bool bodyUsed = false;
    std::shared_ptr<AbortSignal> signal;

    // The URL's absolute text; empty without a URL.
    QString url() const;
    // A text that is no URL leaves the request without one.
    void setURL(const QString &text);
    // The body as text; marks the body used.
    std::optional<QString> text();
    // The same URL request, without the body as the script gave it (so text() gives nothing).
    std::shared_ptr<Request> clone() const;

    // This request as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The global "Request"(input, init).
    static JSValue makeConstructor(const JSContext &context);
};

}  // namespace JavascriptRuntime
