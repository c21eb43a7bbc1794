#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <string>

namespace LocalBackend {

// What the local checker finds in a text of a local web page, as [{"offset", "length",
// "message", "replacements"}] in UTF-16 offsets; a short text counts as English. 413 over
// 100000 characters.
nlohmann::json localTextFindings(const std::string &utf8Text);

}  // namespace LocalBackend
