#pragma once

#include "OVCore/MultiSentenceParaphrasingMode.h"
#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "ParaphraserCore/ParaphraseResult.h"
#include "ParaphraserCore/TavrinParaphraserCore.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace Orthova {

// The application's entry to the paraphrasing core: decides from the variant and the mode
// whether a text may be paraphrased and for which account, then runs the request on the one
// core, made by ParaphraserCoreFactory on the first request that passes the checks.
class TavrinParaphraser {
public:
    TavrinParaphraser() = delete;

    // The twelve variants the paraphraser takes.
    static const QList<SupportedLanguageVariant> &acceptedVariants();

    // Throws only ParaphraserCore::ParaphraserCoreError. From any thread.
    static QCoro::Task<ParaphraserCore::ParaphraseResult> getParaphrasingFor(QString text, ParaphrasingMode mode,
                                                                             SupportedLanguageVariant variant,
                                                                             bool isAccountPremium, int index,
                                                                             Platform::CancellationToken token = {});

private:
    // The one core; on the JSActor.
    static std::shared_ptr<ParaphraserCore::TavrinParaphraserCore> core();
};

// The core's mode for a mode: "all" and unknown ids are standard.
OVCore::MultiSentenceParaphrasingMode coreMode(const ParaphrasingMode &mode);

}  // namespace Orthova
