#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNToolBox/CoreAITool.h"

#include <cstddef>

namespace TNToolBox {

// Runs the prompt on the AI back end's generic AI-tool endpoint.
class CorrinAITool final : public CoreAITool {
public:
    // The model the back end runs; its raw value is the name sent.
    class ModelName : public Platform::RawValueEnumeration<ModelName> {
    public:
        enum Case {
            gemini_2_5_flash_lite,
            gemini_2_5_flash,
            gemini_2_5_pro,
            gpt_5_nano,
            gpt_5_mini,
            gpt_5,
            gpt_4_1,
            gpt_4_1_mini,
            gpt_4_1_nano,
            gpt_3_5_turbo,
            gpt_4o,
            o4_mini,
            us_amazon_nova_pro_v1,
            us_amazon_nova_premier_v1,
            us_amazon_nova_micro_v1,
            us_amazon_nova_lite_v1,
        };
        static constexpr std::size_t caseCount = us_amazon_nova_lite_v1 + 1;

        constexpr ModelName(Case value) : m_case(value) {}
        constexpr Case value() const { return m_case; }
        static QStringView rawValueOf(Case value);

        friend constexpr bool operator==(ModelName, ModelName) = default;

    private:
        Case m_case;
    };

    CorrinAITool(ModelName modelName, double temperature, QString systemPrompt,
                 TNNetworking::HTTPNetworking &client = TNNetworking::HTTPNetworking::sharedCorrin());

    QString systemPrompt() const override { return m_systemPrompt; }
    void setSystemPrompt(QString prompt) override { m_systemPrompt = std::move(prompt); }
    std::optional<double> temperature() const override { return m_temperature; }
    void setTemperature(std::optional<double> temperature) override { m_temperature = temperature; }
    std::optional<QStringList> supportedLanguageCodes() const override { return std::nullopt; }
    bool isAvailable() const override { return true; }
    // True when the client talks to LocalBackend on this computer.
    bool answersLocally() const override;
    ModelName modelName() const { return m_modelName; }

    // systemPrompt, the language instruction, the task prompt and the text, as one prompt.
    QString requestPrompt(const QString &prompt, const QString &text, const QString &language) const;

    QCoro::Task<QString> run(QString prompt, QString text, QString language,
                             Platform::CancellationToken token = {}) override;

private:
    QString m_systemPrompt;
    std::optional<double> m_temperature;
    ModelName m_modelName;
    TNNetworking::HTTPNetworking &m_client;
};

}  // namespace TNToolBox
