#pragma once

#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Platform/Tasks/Cancellation.h"
#include "TNNetworking/Networking.h"

namespace Orthova {

// Asks the utility back end which language a sentence is in: the answer's code names the
// first checked variant whose code begins with it ("en" gives en-US), else an unsupported
// language; a failed call or an answer without a code is a failure. Answers come from the
// client's response cache while it keeps them. Main actor.
class BackendLanguageDetector final : public LanguageDetector {
    Q_OBJECT

public:
    // Over networking (the utility services' shared client by default), which must outlive it.
    explicit BackendLanguageDetector(TNNetworking::Networking &networking = defaultNetworking());

    QCoro::Task<DetectionResult> detect(QString text) override;
    QCoro::Task<void> update(QString text) override;

private:
    static TNNetworking::Networking &defaultNetworking();
    QCoro::Task<DetectionResult> detect(QString text, Platform::CancellationToken token);

    TNNetworking::Networking &m_networking;
    // Cancels the update still running when a new one starts.
    Platform::CancellationSource m_runningUpdate;
};

}  // namespace Orthova
