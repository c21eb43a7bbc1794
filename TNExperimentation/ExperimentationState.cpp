#include "TNExperimentation/ExperimentationState.h"

#include "TNExperimentation/impl/ExperimentationLog.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <algorithm>

namespace TNExperimentation {

using namespace Platform;

namespace {

const Logger &experimentationStateLog() { return experimentationLogger(u"State"); }

// The stored record when every value is text; otherwise none is used.
QVariantMap storedExposures(const UserDefaults &userDefaults) {
    const QVariant stored = userDefaults.object(ExperimentationState::emittedExposuresKey);
    if (stored.typeId() != QMetaType::QVariantMap)
        return {};
    QVariantMap record = stored.toMap();
    const bool allTexts =
        std::ranges::all_of(record, [](const QVariant &value) { return value.typeId() == QMetaType::QString; });
    return allTexts ? record : QVariantMap();
}
}  // namespace

const QString ExperimentationState::emittedExposuresKey = QStringLiteral("experiments_emitted_exposures");

ExperimentationState::ExperimentationState(UserDefaults &userDefaults)
    : m_userDefaults(&userDefaults), m_emittedExposureValuesForIDs(storedExposures(userDefaults)) {}

void ExperimentationState::setUserDefaults(UserDefaults &userDefaults) {
    m_userDefaults = &userDefaults;
    m_emittedExposureValuesForIDs = storedExposures(userDefaults);
    m_userDefaults->setObject(emittedExposuresKey, m_emittedExposureValuesForIDs);
}

void ExperimentationState::publishAssignments() {
    Q_EMIT assignmentEvents(AssignmentPayload(m_experiments, m_currentAppVersion));
}

std::optional<QString> ExperimentationState::assignedText(const QString &name) const {
    const auto entry = m_experiments.find(name);
    if (entry == m_experiments.end() || !entry->second.isEligible(m_currentAppVersion))
        return std::nullopt;
    return entry->second.assignedValue();
}

void ExperimentationState::emitExposure(const QString &name, const QString &text) {
    const auto emitted = m_emittedExposureValuesForIDs.constFind(name);
    if (emitted != m_emittedExposureValuesForIDs.constEnd() && emitted->toString() == text)
        return;
    Q_EMIT exposureEvents(ExposurePayload(name, text));
    m_emittedExposureValuesForIDs.insert(name, text);
    m_userDefaults->setObject(emittedExposuresKey, m_emittedExposureValuesForIDs);
}

void ExperimentationState::logDecodingFailure(const QString &name, const std::exception_ptr &error) const {
    experimentationStateLog().error("Failed to decode experiment value for %s: %{public}@", name, describeError(error));
}

}  // namespace TNExperimentation

#include "moc_ExperimentationState.cpp"
