#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "support/QStringPrinting.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace Platform;

namespace {

QStringList notifications;
void recordPostedNotice(const AXObserverRef &, const AXUIElement &, const QString &notification, void *) {
    notifications.append(notification);
}

// A key press of the caller's vocabulary: the key-down with its flags or text, then the key-up.
struct Press {
    uint16_t keyCode;
    uint64_t flags = 0;
    QString text = {};
};

class SimulatedKeys : public testing::Test {
protected:
    SimulatedKeys() {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 610;
        facts.bundleIdentifier = QStringLiteral("org.example.Editor");
        const AXUIElement application = desktop->launchApplication(facts);
        window.emplace(desktop->addWindow(application, 610, QRectF(0, 0, 400, 300)));
        desktop->activate(610);
        field.emplace(desktop->addElement(*window, QStringLiteral("AXTextArea")));
        desktop->setText(*field, QString());
        desktop->focusElement(*field);
        observer = desktop->createObserver(610, recordPostedNotice).value;
        observer->addNotification(application, QStringLiteral("AXValueChanged"), nullptr);
        observer->addNotification(application, QStringLiteral("AXSelectedTextChanged"), nullptr);
        settle();
        notifications.clear();
    }

    void press(const Press &key) {
        std::optional<KeyEvent> down = poster.createKeyboardEvent(key.keyCode, KeyEventType::keyDown, true);
        std::optional<KeyEvent> up = poster.createKeyboardEvent(key.keyCode, KeyEventType::keyUp, true);
        ASSERT_TRUE(down && up);
        down->flags = key.flags;
        down->unicodeString = key.text;
        up->unicodeString = key.text;
        poster.post(*down);
        poster.post(*up);
    }
    static void settle() {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    QString text() const {
        return *desktop->copyAttributeValue(*field, QStringLiteral("AXValue")).value.get<QString>();
    }
    TextRange selection() const {
        const AXAttributeValue answer =
            desktop->copyAttributeValue(*field, QStringLiteral("AXSelectedTextRange")).value;
        const AXValue *value = answer.get<AXValue>();
        return value && value->range() ? *value->range() : TextRange{-1, -1};
    }

    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    SimulatedKeyEventPoster poster{desktop};
    std::optional<AXUIElement> window;
    std::optional<AXUIElement> field;
    AXObserverRef observer;
};

TEST_F(SimulatedKeys, KeyDownsEditTheFocusedField) {
    const QString smile = QStringLiteral("😀");
    const struct {
        const char *name;
        QString text;
        TextRange selected;
        std::vector<Press> presses;
        QString result;
        TextRange selection;
    } cases[] = {
        {"text replaces the selection", "I has it", {2, 3}, {{KeyCode::space, 0, "have"}}, "I have it", {6, 0}},
        {"Delete removes the selection", "abcdef", {1, 2}, {{KeyCode::deleteBackward}}, "adef", {1, 0}},
        {"Delete removes an emoji whole", "a" + smile, {3, 0}, {{KeyCode::deleteBackward}}, "a", {1, 0}},
        {"Delete at the start does nothing", "ab", {0, 0}, {{KeyCode::deleteBackward}}, "ab", {0, 0}},
        {"Left moves over an emoji whole",
         "a" + smile + "b",
         {3, 0},
         {{KeyCode::leftArrow}},
         "a" + smile + "b",
         {1, 0}},
        {"Right collapses a selection to its end", "abcdef", {1, 3}, {{KeyCode::rightArrow}}, "abcdef", {4, 0}},
        {"Shift+Right extends the end",
         "abcdef",
         {1, 0},
         {{KeyCode::rightArrow, KeyEventFlag::shift}, {KeyCode::rightArrow, KeyEventFlag::shift}},
         "abcdef",
         {1, 2}},
        {"Shift+Left on a caret grows backwards",
         "abcdef",
         {3, 0},
         {{KeyCode::leftArrow, KeyEventFlag::shift}},
         "abcdef",
         {2, 1}},
        {"Page Up changes nothing", "abc", {1, 0}, {{KeyCode::pageUp}}, "abc", {1, 0}},
        {"V without Command types nothing", "abc", {3, 0}, {{KeyCode::v}}, "abc", {3, 0}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        desktop->changeValue(*field, testCase.text);
        desktop->selectText(*field, testCase.selected);
        for (const Press &key : testCase.presses)
            press(key);
        EXPECT_EQ(text(), testCase.result);
        EXPECT_EQ(selection(), testCase.selection);
    }
}

TEST_F(SimulatedKeys, CommandVTypesTheClipboardsPlainText) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    desktop->changeValue(*field, QStringLiteral("a b"));
    desktop->selectText(*field, TextRange{1, 1});
    press({KeyCode::v, KeyEventFlag::command});
    EXPECT_EQ(text(), QStringLiteral("apastedb"));
}

TEST_F(SimulatedKeys, CommandCCopiesTheSelectionOnly) {
    Pasteboard &pasteboard = Pasteboard::general();
    pasteboard.setString(QStringLiteral("before"));
    desktop->changeValue(*field, QStringLiteral("copy me"));
    desktop->selectText(*field, TextRange{5, 2});
    press({KeyCode::c});
    EXPECT_EQ(pasteboard.text(), QStringLiteral("before")) << "C without Command copies nothing";

    press({KeyCode::c, KeyEventFlag::command});
    EXPECT_EQ(pasteboard.text(), QStringLiteral("me"));
    EXPECT_EQ(text(), QStringLiteral("copy me"));

    pasteboard.setString(QStringLiteral("kept"));
    const qint64 count = pasteboard.changeCount();
    desktop->selectText(*field, TextRange{2, 0});
    press({KeyCode::c, KeyEventFlag::command});
    EXPECT_EQ(pasteboard.changeCount(), count) << "a caret copies nothing";
    EXPECT_EQ(pasteboard.text(), QStringLiteral("kept"));
}

TEST_F(SimulatedKeys, EveryEventIsRecordedAndEditsArePosted) {
    press({KeyCode::space, 0, QStringLiteral("hi")});
    press({KeyCode::leftArrow});
    ASSERT_EQ(poster.posted().size(), 4u);
    EXPECT_EQ(poster.posted()[0].unicodeString, QStringLiteral("hi"));
    EXPECT_EQ(poster.posted()[1].type, KeyEventType::keyUp);
    EXPECT_EQ(poster.posted()[3].keyCode, KeyCode::leftArrow);
    EXPECT_TRUE(poster.posted()[3].hasPrivateSource);
    EXPECT_EQ(text(), QStringLiteral("hi")) << "a key-up types nothing";
    settle();
    EXPECT_EQ(notifications, (QStringList{"AXValueChanged", "AXSelectedTextChanged", "AXSelectedTextChanged"}));
}

TEST_F(SimulatedKeys, KeysWithoutAFocusedTextAreOnlyRecorded) {
    const AXUIElement group = desktop->addElement(*window, QStringLiteral("AXGroup"));
    desktop->focusElement(group);
    press({KeyCode::space, 0, QStringLiteral("lost")});
    EXPECT_EQ(text(), QString());
    EXPECT_EQ(poster.posted().size(), 2u);

    poster.refuseKey(KeyCode::pageUp);
    EXPECT_FALSE(poster.createKeyboardEvent(KeyCode::pageUp, KeyEventType::keyDown, true));
    EXPECT_TRUE(poster.createKeyboardEvent(KeyCode::v, KeyEventType::keyDown, true));
}

TEST(KeyEventPosterStandIn, MakesNoEvents) {
    EXPECT_FALSE(KeyEventPoster::shared()->createKeyboardEvent(KeyCode::v, KeyEventType::keyDown, true));
}

}  // namespace
