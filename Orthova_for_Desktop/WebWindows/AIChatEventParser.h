#pragma once

#include "Platform/Json/Json.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

namespace Orthova {

// The chat page has loaded.
struct AIChatLoadedEvent {
    QString name = QStringLiteral("AICHAT_LOADED");
    bool fromWebApp = false;
};

// The page's sign-in state after it was handed a token.
struct AIChatAuthStatusEvent {
    enum class Status {
        authenticated,
        signed_out,
        failed
    };
    QString name = QStringLiteral("AUTH_STATUS");
    Status status = Status::failed;
    std::optional<QString> error;
};

// An analytics event of the page, for the destination its type names.
struct AIChatTrackingEvent {
    enum class AnalyticsType {
        amplitude,
        userMetrics
    };
    QString name;
    AnalyticsType analyticsType = AnalyticsType::amplitude;
    std::optional<bool> fromWebApp;
    // The page's metadata without the keys the parser consumed, its values as they came.
    nlohmann::json properties = nlohmann::json::object();
};

// One event the chat page posted; the receiver tells the kinds apart by the alternative.
using AIChatInboundEvent = std::variant<AIChatLoadedEvent, AIChatAuthStatusEvent, AIChatTrackingEvent>;

// Reads the JSON messages the chat page posts. Every rejection is logged in the category
// "AIChatEventParser". Runs on its caller's thread.
namespace AIChatEventParser {

// The event in a message ({"detail": {"name": …, "metadata": {…}}}), or nothing.
std::optional<AIChatInboundEvent> parseMessage(const QByteArray &bytes);
// An analytics event when the metadata marks one ("analyticsEvent" true) of a known type.
std::optional<AIChatTrackingEvent> makeTrackingEvent(const QString &name, const nlohmann::json &metadata);
std::optional<AIChatAuthStatusEvent> makeAuthStatusEvent(const nlohmann::json &metadata);

}  // namespace AIChatEventParser

}  // namespace Orthova
