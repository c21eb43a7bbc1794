#pragma once

#include <QString>

namespace Platform {

// Whether this session lets us use accessibility: the accessibility bus answers
// (org.a11y.Bus GetAddress on the session bus) and org.a11y.Status has IsEnabled or
// ScreenReaderEnabled set. Each question takes at most 200 ms per call.
class AtSpiTrust {
public:
    // True when both hold; `why` says what was missing otherwise.
    bool isTrusted(QString *why = nullptr) const;
};

}  // namespace Platform
