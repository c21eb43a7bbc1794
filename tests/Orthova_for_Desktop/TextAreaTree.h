#pragma once

#include "ContentParser/ParsedTree.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

#include <map>

// A parsed tree of one inline part holding exactly text, over a text area of a simulated
// application with that bundle identifier (one window each, made on first use).
inline ContentParser::ParsedTree textAreaTreeOf(const QString &text, const QString &bundleIdentifier) {
    static const std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    static std::map<QString, Platform::AXUIElement> textAreas;
    auto textArea = textAreas.find(bundleIdentifier);
    if (textArea == textAreas.end()) {
        const int serial = int(textAreas.size()) + 1;
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 500 + serial;
        facts.bundleIdentifier = bundleIdentifier;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement element = desktop->addElement(
            desktop->addWindow(application, serial, QRectF(0, 0, 400, 300)), QStringLiteral("AXTextArea"));
        textArea = textAreas.emplace(bundleIdentifier, element).first;
    }
    const ContentParser::TextPart part(textArea->second, text, text, 0, 0, QStringLiteral("AXTextArea"),
                                       ContentParser::TextPartType::inline_,
                                       ContentParser::defaultTextPartSeparators());
    return ContentParser::ParsedTree({part}, {}, {});
}
