#include "CheckerTestSupport.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Checker/MatchPartition.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <gtest/gtest.h>

using namespace Orthova;
using OVCore::TextError;
using Counts = Checker::ProposalCounts;

namespace {

// One match of each list; the plain list also holds a recommendation.
OVCore::AllErrorsInterface engineLists() {
    return {.errors = {matchAt(0, 3, "grammar", "plain"), matchAt(5, 2, "RECOMMENDATION", "recommended")},
            .pickyErrors = {matchAt(10, 1, "style", "picky")},
            .premiumErrors = {matchAt(12, 4, "spelling", "premium")},
            .premiumPickyErrors = {matchAt(20, 2, "style", "premiumPicky")}};
}

QStringList ids(const QList<TextError> &matches) {
    QStringList list;
    for (const TextError &match : matches)
        list << match.id;
    return list;
}

}  // namespace

TEST(MatchPartitionTest, PickyModePlanRecommendationsAndAppliedMatchesDecideTheSets) {
    struct Case {
        const char *what;
        MatchPartitionSettings settings;
        QList<TextError> applied;
        QStringList available;
        QStringList paywalled;
        Counts availableCounts;
        Counts paywalledCounts;
    };
    const TextError applied = matchAt(0, 3, "grammar", "plain");
    const Case cases[] = {
        {"hidden picky",
         {},
         {},
         {"plain", "recommended"},
         {"premium"},
         {.grammar = 1, .recommendations = 1},
         {.other = 1}},
        {"picky mode",
         {.isPickyMode = true},
         {},
         {"plain", "recommended", "picky"},
         {"premium", "premiumPicky"},
         {.style = 1, .grammar = 1, .recommendations = 1},
         {.style = 1, .other = 1}},
        {"premium, recommendations shown",
         {.hasPremiumSubscription = true},
         {},
         {"plain", "recommended"},
         {"premium"},
         {.grammar = 1, .recommendations = 1},
         {.other = 1}},
        {"premium, recommendations hidden",
         {.isPickyMode = true, .hasPremiumSubscription = true, .showPremiumRecommendations = false},
         {},
         {"plain", "picky"},
         {"premium", "premiumPicky"},
         {.style = 1, .grammar = 1},
         {.style = 1, .other = 1}},
        {"free plan ignores the recommendation setting",
         {.showPremiumRecommendations = false},
         {},
         {"plain", "recommended"},
         {"premium"},
         {.grammar = 1, .recommendations = 1},
         {.other = 1}},
        {"a match just applied", {}, {applied}, {"recommended"}, {"premium"}, {.recommendations = 1}, {.other = 1}},
        {"an applied match with another span stays",
         {},
         {matchAt(1, 3, "grammar", "plain")},
         {"plain", "recommended"},
         {"premium"},
         {.grammar = 1, .recommendations = 1},
         {.other = 1}},
    };
    for (const Case &c : cases) {
        const MatchPartition partition = partitionMatches(engineLists(), c.settings, c.applied);
        EXPECT_EQ(ids(partition.available), c.available) << c.what;
        EXPECT_EQ(ids(partition.paywalled), c.paywalled) << c.what;
        EXPECT_EQ(Counts::of(partition.available), c.availableCounts) << c.what;
        EXPECT_EQ(Counts::of(partition.paywalled), c.paywalledCounts) << c.what;
    }
}

TEST(MatchPartitionTest, HostileSpansAreKeptWithoutHarm) {
    OVCore::AllErrorsInterface lists;
    lists.errors = {matchAt(-4, 2), matchAt(std::numeric_limits<std::int64_t>::max(), 1), matchAt(3, -9)};
    EXPECT_EQ(partitionMatches(lists, {}).available.size(), 3);
}

TEST(MatchPartitionTest, SettingsComeFromTheirKeys) {
    AppGroupDefaults &store = *AppGroupDefaults::shared();
    EXPECT_FALSE(MatchPartitionSettings::from(store).isPickyMode);
    EXPECT_FALSE(MatchPartitionSettings::from(store).hasPremiumSubscription);
    EXPECT_TRUE(MatchPartitionSettings::from(store).showPremiumRecommendations);

    store.defaults().setObject(PreferenceKey::globalPickyMode, true);
    store.defaults().setObject(PreferenceKey::hasPremiumSubscription, true);
    store.setShowPremiumRecommendations(false);
    const MatchPartitionSettings settings = MatchPartitionSettings::from(store);
    EXPECT_TRUE(settings.isPickyMode);
    EXPECT_TRUE(settings.hasPremiumSubscription);
    EXPECT_FALSE(settings.showPremiumRecommendations);
}
