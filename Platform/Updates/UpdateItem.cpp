#include "Platform/Updates/UpdateItem.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QRegularExpression>
#include <QStringList>

namespace Platform {

namespace {
const qint64 updateItemLargestSize = qint64(1) << 30;

// "1", "1.2", "1.2.3": at most three numbers of at most nine digits each.
bool isUpdateVersion(const QString &text) {
    static const QRegularExpression form(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,2}$"));
    return form.match(text).hasMatch();
}

QList<qint64> updateVersionNumbers(const QString &version) {
    QList<qint64> numbers;
    for (const QString &piece : version.split(u'.'))
        numbers << piece.toLongLong();
    while (numbers.size() < 3)
        numbers << 0;
    return numbers;
}

QString updateItemText(const JsonReader &reader, const QRegularExpression &form, const char *what) {
    const QString text = reader.string();
    if (!form.match(text).hasMatch())
        reader.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("Not a valid %1.").arg(QLatin1String(what)));
    return text;
}

UpdateItem decodeUpdateItem(const JsonReader &reader, const QUrl &feedURL) {
    static const QRegularExpression build(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression channel(QStringLiteral("^[a-z][a-z0-9-]{0,31}$"));
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]{86}==$"));
    reader.object();
    UpdateItem item;
    const JsonReader version = reader.required(QStringLiteral("version"));
    item.version = version.string();
    if (!isUpdateVersion(item.version))
        version.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("Not a valid version."));
    item.build = updateItemText(reader.required(QStringLiteral("build")), build, "build");
    if (const std::optional<JsonReader> named = reader.optional(QStringLiteral("channel")))
        item.channel = updateItemText(*named, channel, "channel");
    const JsonReader url = reader.required(QStringLiteral("url"));
    item.url = feedURL.resolved(QUrl(url.nonEmptyString(), QUrl::StrictMode));
    if (!item.url.isValid())
        url.fail(DecodingError::Kind::DataCorrupted, QStringLiteral("Not a valid address."));
    item.size = reader.required(QStringLiteral("size")).integer(1, updateItemLargestSize);
    item.sha256 = updateItemText(reader.required(QStringLiteral("sha256")), digest, "digest");
    item.signature = QByteArray::fromBase64(
        updateItemText(reader.required(QStringLiteral("signature")), base64, "signature").toLatin1());
    return item;
}
}  // namespace

QByteArray UpdateItem::signedText() const {
    return QStringList{sha256, version, build, channel.value_or(QStringLiteral("release"))}.join(u' ').toUtf8();
}

int compareUpdateVersions(const UpdateItem &a, const QString &version, const QString &build) {
    const QList<qint64> left = updateVersionNumbers(a.version);
    const QList<qint64> right = updateVersionNumbers(version);
    for (qsizetype index = 0; index < 3; ++index) {
        if (left[index] != right[index])
            return left[index] < right[index] ? -1 : 1;
    }
    const qint64 leftBuild = a.build.toLongLong();
    const qint64 rightBuild = build.toLongLong();
    return leftBuild == rightBuild ? 0 : (leftBuild < rightBuild ? -1 : 1);
}

std::vector<UpdateItem> decodeUpdateFeed(const QByteArray &body, const QUrl &feedURL) {
    const Result<nlohmann::json> json = parseJson(body);
    if (!json)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {}, json.error().description());
    std::vector<UpdateItem> items;
    for (const JsonReader &item : JsonReader(*json).object().required(QStringLiteral("items")).array())
        items.push_back(decodeUpdateItem(item, feedURL));
    return items;
}

std::optional<UpdateItem> newestOffer(const std::vector<UpdateItem> &items, const QString &runningVersion,
                                      const QString &runningBuild, const QStringList &allowedChannels) {
    std::optional<UpdateItem> newest;
    for (const UpdateItem &item : items) {
        if (item.channel && !allowedChannels.contains(*item.channel))
            continue;
        if (compareUpdateVersions(item, runningVersion, runningBuild) <= 0)
            continue;
        if (!newest || compareUpdateVersions(item, newest->version, newest->build) > 0)
            newest = item;
    }
    return newest;
}

}  // namespace Platform
