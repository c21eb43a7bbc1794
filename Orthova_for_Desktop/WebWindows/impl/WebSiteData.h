#pragma once

#include "Platform/Errors/Result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

namespace Platform {
class WebProfile;
}

namespace Orthova {

// Clears the site data (storage, databases, caches, service workers) of originPage's origin in
// profile, from a hidden page loaded there, as the engine has no call for it. Resolves with what
// failed (empty when nothing did), or a failure when the page did not load.
QCoro::Task<Platform::Result<QString>> clearWebSiteData(Platform::WebProfile *profile, QUrl originPage);

}  // namespace Orthova
