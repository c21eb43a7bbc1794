#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"

#include <QSysInfo>

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

TEST(OperatingSystem, MacOSChecksFollowTheMajorVersion) {
    struct Case {
        std::optional<int> major;
        bool is13OrLater;
        bool is14OrLater;
        bool is26OrLater;
        bool supportsLaunchAgents;
    };
    for (const Case &check :
         {Case{12, false, false, false, false}, Case{13, true, false, false, true}, Case{14, true, true, false, true},
          Case{15, true, true, false, true}, Case{25, true, true, false, true}, Case{26, true, true, true, true},
          Case{std::nullopt, false, false, false, true}}) {
        const OperatingSystemFacts facts = OperatingSystemFacts::describe(check.major, "text");
        EXPECT_EQ(facts.isMacOS13OrLater, check.is13OrLater) << check.major.value_or(-1);
        EXPECT_EQ(facts.isMacOS14OrLater, check.is14OrLater) << check.major.value_or(-1);
        EXPECT_EQ(facts.isMacOS26OrLater, check.is26OrLater) << check.major.value_or(-1);
        EXPECT_EQ(facts.supportsLaunchAgents, check.supportsLaunchAgents) << check.major.value_or(-1);
        EXPECT_EQ(facts.osVersionString, "text");
    }
}

TEST(OperatingSystem, ThisSystemIsNotMacOS) {
    EXPECT_FALSE(isMacOS13OrLater());
    EXPECT_FALSE(isMacOS14OrLater());
    EXPECT_FALSE(isMacOS26OrLater());
    EXPECT_TRUE(operatingSystem().supportsLaunchAgents);
    EXPECT_EQ(osVersionString(), QSysInfo::prettyProductName());
    EXPECT_EQ(&operatingSystem(), &operatingSystem());
}

}  // namespace
