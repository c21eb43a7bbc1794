#include "Platform/Configuration/TestingEnvironment.h"

#include <QtGlobal>

namespace Platform {

std::optional<bool> parseTestingEnvironment(const std::optional<QString> &value) {
    const QString text = value.value_or(QStringLiteral("false"));
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

const std::optional<bool> &isTestingEnvironment() {
    static const std::optional<bool> value = parseTestingEnvironment(
        qEnvironmentVariableIsSet("isTesting") ? std::optional(qEnvironmentVariable("isTesting")) : std::nullopt);
    return value;
}

}  // namespace Platform
