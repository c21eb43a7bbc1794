#pragma once

#include "Platform/LanguageModel/SystemLanguageModel.h"
#include "TNToolBox/CoreAITool.h"

namespace TNToolBox {

// Runs the prompt on the platform's on-device language model.
class AppleFoundationAITool final : public CoreAITool {
public:
    // Appended to the system prompt at creation: how the user prompt is laid out.
    static const QString promptStructureInstruction;

    AppleFoundationAITool(std::optional<double> temperature, const QString &systemPrompt,
                          Platform::SystemLanguageModel model = Platform::SystemLanguageModel::defaultModel());

    QString systemPrompt() const override { return m_systemPrompt; }
    void setSystemPrompt(QString prompt) override { m_systemPrompt = std::move(prompt); }
    std::optional<double> temperature() const override { return m_temperature; }
    void setTemperature(std::optional<double> temperature) override { m_temperature = temperature; }
    // The model's languages, read anew each time.
    std::optional<QStringList> supportedLanguageCodes() const override { return m_model.supportedLanguageCodes(); }
    bool isAvailable() const override { return m_model.availability().isAvailable; }
    bool answersLocally() const override { return false; }

    QCoro::Task<QString> run(QString prompt, QString text, QString language,
                             Platform::CancellationToken token = {}) override;

private:
    Platform::SystemLanguageModel m_model;
    QString m_systemPrompt;
    std::optional<double> m_temperature;
};

}  // namespace TNToolBox
