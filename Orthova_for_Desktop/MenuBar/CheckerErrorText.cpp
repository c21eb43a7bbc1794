#include "Orthova_for_Desktop/MenuBar/CheckerErrorText.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"

namespace Orthova {

QString checkerErrorText(const OVCore::TextFieldError &error) {
    using Category = OVCore::TextFieldErrorCategory;
    switch (error.category()) {
    case Category::invalidCredentials:
    case Category::premiumNeeded:
        return LocalizedText::CheckerErrorInvalidCredentials();
    case Category::tooManyMistakes:
        return LocalizedText::CheckerErrorTooManyErrors();
    case Category::inputTooLong:
        return replacingPlaceholder(LocalizedText::CheckerErrorTextTooLong(), productName);
    case Category::languageNotSupported:
        return LocalizedText::CoreToolsStateLanguageNotSupportedHeadline();
    case Category::cancelled:
        return LocalizedText::CheckerErrorAbortError();
    case Category::connectionError:
        return LocalizedText::CheckerErrorConnectionError();
    case Category::tooManyRequests:
        return LocalizedText::CheckerErrorAccessDenied();
    case Category::sessionLimitExceeded:
        return LocalizedText::CheckerErrorSessionLimitReached();
    case Category::invalidSession:
        return LocalizedText::CheckerErrorInvalidSession();
    case Category::invalidJSContext:
    case Category::invalidInput:
    case Category::invalidRequest:
    case Category::invalidResponse:
    case Category::runtimeError:
    case Category::unspecific:
        break;
    }
    return LocalizedText::CheckerErrorUnknownErrors();
}

}  // namespace Orthova
