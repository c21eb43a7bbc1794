#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace Orthova {

// Where a request to open the editor assistant's sidebar came from.
enum class EditorAssistantOpenSource {
    widget,
    menuBar,
    correctionCard
};

// The editor assistant's floating sidebar. Main actor.
class EditorAssistantController : public Platform::SharedService<EditorAssistantController> {
public:
    virtual ~EditorAssistantController() = default;

    // Shows no window: the sidebar is not built yet.
    static std::shared_ptr<EditorAssistantController> makeStandIn();

    virtual bool isFloatingWindowVisible() const = 0;
    virtual void closeFloatingWindow() = 0;
    // Forgets the proposal the assistant has selected; nothing while no assistant keeps one.
    virtual void clearSelectedProposal() {}
    // Opens the sidebar, or asks a signed-out user to sign in.
    virtual QCoro::Task<void> showAssistant(EditorAssistantOpenSource source) = 0;
};

}  // namespace Orthova
