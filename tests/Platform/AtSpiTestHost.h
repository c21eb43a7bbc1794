#pragma once

// A text host on the real desktop, with an AT-SPI back end and an X11 workspace watching it,
// for the test programs that run in a DesktopSession.
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <deque>

class AtSpiTestHost {
public:
    explicit AtSpiTestHost(TestSupport::TextHostKind kind = TestSupport::TextHostKind::qt6) : host(kind) {}

    // Starts the host and waits until its application is on the accessibility bus. Trust is asked
    // again while waiting, as the program's permission poll does: on a loaded machine the first
    // question can outlast its timeout, and the desktop then stays untrusted until asked again.
    bool start(const QStringList &arguments = {}) {
        if (!host.start(arguments))
            return false;
        listen();
        return TestSupport::waitFor([this] { return desktop->isProcessTrusted() && desktop->isOnBus(host.pid()); },
                                    20000);
    }

    // Makes the workspace and the desktop, whose event listeners a host started afterwards reads
    // when it joins the bus (a registration made while it joins may be missed).
    void listen() {
        if (!workspace)
            workspace = std::make_shared<Platform::X11Workspace>(
                Platform::XcbConnection::open(), [this](pid_t pid) { return desktop && desktop->isOnBus(pid); });
        if (!desktop)
            desktop = Platform::AtSpiDesktop::create(workspace);
    }

    Platform::AXUIElement application() { return desktop->createApplication(host.pid()); }

    // The first element, breadth first, whose title is `title`, looked for until it shows: the
    // bridge may show a window's widgets a little after the application joins the bus.
    std::optional<Platform::AXUIElement> find(const QString &title) {
        std::optional<Platform::AXUIElement> found;
        TestSupport::waitFor([&] { return (found = findNow(title)).has_value(); });
        return found;
    }

    // Waits until the host has carried out what was sent so far and its bridge's events have
    // reached us: a reply from the host, then a request through its bridge (the bus keeps the
    // order of what one program sends), then the turns of the loop that deliver them.
    void settle(const Platform::AXUIElement &element) {
        QCoreApplication::processEvents();
        host.send({{"command", "text"}});
        desktop->copyAttributeValue(element, QStringLiteral("AXRole"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    TestSupport::TextHostProcess host;
    std::shared_ptr<Platform::X11Workspace> workspace;
    std::shared_ptr<Platform::AtSpiDesktop> desktop;

private:
    // The first element whose title is `title`, in the tree as it is now.
    std::optional<Platform::AXUIElement> findNow(const QString &title) {
        std::deque<Platform::AXUIElement> pending{application()};
        for (int visited = 0; !pending.empty() && visited < 2000; ++visited) {
            const Platform::AXUIElement current = pending.front();
            pending.pop_front();
            const auto name = desktop->copyAttributeValue(current, QStringLiteral("AXTitle"));
            if (name.error == Platform::AXError::success && name.value == Platform::AXAttributeValue(title))
                return current;
            const auto children = desktop->copyAttributeValue(current, QStringLiteral("AXChildren"));
            if (const auto *list = children.value.get<Platform::AXAttributeValue::List>())
                for (const Platform::AXAttributeValue &child : *list)
                    pending.push_back(*child.get<Platform::AXUIElement>());
        }
        return std::nullopt;
    }
};
