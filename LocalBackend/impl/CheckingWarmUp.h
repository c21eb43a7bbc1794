#pragma once

#include <memory>

namespace LocalBackend {

class GrammarEngine;
class RouteTable;

// Checks a few short texts through the routes, as the program's first requests would, so that the
// user's first check finds the grammar engine loaded and its code compiled, the dictionary and
// the suggestion lexicon open and the language detection set up, and costs what the others
// cost. Waits for the grammar engine to load first. Its requests are neither counted nor logged.
void warmUpChecking(const RouteTable &routes, const std::shared_ptr<const GrammarEngine> &grammar);

}  // namespace LocalBackend
