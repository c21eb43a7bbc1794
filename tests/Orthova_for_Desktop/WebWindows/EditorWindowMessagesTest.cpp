// The messages between the program and its editor window's process: each kind survives the
// trip, and nothing but exactly such a message is taken, above all no settings section that
// would reach beyond the settings pages.
#include "Orthova_for_Desktop/WebWindows/EditorWindowMessages.h"
#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

using namespace Orthova;
using nlohmann::json;

namespace {

bool sameRequest(const EditorScriptDefaultRequest &left, const EditorScriptDefaultRequest &right) {
    return left.command == right.command && left.text == right.text && left.isHTML == right.isHTML &&
           left.service == right.service && left.trackingEvent == right.trackingEvent;
}

TEST(EditorWindowMessages, CommandsAndEventsSurviveTheTrip) {
    const std::vector<EditorWindowCommand> commands{
        {EditorWindowCommand::Kind::show},
        {EditorWindowCommand::Kind::hide},
        {EditorWindowCommand::Kind::pageRequest,
         EditorScriptDefaultRequest{EditorScriptRequestCommand::CHECK_TEXT, QStringLiteral("<p>Zwei – ✓\n\"x\"</p>"),
                                    true, std::nullopt, QStringLiteral("mac:shortcut")}},
        {EditorWindowCommand::Kind::pageRequest, EditorScriptDefaultRequest{EditorScriptRequestCommand::UNDO}},
        {EditorWindowCommand::Kind::openSettings, std::nullopt, QStringLiteral("style-guide")},
        {EditorWindowCommand::Kind::openSettings},
        {EditorWindowCommand::Kind::reload},
        {EditorWindowCommand::Kind::resetSession},
        {EditorWindowCommand::Kind::close},
        {EditorWindowCommand::Kind::shortcuts, std::nullopt, std::nullopt, {"Ctrl+F", "Ctrl+Alt+Shift+V"}},
        {EditorWindowCommand::Kind::shortcuts},
    };
    for (const EditorWindowCommand &command : commands) {
        const json encoded = encodeEditorWindowCommand(command);
        SCOPED_TRACE(encoded.dump());
        const std::optional<EditorWindowCommand> decoded = decodeEditorWindowCommand(json::parse(encoded.dump()));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->kind, command.kind);
        EXPECT_EQ(decoded->section, command.section);
        EXPECT_EQ(decoded->keySequences, command.keySequences);
        ASSERT_EQ(decoded->request.has_value(), command.request.has_value());
        if (command.request) {
            EXPECT_TRUE(sameRequest(*decoded->request, *command.request));
        }
    }
    const std::vector<EditorWindowEvent> events{
        {EditorWindowEvent::Kind::ready},
        {EditorWindowEvent::Kind::closed},
        {EditorWindowEvent::Kind::loading, WebLoadingState::loading},
        {EditorWindowEvent::Kind::loading, WebLoadingState::done},
        {EditorWindowEvent::Kind::loading, WebLoadingState::error},
        {EditorWindowEvent::Kind::shortcut, WebLoadingState::loading, QStringLiteral("Ctrl+,")},
        {EditorWindowEvent::Kind::signIn},
    };
    for (const EditorWindowEvent &event : events) {
        const std::optional<EditorWindowEvent> decoded = decodeEditorWindowEvent(encodeEditorWindowEvent(event));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->kind, event.kind);
        EXPECT_EQ(decoded->loadingState, event.loadingState);
        EXPECT_EQ(decoded->keySequence, event.keySequence);
    }
}

TEST(EditorWindowMessages, AnythingElseIsRefused) {
    const std::vector<json> commands{
        json::object(),
        {{"type", "launch"}},
        {{"type", 1}},
        {{"type", "pageRequest"}},
        {{"type", "pageRequest"}, {"request", {{"command", "DELETE_ALL"}}}},
        {{"type", "pageRequest"}, {"request", {{"command", "CHECK_TEXT"}, {"text", 5}}}},
        {{"type", "pageRequest"}, {"request", {{"command", "CHECK_TEXT"}, {"isHTML", "yes"}}}},
        {{"type", "openSettings"}, {"section", 3}},
        {{"type", "openSettings"}, {"section", "../../logout"}},
        {{"type", "openSettings"}, {"section", "account?next=https://example.com"}},
        {{"type", "openSettings"}, {"section", "a/b"}},
        {{"type", "openSettings"}, {"section", std::string(65, 'a')}},
        {{"type", "shortcuts"}},
        {{"type", "shortcuts"}, {"keySequences", {"Ctrl+F", 7}}},
        {{"type", "shortcuts"}, {"keySequences", {""}}},
        {{"type", "shortcuts"}, {"keySequences", {std::string(41, 'x')}}},
        {{"type", "shortcuts"}, {"keySequences", std::vector<std::string>(17, "Ctrl+F")}},
    };
    for (const json &command : commands)
        EXPECT_FALSE(decodeEditorWindowCommand(command)) << command.dump();
    const std::vector<json> events{
        json::array(),          {{"type", "READY"}},
        {{"type", "loading"}},  {{"type", "loading"}, {"state", "stuck"}},
        {{"type", "shortcut"}}, {{"type", "shortcut"}, {"keySequence", std::string(41, 'x')}}};
    for (const json &event : events)
        EXPECT_FALSE(decodeEditorWindowEvent(event)) << event.dump();
}

}  // namespace
