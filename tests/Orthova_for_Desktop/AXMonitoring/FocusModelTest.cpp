#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementBoundaryMonitor.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/AccessibilityTestDesktop.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Orthova;
using AccessibilityExtensions::ancestorHashIdentifier;

namespace {

class FocusModel : public AccessibilityTest {
protected:
    AXMonitor::ActiveApp activeApp(const QString &bundleID) const {
        return {AppInfo{bundleID}, *desktop->runningApplication(hostPid)};
    }
    void setTitle(const AXUIElement &element, const QString &text) {
        desktop->setAttribute(element, QStringLiteral("AXTitle"), text);
    }
};

// --- Text-field identity ------------------------------------------------------------------

TEST_F(FocusModel, TextFieldIdentityWithoutBundleIdentifierIsNothingAndLogged) {
    LogCapture appLog({.category = QStringLiteral("AXUIElement"), .lowest = LogLevel::Error});
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));

    EXPECT_EQ(textFieldIdentifier(field, std::nullopt), std::nullopt);

    EXPECT_THAT(appLog.lines(), testing::Contains(QStringLiteral("textFieldIdentifier(in:) > bundle ID is nil")));
}

TEST_F(FocusModel, TextFieldIdentityFollowsEachApplicationsRuleAndFallsThrough) {
    setTitle(*window, QStringLiteral("Report.docx"));
    const AXUIElement webArea = add(*window, QStringLiteral("AXWebArea"));
    const AXUIElement inWebArea = add(webArea, QStringLiteral("AXGroup"));
    const AXUIElement textArea = add(*window, QStringLiteral("AXTextArea"));
    const AXUIElement inTextArea = add(textArea, QStringLiteral("AXStaticText"));
    const AXUIElement plain = add(*window, QStringLiteral("AXGroup"));
    desktop->setAttribute(textArea, QStringLiteral("AXDescription"), QStringLiteral("General Chat"));
    const AXUIElement untitledWindow = desktop->addWindow(*application, 32, QRectF(0, 0, 400, 300));
    const AXUIElement inUntitled = add(untitledWindow, QStringLiteral("AXTextArea"));

    struct Case {
        const char *app;
        AXUIElement element;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases = {
        {"com.microsoft.Word", plain, QStringLiteral("Report.docx")},
        {"com.apple.Pages", plain, QStringLiteral("Report.docx")},
        {"net.whatsapp.WhatsApp", inUntitled, ancestorHashIdentifier(inUntitled)},
        {"com.apple.mail", inWebArea, ancestorHashIdentifier(webArea)},
        {"com.apple.mail", plain, ancestorHashIdentifier(plain)},
        {"com.tinyspeck.slackmacgap", inTextArea, QStringLiteral("general_chat")},
        {"com.tinyspeck.slackmacgap", plain, ancestorHashIdentifier(plain)},
        {"com.microsoft.teams", plain, QStringLiteral("Report.docx")},
        {"com.microsoft.teams", inUntitled, ancestorHashIdentifier(untitledWindow)},
        {"com.microsoft.teams2", plain, ancestorHashIdentifier(plain)},
        {"org.whispersystems.signal-desktop", inTextArea, ancestorHashIdentifier(textArea)},
        {"org.whispersystems.signal-desktop", plain, ancestorHashIdentifier(plain)},
        {"org.example.Other", plain, ancestorHashIdentifier(plain)},
    };
    for (const Case &each : cases)
        EXPECT_EQ(textFieldIdentifier(each.element, QString::fromLatin1(each.app)), each.expected) << each.app;
}

TEST_F(FocusModel, SlackTextAreaWithoutDescriptionHasNoIdentityAtAll) {
    const AXUIElement textArea = add(*window, QStringLiteral("AXTextArea"));
    EXPECT_EQ(textFieldIdentifier(textArea, QStringLiteral("com.tinyspeck.slackmacgap")), std::nullopt);
}

// --- Visible container --------------------------------------------------------------------

TEST_F(FocusModel, VisibleContainerFollowsEachApplicationsRule) {
    const AXUIElement scrollArea = add(*window, QStringLiteral("AXScrollArea"));
    const AXUIElement layoutArea = add(scrollArea, QStringLiteral("AXLayoutArea"));
    const AXUIElement inLayout = add(layoutArea, QStringLiteral("AXTextArea"));
    const AXUIElement inInLayout = add(inLayout, QStringLiteral("AXStaticText"));
    add(*window, QStringLiteral("AXButton"));  // the window now has two children

    struct Case {
        const char *app;
        AXUIElement element;
        std::optional<AXUIElement> expected;
    };
    const std::vector<Case> cases = {
        {"ru.keepcoder.Telegram", inLayout, inLayout},
        {"com.microsoft.Outlook", inLayout, scrollArea},
        {"com.microsoft.Outlook", *window, std::nullopt},
        {"com.microsoft.Word", inInLayout, scrollArea},
        {"com.apple.iWork.Pages", layoutArea, scrollArea},
        {"com.microsoft.Word", *window, std::nullopt},
        {"com.tinyspeck.slackmacgap", inInLayout, inLayout},
        {"net.whatsapp.WhatsApp", scrollArea, std::nullopt},
        // The nearest proper ancestor with two children, never the element itself.
        {"org.example.Other", inInLayout, *window},
        {"org.example.Other", *window, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(visibleContainer(each.element, QString::fromLatin1(each.app)), each.expected) << each.app;
    EXPECT_EQ(visibleContainer(inInLayout, std::nullopt), *window);
}

TEST_F(FocusModel, VisibleContainerIsNothingWhenNoAncestorBranches) {
    const AXUIElement only = add(*window, QStringLiteral("AXGroup"));
    const AXUIElement field = add(only, QStringLiteral("AXTextArea"));
    EXPECT_EQ(visibleContainer(field, QStringLiteral("org.example.Other")), std::nullopt);
}

// --- Visibility ---------------------------------------------------------------------------

TEST_F(FocusModel, VisibilityNeedsAShownUnminimisedWindowWithAreaAndAFocusedWindow) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));
    const AXUIElement outside = add(*application, QStringLiteral("AXTextArea"));
    const AXMonitor::ActiveApp app = activeApp(QStringLiteral("org.example.Host"));

    EXPECT_TRUE(isVisible(app, field));
    EXPECT_FALSE(isVisible(app, std::nullopt));
    EXPECT_FALSE(isVisible(app, outside)) << "no window";

    desktop->injectError(*window, QStringLiteral("AXMinimized"), AXError::cannotComplete);
    EXPECT_TRUE(isVisible(app, field)) << "an unreadable minimised state is passed over";
    desktop->injectError(*window, QStringLiteral("AXMinimized"), AXError::success);

    desktop->resizeWindow(*window, QSizeF(0, 300));
    EXPECT_FALSE(isVisible(app, field)) << "no width";
    desktop->resizeWindow(*window, QSizeF(800, 0));
    EXPECT_FALSE(isVisible(app, field)) << "no height";
    desktop->resizeWindow(*window, QSizeF(800, 600));

    desktop->miniaturizeWindow(*window);
    EXPECT_FALSE(isVisible(app, field)) << "minimised";
}

