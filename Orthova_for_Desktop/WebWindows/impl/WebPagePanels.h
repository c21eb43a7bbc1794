#pragma once

#include "Platform/Errors/PlatformError.h"

#include <QString>
#include <QWebEngineLoadingInfo>

#include <functional>

namespace Platform {
class WebPage;
}

namespace Orthova {

// Chromium's time-out error, which Qt files as internal.
inline constexpr int webNetErrorTimedOut = -7;

// The page's alert and confirm panels through the alert runner ("SystemPanelOkay", and
// "SystemPanelCancel" for confirm, which answers true for its first button only). While
// isCurrent is false (a dropped web view) they answer at once: nothing, and false.
void installWebPagePanels(Platform::WebPage *page, std::function<bool()> isCurrent);

// An error of domain and code with description as its localized description.
Platform::PlatformError webLoadError(const QString &domain, qint64 code, const QString &description);
// A failed load as the error the crash reporter gets.
Platform::PlatformError webLoadError(const QWebEngineLoadingInfo &info);
// Whether the load failed before the page began to arrive (connection, certificate, name
// lookup, time-out, network change).
bool isProvisionalLoadFailure(const QWebEngineLoadingInfo &info);

}  // namespace Orthova
