#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"

#include "Platform/Errors/PlatformErrorBridge.h"

#include <QStringList>

#include <utility>

namespace Orthova {

[[maybe_unused]] const bool coreToolsErrorBridged = Platform::registerPlatformErrorBridge<CoreToolsError>(
    "Orthova.CoreToolsError", [](const CoreToolsError &error) { return std::int64_t(error.kind()); });

QString CoreToolStatus::description() const {
    switch (kind) {
    case Kind::proposal:
        return QStringLiteral("Proposal text length: %1)").arg(suggestion.size());
    case Kind::unsupportedLanguage:
        return QStringLiteral("Unsupported Language \u201C") + suggestion + QStringLiteral("\u201D");
    case Kind::error:
        return QStringLiteral("Error");
    case Kind::loading:
        return QStringLiteral("Loading");
    case Kind::tooManyRequests:
        return QStringLiteral("Too many requests");
    case Kind::premiumTeaser:
        return QStringLiteral("Premium Teaser");
    case Kind::freeUserCharactersLimitReached:
        return QStringLiteral("Character limit for non premium users.");
    case Kind::premiumCharactersLimitReached:
        return QStringLiteral("Global character limit.");
    case Kind::aiToolsCharactersLimitReached:
        break;
    }
    return QStringLiteral("Character limit for ai tools.");
}

namespace {
const char *coreToolsErrorName(CoreToolsError::Kind kind) {
    switch (kind) {
    case CoreToolsError::Kind::failedToDetectLanguageOfSource:
        return "failedToDetectLanguageOfSource";
    case CoreToolsError::Kind::undefinedFocusElement:
        return "undefinedFocusElement";
    case CoreToolsError::Kind::unsupportedLanguage:
        return "unsupportedLanguage";
    case CoreToolsError::Kind::languageDetectionFailed:
        return "languageDetectionFailed";
    case CoreToolsError::Kind::emptySource:
        return "emptySource";
    case CoreToolsError::Kind::emptyResult:
        return "emptyResult";
    case CoreToolsError::Kind::noSentence:
        return "noSentence";
    case CoreToolsError::Kind::noActiveApp:
        break;
    }
    return "noActiveApp";
}
}  // namespace

CoreToolsError::CoreToolsError(Kind kind, std::optional<Platform::PlatformError> underlyingError,
                               std::optional<QString> text)
    : m_kind(kind),
      m_underlyingError(std::move(underlyingError)),
      m_text(std::move(text)),
      m_what(description().toStdString()) {}

CoreToolsError CoreToolsError::failedToDetectLanguageOfSource(std::optional<Platform::PlatformError> underlyingError,
                                                              std::optional<QString> context) {
    return {Kind::failedToDetectLanguageOfSource, std::move(underlyingError), std::move(context)};
}
CoreToolsError CoreToolsError::undefinedFocusElement(QString message) {
    return {Kind::undefinedFocusElement, std::nullopt, std::move(message)};
}
CoreToolsError CoreToolsError::unsupportedLanguage(QString language) {
    return {Kind::unsupportedLanguage, std::nullopt, std::move(language)};
}
CoreToolsError CoreToolsError::languageDetectionFailed(Platform::PlatformError error) {
    return {Kind::languageDetectionFailed, std::move(error), std::nullopt};
}
CoreToolsError CoreToolsError::of(Kind kind) { return {kind, std::nullopt, std::nullopt}; }

QString CoreToolsError::description() const {
    QString text = QStringLiteral("CoreToolsError.") + QLatin1StringView(coreToolsErrorName(m_kind));
    QStringList payload;
    if (m_text)
        payload.append(u'"' + *m_text + u'"');
    if (m_underlyingError)
        payload.append(m_underlyingError->description());
    if (!payload.isEmpty())
        text += u'(' + payload.join(QStringLiteral(", ")) + u')';
    return text;
}

}  // namespace Orthova
