#include "Orthova_Uninstall_Helper/UninstallDecision.h"
#include "Orthova_Uninstall_Helper/impl/OnboardingReset.h"

#include "support/TemporarySettings.h"

#include <gtest/gtest.h>

using namespace UninstallHelper;

namespace {

TEST(UninstallHelperStateTest, DecidesFromWhatItFinds) {
    const QDateTime shown = QDateTime::fromSecsSinceEpoch(1'800'000'000).toUTC();
    struct Case {
        bool installed;
        bool trashed;
        std::optional<QDateTime> lastShown;
        UninstallStep step;
    };
    const Case cases[] = {
        {true, false, std::nullopt, UninstallStep::stillInstalled},
        {true, true, std::nullopt, UninstallStep::stillInstalled},
        {true, true, shown, UninstallStep::stillInstalled},
        {false, false, std::nullopt, UninstallStep::stillInstalled},
        {false, false, shown, UninstallStep::stillInstalled},
        {false, true, shown, UninstallStep::alreadyPrompted},
        {false, true, std::nullopt, UninstallStep::prompt},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(decideUninstallStep(testCase.installed, testCase.trashed, testCase.lastShown), testCase.step)
            << testCase.installed << testCase.trashed << testCase.lastShown.has_value();
    }
}

class OnboardingResetTest : public TemporarySettings<> {
protected:
    OnboardingResetTest() : TemporarySettings(QStringLiteral("uninstall-helper-reset")) {}
};

TEST_F(OnboardingResetTest, StartsOnboardingAgainAndKeepsTheTrackersRecord) {
    store->setFirstUse(QDateTime::fromSecsSinceEpoch(1'800'000'000).toUTC());
    store->setOnboardingCompleted(true);
    store->defaults().setObject("sentOneTimeEvents", QVariantList{"first_check"});
    store->defaults().setObject("sentOneTimeAmplitudeEvents", QVariantList{"installed_app"});
    store->defaults().setObject("openOnSystemLaunch", true);

    resetOnboardingSettings(*store);

    EXPECT_FALSE(store->defaults().contains("firstUse"));
    EXPECT_FALSE(store->defaults().contains("sentOneTimeEvents"));
    EXPECT_FALSE(store->onboardingCompleted());
    EXPECT_TRUE(store->defaults().contains("onboardingCompleted"));
    EXPECT_EQ(store->defaults().arrayForKey("sentOneTimeAmplitudeEvents"), QVariantList{"installed_app"});
    EXPECT_TRUE(store->defaults().contains("openOnSystemLaunch"));
}

}  // namespace
