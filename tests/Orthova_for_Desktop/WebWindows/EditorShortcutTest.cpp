// The open-in-editor shortcut over simulated applications in front: copied, own, read through
// accessibility, none, and without the accessibility permission.
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/WebWindows/EditorControllerFixture.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using testing::_;

namespace {

class EditorShortcut : public EditorControllerDesktop {
protected:
    EditorShortcut() {
        content->ready = true;
        // The monitor's own events are none of these tests' business.
        EXPECT_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _)).Times(testing::AnyNumber());
    }

    // Expects "opened_editor" in the context with the application's identifier, once.
    void expectOpenedEditor(const QString &bundleIdentifier) {
        EXPECT_CALL(*tracker,
                    trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_editor),
                                        std::optional<TrackerContext>(TrackerContext(TrackerContext::menu_bar)), false,
                                        Tracker::EventType(Tracker::EventType::user),
                                        std::optional<QString>(bundleIdentifier), _, QVariantMap()))
            .Times(1);
    }
    void runShortcut() {
        controller->executeEditorShortcut(TrackerContext::menu_bar);
        advance(100ms);
        advance(200ms);
    }
    // The tracking events of the CHECK_TEXT messages.
    QStringList trackingEvents() const {
        QStringList events;
        for (const EditorScriptDefaultRequest &message : content->sent)
            events.append(message.trackingEvent.value_or(QStringLiteral("<none>")));
        return events;
    }
};

TEST_F(EditorShortcut, ACopyListApplicationHasItsSelectionCopiedAndThePasteboardRestored) {
    Pasteboard &pasteboard = Pasteboard::general();
    pasteboard.writeItems({{{{QStringLiteral("text/plain"), QByteArray("the user's")},
                             {QStringLiteral("application/x-own"), QByteArray("\x01\x02")}}}});
    const QList<PasteboardItem> before = pasteboard.copiedItems();
    const Host host = launchHost(60, QStringLiteral("com.microsoft.Word"), QStringLiteral("keep <this> part"));
    desktop->selectText(host.field, TextRange{5, 6});
    expectOpenedEditor(QStringLiteral("com.microsoft.Word"));
    runShortcut();
    ASSERT_FALSE(poster->posted().empty());
    EXPECT_EQ(poster->posted().front().keyCode, KeyCode::c);
    EXPECT_EQ(poster->posted().front().flags, KeyEventFlag::command);
    EXPECT_TRUE(poster->posted().front().hasPrivateSource);
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("&lt;this&gt;")});
    EXPECT_EQ(trackingEvents(), QStringList{QStringLiteral("mac:shortcut")});
    EXPECT_EQ(pasteboard.copiedItems(), before);
}

TEST_F(EditorShortcut, ACopyListApplicationWithoutSelectionOpensAnEmptyEditor) {
    Pasteboard::general().setString(QStringLiteral("earlier copy"));
    launchHost(61, QStringLiteral("org.mozilla.firefox"), QStringLiteral("nothing selected"));
    expectOpenedEditor(QStringLiteral("org.mozilla.firefox"));
    runShortcut();
    EXPECT_EQ(content->checkTexts(), QStringList{QString()});
    EXPECT_EQ(trackingEvents(), QStringList{QStringLiteral("mac:shortcut")});
    EXPECT_EQ(Pasteboard::general().text(), QStringLiteral("earlier copy"));
    EXPECT_TRUE(log.lines().contains(
        QStringLiteral("📝 executeEditorShortcut(context:) > nothing copied to clipboard > open empty editor")));
}

TEST_F(EditorShortcut, TheCopyListIsExactAndInjectable) {
    const Host host = launchHost(62, QStringLiteral("com.microsoft.word"), QStringLiteral("read me"));
    desktop->selectText(host.field, TextRange{0, 4});
    expectOpenedEditor(QStringLiteral("com.microsoft.word"));
    runShortcut();
    EXPECT_TRUE(poster->posted().empty()) << "the list compares case-sensitively";
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("read")});

    content->sent.clear();
    controller->setCopyBundleIdentifiers({QStringLiteral("com.microsoft.word")});
    expectOpenedEditor(QStringLiteral("com.microsoft.word"));
    runShortcut();
    EXPECT_FALSE(poster->posted().empty());
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("read")});
}

