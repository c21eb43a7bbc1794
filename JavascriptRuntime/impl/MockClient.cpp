#include "JavascriptRuntime/impl/MockClient.h"

#include "Platform/Tasks/Sleep.h"

#include <QRandomGenerator>

using namespace Platform;

namespace JavascriptRuntime {

MockClient::MockClient(const QUrl &url, const QString &body, int statusCode)
    : m_body(body.toUtf8()), m_response(std::make_shared<HTTPURLResponse>(url, statusCode, HTTPHeaderFields())) {}

QCoro::Task<HTTPClient::Result> MockClient::data(URLRequest, CancellationToken token) {
    const auto wait = std::chrono::milliseconds(100 + QRandomGenerator::system()->bounded(401));
    co_await sleepFor(wait, token);
    co_return Result{m_body, m_response};
}

}  // namespace JavascriptRuntime
