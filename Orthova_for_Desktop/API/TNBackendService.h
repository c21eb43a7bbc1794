#pragma once

#include "Orthova_for_Desktop/Languages/TranslationLanguage.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNServices/TranslatedText.h"

#include <QStringList>

#include <QCoro/QCoroTask>

#include <vector>

namespace Orthova {

// The utility back end's calls that the application makes itself.
class TNBackendService {
public:
    TNBackendService() = delete;

    // Main thread, never blocking: the translations of texts from one language into another,
    // one per sentence of the answer and in its order, all with one new submission id. The
    // answer's own language fields are ignored; a failure is the client's NetworkingError.
    static QCoro::Task<std::vector<TNServices::TranslatedText>> translate(
        QStringList texts, TranslationLanguage from, TranslationLanguage to,
        TNNetworking::Networking &client = TNNetworking::HTTPNetworking::sharedAPI());
};

}  // namespace Orthova
