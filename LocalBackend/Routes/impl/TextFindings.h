#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <memory>
#include <string>

namespace LocalBackend {

class GrammarEngine;

// What the local checker finds in a text of a local web page, as [{"offset", "length",
// "message", "replacements"}] in UTF-16 offsets; a short text counts as English. English
// grammar too when the engine is given, as in the program's checks. 413 over 100000 characters.
nlohmann::json localTextFindings(const std::string &utf8Text, std::shared_ptr<const GrammarEngine> grammar = nullptr);

}  // namespace LocalBackend
