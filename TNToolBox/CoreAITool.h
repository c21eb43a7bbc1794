#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

namespace TNToolBox {

// A language model that rewrites a text according to an instruction.
class CoreAITool {
public:
    virtual ~CoreAITool() = default;

    virtual QString systemPrompt() const = 0;
    virtual void setSystemPrompt(QString prompt) = 0;
    // Absent: the model's default.
    virtual std::optional<double> temperature() const = 0;
    virtual void setTemperature(std::optional<double> temperature) = 0;
    // Language codes such as "en" the tool answers in; absent: every language.
    virtual std::optional<QStringList> supportedLanguageCodes() const = 0;
    virtual bool isAvailable() const = 0;
    // Whether the answer comes from this computer rather than a language model.
    virtual bool answersLocally() const = 0;

    // The model's answer to prompt applied to text, written in language (an English name
    // such as "German").
    virtual QCoro::Task<QString> run(QString prompt, QString text, QString language,
                                     Platform::CancellationToken token = {}) = 0;
};

}  // namespace TNToolBox
