#include "Platform/Application/Application.h"

#include <QCoreApplication>

namespace Platform {

std::shared_ptr<Application> Application::makeStandIn() { return std::make_shared<Application>(); }

void Application::terminate() {
    if (const std::shared_ptr<TerminationDelegate> delegate = m_delegate.lock()) {
        if (delegate->applicationShouldTerminate() == TerminationDelegate::Reply::cancel)
            return;
        delegate->applicationWillTerminate();
    }
    exitEventLoop(0);
}

void Application::exitEventLoop(int code) { QCoreApplication::exit(code); }

}  // namespace Platform
