#include "Platform/Accessibility/WindowOriginSource.h"

namespace Platform {

namespace {
class NoWindowOrigins final : public WindowOriginSource {
public:
    std::optional<ToplevelGeometry> toplevelGeometry(pid_t, const QString &) override { return std::nullopt; }
};
}  // namespace

std::shared_ptr<WindowOriginSource> WindowOriginSource::makeStandIn() { return std::make_shared<NoWindowOrigins>(); }

std::optional<QPointF> WindowOriginSource::windowOrigin(pid_t pid, const AccessibleToplevel &toplevel) {
    const std::optional<ToplevelGeometry> geometry = toplevelGeometry(pid, toplevel.title);
    return geometry ? std::optional(Platform::windowOrigin(*geometry, toplevel)) : std::nullopt;
}

}  // namespace Platform
