#pragma once

#include <atomic>
#include <memory>

namespace LocalBackend {

class GrammarEngine;
class RouteTable;
enum class GrammarState;

// Checks a few short texts through the routes, as the program's first requests would, so that
// later checks find the grammar engine's code compiled, the dictionary and the suggestion
// lexicon open and the language detection set up. Waits for the grammar engine to settle
// first (ready or unavailable), or for stopping; answers the grammar's state. Its requests are
// neither counted nor logged.
GrammarState warmUpChecking(const RouteTable &routes, const std::shared_ptr<const GrammarEngine> &grammar,
                            const std::atomic<bool> &stopping);

}  // namespace LocalBackend
