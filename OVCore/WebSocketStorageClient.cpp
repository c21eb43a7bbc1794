#include "OVCore/WebSocketStorageClient.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/TaskClock.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/JSONEncodingError.h"
#include "TNNetworking/ReferenceDate.h"

#include <QFile>

using namespace Platform;
using namespace TNNetworking;

namespace OVCore {

namespace {
// The characters the file storage replaces by "_", which would make two keys one file.
constexpr QStringView replacedInFileNames = u"/\\?%*|\"<>:";

QString encodedKey(const QString &key) {
    QString encoded;
    encoded.reserve(key.size());
    for (const QChar character : key) {
        if (character == u'_' || replacedInFileNames.contains(character))
            encoded += u'_' + QStringLiteral("%1").arg(character.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            encoded += character;
    }
    return encoded;
}
}  // namespace

WebSocketStorageClient::WebSocketStorageClient(const QString &cacheName) : m_cacheName(cacheName) { openStorage(); }

WebSocketStorageClient::~WebSocketStorageClient() = default;

void WebSocketStorageClient::openStorage() {
    m_storage = std::make_unique<FileSystemAPICacheStorage>(m_cacheName);
    // The storage makes its folder with the default permissions; the engine's values are the
    // user's own.
    QFile::setPermissions(m_storage->directoryPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString WebSocketStorageClient::directoryPath() const { return m_storage->directoryPath(); }

void WebSocketStorageClient::set(const QString &key, const nlohmann::json &value) {
    if (!value.is_object() && !value.is_array())
        throw JSONEncodingError(QStringLiteral("Invalid top-level type in JSON write"));
    std::string payload;
    try {
        payload = value.dump();
    } catch (const nlohmann::json::exception &error) {
        throw JSONEncodingError(QString::fromUtf8(error.what()));
    }
    APICacheEntry entry;
    entry.insertedAt = timeIntervalSinceReferenceDate(TaskClock::shared()->wallNow());
    entry.payload = QByteArray::fromStdString(payload);
    m_storage->write(entry, encodedKey(key));
}

std::optional<nlohmann::json> WebSocketStorageClient::get(const QString &key) {
    const std::optional<APICacheEntry> entry = m_storage->read(encodedKey(key));
    if (!entry)
        return std::nullopt;
    Result<nlohmann::json> value = parseJson(entry->payload);
    if (!value)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON. ") + value.error().description());
    if (!value->is_object() && !value->is_array())
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("The stored value is no JSON object or array."));
    return std::move(*value);
}

void WebSocketStorageClient::delete_(const QString &key) { m_storage->remove(encodedKey(key)); }

void WebSocketStorageClient::clear() {
    m_storage->removeAll();
    // The old storage's writes would fail from now on.
    openStorage();
}

}  // namespace OVCore
