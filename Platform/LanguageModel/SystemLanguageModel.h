#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Platform {

// How a model samples one answer; absent members leave the model's defaults.
struct GenerationOptions {
    std::optional<double> temperature;
    std::optional<int> maximumResponseTokens;
};

// What answers for an on-device model: its availability, its languages and its responses.
class LanguageModelBackend {
public:
    enum class UnavailableReason {
        deviceNotEligible,
        appleIntelligenceNotEnabled,
        modelNotReady,
        other
    };
    // Available, or why not.
    struct Availability {
        bool isAvailable = false;
        std::optional<UnavailableReason> reason;
    };

    virtual ~LanguageModelBackend() = default;
    virtual Availability availability() const = 0;
    // Language codes such as "en".
    virtual QStringList supportedLanguageCodes() const = 0;
    // The complete answer to prompt under the instructions, in order.
    virtual QCoro::Task<QString> respond(QStringList instructions, QString prompt, GenerationOptions options,
                                         CancellationToken token) = 0;
};

// The platform's on-device language model. This platform has none, so the default model
// reports itself unavailable, supports no language and answers nothing.
class SystemLanguageModel {
public:
    using UnavailableReason = LanguageModelBackend::UnavailableReason;
    using Availability = LanguageModelBackend::Availability;

    static SystemLanguageModel defaultModel();
    // A model answered by backend (tests script one).
    explicit SystemLanguageModel(std::shared_ptr<LanguageModelBackend> backend);

    Availability availability() const;
    QStringList supportedLanguageCodes() const;
    const std::shared_ptr<LanguageModelBackend> &backend() const { return m_backend; }

private:
    std::shared_ptr<LanguageModelBackend> m_backend;
};

// "available", or "unavailable(<reason>)" such as "unavailable(deviceNotEligible)".
QString availabilityDescription(const SystemLanguageModel::Availability &availability);

// One conversation with a model under fixed instructions.
class LanguageModelSession {
public:
    LanguageModelSession(SystemLanguageModel model, QStringList instructions);

    QCoro::Task<QString> respond(QString prompt, GenerationOptions options, CancellationToken token = {});

private:
    SystemLanguageModel m_model;
    QStringList m_instructions;
};

}  // namespace Platform
