#include "OVCore/TransportConfig.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

TransportDeviceMeta::TransportDeviceMeta(TNBase::PlatformType platformType, QString operatingSystem,
                                         std::optional<QString> browserVersion, std::optional<QString> browser,
                                         QString deviceLanguage, QMap<QString, QString> networkMeta,
                                         QString platformVersion)
    : type(platformType == TNBase::PlatformType::ios ? QStringLiteral("App") : QStringLiteral("Desktop")),
      platformType(platformType),
      operatingSystem(std::move(operatingSystem)),
      browserVersion(std::move(browserVersion)),
      browser(std::move(browser)),
      deviceLanguage(std::move(deviceLanguage)),
      networkMeta(std::move(networkMeta)),
      platformVersion(std::move(platformVersion)) {}

TransportConfig TransportConfig::composed(const WebSocketConfig &webSocketConfig, TransportDeviceMeta deviceMeta,
                                          TransportUserMeta userMeta, AdapterConfig adapterConfig) {
    ConnectionConfig connection{absoluteText(webSocketConfig.socketURL), std::nullopt};
    if (webSocketConfig.fallbackURL)
        connection.fallbackUrl = absoluteText(*webSocketConfig.fallbackURL);
    return {std::move(connection), std::move(deviceMeta), std::move(userMeta), webSocketConfig.recoveryConfig,
            std::move(adapterConfig)};
}

void to_json(nlohmann::json &json, const ConnectionConfig &config) {
    json = {{"socketUrl", encoded(config.socketUrl)}};
    encodeIfPresent(json, "fallbackUrl", config.fallbackUrl);
}

void decode(const JsonReader &reader, ConnectionConfig &config) {
    reader.object();
    config.socketUrl = member<QString>(reader, QStringLiteral("socketUrl"));
    config.fallbackUrl = optionalMember<QString>(reader, QStringLiteral("fallbackUrl"));
}

void to_json(nlohmann::json &json, const TransportDeviceMeta &meta) {
    json = {
        {"type", encoded(meta.type)},
        {"platformType", meta.platformType},
        {"operatingSystem", encoded(meta.operatingSystem)},
        {"deviceLanguage", encoded(meta.deviceLanguage)},
        {"networkMeta", encoded(meta.networkMeta)},
        {"platformVersion", encoded(meta.platformVersion)},
    };
    encodeIfPresent(json, "browserVersion", meta.browserVersion);
    encodeIfPresent(json, "browser", meta.browser);
}

void decode(const JsonReader &reader, TransportDeviceMeta &meta) {
    reader.object();
    meta.type = member<QString>(reader, QStringLiteral("type"));
    meta.platformType = member<TNBase::PlatformType>(reader, QStringLiteral("platformType"));
    meta.operatingSystem = member<QString>(reader, QStringLiteral("operatingSystem"));
    meta.browserVersion = optionalMember<QString>(reader, QStringLiteral("browserVersion"));
    meta.browser = optionalMember<QString>(reader, QStringLiteral("browser"));
    meta.deviceLanguage = member<QString>(reader, QStringLiteral("deviceLanguage"));
    meta.networkMeta = member<QMap<QString, QString>>(reader, QStringLiteral("networkMeta"));
    meta.platformVersion = member<QString>(reader, QStringLiteral("platformVersion"));
}

void to_json(nlohmann::json &json, const TransportUserMeta &meta) {
    json = {{"anonymousUserID", encoded(meta.anonymousUserID)}};
    encodeIfPresent(json, "abTestGroupID", meta.abTestGroupID);
}

void decode(const JsonReader &reader, TransportUserMeta &meta) {
    reader.object();
    meta.anonymousUserID = member<QString>(reader, QStringLiteral("anonymousUserID"));
    meta.abTestGroupID = optionalMember<QString>(reader, QStringLiteral("abTestGroupID"));
}

void to_json(nlohmann::json &json, const SocketRecoveryConfig &config) {
    json = {
        {"enableQueue", config.enableQueue},
        {"maxRetryAttempts", config.maxRetryAttempts},
        {"retryTimeAfterExhaust", config.retryTimeAfterExhaust},
        {"connTimeout", config.connTimeout},
        {"reconnectDelay", config.reconnectDelay},
    };
}

void decode(const JsonReader &reader, SocketRecoveryConfig &config) {
    reader.object();
    config.enableQueue = member<bool>(reader, QStringLiteral("enableQueue"));
    config.maxRetryAttempts = member<std::int64_t>(reader, QStringLiteral("maxRetryAttempts"));
    config.retryTimeAfterExhaust = member<std::int64_t>(reader, QStringLiteral("retryTimeAfterExhaust"));
    config.connTimeout = member<std::int64_t>(reader, QStringLiteral("connTimeout"));
    config.reconnectDelay = member<std::int64_t>(reader, QStringLiteral("reconnectDelay"));
}