TEST_F(FocusModel, AHiddenApplicationIsNotVisible) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));
    desktop->setHidden(hostPid, true);
    EXPECT_FALSE(isVisible(activeApp(QStringLiteral("org.example.Host")), field));
}

// --- The focus value ----------------------------------------------------------------------

TEST_F(FocusModel, AFocusWithoutElementHasOnlyItsApplication) {
    const AXMonitor::Focus focus = makeFocus(std::nullopt, false, activeApp(QStringLiteral("com.apple.mail")));
    EXPECT_EQ(focus.id, std::nullopt);
    EXPECT_EQ(focus.textFieldIdentifier, std::nullopt);
    EXPECT_EQ(focus.role, std::nullopt);
    EXPECT_EQ(focus.documentTitle, std::nullopt);
    EXPECT_EQ(focus.documentElement, std::nullopt);
    EXPECT_FALSE(focus.isTable);
    EXPECT_FALSE(focus.hasActivePlugin);
    EXPECT_EQ(focus.description(), QStringLiteral("{no role in com.apple.mail (unsupported)}"));
}

TEST_F(FocusModel, AFocusCarriesTheElementsIdentityRoleAndDescription) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));
    const AXUIElement sibling = add(*window, QStringLiteral("AXTextArea"));
    const AXMonitor::Focus focus = makeFocus(field, true, activeApp(QStringLiteral("com.apple.mail")));

    EXPECT_EQ(focus.element, field);
    EXPECT_EQ(focus.id, ancestorHashIdentifier(field));
    EXPECT_EQ(focus.id, makeFocus(sibling, true, focus.app).id) << "siblings share their ancestors";
    EXPECT_EQ(focus.textFieldIdentifier, focus.id);
    EXPECT_EQ(focus.role, QStringLiteral("AXTextArea"));
    EXPECT_EQ(focus.description(), QStringLiteral("{AXTextArea in com.apple.mail (supported)}"));
    EXPECT_EQ(focus, makeFocus(field, true, focus.app)) << "the same field read twice";
}

