#pragma once

// For the accessibility library's tests: a fresh simulated desktop installed as the
// process's backend for each test, one host application with a window, and the library's
// log lines as they are written.

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class AccessibilityTest : public testing::Test {
protected:
    static constexpr pid_t hostPid = 501;
    static constexpr uint32_t windowNumber = 31;

    AccessibilityTest() : desktop(SimulatedDesktop::create()) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = hostPid;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        facts.name = QStringLiteral("Host");
        application.emplace(desktop->launchApplication(facts));
        window.emplace(desktop->addWindow(*application, windowNumber, QRectF(0, 0, 800, 600)));
    }

    AXUIElement add(const AXUIElement &parent, const QString &role) { return desktop->addElement(parent, role); }

    // The lines as written, private arguments shown.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const LogRecord &record : log.records())
            texts.push_back(record.revealedMessage.toStdString());
        return texts;
    }
    // The lines as the log file keeps them.
    std::vector<std::string> storedLines() const {
        std::vector<std::string> texts;
        for (const LogRecord &record : log.records())
            texts.push_back(record.message.toStdString());
        return texts;
    }

    std::shared_ptr<SimulatedDesktop> desktop;
    const ScopedService<AXBackend> installedDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> application;
    std::optional<AXUIElement> window;
    LogCapture log{{.category = QStringLiteral("AXUIElement")}};
};