void to_json(nlohmann::json &json, const FallbackRecoveryConfig &config) {
    json = {
        {"maxRetryAttempts", config.maxRetryAttempts},
        {"connectionRetryDelay", config.connectionRetryDelay},
        {"sendRetryDelay", config.sendRetryDelay},
    };
}

void decode(const JsonReader &reader, FallbackRecoveryConfig &config) {
    reader.object();
    config.maxRetryAttempts = member<std::int64_t>(reader, QStringLiteral("maxRetryAttempts"));
    config.connectionRetryDelay = member<std::int64_t>(reader, QStringLiteral("connectionRetryDelay"));
    config.sendRetryDelay = member<std::int64_t>(reader, QStringLiteral("sendRetryDelay"));
}

void to_json(nlohmann::json &json, const MessageRecoveryConfig &config) {
    json = {
        {"retryDelay", config.retryDelay},
        {"ackTimeout", config.ackTimeout},
        {"queueTimeout", config.queueTimeout},
        {"maxRetries", config.maxRetries},
        {"cacheTtl", config.cacheTtl},
        {"wsBatchSize", config.wsBatchSize},
        {"fallBackBatchSize", config.fallBackBatchSize},
    };
}

void decode(const JsonReader &reader, MessageRecoveryConfig &config) {
    reader.object();
    config.retryDelay = member<std::int64_t>(reader, QStringLiteral("retryDelay"));
    config.ackTimeout = member<std::int64_t>(reader, QStringLiteral("ackTimeout"));
    config.queueTimeout = member<std::int64_t>(reader, QStringLiteral("queueTimeout"));
    config.maxRetries = member<std::int64_t>(reader, QStringLiteral("maxRetries"));
    config.cacheTtl = member<std::int64_t>(reader, QStringLiteral("cacheTtl"));
    config.wsBatchSize = member<std::int64_t>(reader, QStringLiteral("wsBatchSize"));
    config.fallBackBatchSize = member<std::int64_t>(reader, QStringLiteral("fallBackBatchSize"));
}

void to_json(nlohmann::json &json, const RecoveryConfig &config) {
    json = {
        {"observableTimeout", config.observableTimeout},
        {"observableIdleTimeout", config.observableIdleTimeout},
        {"maxRetryEditorNotFound", config.maxRetryEditorNotFound},
    };
    encodeIfPresent(json, "socket", config.socket);
    encodeIfPresent(json, "fallback", config.fallback);
    encodeIfPresent(json, "message", config.message);
}

void decode(const JsonReader &reader, RecoveryConfig &config) {
    reader.object();
    config.socket = optionalMember<SocketRecoveryConfig>(reader, QStringLiteral("socket"));
    config.fallback = optionalMember<FallbackRecoveryConfig>(reader, QStringLiteral("fallback"));
    config.message = optionalMember<MessageRecoveryConfig>(reader, QStringLiteral("message"));
    config.observableTimeout = member<std::int64_t>(reader, QStringLiteral("observableTimeout"));
    config.observableIdleTimeout = member<std::int64_t>(reader, QStringLiteral("observableIdleTimeout"));
    config.maxRetryEditorNotFound = member<std::int64_t>(reader, QStringLiteral("maxRetryEditorNotFound"));
}

void to_json(nlohmann::json &json, const WebSocketConfig &config) {
    json = {{"socketURL", encoded(config.socketURL)}, {"recoveryConfig", config.recoveryConfig}};
    encodeIfPresent(json, "fallbackURL", config.fallbackURL);
}

void decode(const JsonReader &reader, WebSocketConfig &config) {
    reader.object();
    config.socketURL = member<QUrl>(reader, QStringLiteral("socketURL"));
    config.fallbackURL = optionalMember<QUrl>(reader, QStringLiteral("fallbackURL"));
    config.recoveryConfig = member<RecoveryConfig>(reader, QStringLiteral("recoveryConfig"));
}

void to_json(nlohmann::json &json, const TransportConfig &config) {
    json = {
        {"connectionConfig", config.connectionConfig},
        {"deviceMeta", config.deviceMeta},
        {"userMeta", config.userMeta},
        {"recoveryConfig", config.recoveryConfig},
        {"adapterConfig", config.adapterConfig},
    };
}

void decode(const JsonReader &reader, TransportConfig &config) {
    reader.object();
    config.connectionConfig = member<ConnectionConfig>(reader, QStringLiteral("connectionConfig"));
    config.deviceMeta = member<TransportDeviceMeta>(reader, QStringLiteral("deviceMeta"));
    config.userMeta = member<TransportUserMeta>(reader, QStringLiteral("userMeta"));
    config.recoveryConfig = member<RecoveryConfig>(reader, QStringLiteral("recoveryConfig"));
    config.adapterConfig = member<AdapterConfig>(reader, QStringLiteral("adapterConfig"));
}

}  // namespace OVCore
