#include "Platform/Tasks/Cancellation.h"

namespace Platform {

QString CancellationError::description() const { return QString::fromUtf8(what()); }

const char *CancellationError::what() const noexcept { return "CancellationError()"; }

CancellationRegistration::CancellationRegistration(std::unique_ptr<Callback> callback)
    : callback_(std::move(callback)) {}

CancellationToken::CancellationToken(std::stop_token token) : token_(std::move(token)) {}

bool CancellationToken::isCancelled() const noexcept { return token_.stop_requested(); }

void CancellationToken::throwIfCancelled() const {
    if (isCancelled())
        throw CancellationError();
}

CancellationRegistration CancellationToken::onCancel(std::function<void()> callback) const {
    if (!token_.stop_possible())
        return {};
    return CancellationRegistration(std::make_unique<CancellationRegistration::Callback>(token_, std::move(callback)));
}

CancellationToken CancellationSource::token() const { return CancellationToken(source_.get_token()); }

void CancellationSource::cancel() { source_.request_stop(); }

bool CancellationSource::isCancelled() const noexcept { return source_.stop_requested(); }

}  // namespace Platform
