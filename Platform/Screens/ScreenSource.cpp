#include "Platform/Screens/ScreenSource.h"

namespace Platform {

std::optional<ScreenDescription> ScreenSource::primary() const {
    const QList<ScreenDescription> list = screens();
    return list.isEmpty() ? std::nullopt : std::optional(list.first());
}

QRect ScreenSource::primaryGeometry() const {
    const auto first = primary();
    return first ? first->geometry : QRect();
}

}  // namespace Platform

#include "moc_ScreenSource.cpp"
