#pragma once

#include <string>
#include <vector>

namespace LocalBackend {

// A checking language variant that a Hunspell dictionary serves.
struct LanguageVariant {
    std::string code;            // "en-US"
    std::string name;            // "English (US)"
    std::string dictionaryName;  // "en_US": the .aff/.dic pair under the dictionary folder
    std::string spellingRuleId;  // "HUNSPELL_RULE_EN_US"
};

namespace LanguageVariants {
// Where Debian's hunspell-* packages put the dictionaries.
inline constexpr const char *dictionaryFolder = "/usr/share/hunspell";

// Every variant the checker knows, whether or not its dictionary is installed.
const std::vector<LanguageVariant> &all();
// The variant with exactly that code, or nullptr.
const LanguageVariant *named(const std::string &code);
// The variants whose dictionary files are installed.
std::vector<const LanguageVariant *> installed();
bool isInstalled(const LanguageVariant &variant);
// The variant's dictionary file with that extension (".aff", ".dic").
std::string dictionaryFile(const LanguageVariant &variant, const char *extension);
}  // namespace LanguageVariants

}  // namespace LocalBackend
