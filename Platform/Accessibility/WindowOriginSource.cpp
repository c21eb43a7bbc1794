#include "Platform/Accessibility/WindowOriginSource.h"

namespace Platform {

namespace {
class NoWindowOrigins final : public WindowOriginSource {
public:
    std::optional<QPoint> windowOrigin(pid_t, const QString &) override { return std::nullopt; }
};
}  // namespace

std::shared_ptr<WindowOriginSource> WindowOriginSource::makeStandIn() { return std::make_shared<NoWindowOrigins>(); }

}  // namespace Platform
