#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LocalBackend {

// One finding of Harper, as its script reports it.
struct GrammarLint {
    std::string rule;     // Harper's rule, "AnA"
    std::string kind;     // Harper's lint kind, "WordChoice"
    std::string message;  // may hold Markdown code spans
    // The span in UTF-16 code units of the linted text, end exclusive. Harper counts
    // characters inside, and its glue hands them to scripts in the scripts' own units.
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::vector<std::string> replacements;  // best first
};

// Harper's English dialects, numbered as its Dialect.
enum class HarperDialect { american = 0, british = 1, australian = 2, canadian = 3 };

}  // namespace LocalBackend
