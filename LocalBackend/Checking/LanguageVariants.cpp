#include "LocalBackend/Checking/LanguageVariants.h"

#include <filesystem>

namespace LocalBackend {

namespace {
LanguageVariant variant(std::string code, std::string name, std::string dictionaryName) {
    std::string ruleId = "HUNSPELL_RULE_";
    for (const char c : code)
        ruleId += c == '-' ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
    return {std::move(code), std::move(name), std::move(dictionaryName), std::move(ruleId)};
}
}  // namespace

const std::vector<LanguageVariant> &LanguageVariants::all() {
    static const std::vector<LanguageVariant> variants{
        variant("en-US", "English (US)", "en_US"),
        variant("en-GB", "English (GB)", "en_GB"),
        variant("en-AU", "English (Australia)", "en_AU"),
        variant("en-CA", "English (Canada)", "en_CA"),
        variant("de-DE", "German (Germany)", "de_DE"),
        variant("fr", "French", "fr"),
        variant("es", "Spanish", "es_ES"),
        variant("it", "Italian", "it_IT"),
        variant("nl", "Dutch", "nl"),
        variant("pt-BR", "Portuguese (Brazil)", "pt_BR"),
        variant("pt-PT", "Portuguese (Portugal)", "pt_PT"),
    };
    return variants;
}

const LanguageVariant *LanguageVariants::named(const std::string &code) {
    for (const LanguageVariant &variant : all()) {
        if (variant.code == code)
            return &variant;
    }
    return nullptr;
}

std::string LanguageVariants::dictionaryFile(const LanguageVariant &variant, const char *extension) {
    return std::string(dictionaryFolder) + "/" + variant.dictionaryName + extension;
}

bool LanguageVariants::isInstalled(const LanguageVariant &variant) {
    std::error_code error;
    return std::filesystem::is_regular_file(dictionaryFile(variant, ".aff"), error) &&
           std::filesystem::is_regular_file(dictionaryFile(variant, ".dic"), error);
}

std::vector<const LanguageVariant *> LanguageVariants::installed() {
    std::vector<const LanguageVariant *> variants;
    for (const LanguageVariant &variant : all()) {
        if (isInstalled(variant))
            variants.push_back(&variant);
    }
    return variants;
}

}  // namespace LocalBackend
