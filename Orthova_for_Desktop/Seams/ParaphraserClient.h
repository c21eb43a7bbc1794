#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace Orthova {

// The paraphraser client as the checker asks it for one rewrite of a text. The program
// installs the client of the paraphrasing core; its stand-in answers nothing.
class ParaphraserClient : public Platform::SharedService<ParaphraserClient> {
public:
    virtual ~ParaphraserClient() = default;

    // Logs "not built yet" and answers nothing.
    static std::shared_ptr<ParaphraserClient> makeStandIn();

    // The first rewrite; nothing when the core answers none. Throws the paraphraser's errors.
    virtual QCoro::Task<std::optional<QString>> paraphrase(QString text, ParaphrasingMode mode,
                                                           SupportedLanguageVariant variant, bool isAccountPremium,
                                                           Platform::CancellationToken token) = 0;
};

}  // namespace Orthova
