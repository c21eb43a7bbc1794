#include "TNNetworking/impl/ExchangeLog.h"

#include "Platform/Json/Json.h"

#include <QStringDecoder>

#include <array>

using namespace Platform;

namespace TNNetworking {

namespace {
bool isRedactedHeader(const QString &name) {
    static const std::array<QString, 5> redacted{QStringLiteral("Set-Cookie"),
                                                 QStringLiteral("content-security-policy"), QStringLiteral("Cookie"),
                                                 QStringLiteral("useridtoken"), QStringLiteral("Authorization")};
    for (const QString &candidate : redacted) {
        if (name.compare(candidate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
}  // namespace

QString exchangeBodyDescription(const QByteArray &data) {
    const Result<nlohmann::json> document = parseJson(data);
    if (document && document->is_structured())
        return QString::fromStdString(document->dump(2));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError())
        return QStringLiteral("<binary data, %1 bytes>").arg(data.size());
    return text;
}

QString exchangeLogText(const URLRequest &request, const HTTPURLResponse &response, const QByteArray &data) {
    const int status = response.statusCode();
    const bool hasURL = !request.url.isEmpty();
    const QString method = request.httpMethod.isEmpty() ? QStringLiteral("GET") : request.httpMethod;

    QString text = QStringLiteral("\nHTTP %1: %2 %3")
                       .arg(QString::number(status), method, hasURL ? request.url.path() : QStringLiteral("unknown"));
    text += QStringLiteral("\n\nRequest\n- URL: ") +
            (hasURL ? QString::fromUtf8(request.url.toEncoded()) : QStringLiteral("unknown"));
    if (!request.allHTTPHeaderFields.empty()) {
        text += QStringLiteral("\n- Headers:");
        for (const auto &[name, value] : request.allHTTPHeaderFields)
            text +=
                QStringLiteral("\n  %1: %2").arg(name, isRedactedHeader(name) ? QStringLiteral("<redacted>") : value);
    }
    if (request.httpBody)
        text += QStringLiteral("\n- Body:<redacted>");
    text += QStringLiteral("\n\nResponse\n- Status: HTTP/1.1 %1 %2\n- Headers: <omitted>\n- Body:")
                .arg(QString::number(status), HTTPURLResponse::localizedString(status));
    text += status < 400 ? QStringLiteral("<redacted>") : QStringLiteral("\n") + exchangeBodyDescription(data);
    return text;
}

}  // namespace TNNetworking
