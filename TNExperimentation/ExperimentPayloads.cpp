#include "TNExperimentation/ExperimentPayloads.h"

namespace TNExperimentation {

AssignmentPayload::AssignmentPayload(const Experiments &experiments, const QString &currentAppVersion) {
    const QString unset = QStringLiteral("-");
    for (const auto &[name, info] : experiments) {
        const QString key = experimentKeyPrefix + name;
        if (info.isEligible(currentAppVersion) && info.live.value_or(true) && info.variant)
            setExperiments[key] = *info.variant;
        else
            unsetExperiments[key] = unset;
    }
}

ExposurePayload::ExposurePayload(QString experimentId, QString exposedValue)
    : experimentId(std::move(experimentId)),
      exposedValue(std::move(exposedValue)),
      experimentKey(experimentKeyPrefix + this->experimentId) {}

}  // namespace TNExperimentation
