#include "Orthova_for_Desktop/AITools/ActionFooter.h"
#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/CoreToolsMenu.h"
#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/MenuWithDetailViews.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include "../Checker/CheckerTestSupport.h"
#include "../MemoryAccountStore.h"
#include "../RecordingWorkspace.h"
#include "../SilentTracker.h"
#include "../TextAreaTree.h"
#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;

namespace {

class RecordingToolboxTracker final : public SilentTracker {
public:
    QList<QVariantMap> events;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString>, QVariant, QVariantMap properties) override {
        if (event == TrackerEvent::toolbox_interaction && context == TrackerContext::toolbox)
            events.append(std::move(properties));
    }
};

class ClearingCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { activeProposal.set(ActiveProposal::none()); }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
};

}  // namespace

class CoreToolsMenuTest : public testing::Test {
protected:
    void SetUp() override {
        setParsedTree(*checker, textAreaTreeOf(QStringLiteral("One two. Three four."), QStringLiteral("org.example")));
        select(1);
    }
    void select(int sentenceCount) {
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{0, 8}));
        if (sentenceCount > 1)
            sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{9, 11}));
        card->activeProposal.set(ActiveProposal::coreToolsMenu(sentences, std::nullopt));
    }
    void propose(QList<OVCore::TextError> available, QList<OVCore::TextError> paywalled = {}) {
        setMatches(*checker, std::move(available), std::move(paywalled));
        checker->status.set(Checker::Status::proposals({}, {}));
    }
    void configureStaff(const std::string &domains) {
        configuration.reset();
        configuration.emplace(Platform::Configuration::slot(),
                              std::make_shared<Platform::Configuration>(Platform::Configuration::fromSources(
                                  nlohmann::json{{"staff_email_domains", domains}}, {})));
    }

    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<ProposalCardState> card = std::make_shared<ClearingCardState>();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<CoreToolsController> controller = std::make_shared<CoreToolsController>();
    ScopedService<CoreToolsController> installController{CoreToolsController::slot(), controller};
    std::shared_ptr<RecordingToolboxTracker> tracker = std::make_shared<RecordingToolboxTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    std::optional<ScopedService<Platform::Configuration>> configuration;
};

TEST_F(CoreToolsMenuTest, TheGrammarRowCountsOnlyAvailableFixes) {
    ASSERT_TRUE(availableGrammarFixTool());
    EXPECT_EQ(CoreToolsMenu::rowCount(), 3) << "nothing proposed";
    propose({matchAt(0, 3, "RECOMMENDATION")}, {matchAt(4, 3)});
    EXPECT_EQ(CoreToolsMenu::rowCount(), 3) << "recommendations and paywalled proposals do not count";
    propose({matchAt(0, 3), matchAt(4, 3, "style")});
    EXPECT_EQ(CoreToolsMenu::rowCount(), 4);
}

TEST_F(CoreToolsMenuTest, SeveralSentencesTakeTheSelectionLabels) {
    const auto labels = [](const CoreToolsMenu &menu) {
        QStringList texts;
        for (const QLabel *label : menu.menu().list()->findChildren<QLabel *>())
            texts.append(label->text());
        return texts;
    };
    const struct {
        int sentences;
        QString humanize;
        QString translate;
    } cases[] = {
        {1, LocalizedText::CoreToolsHumanize(), LocalizedText::CoreToolsTranslate()},
        {2, LocalizedText::CoreToolsHumanizeSelection(), LocalizedText::CoreToolsTranslateSelection()},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.sentences);
        select(testCase.sentences);
        const CoreToolsMenu menu(200);
        const QStringList texts = labels(menu);
        EXPECT_TRUE(texts.contains(testCase.humanize)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(testCase.translate));
    }
}

TEST_F(CoreToolsMenuTest, ABackFromACardShowsTheListAndIsRecorded) {
    CoreToolsMenu menu(std::nullopt);
    menu.show();
    controller->selectedItemID.set(1);  // paraphrase, without the grammar row
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu.feedback().isVisible());
    ASSERT_NE(menu.menu().detailView(), nullptr);
    auto *footer = menu.menu().detailView()->findChild<ActionFooter *>();
    ASSERT_NE(footer, nullptr);
    footer->backButton()->click();
    EXPECT_EQ(controller->selectedItemID.value(), std::nullopt);
    EXPECT_TRUE(menu.feedback().isVisible());
    ASSERT_FALSE(tracker->events.isEmpty());
    EXPECT_EQ(tracker->events.last().value("action"), "opened-toolbox");
    EXPECT_EQ(tracker->events.last().value("actionSource"), "clicked-back");
}

TEST_F(CoreToolsMenuTest, FeedbackOpensTheSurveyWhenThereIsOneAndClearsTheCard) {
    CoreToolsMenu::sendFeedback();
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::none);
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_TRUE(workspace->opened.front().toString().contains(QStringLiteral("desktop-survey")));
}

TEST_F(CoreToolsMenuTest, StaffDomainsMatchTheSignedInAddress) {
    const auto store = std::make_shared<MemoryAccountStore>();
    ScopedService<UserAccountStore> installStore{UserAccountStore::slot(), store};
    EXPECT_FALSE(isStaffAccount()) << "nobody signed in";
    store->setCredentials(QStringLiteral("token"), QStringLiteral("Ada@Example.COM"), 1);
    EXPECT_FALSE(isStaffAccount()) << "no domains by default";
    configureStaff("@other.org, @example.com");
    EXPECT_TRUE(isStaffAccount());
    configureStaff("example.com");
    EXPECT_FALSE(isStaffAccount()) << "a domain without its @";
}

TEST_F(CoreToolsMenuTest, RendersWithThreeAndFourRows) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        for (const bool grammar : {false, true}) {
            if (grammar)
                propose({matchAt(0, 3)});
            else
                propose({});
            // On the background its hosts draw.
            auto *menu = new CoreToolsMenu(std::nullopt);
            ContentWithHeaderFooterLayout host(menu);
            const int height = int(CoreToolsController::menuSize(grammar ? 4 : 3).height());
            host.resize(220, height);
            host.show();
            QCoreApplication::processEvents();
            EXPECT_LE(menu->mapTo(&host, menu->feedback().geometry().bottomLeft()).y(), height);
            TestSupport::saveRender(host, QStringLiteral("ai-tools/tools-menu-%1-rows-%2.png")
                                              .arg(grammar ? 4 : 3)
                                              .arg(appearance == Appearance::dark ? "dark" : "light"));
            // A taller host keeps the feedback row right under the list.
            host.resize(220, 320);
            QCoreApplication::processEvents();
            EXPECT_LE(menu->mapTo(&host, menu->feedback().geometry().bottomLeft()).y(), height);
        }
    }
}
