#include "Orthova_for_Desktop/Utilities/URLExtensions.h"

#include <QUrl>

namespace Orthova {

namespace {
QString decoded(QStringView encoded) { return QUrl::fromPercentEncoding(encoded.toUtf8()); }
}  // namespace

bool containsAnyPathComponent(const QUrl &url, const QStringList &names) {
    if (names.isEmpty())
        return false;
    // Split before decoding, so an encoded "/" stays inside its component.
    const QString path = url.path(QUrl::FullyEncoded);
    if (path.startsWith(u'/') && names.contains(QStringLiteral("/")))
        return true;
    for (const QStringView component : QStringView(path).split(u'/', Qt::SkipEmptyParts)) {
        if (names.contains(decoded(component)))
            return true;
    }
    return false;
}

std::optional<QMap<QString, QString>> queryParameters(const QUrl &url) {
    // QUrlQuery can't tell "a" (no value) from "a=" (empty value), so the query is split here.
    if (!url.isValid() || !url.hasQuery())
        return std::nullopt;
    QMap<QString, QString> parameters;
    const QString query = url.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return parameters;
    for (const QStringView item : QStringView(query).split(u'&')) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0)
            parameters.remove(decoded(item));
        else
            parameters.insert(decoded(item.left(equals)), decoded(item.mid(equals + 1)));
    }
    return parameters;
}

}  // namespace Orthova
