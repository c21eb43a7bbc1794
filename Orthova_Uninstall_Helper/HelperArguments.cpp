#include "Orthova_Uninstall_Helper/HelperArguments.h"

#include <QDir>

namespace UninstallHelper {

std::optional<QString> installedPathArgument(const QStringList &arguments) {
    const qsizetype index = arguments.indexOf(QStringLiteral("--installed-path"));
    if (index < 0 || index + 1 >= arguments.size())
        return std::nullopt;
    const QString &path = arguments.at(index + 1);
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    return QDir::cleanPath(path);
}

}  // namespace UninstallHelper
