#include "Platform/Json/DecodingError.h"
#include "TNBase/PlatformType.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace TNBase;
using namespace Platform;

TEST(PlatformType, RawValuesReadBackToTheirCase) {
    const std::pair<PlatformType, QString> cases[] = {
        {PlatformType::desktop, QStringLiteral("desktop-active")},
        {PlatformType::ios, QStringLiteral("ios-app")},
        {PlatformType::macOS, QStringLiteral("macos-app")},
    };
    for (const auto &[platform, text] : cases) {
        EXPECT_EQ(platform.rawValue(), text);
        EXPECT_EQ(PlatformType::fromRawValue(text), platform);
    }
}

TEST(PlatformType, OnlyAnExactRawValueGivesAPlatform) {
    for (const char *text : {"Desktop-active", "DESKTOP-ACTIVE", " desktop-active", "desktop-active ", "desktop", ""})
        EXPECT_EQ(PlatformType::fromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(PlatformType, JSONIsTheRawValueString) {
    EXPECT_EQ(nlohmann::json(PlatformType(PlatformType::macOS)), nlohmann::json("macos-app"));
    EXPECT_EQ(nlohmann::json("ios-app").get<PlatformType>(), PlatformType::ios);
}

TEST(PlatformType, OtherJSONFailsToDecode) {
    for (const auto &json : {nlohmann::json("desktop"), nlohmann::json(1), nlohmann::json(nullptr)})
        EXPECT_THROW(json.get<PlatformType>(), DecodingError) << json.dump();
}
