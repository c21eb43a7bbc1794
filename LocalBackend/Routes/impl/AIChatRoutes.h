#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// A small local AI chat page at "/ai-chat/", which the program's chat view loads offline. It
// speaks the chat page's messages: it posts "AICHAT_LOADED", signs in with the token the app
// sends, follows the app's theme, and answers each message honestly (no AI model runs here)
// with what the local checker finds in it.
// - GET "/ai-chat/": the page; its script and style sheet beside it.
// - POST "/ai-chat/api/session" {"token"}: a known token (any non-empty one without an
//   "accounts" table) starts a session cookie; 401 otherwise.
// - POST "/ai-chat/api/message" {"text"}: {"answer", "findings"} (401 without a session).
// - GET "/ai-chat/api/transcript": the session's exchange as a text file to save (its newest
//   exchanges, within AIChatTranscripts' bounds).
// Pages carry a strict Content-Security-Policy.
void registerAIChatRoutes(RouteTable &routes, const nlohmann::json &configuration);

// The name of the chat's session cookie.
inline constexpr const char *aiChatSessionCookie = "orthova_ai_chat_session";

}  // namespace LocalBackend
