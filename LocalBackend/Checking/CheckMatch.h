#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LocalBackend {

// One finding of the checker, in UTF-16 code units of the checked text.
struct CheckMatch {
    std::string ruleId;
    std::string ruleDescription;
    std::string issueType;
    std::string categoryId;
    std::string categoryName;
    bool premium = false;
    bool picky = false;
    std::string message;
    std::string shortMessage;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::vector<std::string> replacements;
    // Whether the first replacement may be written without the user choosing it (accept-all,
    // the tools' corrections); not when the word may well be meant as typed ("Ok", a name).
    bool certain = true;
};

// The answer's order: by offset, then length, then rule.
bool answersBefore(const CheckMatch &left, const CheckMatch &right);

// The first `limit` distinct texts of replacements, in their order.
std::vector<std::string> distinctReplacements(const std::vector<std::string> &replacements, std::size_t limit);

}  // namespace LocalBackend
