#include "ParaphraseProbe.h"

#include "ProbeOutput.h"

#include "Orthova_for_Desktop/Paraphrasing/TavrinParaphraser.h"

#include <stdexcept>

using namespace Orthova;

QCoro::Task<void> probeParaphrase(const ProbeOptions &options) {
    const std::optional<SupportedLanguageVariant> variant = SupportedLanguageVariant::fromRawValue(options.variant);
    if (!variant)
        throw std::invalid_argument(QStringLiteral("unknown variant \"%1\"").arg(options.variant).toStdString());
    const ParaphrasingMode mode{
        options.mode, [&] {
            for (const ParaphrasingMode &known :
                 {ParaphrasingMode::all(), ParaphrasingMode::general(), ParaphrasingMode::formality(),
                  ParaphrasingMode::simplicity(), ParaphrasingMode::paraphrase(), ParaphrasingMode::natural(),
                  ParaphrasingMode::shortened(), ParaphrasingMode::creative(), ParaphrasingMode::expanded(),
                  ParaphrasingMode::academic()})
                if (known.id == options.mode)
                    return known.supportedLanguages;
            return ParaphrasingMode::SupportedLanguages::all();
        }()};
    std::optional<ParaphraserCore::ParaphraseResult> result;
    try {
        result = co_await TavrinParaphraser::getParaphrasingFor(options.text, mode, *variant, options.premium, 0);
    } catch (const ParaphraserCore::ParaphraserCoreError &error) {
        throw std::runtime_error(error.message().value_or(error.description()).toStdString());
    }
    print(result->beam.value_or(QString()));
    if (result->flippedBeam)
        print(*result->flippedBeam);
}
