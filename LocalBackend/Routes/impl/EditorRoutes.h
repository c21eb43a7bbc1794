#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <memory>

namespace LocalBackend {

class GrammarEngine;

// A small local editor at "/" and every "/editor..." path, which the program's editor window
// signs in to offline:
// - GET "/webextension/login?addon_token=&email=": a known token (any non-empty one without
//   an "accounts" table) starts a session cookie and redirects to "/editor"; an unknown one
//   shows the login page with a notice.
// - GET "/user-login": the login page, linking to "/app-login/desktop".
// - GET "/editor", "/editor/settings/<dictionary|style-guide|account>": the editor page (to
//   the login page without a session); its script and style sheet beside it.
// - POST "/editor/api/check" {"text"}: the local checker's matches, grammar among them as in
//   the program's own checks (401 without a session).
// Pages carry a strict Content-Security-Policy.
void registerEditorRoutes(RouteTable &routes, const nlohmann::json &configuration,
                          std::shared_ptr<const GrammarEngine> grammar);

// The name of the editor's session cookie.
inline constexpr const char *editorSessionCookie = "orthova_editor_session";

}  // namespace LocalBackend
