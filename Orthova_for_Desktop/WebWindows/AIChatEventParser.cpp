#include "Orthova_for_Desktop/WebWindows/AIChatEventParser.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova::AIChatEventParser {

namespace {

const Platform::Logger &parserLog() { return appLogger(u"AIChatEventParser"); }

// The string member, or nothing when it is missing or holds anything else.
std::optional<QString> parserString(const nlohmann::json &object, const char *key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

std::optional<bool> parserBoolean(const nlohmann::json &object, const char *key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean())
        return std::nullopt;
    return found->get<bool>();
}

}  // namespace

std::optional<AIChatInboundEvent> parseMessage(const QByteArray &bytes) {
    static constexpr const char *function = "parseMessage(from:)";
    const Platform::Result<nlohmann::json> parsed = Platform::parseJson(bytes);
    if (!parsed || !parsed->is_object()) {
        parserLog().error("💬 %s > failed to decode JSON payload", function);
        return std::nullopt;
    }
    const auto detail = parsed->find("detail");
    if (detail == parsed->end() || !detail->is_object()) {
        parserLog().error("💬 %s > missing detail object", function);
        return std::nullopt;
    }
    const std::optional<QString> name = parserString(*detail, "name");
    if (!name) {
        parserLog().error("💬 %s > missing event name", function);
        return std::nullopt;
    }
    const auto found = detail->find("metadata");
    const nlohmann::json metadata = found != detail->end() && found->is_object() ? *found : nlohmann::json::object();

    if (std::optional<AIChatTrackingEvent> tracking = makeTrackingEvent(*name, metadata))
        return std::move(*tracking);
    if (*name == u"AICHAT_LOADED")
        return AIChatLoadedEvent{.fromWebApp = parserBoolean(metadata, "fromWebApp").value_or(false)};
    if (*name == u"AUTH_STATUS") {
        if (std::optional<AIChatAuthStatusEvent> status = makeAuthStatusEvent(metadata))
            return std::move(*status);
        return std::nullopt;
    }
    parserLog().error("💬 %s > unsupported event name %s", function, *name);
    return std::nullopt;
}

std::optional<AIChatTrackingEvent> makeTrackingEvent(const QString &name, const nlohmann::json &metadata) {
    if (!parserBoolean(metadata, "analyticsEvent").value_or(false))
        return std::nullopt;
    const std::optional<QString> type = parserString(metadata, "type");
    AIChatTrackingEvent event;
    event.name = name;
    if (type == u"Amplitude") {
        event.analyticsType = AIChatTrackingEvent::AnalyticsType::amplitude;
    } else if (type == u"UserMetrics") {
        event.analyticsType = AIChatTrackingEvent::AnalyticsType::userMetrics;
    } else {
        parserLog().error("💬 %s > invalid analytics type", "makeTrackingEvent(name:metadata:)");
        return std::nullopt;
    }
    event.fromWebApp = parserBoolean(metadata, "fromWebApp");
    event.properties = metadata;
    for (const char *consumed : {"analyticsEvent", "type", "fromWebApp"})
        event.properties.erase(consumed);
    return event;
}

std::optional<AIChatAuthStatusEvent> makeAuthStatusEvent(const nlohmann::json &metadata) {
    const std::optional<QString> status = parserString(metadata, "status");
    AIChatAuthStatusEvent event;
    if (status == u"authenticated") {
        event.status = AIChatAuthStatusEvent::Status::authenticated;
    } else if (status == u"signed_out") {
        event.status = AIChatAuthStatusEvent::Status::signed_out;
    } else if (status == u"failed") {
        event.status = AIChatAuthStatusEvent::Status::failed;
    } else {
        parserLog().error("💬 %s > invalid auth status payload", "makeAuthStatusEvent(metadata:)");
        return std::nullopt;
    }
    event.error = parserString(metadata, "error");
    return event;
}

}  // namespace Orthova::AIChatEventParser
