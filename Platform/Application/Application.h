#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Platform {

// Who decides whether the program may end, and hears that it will.
class TerminationDelegate {
public:
    enum class Reply {
        now,
        cancel
    };

    virtual ~TerminationDelegate() = default;
    virtual Reply applicationShouldTerminate() = 0;
    virtual void applicationWillTerminate() = 0;
};

// The running program as a whole: how it ends. Main thread.
class Application : public SharedService<Application> {
public:
    virtual ~Application() = default;

    // Leaves Qt's event loop.
    static std::shared_ptr<Application> makeStandIn();

    // Held weakly: the delegate belongs to the program.
    void setTerminationDelegate(std::weak_ptr<TerminationDelegate> delegate) { m_delegate = std::move(delegate); }

    // Asks the delegate; when it answers now (or there is none), tells it and leaves the event
    // loop with 0.
    virtual void terminate();

protected:
    virtual void exitEventLoop(int code);

private:
    std::weak_ptr<TerminationDelegate> m_delegate;
};

}  // namespace Platform
