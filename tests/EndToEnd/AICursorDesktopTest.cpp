// The AI cursor's offers as main() wires them, on a private desktop with the text host, the real
// clipboard and AT-SPI: a settled selection, then a paste.
#include "Orthova_for_Desktop/Overlay/TextHighlightSource.h"
#include "Orthova_for_Desktop/Services/AICursor.h"
#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/ClipboardObserver.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/KeyEventPoster.h"
#include "ProgramOnDesktopSuite.h"
#include "support/DesktopSession.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using namespace Orthova;
using TestSupport::waitFor;

namespace {

TEST(AICursorDesktopSession, RunsOnTheRealDesktop) {
    ASSERT_EQ(TestSupport::missingDesktopPrograms(), std::nullopt);
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("AICursorDesktop"), 300000), 0);
}

class AICursorDesktop : public ProgramOnDesktopSuite {
protected:
    void send(const nlohmann::json &command) { ASSERT_EQ(host.send(command).value("ok", false), true) << command; }
    static bool offers(AICursorProviderKind kind) {
        const std::shared_ptr<AICursor> cursor = AICursor::shared();
        return cursor->activeProviderKind() == kind && cursor->isOfferShowing() && cursor->activeAnchor();
    }
    static bool containsLine(const LogCapture &log, const QString &start) {
        return std::ranges::any_of(log.lines(), [&](const QString &line) { return line.startsWith(start); });
    }
};

TEST_F(AICursorDesktop, ASelectionThenAPasteBringTheirOffers) {
    LogCapture log;
    // The user copies a sentence from the host's line with the host's own shortcut: the host
    // keeps the clipboard, as a real source does.
    QObject watcher;
    bool copied = false;
    QObject::connect(ClipboardObserver::shared().get(), &ClipboardObserver::snapshotTaken, &watcher,
                     [&](const PasteboardSnapshot &snapshot) { copied |= snapshot.text == u"It are blue."; });
    constexpr uint16_t keyC = 8;  // the ANSI table's C
    send({{"command", "set-text"}, {"field", "Field"}, {"text", "It are blue."}});
    send({{"command", "focus"}, {"field", "Field"}});
    send({{"command", "select"}, {"field", "Field"}, {"start", 0}, {"end", 12}});
    ASSERT_TRUE(waitFor([] {
        const auto focus = AXMonitor::shared()->focus.value();
        return focus && focus->role == u"AXTextField";
    }));
    pressKey(keyC, Platform::KeyEventFlag::command);
    ASSERT_TRUE(waitFor([&] { return copied; }, 30000));

    const QString text = QStringLiteral("I has a apple. It is red. ");
    send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
    send({{"command", "focus"}, {"field", "Editor"}});
    ASSERT_TRUE(waitFor(
        [] {
            const auto focus = AXMonitor::shared()->focus.value();
            return focus && focus->role == u"AXTextArea";
        },
        30000));
    ASSERT_TRUE(waitFor([] { return Checker::shared()->sentenceRanges.value().size() == 2; }, 60000));

    send({{"command", "select"}, {"field", "Editor"}, {"start", 0}, {"end", 14}});
    EXPECT_TRUE(waitFor([] { return offers(AICursorProviderKind::useAI); }, 30000))
        << qPrintable(log.lines().filter(QStringLiteral("Selected provider")).join(QLatin1Char('\n')));
    EXPECT_TRUE(
        containsLine(log, QStringLiteral("🔀 Selected provider: Optional(Orthova::DefaultAICursorContentProvider)")))
        << qPrintable(log.lines().filter(QStringLiteral("Selected provider")).join('\n'));

    // Then pastes the sentence at the editor's end.
    send({{"command", "select"}, {"field", "Editor"}, {"start", text.size()}, {"end", text.size()}});
    pressKey(Platform::KeyCode::v, Platform::KeyEventFlag::command);
    EXPECT_TRUE(waitFor([] { return offers(AICursorProviderKind::useAIOnPaste); }, 60000))
        << host.send({{"command", "text"}}).value("text", "");
    EXPECT_TRUE(log.lines().contains("detectedPaste accepted: range={26, 12} preview=<12 characters>"))
        << qPrintable(log.lines().filter(QStringLiteral("detectedPaste")).join('\n'));
    EXPECT_TRUE(waitFor([] { return !TextHighlightSource::shared()->highlights().isEmpty(); }, 10000));
}

}  // namespace
