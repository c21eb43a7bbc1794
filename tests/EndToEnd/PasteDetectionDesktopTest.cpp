// The paste detection as main() wires it, on a private desktop against the real clipboard and
// AT-SPI: a copy in the text host and its paste into another of its fields.
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "ProgramOnDesktopSuite.h"
#include "support/DesktopSession.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(PasteDetectionDesktopSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("PasteDetectionDesktop"), 300000), 0);
}

class PasteDetectionDesktop : public ProgramOnDesktopSuite {
protected:
    void send(const nlohmann::json &command) { ASSERT_EQ(host.send(command).value("ok", false), true) << command; }
    static bool editorFocused() {
        const auto focus = AXMonitor::shared()->focus.value();
        return focus && focus->description() == u"{AXTextArea in text-host (supported)}";
    }
};
TESTSUPPORT_CHILD_CASES("PasteDetectionDesktop.*");

TEST_F(PasteDetectionDesktop, ACopyPastedIntoTheEditorIsDetectedWithItsRangeTextAndSource) {
    QObject watcher;
    std::vector<PasteboardSnapshot> snapshots;
    std::vector<int> edits;
    std::vector<DetectedPaste> pastes;
    QObject::connect(ClipboardObserver::shared().get(), &ClipboardObserver::snapshotTaken, &watcher,
                     [&](const PasteboardSnapshot &snapshot) { snapshots.push_back(snapshot); });
    QObject::connect(CopyPasteActionMonitor::shared().get(), &CopyPasteActionMonitor::textEdited, &watcher,
                     [&](int number) { edits.push_back(number); });
    QObject::connect(CopyPasteActionMonitor::shared().get(), &CopyPasteActionMonitor::detectedPaste, &watcher,
                     [&](const DetectedPaste &paste) { pastes.push_back(paste); });

    // The user copies "abc" from the host's line with the host's own shortcut.
    constexpr uint16_t keyC = 8;  // the ANSI table's C
    send({{"command", "set-text"}, {"field", "Field"}, {"text", "abc"}});
    send({{"command", "focus"}, {"field", "Field"}});
    send({{"command", "select"}, {"field", "Field"}, {"start", 0}, {"end", 3}});
    ASSERT_TRUE(waitFor([] {
        const auto focus = AXMonitor::shared()->focus.value();
        return focus && focus->role == u"AXTextField";
    }));
    const std::optional<QString> fieldId = AXMonitor::shared()->focus.value()->id;
    pressKey(keyC, Platform::KeyEventFlag::command);
    ASSERT_TRUE(waitFor([&] { return !snapshots.empty() && snapshots.back().text == u"abc"; }, 30000));
    EXPECT_FALSE(snapshots.back().isOwnWrite);
    EXPECT_TRUE(snapshots.back().source.description().startsWith(u"app text-host"))
        << snapshots.back().source.description().toStdString();

    // Then pastes it into the editor, after its first two letters.
    send({{"command", "set-text"}, {"field", "Editor"}, {"text", "xyz"}});
    send({{"command", "focus"}, {"field", "Editor"}});
    send({{"command", "select"}, {"field", "Editor"}, {"start", 2}, {"end", 2}});
    ASSERT_TRUE(waitFor(editorFocused, 30000));
    pressKey(Platform::KeyCode::v, Platform::KeyEventFlag::command);
    ASSERT_TRUE(waitFor([&] { return !pastes.empty(); }, 30000))
        << edits.size() << " edits; the line's and the editor's identities "
        << (fieldId == AXMonitor::shared()->focus.value()->id ? "agree" : "differ");
    EXPECT_EQ(host.send({{"command", "text"}}).value("text", ""), "xyabcz");
    ASSERT_EQ(pastes.size(), 1u);
    EXPECT_EQ(pastes[0].range, (Platform::TextRange{2, 3}));
    EXPECT_EQ(pastes[0].text, u"abc");
    EXPECT_TRUE(pastes[0].source.description().startsWith(u"app text-host"))
        << pastes[0].source.description().toStdString();
    ASSERT_FALSE(edits.empty());
    EXPECT_EQ(pastes[0].editSequence, edits.back());
}

}  // namespace
