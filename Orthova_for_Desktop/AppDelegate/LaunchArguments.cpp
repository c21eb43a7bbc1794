#include "Orthova_for_Desktop/AppDelegate/LaunchArguments.h"

#include <QUrl>

using namespace Platform;

namespace Orthova {

std::optional<InstanceMessage> launchArgumentsMessage(const QStringList &arguments, const QString &folder) {
    if (arguments.contains(QStringLiteral("--open-in-editor")))
        return InstanceMessage{InstanceMessage::Kind::service};
    QStringList urls;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString &argument = arguments.at(index);
        // The process id after it is no file.
        if (argument == QLatin1String("--wait-for-pid")) {
            ++index;
            continue;
        }
        if (argument.startsWith(QStringLiteral("--")))
            continue;
        const QUrl url = QUrl::fromUserInput(argument, folder, QUrl::AssumeLocalFile);
        if (url.isValid())
            urls.append(url.toString(QUrl::FullyEncoded));
    }
    if (urls.isEmpty())
        return std::nullopt;
    return InstanceMessage{InstanceMessage::Kind::open, urls};
}

}  // namespace Orthova
