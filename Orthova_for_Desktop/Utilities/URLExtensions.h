#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

namespace Orthova {

// Whether any of names equals one of the URL's decoded path components exactly; an
// absolute path's leading "/" is a component of its own. False for no names.
bool containsAnyPathComponent(const QUrl &url, const QStringList &names);

// The decoded query items, read in order: "name=value" sets the entry (the last one wins),
// a bare "name" removes it. Nothing for an invalid URL or one without "?"; a bare "?" gives
// an empty map. "+" stays a plus sign.
std::optional<QMap<QString, QString>> queryParameters(const QUrl &url);

}  // namespace Orthova
