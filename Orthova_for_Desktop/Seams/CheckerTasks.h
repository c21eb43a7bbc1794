#pragma once

#include "OVCore/TextError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// The checking controller's task actor: starts checks and position updates, each replacing
// the one running. Main actor.
class CheckerTasks : public Platform::SharedService<CheckerTasks> {
public:
    virtual ~CheckerTasks() = default;

    static std::shared_ptr<CheckerTasks> makeStandIn();

    // Cancels the running check and starts a new one for the application's focused text
    // (none, or an excluded application: no new check); returns once it is started. The
    // completion runs when the check ends, unless a newer request cancelled it while it ran.
    virtual QCoro::Task<void> checkText(std::optional<QString> activeAppID, bool sendToServer,
                                        std::function<void()> completion = {}) = 0;
    // As checkText, after a proposal was written into the field: the checks that follow leave
    // the matches written out until the focus moves to another document.
    virtual QCoro::Task<void> checkAfterWrite(QString activeAppID, QList<OVCore::TextError> written) = 0;
    // Ends the running check without its publishing anything more: the field it was for is no
    // longer in front.
    virtual void cancelCheck() = 0;
    // Cancels the running position task and starts recomputing where the shown proposals are.
    virtual QCoro::Task<void> recalculateProposalPositions(std::optional<QString> activeAppID) = 0;
};

}  // namespace Orthova
