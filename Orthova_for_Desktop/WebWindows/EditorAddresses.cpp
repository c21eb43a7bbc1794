#include "Orthova_for_Desktop/WebWindows/EditorAddresses.h"

#include "Orthova_for_Desktop/API/API.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <QVariantMap>

namespace Orthova {

std::optional<QUrl> editorAutoLoginUrl(const QUrl &webBase, const QString &username, const QString &token,
                                       const std::optional<QString> &tempTextId) {
    constexpr const char *function = "getAutoLoginUrl(username:token:tempTextId:)";
    QUrl root = webBase;
    root.setPath(QStringLiteral("/webextension/login"));
    // The map keeps its keys sorted, which is the order the page expects.
    QVariantMap parameters{{QStringLiteral("addon_token"), token}, {QStringLiteral("email"), username}};
    if (tempTextId)
        parameters.insert(QStringLiteral("temp_text_id"), *tempTextId);
    std::optional<QUrl> url = webBase.isValid() && !webBase.host().isEmpty()
                                  ? makeURL(root.toString(QUrl::FullyEncoded), parameters)
                                  : std::nullopt;
    if (!url)
        appLogger(u"EditorViewController").error("📝 %s > could not create url components from base URL", function);
    return url;
}

QUrl editorPageUrl(const QUrl &webBase, const QString &path) {
    QString text = webBase.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    if (!text.endsWith(u'/'))
        text += u'/';
    return QUrl(text + path);
}

}  // namespace Orthova
