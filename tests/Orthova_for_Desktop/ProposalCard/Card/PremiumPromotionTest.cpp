#include "CardRender.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/EnablePremiumRecommendationsExperiment.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumTeaserView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/UpgradeToPremiumFooter.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"
#include "TNExperimentation/ExperimentationState.h"
#include "support/QStringPrinting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using testing::_;

namespace {

TEST(PremiumTeaserTexts, FollowTheModeAndFallBackToTheDefaultTexts) {
    using T = LocalizedText;
    const PremiumTeaserView::Texts defaults{T::TNUpgradeTeaserDefaultHeadline(),
                                            T::TNUpgradeTeaserDefaultDescription()};
    const struct {
        std::optional<QString> mode;
        PremiumTeaserView::Texts texts;
    } cases[] = {
        {"paraphrase", {T::TNUpgradeTeaserFluentHeadline(), T::TNUpgradeTeaserFluentDescription()}},
        {"formality", {T::TNUpgradeTeaserFormalHeadline(), T::TNUpgradeTeaserFormalDescription()}},
        {"academic", {T::TNUpgradeTeaserAcademicHeadline(), T::TNUpgradeTeaserAcademicDescription()}},
        {"general", defaults},
        {"all", defaults},
        {"Paraphrase", defaults},
        {"unknown", defaults},
        {std::nullopt, defaults},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.mode.value_or("no mode").toStdString());
        const auto mode = testCase.mode ? std::optional(ParaphrasingMode{*testCase.mode}) : std::nullopt;
        EXPECT_EQ(PremiumTeaserView::texts(mode), testCase.texts);
    }
    EXPECT_NE(defaults.headline, T::TNUpgradeTeaserFluentHeadline());
}

class PremiumPromotion : public testing::Test {
protected:
    PremiumPromotion() { account->isLoggedIn.set(false); }

    // The events other than the web page opener's, as "<event> <context> <app or none>".
    QStringList premiumEvents() const { return m_events; }

    std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = [this] {
        auto made = std::make_shared<testing::NiceMock<MockTracker>>();
        ON_CALL(*made, trackAmplitudeEvent(_, _, _, _, _, _, _))
            .WillByDefault([this](TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce,
                                  Tracker::EventType type, std::optional<QString> appID, const QVariant &value,
                                  const QVariantMap &properties) {
                EXPECT_FALSE(onlyOnce);
                if (event == TrackerEvent(TrackerEvent::clicked_login_button))
                    return;
                EXPECT_EQ(type, Tracker::EventType(Tracker::EventType::system));
                EXPECT_FALSE(value.isValid());
                EXPECT_TRUE(properties.isEmpty());
                m_events.append(
                    QStringLiteral("%1 %2 %3")
                        .arg(event.rawValue(), context->rawValue(), appID.value_or(QStringLiteral("none"))));
            });
        return made;
    }();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};

private:
    QStringList m_events;
};

TEST_F(PremiumPromotion, TheTeaserButtonFollowsSignInLiveAndSignsInOrOpensThePremiumPage) {
    PremiumTeaserView teaser(ParaphrasingMode{QStringLiteral("paraphrase")}, account);
    KitButton *button = &teaser.button();
    EXPECT_EQ(button->text(), LocalizedText::GeneralLogin());

    // Signed out: the login page, and no go-premium event.
    button->click();
    ASSERT_EQ(workspace->openedUrls().size(), 1u);
    EXPECT_EQ(workspace->openedUrls()[0].adjusted(QUrl::RemoveQuery), URL::appLoginPage());
    EXPECT_TRUE(premiumEvents().isEmpty());

    account->isLoggedIn.set(true);
    EXPECT_EQ(&teaser.button(), button);
    EXPECT_EQ(button->text(), LocalizedText::TNUpgradeTeaserButtonLabel());

    // Signed in: the event with the focused application, then the premium page.
    monitor->focus.set(
        AXMonitor::Focus{.app = {AppInfo{QStringLiteral("org.example.Mail")}, Platform::RunningApplication::empty()}});
    button->click();
    monitor->focus.set(std::nullopt);
    button->click();
    EXPECT_EQ(premiumEvents(), (QStringList{"clicked_go_premium_button three_beam org.example.Mail",
                                            "clicked_go_premium_button three_beam none"}));
    ASSERT_EQ(workspace->openedUrls().size(), 3u);
    EXPECT_EQ(workspace->openedUrls()[1], URL::premiumPage());
    EXPECT_TRUE(URL::premiumPage().toString().endsWith(QStringLiteral("/premium?utm_source=macos_app")));
}

TEST_F(PremiumPromotion, EachShowingRecordsOneShownEventInItsContext) {
    PremiumTeaserView teaser(std::nullopt, account);
    UpgradeToPremiumFooter footer;
    for (int showing = 0; showing < 2; ++showing) {
        teaser.show();
        footer.show();
        QCoreApplication::processEvents();
        teaser.hide();
        footer.hide();
    }
    EXPECT_EQ(premiumEvents(),
              (QStringList{"shown_premium_teaser three_beam none", "shown_premium_teaser three_beam_footer none",
                           "shown_premium_teaser three_beam none", "shown_premium_teaser three_beam_footer none"}));
}

TEST_F(PremiumPromotion, TheFootersClickIsRecordedInThreeBeamWithTheProgramsOwnIdentifier) {
    UpgradeToPremiumFooter footer;
    footer.link().click();
    EXPECT_EQ(premiumEvents(),
              QStringList{QStringLiteral("clicked_go_premium_button three_beam ") + Platform::appBundleIdentifier()});
    ASSERT_EQ(workspace->openedUrls().size(), 1u);
    EXPECT_EQ(workspace->openedUrls()[0], URL::premiumPage());
}

TEST(PremiumRecommendationsExperiment, OnlyVariantBInAnyCaseSwitchesItOn) {
    const std::optional<QString> none;
    const struct {
        std::optional<QString> variant;
        bool value;
    } cases[] = {{"B", true},   {"b", true},         {"A", false}, {"a", false},
                 {"B ", false}, {"{garbage", false}, {"", false},  {none, false}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.variant.value_or("no assignment").toStdString());
        TNExperimentation::ExperimentationState state(AppGroupDefaults::shared()->defaults());
        if (testCase.variant)
            state.setExperiments(
                {{EnablePremiumRecommendationsExperiment::key,
                  TNExperimentation::ExperimentInfo(std::nullopt, testCase.variant, true, std::nullopt)}});
        EXPECT_EQ(state.value<EnablePremiumRecommendationsExperiment>(), testCase.value);
    }
    EXPECT_EQ(EnablePremiumRecommendationsExperiment::key, "macos_premium_recommendations_enabled_milestone2");
}

TEST(PremiumPromotionRenders, TheTeaserSignedInAndOutAndTheFooter) {
    const std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    const ScopedService<Tracker> silent(Tracker::slot(), std::make_shared<testing::NiceMock<MockTracker>>());
    for (const bool signedIn : {false, true}) {
        account->isLoggedIn.set(signedIn);
        saveCardRenders(
            signedIn ? QStringLiteral("teaser-signed-in") : QStringLiteral("teaser-signed-out"),
            [&] { return new PremiumTeaserView(ParaphrasingMode{QStringLiteral("formality")}, account); }, 500);
    }
    saveCardRenders(
        QStringLiteral("footer"), [] { return new UpgradeToPremiumFooter; }, 500);
}

}  // namespace
