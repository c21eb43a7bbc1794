#include "TextAccessDesktop.h"

#include "Orthova_for_Desktop/TextAccess/AccessibleTextWriter.h"
#include "Platform/Pasteboard/ClipboardPaste.h"

using namespace Platform;
using namespace Orthova;

namespace {

// A compositor's clipboard paste: which window is in front (it may change between two asks),
// what was pasted into which window, and the outcome it answers.
class RecordingPaste final : public ClipboardPaste {
public:
    std::optional<std::int64_t> nativeWindowInFront() override {
        const std::optional<std::int64_t> front = inFront;
        inFront = laterInFront;
        return front;
    }
    Outcome paste(const QString &text, std::int64_t window) override {
        pastes.push_back({text, window});
        return outcome;
    }

    std::optional<std::int64_t> inFront;
    std::optional<std::int64_t> laterInFront;
    Outcome outcome = Outcome::pasted;
    std::vector<std::pair<QString, std::int64_t>> pastes;
};

class AccessibleWriter : public TextAccessDesktop {
protected:
    AccessibleWriter() : window(launch(QStringLiteral("org.example.Editor"))) {
        field = addText(window, QStringLiteral("AXTextArea"), QStringLiteral("I has a apple"));
        desktop->selectText(*field, TextRange{2, 3});
        poster->clearPosted();
    }

    void refuseAccessibilityWrites() {
        desktop->injectError(*field, QStringLiteral("AXSelectedText"), AXError::attributeUnsupported);
    }

    std::shared_ptr<RecordingPaste> paste = std::make_shared<RecordingPaste>();
    ScopedService<ClipboardPaste> installPaste{ClipboardPaste::slot(), paste};
    AccessibleTextWriter writer;
    const AXUIElement window;
    std::optional<AXUIElement> field;
};

// An application that takes accessibility's write gets the text over its selection, and no key.
TEST_F(AccessibleWriter, WritesOverTheSelectionThroughAccessibilityWithoutAKey) {
    paste->inFront = 7;
    EXPECT_EQ(writer.writeOverSelection(*field, QStringLiteral("have")), ReplacementResult{});
    EXPECT_EQ(textOf(*field), QStringLiteral("I have a apple"));
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_TRUE(paste->pastes.empty());
}

// Where the application refuses it, a native window gets a paste, into the window that was in
// front when the write started; one that came to the front since gets nothing, and the writer
// says so.
TEST_F(AccessibleWriter, ARefusedWriteIsPastedIntoTheWindowInFrontWhenTheWriteStarted) {
    refuseAccessibilityWrites();
    const struct {
        const char *name;
        ClipboardPaste::Outcome outcome;
        ReplacementResult result;
    } cases[] = {
        {"pasted", ClipboardPaste::Outcome::pasted, {}},
        {"another window came to the front", ClipboardPaste::Outcome::focusMoved, {ReplacerError::focusMoved}},
        {"no clipboard", ClipboardPaste::Outcome::failed, {ReplacerError::writeFailed}},
    };
    for (const auto &each : cases) {
        SCOPED_TRACE(each.name);
        paste->pastes.clear();
        paste->inFront = 7;
        paste->laterInFront = 9;
        paste->outcome = each.outcome;
        EXPECT_EQ(writer.writeOverSelection(*field, QStringLiteral("have")), each.result);
        ASSERT_EQ(paste->pastes.size(), 1u);
        EXPECT_EQ(paste->pastes.front(), (std::pair{QStringLiteral("have"), std::int64_t(7)}));
        EXPECT_TRUE(poster->posted().empty()) << "no key of the X display";
    }
}

// An XWayland window takes the X display's keys: a refused write is typed as on X11.
TEST_F(AccessibleWriter, ARefusedWriteIntoAnXWaylandWindowIsTyped) {
    refuseAccessibilityWrites();
    EXPECT_EQ(writer.writeOverSelection(*field, QStringLiteral("have")), ReplacementResult{});
    EXPECT_TRUE(paste->pastes.empty());
    EXPECT_EQ(keyDowns(), QStringList{QStringLiteral("have")});
    EXPECT_EQ(textOf(*field), QStringLiteral("I have a apple"));
}

}  // namespace
