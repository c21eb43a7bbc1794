#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace Platform {

// Gives every request of a profile's pages to the user's own LocalBackend its secret: the
// program's own loads and what its pages ask for there. A request that a page of another site
// starts there goes without it, and none goes there while that LocalBackend does not answer.
class OwnBackendKeyInterceptor : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

}  // namespace Platform
