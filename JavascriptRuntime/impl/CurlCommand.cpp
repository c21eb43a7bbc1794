#include "JavascriptRuntime/impl/CurlCommand.h"

#include "JavascriptRuntime/impl/Utf8.h"

namespace JavascriptRuntime::detail {

namespace {
bool isCredential(const QString &name) {
    const QString lowered = name.toLower();
    return lowered.contains(QStringLiteral("useridtoken")) || lowered == QStringLiteral("authorization") ||
           lowered == QStringLiteral("cookie") || lowered == QStringLiteral("set-cookie");
}
}  // namespace

QString curlCommand(const Platform::URLRequest &request, const CurlOptions &options) {
    const bool longNames = options.continuationLines;
    const QString continuation = longNames ? QStringLiteral("\\\n") : QString();
    const QString method = request.httpMethod.isEmpty() ? QStringLiteral("GET") : request.httpMethod;

    QString command = QStringLiteral("curl ");
    command += (longNames ? QStringLiteral("--request ") : QStringLiteral("-X ")) + method + u' ' + continuation;
    command += (longNames ? QStringLiteral("--url ") : QString()) + u'\'' + QString::fromUtf8(request.url.toEncoded()) +
               QStringLiteral("' ") + continuation;
    for (const auto &[name, value] : request.allHTTPHeaderFields) {
        const QString shown = !options.showSensitiveValues && isCredential(name) ? QStringLiteral("***") : value;
        command += (longNames ? QStringLiteral("--header ") : QStringLiteral("-H ")) + u'\'' + name +
                   QStringLiteral(": ") + shown + QStringLiteral("' ") + continuation;
    }
    const std::optional<QString> body = request.httpBody ? decodeUtf8(*request.httpBody) : std::nullopt;
    if (body && !body->isEmpty())
        command += QStringLiteral("--data '") + (options.showBody ? *body : QStringLiteral("<redacted>")) + u'\'';
    return command;
}

}  // namespace JavascriptRuntime::detail
