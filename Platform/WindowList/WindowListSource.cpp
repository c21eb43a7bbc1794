#include "Platform/WindowList/WindowListSource.h"

namespace Platform {

namespace {
class NoWindows final : public WindowListSource {
public:
    QList<QVariantMap> copyWindowInfo() override { return {}; }
};
}  // namespace

std::shared_ptr<WindowListSource> WindowListSource::makeStandIn() { return std::make_shared<NoWindows>(); }

}  // namespace Platform
