#pragma once

#include "OVCore/AdapterConfig.h"
#include "OVCore/impl/WireCoding.h"
#include "TNBase/PlatformType.h"

#include <QMap>
#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace OVCore {

// The records of the engine's WebSocket transport configuration. The native side passes
// every value through; keys are the field names exactly as written (note socketUrl here
// against WebSocketConfig's socketURL, and fallBackBatchSize). Absent optionals are left
// out; missing or null ones read as absent.

// The endpoints as text.
struct ConnectionConfig {
    QString socketUrl;
    std::optional<QString> fallbackUrl;
};

// The device and client.
struct TransportDeviceMeta {
    // An empty record to decode into.
    TransportDeviceMeta() = default;
    // Sets `type` itself: "App" for the iOS platform, "Desktop" for the others.
    TransportDeviceMeta(TNBase::PlatformType platformType, QString operatingSystem,
                        std::optional<QString> browserVersion, std::optional<QString> browser, QString deviceLanguage,
                        QMap<QString, QString> networkMeta, QString platformVersion);

    QString type;
    TNBase::PlatformType platformType = TNBase::PlatformType::desktop;
    QString operatingSystem;
    std::optional<QString> browserVersion;
    std::optional<QString> browser;
    QString deviceLanguage;
    // Always written, as {} when empty.
    QMap<QString, QString> networkMeta;
    QString platformVersion;
};

// The user, anonymously.
struct TransportUserMeta {
    QString anonymousUserID;
    std::optional<QString> abTestGroupID;
};

struct SocketRecoveryConfig {
    bool enableQueue = false;
    std::int64_t maxRetryAttempts = 0;
    std::int64_t retryTimeAfterExhaust = 0;
    std::int64_t connTimeout = 0;
    std::int64_t reconnectDelay = 0;
};

struct FallbackRecoveryConfig {
    std::int64_t maxRetryAttempts = 0;
    std::int64_t connectionRetryDelay = 0;
    std::int64_t sendRetryDelay = 0;
};

struct MessageRecoveryConfig {
    std::int64_t retryDelay = 0;
    std::int64_t ackTimeout = 0;
    std::int64_t queueTimeout = 0;
    std::int64_t maxRetries = 0;
    std::int64_t cacheTtl = 0;
    std::int64_t wsBatchSize = 0;
    std::int64_t fallBackBatchSize = 0;
};

// The engine's reconnection and retry tuning.
struct RecoveryConfig {
    std::optional<SocketRecoveryConfig> socket;
    std::optional<FallbackRecoveryConfig> fallback;
    std::optional<MessageRecoveryConfig> message;
    std::int64_t observableTimeout = 0;
    std::int64_t observableIdleTimeout = 0;
    std::int64_t maxRetryEditorNotFound = 0;
};

// The caller's form of the endpoints and tuning; never sent to the engine as such. URLs are
// coded as their absolute text, and a text that is no URL fails decoding.
struct WebSocketConfig {
    QUrl socketURL;
    std::optional<QUrl> fallbackURL;
    RecoveryConfig recoveryConfig;
};

// What the engine's initializeTransport receives.
struct TransportConfig {
    // The endpoints as the WebSocket configuration's absolute URL texts (no fallback when it
    // has none), its recovery tuning unchanged, and the other three as given.
    static TransportConfig composed(const WebSocketConfig &webSocketConfig, TransportDeviceMeta deviceMeta,
                                    TransportUserMeta userMeta, AdapterConfig adapterConfig);

    ConnectionConfig connectionConfig;
    TransportDeviceMeta deviceMeta;
    TransportUserMeta userMeta;
    RecoveryConfig recoveryConfig;
    AdapterConfig adapterConfig;
};

void to_json(nlohmann::json &json, const ConnectionConfig &config);
void decode(const Platform::JsonReader &reader, ConnectionConfig &config);

void to_json(nlohmann::json &json, const TransportDeviceMeta &meta);
void decode(const Platform::JsonReader &reader, TransportDeviceMeta &meta);

void to_json(nlohmann::json &json, const TransportUserMeta &meta);
void decode(const Platform::JsonReader &reader, TransportUserMeta &meta);

void to_json(nlohmann::json &json, const SocketRecoveryConfig &config);
void decode(const Platform::JsonReader &reader, SocketRecoveryConfig &config);

void to_json(nlohmann::json &json, const FallbackRecoveryConfig &config);
void decode(const Platform::JsonReader &reader, FallbackRecoveryConfig &config);

void to_json(nlohmann::json &json, const MessageRecoveryConfig &config);
void decode(const Platform::JsonReader &reader, MessageRecoveryConfig &config);

void to_json(nlohmann::json &json, const RecoveryConfig &config);
void decode(const Platform::JsonReader &reader, RecoveryConfig &config);

void to_json(nlohmann::json &json, const WebSocketConfig &config);
void decode(const Platform::JsonReader &reader, WebSocketConfig &config);

void to_json(nlohmann::json &json, const TransportConfig &config);
void decode(const Platform::JsonReader &reader, TransportConfig &config);

}  // namespace OVCore
