#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Platform/Errors/PlatformErrorBridge.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Orthova;
using Kind = CoreToolStatus::Kind;

TEST(CoreToolStatus, DescriptionsAreTheLogTexts) {
    const std::vector<std::pair<CoreToolStatus, QString>> cases{
        {CoreToolStatus::proposal(QStringLiteral("a long input"), QStringLiteral("abc")),
         QStringLiteral("Proposal text length: 3)")},
        {CoreToolStatus::unsupportedLanguage(QStringLiteral("nl")),
         QStringLiteral("Unsupported Language \u201Cnl\u201D")},
        {CoreToolStatus::of(Kind::error), QStringLiteral("Error")},
        {CoreToolStatus(), QStringLiteral("Loading")},
        {CoreToolStatus::of(Kind::tooManyRequests), QStringLiteral("Too many requests")},
        {CoreToolStatus::of(Kind::premiumTeaser), QStringLiteral("Premium Teaser")},
        {CoreToolStatus::of(Kind::freeUserCharactersLimitReached),
         QStringLiteral("Character limit for non premium users.")},
        {CoreToolStatus::of(Kind::premiumCharactersLimitReached), QStringLiteral("Global character limit.")},
        {CoreToolStatus::of(Kind::aiToolsCharactersLimitReached), QStringLiteral("Character limit for ai tools.")},
    };
    for (const auto &[status, text] : cases)
        EXPECT_EQ(status.description(), text);
    EXPECT_EQ(CoreToolStatus::unsupportedLanguage(QStringLiteral("Dutch (auto)")).language(),
              QStringLiteral("Dutch (auto)"));
    EXPECT_NE(CoreToolStatus::proposal(QStringLiteral("a"), QStringLiteral("b")),
              CoreToolStatus::proposal(QStringLiteral("a"), QStringLiteral("c")));
}

TEST(CoreToolStatus, ErrorsCarryTheirPayloadAndBridge) {
    const Platform::PlatformError detectorError(QStringLiteral("Detector"), 7);
    const CoreToolsError unsupported = CoreToolsError::unsupportedLanguage(QStringLiteral("nl"));
    EXPECT_EQ(unsupported.kind(), CoreToolsError::Kind::unsupportedLanguage);
    EXPECT_EQ(unsupported.text(), QStringLiteral("nl"));
    const CoreToolsError failed = CoreToolsError::languageDetectionFailed(detectorError);
    EXPECT_EQ(failed.underlyingError(), detectorError);
    EXPECT_EQ(CoreToolsError::failedToDetectLanguageOfSource(std::nullopt, QStringLiteral("source")).text(),
              QStringLiteral("source"));
    EXPECT_EQ(CoreToolsError::undefinedFocusElement(QStringLiteral("no field")).text(), QStringLiteral("no field"));

    struct Case {
        CoreToolsError error;
        std::int64_t code;
    };
    for (const Case &check :
         {Case{unsupported, 2}, Case{failed, 3}, Case{CoreToolsError::of(CoreToolsError::Kind::noSentence), 6},
          Case{CoreToolsError::of(CoreToolsError::Kind::noActiveApp), 7}}) {
        const Platform::PlatformError bridged = Platform::bridgedPlatformError(check.error);
        EXPECT_EQ(bridged.domain(), QStringLiteral("Orthova.CoreToolsError"));
        EXPECT_EQ(bridged.code(), check.code);
    }
    EXPECT_EQ(unsupported.description(), QStringLiteral("CoreToolsError.unsupportedLanguage(\"nl\")"));
    EXPECT_TRUE(failed.description().contains(QStringLiteral("Detector")));
}
