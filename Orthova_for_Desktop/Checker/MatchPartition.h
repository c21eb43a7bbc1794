#pragma once

#include "OVCore/AllErrorsInterface.h"
#include "OVCore/TextError.h"

#include <QList>

namespace Orthova {

class AppGroupDefaults;

// The settings that decide which engine matches are offered and which are paywalled.
struct MatchPartitionSettings {
    // "globalPickyMode": picky matches are shown; otherwise they are neither shown nor counted.
    bool isPickyMode = false;
    // "hasPremiumSubscription".
    bool hasPremiumSubscription = false;
    // With a premium plan and this off, recommendations are not offered.
    bool showPremiumRecommendations = true;

    static MatchPartitionSettings from(const AppGroupDefaults &defaults);
};

// The engine's matches as the user gets them: offered, or behind the paid plan.
struct MatchPartition {
    QList<OVCore::TextError> available;
    QList<OVCore::TextError> paywalled;
};

// Available: the errors, with the picky errors in picky mode; paywalled: the premium errors,
// with the premium picky errors in picky mode. A premium account that hides recommendations
// gets no available recommendation. Matches equal to one just applied are left out, since the
// host may still show the old text. The engine's order is kept.
MatchPartition partitionMatches(const OVCore::AllErrorsInterface &matches, const MatchPartitionSettings &settings,
                                const QList<OVCore::TextError> &appliedProposals = {});

}  // namespace Orthova
