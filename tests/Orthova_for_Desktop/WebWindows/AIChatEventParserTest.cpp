#include "Orthova_for_Desktop/WebWindows/AIChatEventParser.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using Status = AIChatAuthStatusEvent::Status;
using AnalyticsType = AIChatTrackingEvent::AnalyticsType;

// What a message gave: "loaded <fromWebApp>", "auth <status> <error>",
// "tracking <name> <type> <fromWebApp> <properties>", or "nothing".
std::string parsedEventDescription(const std::optional<AIChatInboundEvent> &event) {
    if (!event)
        return "nothing";
    if (const auto *loaded = std::get_if<AIChatLoadedEvent>(&*event))
        return "loaded " + std::string(loaded->fromWebApp ? "true" : "false");
    if (const auto *auth = std::get_if<AIChatAuthStatusEvent>(&*event)) {
        const char *status = auth->status == Status::authenticated ? "authenticated"
                             : auth->status == Status::signed_out  ? "signed_out"
                                                                   : "failed";
        return std::string("auth ") + status + " " + auth->error.value_or("-").toStdString();
    }
    const auto &tracking = std::get<AIChatTrackingEvent>(*event);
    return "tracking " + tracking.name.toStdString() + " " +
           (tracking.analyticsType == AnalyticsType::amplitude ? "amplitude" : "userMetrics") + " " +
           (tracking.fromWebApp ? (*tracking.fromWebApp ? "true" : "false") : "-") + " " + tracking.properties.dump();
}

TEST(AIChatEventParser, EachMessageGivesItsEventOrItsLogLines) {
    const QString decode = QStringLiteral("💬 parseMessage(from:) > failed to decode JSON payload");
    const QString detail = QStringLiteral("💬 parseMessage(from:) > missing detail object");
    const QString name = QStringLiteral("💬 parseMessage(from:) > missing event name");
    const QString type = QStringLiteral("💬 makeTrackingEvent(name:metadata:) > invalid analytics type");
    const QString status = QStringLiteral("💬 makeAuthStatusEvent(metadata:) > invalid auth status payload");
    const auto unsupported = [](const char *event) {
        return QStringLiteral("💬 parseMessage(from:) > unsupported event name %1").arg(QLatin1String(event));
    };
    struct Case {
        const char *message;
        std::string expected;
        QStringList lines;
    };
    const Case cases[] = {
        {"not json", "nothing", {decode}},
        {R"([1, 2])", "nothing", {decode}},
        {R"("AICHAT_LOADED")", "nothing", {decode}},
        {R"({})", "nothing", {detail}},
        {R"({"other": 1})", "nothing", {detail}},
        {R"({"detail": "AICHAT_LOADED"})", "nothing", {detail}},
        {R"({"detail": {}})", "nothing", {name}},
        {R"({"detail": {"metadata": {}}})", "nothing", {name}},
        {R"({"detail": {"name": 7}})", "nothing", {name}},
        {R"({"detail": {"name": "AICHAT_LOADED"}})", "loaded false", {}},
        {R"({"detail": {"name": "AICHAT_LOADED", "metadata": {"fromWebApp": true}}})", "loaded true", {}},
        {R"({"detail": {"name": "AICHAT_LOADED", "metadata": {"fromWebApp": "true"}}})", "loaded false", {}},
        {R"({"detail": {"name": "AICHAT_LOADED", "metadata": [1]}, "extra": 2})", "loaded false", {}},
        {R"({"detail": {"name": "AUTH_STATUS", "metadata": {"status": "signed_out"}}})", "auth signed_out -", {}},
        {R"({"detail": {"name": "AUTH_STATUS", "metadata": {"status": "failed", "error": "expired"}}})",
         "auth failed expired",
         {}},
        {R"({"detail": {"name": "AUTH_STATUS", "metadata": {"status": "authenticated", "error": 3}}})",
         "auth authenticated -",
         {}},
        {R"({"detail": {"name": "AUTH_STATUS", "metadata": {"status": "Signed_Out"}}})", "nothing", {status}},
        {R"({"detail": {"name": "AUTH_STATUS"}})", "nothing", {status}},
        {R"({"detail": {"name": "AICHAT_LOADED", "metadata": {"analyticsEvent": true, "type": "UserMetrics"}}})",
         "tracking AICHAT_LOADED userMetrics - {}",
         {}},
        {R"({"detail": {"name": "sent", "metadata": {"analyticsEvent": true, "type": "Amplitude",
             "fromWebApp": true, "words": [1, {"a": null}]}}})",
         R"(tracking sent amplitude true {"words":[1,{"a":null}]})",
         {}},
        {R"({"detail": {"name": "sent", "metadata": {"analyticsEvent": true, "type": "amplitude"}}})",
         "nothing",
         {type, unsupported("sent")}},
        {R"({"detail": {"name": "AUTH_STATUS", "metadata": {"analyticsEvent": "true", "status": "failed"}}})",
         "auth failed -",
         {}},
        {R"({"detail": {"name": "OPEN_SOMETHING"}})", "nothing", {unsupported("OPEN_SOMETHING")}},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.message);
        LogCapture log({.category = QStringLiteral("AIChatEventParser")});
        EXPECT_EQ(parsedEventDescription(AIChatEventParser::parseMessage(QByteArray(example.message))),
                  example.expected);
        EXPECT_EQ(log.lines(), example.lines);
    }
}

}  // namespace
