#pragma once

#include "Platform/Configuration/Configuration.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace Platform {

// Back-end addresses from configuration. They must be https; http is accepted only for a
// loopback host (the local back end).
namespace ServiceAddress {
// The address under key, or fallback when the key is unset. A refused address is logged
// with the key's name, and fallback serves instead.
QUrl resolve(const Configuration &configuration, const QString &key, const QString &fallback);
// Why address cannot serve as the back end configured under key; nothing when it can.
std::optional<QString> refusal(const QString &key, const QString &address);
}  // namespace ServiceAddress

}  // namespace Platform
