#include "Orthova_for_Desktop/WebWindows/AIChatMessages.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(AIChatMessages, TheTokenAndThemeMessagesEncodeTheirDetailAndDecodeBack) {
    const nlohmann::json token =
        nlohmann::json::parse(aiChatMessageJson(AIChatUpdateUserTokenMessage::make("t-1")).toStdString());
    EXPECT_EQ(token, nlohmann::json::parse(R"({"detail": {"name": "UPDATE_USER_ID_TOKEN",
        "metadata": {"useridtoken": "t-1", "scope": "DESKTOP_MAC"}}})"));
    const nlohmann::json theme = nlohmann::json::parse(
        aiChatMessageJson(AIChatChangeThemeMessage::make(AIChatChangeThemeMessage::Theme::dark)).toStdString());
    EXPECT_EQ(theme, nlohmann::json::parse(R"({"detail": {"name": "SWITCH_THEME",
        "metadata": {"theme": "dark", "scope": "DESKTOP_MAC"}}})"));

    EXPECT_EQ(token.get<AIChatUpdateUserTokenMessage>().detail.metadata.useridtoken, QStringLiteral("t-1"));
    EXPECT_EQ(theme.get<AIChatChangeThemeMessage>().detail.metadata.theme, AIChatChangeThemeMessage::Theme::dark);
    // Every key is required, and a theme must be one.
    for (const char *broken : {R"({"detail": {"name": "SWITCH_THEME", "metadata": {"theme": "dark"}}})",
                               R"({"detail": {"metadata": {"theme": "dark", "scope": "DESKTOP_MAC"}}})",
                               R"({"detail": {"name": "SWITCH_THEME", "metadata": {"theme": "dim", "scope": "x"}}})"}) {
        SCOPED_TRACE(broken);
        EXPECT_THROW(nlohmann::json::parse(broken).get<AIChatChangeThemeMessage>(), Platform::DecodingError);
    }
    EXPECT_THROW(nlohmann::json::parse(R"({"detail": {"name": "n", "metadata": {"scope": "s"}}})")
                     .get<AIChatUpdateUserTokenMessage>(),
                 Platform::DecodingError);
}

TEST(AIChatMessages, TheScriptDispatchesTheMessageAsAnAppEvent) {
    const QString json = aiChatMessageJson(AIChatChangeThemeMessage::make(AIChatChangeThemeMessage::Theme::light));
    const QString script = aiChatDispatchScript(json);
    EXPECT_TRUE(script.startsWith(QStringLiteral("window.dispatchEvent(\n  new CustomEvent('appEvent', ")));
    EXPECT_TRUE(script.endsWith(json + QStringLiteral(")\n);")));
}

TEST(AIChatMessages, TheTokenIsRedactedForLogs) {
    const QString script = aiChatDispatchScript(aiChatMessageJson(AIChatUpdateUserTokenMessage::make("se\\\"cret")));
    const QString redacted = aiChatRedacted(script);
    EXPECT_FALSE(redacted.contains(QStringLiteral("cret"))) << redacted.toStdString();
    EXPECT_TRUE(redacted.contains(QStringLiteral(R"("useridtoken":"<redacted>")"))) << redacted.toStdString();
    EXPECT_TRUE(redacted.contains(QStringLiteral(R"("scope":"DESKTOP_MAC")")));
}

}  // namespace
