#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace Orthova {

// The mail smart reply: analyses the focused mail thread and offers answers. Main actor.
class MailSmartReplyController : public Platform::SharedService<MailSmartReplyController> {
public:
    // Where the reply stands; initial before an analysis.
    enum class Status {
        initial,
        analyzing,
        ready,
        failed
    };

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

    // The answers the analysis offers: nothing before an analysis, possibly none after it.
    virtual std::optional<QStringList> answerOptions() const = 0;
    virtual Status status() const = 0;
    virtual void setStatus(Status status) = 0;
    // Cancels a running thread analysis and starts a new one; returns at once.
    virtual void dispatchAnalyzeMailThread(bool skipCache) = 0;
    // Cancels a running generation of a reply to several questions and starts a new one;
    // returns at once.
    virtual void dispatchGenerateMultiQuestionsReply() = 0;
};

}  // namespace Orthova
