#include "Orthova_for_Desktop/Checker/MatchPartition.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Platform/UserDefaults/UserDefaults.h"

namespace Orthova {

namespace {

// Appends the matches that pass keep.
template <typename Keep>
void appendKept(QList<OVCore::TextError> &into, const QList<OVCore::TextError> &matches, Keep keep) {
    for (const OVCore::TextError &match : matches) {
        if (keep(match))
            into.append(match);
    }
}

}  // namespace

MatchPartitionSettings MatchPartitionSettings::from(const AppGroupDefaults &defaults) {
    return {.isPickyMode = defaults.defaults().boolForKey(PreferenceKey::globalPickyMode),
            .hasPremiumSubscription = defaults.defaults().boolForKey(PreferenceKey::hasPremiumSubscription),
            .showPremiumRecommendations = defaults.showPremiumRecommendations()};
}

MatchPartition partitionMatches(const OVCore::AllErrorsInterface &matches, const MatchPartitionSettings &settings,
                                const QList<OVCore::TextError> &appliedProposals) {
    const bool hidesRecommendations = settings.hasPremiumSubscription && !settings.showPremiumRecommendations;
    const auto notApplied = [&appliedProposals](const OVCore::TextError &match) {
        return !appliedProposals.contains(match);
    };
    const auto offered = [&](const OVCore::TextError &match) {
        return notApplied(match) && !(hidesRecommendations && match.isRecommendation());
    };

    MatchPartition partition;
    // Matches are large; growing the lists would copy them again and again.
    partition.available.reserve(matches.errors.size() + (settings.isPickyMode ? matches.pickyErrors.size() : 0));
    partition.paywalled.reserve(matches.premiumErrors.size() +
                                (settings.isPickyMode ? matches.premiumPickyErrors.size() : 0));
    appendKept(partition.available, matches.errors, offered);
    appendKept(partition.paywalled, matches.premiumErrors, notApplied);
    if (settings.isPickyMode) {
        appendKept(partition.available, matches.pickyErrors, offered);
        appendKept(partition.paywalled, matches.premiumPickyErrors, notApplied);
    }
    return partition;
}

}  // namespace Orthova
