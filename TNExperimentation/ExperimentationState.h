#pragma once

#include "TNExperimentation/ExperimentDefinition.h"
#include "TNExperimentation/ExperimentInfo.h"
#include "TNExperimentation/ExperimentPayloads.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace Platform {
class UserDefaults;
}  // namespace Platform

namespace TNExperimentation {

// The experiments in use, their look-ups and the record of exposures already published.
// Main thread only. Its signals are delivered synchronously to direct connections, and
// equal payloads are never dropped.
class ExperimentationState : public QObject {
    Q_OBJECT

public:
    // The user-defaults key of the exposure record.
    static const QString emittedExposuresKey;

    // Loads the exposure record from userDefaults, which must outlive the state.
    explicit ExperimentationState(Platform::UserDefaults &userDefaults);

    Platform::UserDefaults &userDefaults() const { return *m_userDefaults; }
    // Keeps the new store and loads the exposure record from it, writing it back there.
    void setUserDefaults(Platform::UserDefaults &userDefaults);

    const Experiments &experiments() const { return m_experiments; }
    void setExperiments(Experiments experiments) { m_experiments = std::move(experiments); }
    // Empty: every experiment counts as eligible.
    const QString &currentAppVersion() const { return m_currentAppVersion; }
    void setCurrentAppVersion(QString version) { m_currentAppVersion = std::move(version); }
    // Experiment name -> the last text published as an exposure.
    const QVariantMap &emittedExposureValuesForIDs() const { return m_emittedExposureValuesForIDs; }

    // The assigned value of E decoded, publishing its exposure the first time that text is
    // handed out; E's default when there is no eligible assignment or it does not decode.
    template <ExperimentDefinition E>
    typename E::Value value() {
        const QString name = E::key;
        const std::optional<QString> text = assignedText(name);
        if (!text)
            return E::defaultValue;
        std::optional<typename E::Value> decoded;
        try {
            decoded.emplace(E::decode(*text));
        } catch (...) {
            logDecodingFailure(name, std::current_exception());
            return E::defaultValue;
        }
        emitExposure(name, *text);
        return std::move(*decoded);
    }
    // Whether E has an eligible assignment with a variant or a fallBack. Publishes nothing.
    template <ExperimentDefinition E>
    bool hasValue() const {
        return assignedText(E::key).has_value();
    }

    // Publishes the assignments of the current experiments.
    void publishAssignments();

Q_SIGNALS:
    void assignmentEvents(const TNExperimentation::AssignmentPayload &payload);
    void exposureEvents(const TNExperimentation::ExposurePayload &payload);

private:
    std::optional<QString> assignedText(const QString &name) const;
    void emitExposure(const QString &name, const QString &text);
    void logDecodingFailure(const QString &name, const std::exception_ptr &error) const;

    Platform::UserDefaults *m_userDefaults;
    Experiments m_experiments;
    QString m_currentAppVersion;
    QVariantMap m_emittedExposureValuesForIDs;
};

}  // namespace TNExperimentation
