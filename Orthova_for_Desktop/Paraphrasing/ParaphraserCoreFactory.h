#pragma once

#include "ParaphraserCore/TavrinParaphraserCore.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QUrl>

#include <memory>

namespace Orthova {

// Makes the paraphraser client's one core. The real factory is its own stand-in, so the
// program installs none; tests install one over their own scripts and HTTP client.
class ParaphraserCoreFactory : public Platform::SharedService<ParaphraserCoreFactory> {
public:
    virtual ~ParaphraserCoreFactory() = default;

    // The core over URLSessionHTTPClient::shared(), at cloudAPIBaseURL() for the desktop.
    static std::shared_ptr<ParaphraserCoreFactory> makeStandIn();

    // Scheme, host and port of AppGroupDefaults::apiBaseURL(), without its path.
    static QUrl cloudAPIBaseURL();

    // On the JSActor.
    virtual std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> makeCore() = 0;
};

}  // namespace Orthova
