#include "LocalBackend/Routes/impl/TextFindings.h"

#include "LocalBackend/Checking/TextCheck.h"

namespace LocalBackend {

nlohmann::json localTextFindings(const std::string &utf8Text, std::shared_ptr<const GrammarEngine> grammar) {
    CheckRequest check;
    check.text = icu::UnicodeString::fromUTF8(utf8Text);
    if (check.text.length() > 100000)
        throw RouteError(413, "The text is longer than 100000 characters", "TextTooLong");
    check.language.language = "auto";
    // Short texts tell no language: they are read as English.
    check.language.preferredLanguages = {"en"};
    check.grammar = std::move(grammar);
    nlohmann::json matches = nlohmann::json::array();
    if (const std::optional<CheckResult> result = checkText(check)) {
        for (const CheckMatch &match : result->matches) {
            matches.push_back({{"offset", match.offset},
                               {"length", match.length},
                               {"message", match.message},
                               {"replacements", match.replacements}});
        }
    }
    return matches;
}

}  // namespace LocalBackend
