#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QRectF>
#include <QStringList>

#include <memory>

// A simulated desktop on the virtual task clock, both installed, with one enabled application
// whose window holds one text area of the given text: what the simulated check benches type into.
struct SimulatedTextArea {
    SimulatedTextArea(pid_t pid, const QString &bundleIdentifier, const QString &text)
        : field(addTextArea(*desktop, pid, bundleIdentifier, text)) {
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{bundleIdentifier});
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installedClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installedDesktop{Platform::AXBackend::slot(), desktop};
    Platform::AXUIElement field;

private:
    static Platform::AXUIElement addTextArea(Platform::SimulatedDesktop &desktop, pid_t pid,
                                             const QString &bundleIdentifier, const QString &text) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = pid;
        facts.bundleIdentifier = bundleIdentifier;
        const Platform::AXUIElement window =
            desktop.addWindow(desktop.launchApplication(facts), 1, QRectF(0, 0, 900, 900));
        Platform::AXUIElement area = desktop.addElement(window, QStringLiteral("AXTextArea"));
        desktop.setFrame(area, QRectF(0, 0, 800, 800));
        desktop.setText(area, text);
        return area;
    }
};
