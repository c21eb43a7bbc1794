#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orthova {

// The address that signs the editor page in: the web host's "/webextension/login" with
// "addon_token" and then "email" (and "temp_text_id" when given), each value fully
// percent-encoded. Nothing (logged) when the root gives no address.
std::optional<QUrl> editorAutoLoginUrl(const QUrl &webBase, const QString &username, const QString &token,
                                       const std::optional<QString> &tempTextId = std::nullopt);

// The root with path appended as it stands ("user-login", "editor/settings/account").
QUrl editorPageUrl(const QUrl &webBase, const QString &path);

}  // namespace Orthova
