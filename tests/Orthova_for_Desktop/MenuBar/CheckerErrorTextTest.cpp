// The error card's text for each category of a failed check.
#include "Orthova_for_Desktop/MenuBar/CheckerErrorText.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

using namespace Orthova;
using Category = OVCore::TextFieldErrorCategory;

namespace {

TEST(CheckerErrorText, EachCategoryHasItsText) {
    const std::vector<std::pair<Category, QString>> cases = {
        {Category::invalidCredentials, LocalizedText::CheckerErrorInvalidCredentials()},
        {Category::premiumNeeded, LocalizedText::CheckerErrorInvalidCredentials()},
        {Category::tooManyMistakes, LocalizedText::CheckerErrorTooManyErrors()},
        {Category::languageNotSupported, LocalizedText::CoreToolsStateLanguageNotSupportedHeadline()},
        {Category::cancelled, LocalizedText::CheckerErrorAbortError()},
        {Category::connectionError, LocalizedText::CheckerErrorConnectionError()},
        {Category::tooManyRequests, LocalizedText::CheckerErrorAccessDenied()},
        {Category::sessionLimitExceeded, LocalizedText::CheckerErrorSessionLimitReached()},
        {Category::invalidSession, LocalizedText::CheckerErrorInvalidSession()},
        {Category::invalidJSContext, LocalizedText::CheckerErrorUnknownErrors()},
        {Category::invalidInput, LocalizedText::CheckerErrorUnknownErrors()},
        {Category::invalidRequest, LocalizedText::CheckerErrorUnknownErrors()},
        {Category::invalidResponse, LocalizedText::CheckerErrorUnknownErrors()},
        {Category::runtimeError, LocalizedText::CheckerErrorUnknownErrors()},
        {Category::unspecific, LocalizedText::CheckerErrorUnknownErrors()},
    };
    for (const auto &[category, text] : cases)
        EXPECT_EQ(checkerErrorText(OVCore::TextFieldError(category)), text) << int(category);
}

TEST(CheckerErrorText, TooLongNamesTheProduct) {
    const QString text = checkerErrorText(OVCore::TextFieldError(Category::inputTooLong));
    EXPECT_TRUE(text.contains(productName)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("%{"))) << text.toStdString();
}

}  // namespace