TEST_F(EditorShortcut, OneOfTheProductsOwnApplicationsOpensAnEmptyEditor) {
    const Host host = launchHost(63, QStringLiteral("COM.Orthova.Uninstaller"), QStringLiteral("own text"));
    desktop->selectText(host.field, TextRange{0, 3});
    expectOpenedEditor(QStringLiteral("COM.Orthova.Uninstaller"));
    runShortcut();
    EXPECT_EQ(content->checkTexts(), QStringList{QString()});
    EXPECT_EQ(trackingEvents(), QStringList{QStringLiteral("<none>")});

    // A look-alike prefix is someone else's.
    content->sent.clear();
    const Host other = launchHost(64, QStringLiteral("com.orthovax.Tool"), QStringLiteral("their text"));
    desktop->selectText(other.field, TextRange{0, 5});
    expectOpenedEditor(QStringLiteral("com.orthovax.Tool"));
    runShortcut();
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("their")});
}

TEST_F(EditorShortcut, AnyOtherApplicationHasItsSelectionReadThroughAccessibility) {
    const Host host = launchHost(65, QStringLiteral("org.example.Notes"), QStringLiteral("one\ntwo three"));
    desktop->selectText(host.field, TextRange{0, 7});
    expectOpenedEditor(QStringLiteral("org.example.Notes"));
    runShortcut();
    EXPECT_TRUE(poster->posted().empty());
    EXPECT_EQ(content->checkTexts(), QStringList{QStringLiteral("one<br>two")});
    EXPECT_EQ(trackingEvents(), QStringList{QStringLiteral("mac:shortcut")});
}

TEST_F(EditorShortcut, WithoutAFrontmostApplicationOnlyTheErrorIsLogged) {
    EXPECT_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _)).Times(0);
    runShortcut();
    EXPECT_EQ(controller->editorWindow(), nullptr);
    EXPECT_TRUE(log.lines().contains(QStringLiteral("📝 executeEditorShortcut(context:) > No frontmost app")));
}

TEST_F(EditorShortcut, UntrustedTheAlertLeadsToOnboardingAndTheEventFollows) {
    launchHost(66, QStringLiteral("org.example.Notes"), QStringLiteral("text"));
    desktop->setTrusted(false);
    const struct {
        const char *name;
        int answer;
        TrackerEvent event;
        size_t onboardings;
    } cases[] = {
        {"grant", AlertRunner::firstButtonAnswer, TrackerEvent::clicked_alert_grant_ax_permissions, 1},
        {"cancel", AlertRunner::firstButtonAnswer + 1, TrackerEvent::canceled_alert_grant_ax_permissions, 0},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        alertRunner->requests.clear();
        alertRunner->answer = testCase.answer;
        onboarding->steps.clear();
        testing::InSequence order;
        EXPECT_CALL(*tracker,
                    trackAmplitudeEvent(TrackerEvent(TrackerEvent::shown_alert_grant_ax_permissions_alert),
                                        std::optional<TrackerContext>(TrackerContext(TrackerContext::editor)), false,
                                        Tracker::EventType(Tracker::EventType::system), std::optional<QString>(), _,
                                        QVariantMap{{"reason", "missing_ax_permissions"}}));
        EXPECT_CALL(*tracker, trackAmplitudeEvent(
                                  testCase.event, std::optional<TrackerContext>(TrackerContext(TrackerContext::editor)),
                                  false, Tracker::EventType(Tracker::EventType::user), std::optional<QString>(), _, _));
        expectOpenedEditor(QStringLiteral("org.example.Notes"));
        runShortcut();
        testing::Mock::VerifyAndClearExpectations(tracker.get());
        ASSERT_EQ(alertRunner->requests.size(), 1u);
        const AlertRequest &alert = alertRunner->requests.front();
        EXPECT_EQ(alert.messageText, LocalizedText::EditorNoAXAlertTitle());
        EXPECT_FALSE(alert.informativeText.contains(QStringLiteral("%{")));
        EXPECT_EQ(alert.buttons, (QStringList{LocalizedText::EditorNoAXAlertGrantButton(),
                                              LocalizedText::EditorNoAXAlertCancelButton()}));
        EXPECT_EQ(onboarding->steps.size(), testCase.onboardings);
        if (testCase.onboardings) {
            EXPECT_EQ(onboarding->steps.front(), SetupStep::accessibility_3);
        }
        EXPECT_EQ(controller->editorWindow(), nullptr);
    }
}

}  // namespace
