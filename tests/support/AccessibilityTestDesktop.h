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

    AccessibilityTest() : desktop(Platform::SimulatedDesktop::create()) {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = hostPid;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        facts.name = QStringLiteral("Host");
        application.emplace(desktop->launchApplication(facts));
        window.emplace(desktop->addWindow(*application, windowNumber, QRectF(0, 0, 800, 600)));
    }

    Platform::AXUIElement add(const Platform::AXUIElement &parent, const QString &role) {
        return desktop->addElement(parent, role);
    }

    // The lines as written, private arguments shown.
    std::vector<std::string> lines() const {
        std::vector<std::string> texts;
        for (const Platform::LogRecord &record : log.records())
            texts.push_back(record.revealedMessage.toStdString());
        return texts;
    }
    // The lines as the log file keeps them.
    std::vector<std::string> storedLines() const {
        std::vector<std::string> texts;
        for (const Platform::LogRecord &record : log.records())
            texts.push_back(record.message.toStdString());
        return texts;
    }

    std::shared_ptr<Platform::SimulatedDesktop> desktop;
    const Platform::ScopedService<Platform::AXBackend> installedDesktop{Platform::AXBackend::slot(), desktop};
    std::optional<Platform::AXUIElement> application;
    std::optional<Platform::AXUIElement> window;
    LogCapture log{{.category = QStringLiteral("AXUIElement")}};
};
