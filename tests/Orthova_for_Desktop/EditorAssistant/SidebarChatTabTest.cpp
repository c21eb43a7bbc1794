#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/EditorAssistant/AIChatStorageAgreementView.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTabSwitcher.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantView.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Orthova_for_Desktop/WebWindows/AIChatRepresentable.h"
#include "Orthova_for_Desktop/WebWindows/AIChatViewController.h"
#include "Platform/WebView/WebProfile.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

#include "support/ViewRender.h"
#include "support/web/WebPageHarness.h"

#include <QLabel>
#include <QLayout>
#include <QStackedLayout>

using namespace Orthova;

namespace {

class ChatTabAssistant final : public EditorAssistantController {
public:
    bool isFloatingWindowVisible() const override { return true; }
    void closeFloatingWindow() override { ++closes; }
    QCoro::Task<void> showAssistant(EditorAssistantOpenSource) override { co_return; }
    int closes = 0;
};

class ChatTabOwner final : public AIChatDelegate {};

class SidebarChatTab : public EditorAssistantTestDesktop {
protected:
    SidebarChatTab() {
        AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::hasAgreedToChatHistoryStorage);
    }
    QWidget *shownLayer(EditorAssistantView &view) const {
        auto *stack = view.findChild<QStackedLayout *>();
        return stack ? stack->currentWidget() : nullptr;
    }

    std::shared_ptr<ChatTabAssistant> assistant = std::make_shared<ChatTabAssistant>();
    Platform::ScopedService<EditorAssistantController> installAssistant{EditorAssistantController::slot(), assistant};
};

}  // namespace

TEST_F(SidebarChatTab, SwitchedOffTheSidebarHasNoTabBarAndNoChat) {
    ASSERT_FALSE(kTabbedLayoutEnabled);
    EditorAssistantView view(state);
    EXPECT_FALSE(view.isTabbedLayout());
    EXPECT_EQ(view.tabSwitcher(), nullptr);
    EXPECT_EQ(view.findChild<EditorAssistantTabSwitcher *>(), nullptr);
    EXPECT_EQ(view.findChild<AIChatRepresentable *>(), nullptr);
    EXPECT_EQ(state.selectedTab.value(), EditorAssistantTab::writing);
}

TEST_F(SidebarChatTab, TheTabsSelectTheirLayerAndAreTracked) {
    EditorAssistantView view(state, true);
    ASSERT_NE(view.tabSwitcher(), nullptr);
    auto *chat = view.findChild<QAbstractButton *>(QStringLiteral("EditorAssistantTab_aiChat"));
    auto *writing = view.findChild<QAbstractButton *>(QStringLiteral("EditorAssistantTab_writing"));
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(writing, nullptr);
    EXPECT_LT(view.tabSwitcher()->layout()->indexOf(chat), view.tabSwitcher()->layout()->indexOf(writing));
    EXPECT_EQ(shownLayer(view), view.writingView());

    chat->click();
    EXPECT_EQ(state.selectedTab.value(), EditorAssistantTab::aiChat);
    ASSERT_NE(view.agreementView(), nullptr);
    EXPECT_EQ(shownLayer(view), view.agreementView());
    writing->click();
    EXPECT_EQ(shownLayer(view), view.writingView());

    ASSERT_EQ(tracker->events.size(), 2);
    const QStringList actions{tracker->events[0].properties.value(QStringLiteral("action")).toString(),
                              tracker->events[1].properties.value(QStringLiteral("action")).toString()};
    EXPECT_EQ(actions, (QStringList{QStringLiteral("opened-chat"), QStringLiteral("opened-gc")}));
    for (const SidebarEventTracker::Event &event : tracker->events) {
        EXPECT_EQ(event.event, TrackerEvent::sidebar_interaction);
        EXPECT_EQ(event.context, TrackerContext::floating_sidebar);
        EXPECT_EQ(event.properties.value(QStringLiteral("actionSource")), QStringLiteral("clicked-tab"));
    }
}

TEST_F(SidebarChatTab, QuitClosesThePanelAndLeavesTheAgreementUngiven) {
    EditorAssistantView view(state, true);
    state.selectedTab.set(EditorAssistantTab::aiChat);
    ASSERT_NE(view.agreementView(), nullptr);
    view.agreementView()->quitButton()->click();
    EXPECT_EQ(assistant->closes, 1);
    EXPECT_FALSE(AppGroupDefaults::shared()->hasAgreedToChatHistoryStorage());
    EXPECT_EQ(view.aiChat(), nullptr);
    EXPECT_EQ(shownLayer(view), view.agreementView());
}

TEST_F(SidebarChatTab, TheDescriptionLinksThePrivacyPolicyWhichOpensInTheBrowser) {
    auto workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    AIChatStorageAgreementView agreement;
    const QString privacy = URL::privacyPolicy().toString();
    EXPECT_TRUE(agreement.descriptionLabel()->text().contains(QStringLiteral("href=\"") + privacy));
    EXPECT_FALSE(agreement.descriptionLabel()->text().contains(QStringLiteral("%{")));
    Q_EMIT agreement.descriptionLabel()->linkActivated(privacy);
    EXPECT_EQ(workspace->openedUrls(), (std::vector<QUrl>{URL::privacyPolicy()}));

    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        ScopedAppearance scoped(appearance);
        AIChatStorageAgreementView shown;
        shown.resize(320, 360);
        EXPECT_FALSE(TestSupport::saveRender(shown, QStringLiteral("web-windows/ai-chat-agreement-%1.png")
                                                        .arg(appearance == Appearance::dark ? u"dark" : u"light"))
                         .isEmpty());
    }
}

TEST_F(SidebarChatTab, AgreeShowsTheChatAtOnceAndIsKept) {
    TestSupport::prepareWebEngineChild();
    TestSupport::webDataHome();
    auto sidebar = std::make_shared<ChatTabOwner>();
    EditorAssistantView view(state, true);
    view.setAIChatDelegate(sidebar);
    state.selectedTab.set(EditorAssistantTab::aiChat);
    // Nothing of the web engine before the agreement.
    EXPECT_EQ(view.aiChat(), nullptr);
    view.agreementView()->agreeButton()->click();
    EXPECT_TRUE(AppGroupDefaults::shared()->hasAgreedToChatHistoryStorage());
    ASSERT_NE(view.aiChat(), nullptr);
    EXPECT_EQ(shownLayer(view), view.aiChat());
    AIChatViewController *controller = view.aiChat()->controller();
    ASSERT_NE(controller, nullptr);
    EXPECT_NE(controller->profile(), nullptr);
    EXPECT_TRUE(controller->hasDelegate());

    // The writing tab hides the chat and keeps it.
    state.selectedTab.set(EditorAssistantTab::writing);
    state.selectedTab.set(EditorAssistantTab::aiChat);
    EXPECT_EQ(view.aiChat()->controller(), controller);

    // A released owner leaves the chat without delegate.
    sidebar.reset();
    EXPECT_FALSE(controller->hasDelegate());
}
