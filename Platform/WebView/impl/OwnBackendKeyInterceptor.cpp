#include "Platform/WebView/impl/OwnBackendKeyInterceptor.h"

#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"

namespace Platform {

void OwnBackendKeyInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info) {
    const std::shared_ptr<LocalBackendAccess> backend = LocalBackendAccess::shared();
    if (!backend->serves(info.requestUrl()))
        return;
    const std::optional<QByteArray> key = backend->keyFor(info.requestUrl());
    if (!key) {
        info.block(true);
        return;
    }
    // No initiator: the program's own load.
    const QUrl initiator = info.initiator();
    if (initiator.isEmpty() || backend->serves(initiator))
        info.setHttpHeader(LocalBackendKeys::header, *key);
}

}  // namespace Platform

#include "moc_OwnBackendKeyInterceptor.cpp"
