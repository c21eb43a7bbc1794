#include "Orthova_for_Desktop/MailSmartReply/impl/SmartReplyRequestParts.h"

#include "ContentParser/AXContentParserMail.h"
#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/Network/URLError.h"

#include <QLocale>

namespace Orthova {

QString mailBundleIdentifier() { return QStringLiteral("com.apple.mail"); }

std::optional<QString> recipientsOf(const AXMonitor::Focus &focus) {
    if (!focus.element)
        return std::nullopt;
    return ContentParser::AXContentParserMail::toFieldRecipients(*focus.element);
}

std::optional<QString> interfaceLanguageName() {
    const QLocale::Language language = QLocale::system().language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return std::nullopt;
    return languageDisplayName(QLocale::languageToCode(language), QStringLiteral("en"));
}

std::optional<QString> checkingLanguageName() {
    const std::optional<SupportedLanguageVariant> variant = Checker::shared()->language.value();
    if (!variant)
        return std::nullopt;
    if (const std::optional<QString> name = languageDisplayName(variant->languageCode(), QStringLiteral("en-US")))
        return name;
    return variant->localizedName();
}

bool isCancelledRequest(const TNNetworking::NetworkingError &error) {
    if (error.category() != TNNetworking::NetworkingErrorCategory::requestFailed || !error.underlyingError())
        return false;
    try {
        std::rethrow_exception(error.underlyingError());
    } catch (const Platform::URLError &urlError) {
        return urlError.code() == Platform::URLError::cancelled;
    } catch (...) {
        return false;
    }
}

}  // namespace Orthova
