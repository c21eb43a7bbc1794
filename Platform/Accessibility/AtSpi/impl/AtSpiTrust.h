#pragma once

#include "Platform/Errors/Result.h"

#include <QString>

namespace Platform {

// Whether this session lets us use accessibility: the accessibility bus answers
// (org.a11y.Bus GetAddress on the session bus) and org.a11y.Status has IsEnabled or
// ScreenReaderEnabled set. Each question takes at most 200 ms per call.
class AtSpiTrust {
public:
    // The accessibility bus's address when both hold, else what was missing.
    Result<QString> isTrusted() const;
    // Switches org.a11y.Status IsEnabled on, without waiting for the answer: a later
    // isTrusted() on the same bus connection sees it.
    void requestTrust() const;
};

}  // namespace Platform