TEST_F(FocusModel, WordAndPagesFocusesKnowTheirDocumentAndPagesItsTables) {
    setTitle(*window, QStringLiteral("Essay"));
    const AXUIElement layoutArea = add(*window, QStringLiteral("AXLayoutArea"));
    const AXUIElement table = add(layoutArea, QStringLiteral("AXTable"));
    AXUIElement deep = add(table, QStringLiteral("AXRow"));
    for (int level = 0; level < 5; ++level)
        deep = add(deep, QStringLiteral("AXGroup"));  // 6 levels below the table
    const AXUIElement deeper = add(deep, QStringLiteral("AXTextArea"));
    const AXUIElement outsideLayout = add(*window, QStringLiteral("AXTextArea"));

    const AXMonitor::Focus pages = makeFocus(deep, true, activeApp(QStringLiteral("com.apple.iWork.Pages")));
    EXPECT_EQ(pages.documentElement, layoutArea);
    EXPECT_EQ(pages.documentTitle, QStringLiteral("Essay"));
    EXPECT_TRUE(pages.isTable);
    EXPECT_FALSE(makeFocus(deeper, true, pages.app).isTable) << "the table lies 7 levels up";

    const AXMonitor::Focus word = makeFocus(outsideLayout, true, activeApp(QStringLiteral("com.microsoft.Word")));
    EXPECT_EQ(word.documentElement, std::nullopt);
    EXPECT_EQ(word.documentTitle, QStringLiteral("Essay"));
    EXPECT_FALSE(makeFocus(deep, true, word.app).isTable) << "tables count for Pages only";

    const AXMonitor::Focus other = makeFocus(deep, true, activeApp(QStringLiteral("org.example.Host")));
    EXPECT_EQ(other.documentElement, std::nullopt);
    EXPECT_EQ(other.documentTitle, std::nullopt);
}

TEST_F(FocusModel, EqualityCoversEveryFieldAndTheProcess) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));
    const AXMonitor::Focus focus = makeFocus(field, true, activeApp(QStringLiteral("org.example.Host")));

    AXMonitor::Focus withPlugin = focus;
    withPlugin.hasActivePlugin = true;
    EXPECT_NE(focus, withPlugin);
    AXMonitor::Focus unsupported = focus;
    unsupported.supportsChecking = false;
    EXPECT_NE(focus, unsupported);

    SimulatedDesktop::ApplicationFacts relaunched;
    relaunched.pid = 777;
    relaunched.bundleIdentifier = QStringLiteral("org.example.Host");
    desktop->launchApplication(relaunched);
    AXMonitor::Focus otherProcess = focus;
    otherProcess.app.runningApp = *desktop->runningApplication(777);
    EXPECT_NE(focus, otherProcess) << "same bundle identifier, another process";
}

// --- Boundary monitor ---------------------------------------------------------------------

class BoundaryMonitor : public AccessibilityTest {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    AXUIElementBoundaryMonitor monitor;
    std::vector<QSizeF> reported;

    void start(const AXUIElement &element) {
        monitor.start(element, std::chrono::seconds(1),
                      [this](double width, double height) { reported.emplace_back(width, height); });
    }
};

TEST_F(BoundaryMonitor, ReportsSizeChangesOnlyAndKeepsTheLastSizeAcrossRestarts) {
    const AXUIElement first = add(*window, QStringLiteral("AXTextArea"));
    const AXUIElement second = add(*window, QStringLiteral("AXTextArea"));
    desktop->setFrame(first, QRectF(10, 10, 400, 300));
    desktop->setFrame(second, QRectF(50, 50, 400, 300));

    start(first);
    clock->advance(std::chrono::seconds(1));
    EXPECT_THAT(reported, testing::ElementsAre(QSizeF(400, 300)));
    EXPECT_EQ(monitor.lastKnownBounds(), QRectF(10, 10, 400, 300));

    desktop->setFrame(first, QRectF(90, 90, 400, 300));
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(reported.size(), 1u) << "a move is not reported";
    EXPECT_EQ(monitor.lastKnownBounds(), QRectF(10, 10, 400, 300)) << "nor kept";

    start(second);
    clock->advance(std::chrono::seconds(3));
    EXPECT_EQ(reported.size(), 1u) << "same size as the last reported one";

    desktop->setFrame(second, QRectF(50, 50, 400, 320));
    clock->advance(std::chrono::seconds(1));
    EXPECT_THAT(reported, testing::ElementsAre(QSizeF(400, 300), QSizeF(400, 320)));

    monitor.stop();
    EXPECT_FALSE(monitor.isRunning());
    desktop->setFrame(second, QRectF(50, 50, 100, 100));
    clock->advance(std::chrono::seconds(2));
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(monitor.lastKnownSize(), QSizeF(400, 320));
}

TEST_F(BoundaryMonitor, AFailedFrameReadChangesNothingAndTheNextTickTriesAgain) {
    const AXUIElement field = add(*window, QStringLiteral("AXTextArea"));
    desktop->setFrame(field, QRectF(0, 0, 200, 100));
    desktop->setTrusted(false);
    start(field);

    clock->advance(std::chrono::seconds(1));
    EXPECT_TRUE(reported.empty());

    desktop->setTrusted(true);
    clock->advance(std::chrono::seconds(1));
    EXPECT_THAT(reported, testing::ElementsAre(QSizeF(200, 100)));
}

}  // namespace
