#pragma once

// For the parser package's tests: a fresh simulated desktop installed as the process's
// backend for each test, loaded from a fixture of tests/fixtures/ax/ or built in code, and
// the package's log lines as they are written.

#include "ContentParser/TextPart.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ParserTest : public testing::Test {
protected:
    ParserTest() : desktop(Platform::SimulatedDesktop::create()) {}

    // Loads tests/fixtures/ax/<name>.json.
    void load(const QString &name) {
        Platform::loadSimulatedFixture(QStringLiteral(ORTHOVA_TEST_FIXTURES "/ax/") + name + QStringLiteral(".json"),
                                       *desktop);
    }
    Platform::AXUIElement named(const QString &name) const {
        const std::optional<Platform::AXUIElement> found = desktop->element(name);
        if (!found)
            throw std::runtime_error("no element named " + name.toStdString());
        return *found;
    }
    // A host application with one window, for trees built in code.
    Platform::AXUIElement newWindow() {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 501;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        return desktop->addWindow(application, 31, QRectF(0, 0, 800, 600));
    }
    Platform::AXUIElement add(const Platform::AXUIElement &parent, const QString &role, const QString &text = {}) {
        const Platform::AXUIElement element = desktop->addElement(parent, role);
        if (!text.isNull())
            desktop->setText(element, text);
        return element;
    }

    // The messages of one log category, private arguments in the clear.
    QStringList linesOf(const QString &category) const {
        QStringList found;
        for (const Platform::LogRecord &record : log.records())
            if (record.category == category)
                found.append(record.revealedMessage);
        return found;
    }

    std::shared_ptr<Platform::SimulatedDesktop> desktop;
    const Platform::ScopedService<Platform::AXBackend> installedDesktop{Platform::AXBackend::slot(), desktop};
    LogCapture log{{.subsystem = {}, .category = {}, .lowest = Platform::LogLevel::Debug}};
};

// Each part as "<role> <type> e:{…} p:{…} [<parsed text>]".
inline std::vector<std::string> summary(const QList<ContentParser::TextPart> &parts) {
    std::vector<std::string> lines;
    for (const ContentParser::TextPart &part : parts)
        lines.push_back(QStringLiteral("%1 %2 e:%3 p:%4 [%5]")
                            .arg(part.elementRole().value_or(QStringLiteral("nil")), part.type().rawValue(),
                                 part.elementRange().description(), part.parsedRange().description(), part.parsedText())
                            .toStdString());
    return lines;
}
