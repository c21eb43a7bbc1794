#pragma once

#include "Platform/LanguageModel/SystemLanguageModel.h"

#include <QList>

#include <exception>
#include <memory>
#include <variant>

namespace TestSupport {

// An on-device model whose availability, languages and answers a test scripts; it records
// every request it answers.
class ScriptedLanguageModel final : public Platform::LanguageModelBackend {
public:
    struct Request {
        QStringList instructions;
        QString prompt;
        Platform::GenerationOptions options;
    };

    Availability scriptedAvailability{true, {}};
    QStringList languages;
    // Answers in order; the last one repeats.
    QList<std::variant<QString, std::exception_ptr>> answers{QString()};
    QList<Request> requests;

    Availability availability() const override { return scriptedAvailability; }
    QStringList supportedLanguageCodes() const override { return languages; }
    QCoro::Task<QString> respond(QStringList instructions, QString prompt, Platform::GenerationOptions options,
                                 Platform::CancellationToken) override {
        requests.append({std::move(instructions), std::move(prompt), options});
        const auto answer = answers.size() > 1 ? answers.takeFirst() : answers.constFirst();
        if (const auto *error = std::get_if<std::exception_ptr>(&answer))
            std::rethrow_exception(*error);
        co_return std::get<QString>(answer);
    }

    static std::shared_ptr<ScriptedLanguageModel> make() { return std::make_shared<ScriptedLanguageModel>(); }
};

}  // namespace TestSupport
