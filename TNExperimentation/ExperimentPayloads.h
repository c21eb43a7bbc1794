#pragma once

#include "TNExperimentation/ExperimentInfo.h"

#include <QMetaType>
#include <QString>

#include <map>

namespace TNExperimentation {

// What every experiment key the analytics receive starts with (16 characters, the last a blank).
inline const QString experimentKeyPrefix = QStringLiteral("[TN Experiment] ");

// The whole set of assignments, by experiment key: the assigned variants, and "-" for every
// experiment that has none, is not live or needs a newer version.
struct AssignmentPayload {
    std::map<QString, QString> setExperiments;
    std::map<QString, QString> unsetExperiments;

    AssignmentPayload() = default;
    AssignmentPayload(const Experiments &experiments, const QString &currentAppVersion);

    bool operator==(const AssignmentPayload &) const = default;
};

// One experiment's assigned text, handed out for the first time.
struct ExposurePayload {
    QString experimentId;
    QString exposedValue;
    // experimentKeyPrefix + experimentId
    QString experimentKey;

    ExposurePayload() = default;
    ExposurePayload(QString experimentId, QString exposedValue);

    bool operator==(const ExposurePayload &) const = default;
};

}  // namespace TNExperimentation

Q_DECLARE_METATYPE(TNExperimentation::AssignmentPayload)
Q_DECLARE_METATYPE(TNExperimentation::ExposurePayload)
