#pragma once

#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// Tells which language the focused text is written in. Main actor.
class LanguageDetector : public QObject, public Platform::SharedService<LanguageDetector> {
    Q_OBJECT

public:
    // A language we check, a language we do not, or no answer.
    struct DetectionResult {
        enum class Case {
            variant,
            unsupported,
            failure
        };

        static DetectionResult detected(SupportedLanguageVariant variant);
        static DetectionResult unsupported(QString code);
        static DetectionResult failure(Platform::PlatformError error);

        Case value = Case::failure;
        // For variant.
        std::optional<SupportedLanguageVariant> variant;
        // For unsupported: the code the back end named.
        QString code;
        // For failure.
        std::optional<Platform::PlatformError> error;

        friend bool operator==(const DetectionResult &, const DetectionResult &) = default;

        // "variant(en-US)", "unsupported(hi)", "failure(<the error's text>)".
        QString description() const;
    };

    // Before any detection: a failure with this error (domain "Orthova.LanguageDetector", code 0).
    static Platform::PlatformError nothingDetectedYet();
    // An answer without a language code (code 1).
    static Platform::PlatformError noLanguageInAnswer();

    LanguageDetector();
    ~LanguageDetector() override;

    static std::shared_ptr<LanguageDetector> makeStandIn();

    // The last detected language of the focused text; republished only when it changes.
    Platform::Published<DetectionResult> sourceLanguage;

    // The language of one sentence's text.
    virtual QCoro::Task<DetectionResult> detect(QString text) = 0;
    // Detects the language of one sentence's text and publishes it; a later call supersedes
    // one still running, which then publishes nothing.
    virtual QCoro::Task<void> update(QString text) = 0;
};

}  // namespace Orthova
