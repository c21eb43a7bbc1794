#include "Orthova_for_Desktop/Checker/impl/VisibleFrameReader.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

// The focused field's visible container (its nearest ancestor with more than one child) is
// sought once per focused element: later reads ask only its frame.
TEST(VisibleFrameReader, SeeksTheContainerOncePerFocusedElement) {
    const auto desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    Platform::SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 811;
    const auto window = desktop->addWindow(desktop->launchApplication(facts), 11, QRectF(0, 0, 800, 600));
    const auto fieldIn = [&](QRectF frame) {
        const auto group = desktop->addElement(window, QStringLiteral("AXGroup"));
        desktop->setFrame(group, frame);
        desktop->addElement(group, QStringLiteral("AXButton"));
        const auto wrapper = desktop->addElement(group, QStringLiteral("AXGroup"));
        return desktop->addElement(desktop->addElement(wrapper, QStringLiteral("AXGroup")),
                                   QStringLiteral("AXTextArea"));
    };
    const QString host = QStringLiteral("org.example.Host");
    VisibleFrameReader reader;
    const auto field = fieldIn(QRectF(10, 20, 300, 200));

    desktop->resetRequestCounts();
    EXPECT_EQ(reader.read(field, host), QRectF(10, 20, 300, 200));
    const int seeking = desktop->requestCount();
    desktop->resetRequestCounts();
    EXPECT_EQ(reader.read(field, host), QRectF(10, 20, 300, 200));
    EXPECT_LT(desktop->requestCount(), seeking) << "the frame alone";

    EXPECT_EQ(reader.read(fieldIn(QRectF(400, 20, 300, 200)), host), QRectF(400, 20, 300, 200))
        << "another field's container";
}

}  // namespace
