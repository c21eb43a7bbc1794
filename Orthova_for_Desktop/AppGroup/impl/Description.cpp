#include "Orthova_for_Desktop/AppGroup/impl/Description.h"

namespace Orthova {

QString quotedDescription(const QString &text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString arrayDescription(const QStringList &elementDescriptions) {
    return QLatin1Char('[') + elementDescriptions.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace Orthova
