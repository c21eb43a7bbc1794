#pragma once

#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/LanguageDetector.h"

#include <memory>

namespace Orthova {

// The checking controller's shared state and the rules it decides by. Unforced, its language
// follows the language detector. Main actor.
class DesktopChecker final : public Checker {
    Q_OBJECT

public:
    // Follows the installed language detector.
    DesktopChecker();
    ~DesktopChecker() override;

    // Ends a timed pause whose end is not later than the task clock's wall time, then requires
    // not paused, the focused application in the enabled list and never-enabled by no rule,
    // and a focus that supports checking.
    bool isCheckingEnabled() override;
    ContentParser::AXContentParser *slackParser() override;
    // No geometry is known to this controller yet: always empty.
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override;

private:
    void followDetection();

    std::shared_ptr<LanguageDetector> m_detector;
    std::unique_ptr<ContentParser::AXContentParser> m_slackParser;
};

}  // namespace Orthova
