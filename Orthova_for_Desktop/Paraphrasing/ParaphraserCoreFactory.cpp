#include "Orthova_for_Desktop/Paraphrasing/ParaphraserCoreFactory.h"

#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

namespace Orthova {

namespace {
class DesktopParaphraserCoreFactory final : public ParaphraserCoreFactory {
public:
    std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> makeCore() override {
        return std::make_shared<ParaphraserCore::TavrinParaphraserCore>(
            JavascriptRuntime::URLSessionHTTPClient::shared(), cloudAPIBaseURL(),
            TNBase::PlatformType(TNBase::PlatformType::desktop));
    }
};
}  // namespace

std::shared_ptr<ParaphraserCoreFactory> ParaphraserCoreFactory::makeStandIn() {
    return std::make_shared<DesktopParaphraserCoreFactory>();
}

QUrl ParaphraserCoreFactory::cloudAPIBaseURL() {
    const QUrl &api = AppGroupDefaults::apiBaseURL();
    QUrl base;
    base.setScheme(api.scheme());
    base.setHost(api.host());
    base.setPort(api.port());
    return base;
}

}  // namespace Orthova
