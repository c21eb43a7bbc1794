#pragma once

#include "Orthova_for_Desktop/Seams/SmartReplyStatus.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "TNServices/MailSmartReplyAnswers.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace Orthova {

// The mail smart reply: analyses the focused mail thread and offers answers. Main actor.
class MailSmartReplyController : public Platform::SharedService<MailSmartReplyController> {
public:
    // Whether smart replies are offered in the focused application.
    enum class FeatureAvailability {
        unavailable,
        disabled,
        active
    };

    virtual ~MailSmartReplyController() = default;

    static std::shared_ptr<MailSmartReplyController> makeStandIn();

    Platform::Published<FeatureAvailability> featureAvailability{FeatureAvailability::unavailable};
    // Identifies the current reply's analytics events.
    Platform::Published<QUuid> submissionID;

    // The questions of the last analysis: nothing before one completed (or when it gave no
    // result), an empty list for a thread without questions.
    virtual std::optional<QList<TNServices::MailSmartReplyAnswerOptions>> answerOptions() const = 0;
    // Where the smart-reply panel stands; initial before an analysis.
    virtual SmartReplyStatus status() const = 0;
    virtual void setStatus(SmartReplyStatus status) = 0;
    // Cancels a running thread analysis and starts a new one; returns at once.
    virtual void dispatchAnalyzeMailThread(bool skipCache) = 0;
    // Cancels a running generation of a reply to several questions and starts a new one;
    // returns at once.
    virtual void dispatchGenerateMultiQuestionsReply() = 0;
};

}  // namespace Orthova
