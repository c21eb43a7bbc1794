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
    // The span, end exclusive. Harper counts characters inside, but its script interface
    // answers in the script's string units: UTF-16 code units of the linted text.
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::vector<std::string> replacements;  // best first
};

// Harper's English dialects, numbered as its Dialect.
enum class HarperDialect {
    american = 0,
    british = 1,
    australian = 2,
    canadian = 3
};

}  // namespace LocalBackend
