#include "Platform/Screens/ScreenSource.h"

#include "Platform/Screens/QtScreenSource.h"

namespace Platform {

std::shared_ptr<ScreenSource> ScreenSource::makeStandIn() { return std::make_shared<QtScreenSource>(); }

std::optional<ScreenDescription> ScreenSource::primary() const {
    const QList<ScreenDescription> list = screens();
    return list.isEmpty() ? std::nullopt : std::optional(list.first());
}

QRect ScreenSource::primaryGeometry() const {
    const auto first = primary();
    return first ? first->geometry : QRect();
}

}  // namespace Platform
