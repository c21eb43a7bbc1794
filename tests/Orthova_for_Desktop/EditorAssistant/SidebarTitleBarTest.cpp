#include "EditorAssistantTestDesktop.h"

#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantTitleBar.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantView.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Workspace/Simulated/SimulatedWorkspace.h"

#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QMenu>
#include <QPainter>
#include <QToolButton>

using namespace Orthova;

namespace {

const QString titleBarWriter = QStringLiteral("org.example.Writer");

class TitleBarChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return checkingEnabled; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {}; }
    bool checkingEnabled = true;
};

class TitleBarSettings final : public SettingsController {
public:
    QCoro::Task<void> showSettings(SettingsTab tab) override {
        tabs.append(tab);
        co_return;
    }
    QList<SettingsTab> tabs;
};

class SidebarTitleBar : public EditorAssistantTestDesktop {
protected:
    SidebarTitleBar() : window(launch(titleBarWriter)), field(addText(window, QStringLiteral("AXTextArea"), "Hi")) {
        AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::motherTongue);
    }
    // Runs queued tasks until the engine's thread has answered and the recheck is queued.
    void settleLanguageChange(qsizetype engineCalls) {
        EXPECT_TRUE(TestSupport::waitFor([&] { return textFields->calls().size() >= engineCalls; }));
        drain();
    }
    QStringList checks() const { return calls.calls.filter(QStringLiteral("check ")); }

    std::shared_ptr<TitleBarChecker> titleChecker = std::make_shared<TitleBarChecker>();
    Platform::ScopedService<Checker> installTitleChecker{Checker::slot(), titleChecker};
    // The sidebar's views over this checker.
    EditorAssistantState titleState{{.monitor = monitor,
                                     .checker = titleChecker,
                                     .cardState = cardState,
                                     .card = cardController,
                                     .navigation = navigation}};
    std::shared_ptr<TitleBarSettings> settings = std::make_shared<TitleBarSettings>();
    Platform::ScopedService<SettingsController> installSettings{SettingsController::slot(), settings};
    std::shared_ptr<Platform::SimulatedWorkspace> workspace = std::make_shared<Platform::SimulatedWorkspace>(desktop);
    Platform::ScopedService<Platform::Workspace> installWorkspace{Platform::Workspace::slot(), workspace};
    const Platform::AXUIElement window;
    const Platform::AXUIElement field;
};

TEST_F(SidebarTitleBar, ThePickerShowsTheCheckersLanguageElseTheMotherTonguesVariantElseEnglish) {
    AppGroupDefaults::shared()->setPreferredLanguageVariants({QStringLiteral("de-AT")});
    struct Case {
        std::optional<SupportedLanguageVariant> checkerLanguage;
        std::optional<QString> motherTongue;
        SupportedLanguageVariant expected;
        bool logsFallback;
    };
    const Case cases[] = {
        {SupportedLanguageVariant::fr, QStringLiteral("de"), SupportedLanguageVariant::fr, false},
        {std::nullopt, QStringLiteral("de"), SupportedLanguageVariant::de_at, false},
        {std::nullopt, QStringLiteral("fr"), SupportedLanguageVariant::en_us, true},
        {std::nullopt, std::nullopt, SupportedLanguageVariant::en_us, true},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.motherTongue.value_or(QStringLiteral("no mother tongue")).toStdString());
        titleChecker->language.set(example.checkerLanguage);
        if (example.motherTongue)
            AppGroupDefaults::shared()->setMotherTongue(*example.motherTongue);
        else
            AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::motherTongue);
        LogCapture fallback(
            {.category = QStringLiteral("EditorAssistantTitleBar"), .lowest = Platform::LogLevel::Error});
        EXPECT_EQ(EditorAssistantTitleBar::getSelectedLanguage(), example.expected);
        EXPECT_EQ(fallback.lines().contains(
                      QStringLiteral("getSelectedLanguage > 🏁 > no language found > fallback to EN_US")),
                  example.logsFallback);
    }
}

TEST_F(SidebarTitleBar, PickingALanguageChangesTheFocusedFieldAndRechecksOnlyWhileCheckingIsEnabled) {
    EditorAssistantTitleBar bar;
    focusOn(titleBarWriter, field);
    const std::optional<QString> elementID = textFieldIdentifier(field, titleBarWriter);
    ASSERT_TRUE(elementID);

    // Without an id the focused element's is taken.
    {
        LogCapture info({.category = QStringLiteral("EditorAssistantTitleBar")});
        EditorAssistantTitleBar::changeLanguage(SupportedLanguageVariant::de_de, std::nullopt);
        EXPECT_EQ(info.lines().value(0),
                  QStringLiteral("🏁 changeLanguage() to %1 on TextField instance nil")
                      .arg(SupportedLanguageVariant(SupportedLanguageVariant::de_de).localizedName()));
    }
    EXPECT_EQ(titleChecker->language.value(), SupportedLanguageVariant::de_de);  // at once
    settleLanguageChange(1);
    EXPECT_EQ(textFields->calls(), QStringList{QStringLiteral("language de-DE %1").arg(*elementID)});
    EXPECT_EQ(checks(), QStringList{QStringLiteral("check %1").arg(titleBarWriter)});

    // A given id goes to the engine as it is; with checking off nothing is checked again.
    titleChecker->checkingEnabled = false;
    EditorAssistantTitleBar::changeLanguage(SupportedLanguageVariant::fr, QStringLiteral("field-7"));
    settleLanguageChange(2);
    EXPECT_EQ(textFields->calls().value(1), QStringLiteral("language fr field-7"));
    EXPECT_EQ(checks().size(), 1);
}

TEST_F(SidebarTitleBar, APickWithoutAnInstanceIDChangesNothingButIsStillRecorded) {
    titleChecker->language.set(SupportedLanguageVariant::en_gb);
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "a focus without element" : "no focus");
        if (focused)
            focusOn(titleBarWriter, std::nullopt);
        LogCapture errors({.category = QStringLiteral("EditorAssistantTitleBar"), .lowest = Platform::LogLevel::Error});
        const qsizetype before = tracker->events.size();
        EditorAssistantTitleBar::selectLanguage(SupportedLanguageVariant::de_de);
        EXPECT_EQ(errors.lines(),
                  QStringList{QStringLiteral("🏁 changeLanguage(to:textFieldInstanceID:) > no instance ID found")});
        EXPECT_EQ(titleChecker->language.value(), SupportedLanguageVariant::en_gb);
        ASSERT_EQ(tracker->events.size(), before + 1);
        const SidebarEventTracker::Event &event = tracker->events.last();
        EXPECT_EQ(event.event, TrackerEvent::sidebar_interaction);
        EXPECT_EQ(event.context, TrackerContext::floating_sidebar);
        EXPECT_EQ(event.appID, std::nullopt);
        EXPECT_EQ(event.properties,
                  (QVariantMap{{"action", "switched-language"}, {"actionSource", "clicked-switch-language"}}));
    }
    drain();
    EXPECT_TRUE(textFields->calls().isEmpty());
    EXPECT_TRUE(checks().isEmpty());
}

TEST_F(SidebarTitleBar, TheOptionsMenuOffersFeedbackThenSettings) {
    EditorAssistantTitleBar bar;
    EXPECT_EQ(bar.optionsButton()->objectName(), QStringLiteral("EditorAssistantOptionsDropdownButton"));
    EXPECT_EQ(bar.optionsButton()->toolTip(), LocalizedText::MenuBarPopoverMoreOptionsDropdownHint());
    const QList<QAction *> entries = bar.optionsMenu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("EditorAssistantFeedbackButton"));
    EXPECT_EQ(entries[0]->text(), LocalizedText::MenuBarPopoverSectionFeedbackButtonSendFeedback());
    EXPECT_EQ(entries[1]->objectName(), QStringLiteral("EditorAssistantSettingsButton"));
    EXPECT_EQ(entries[1]->text(), LocalizedText::MenuBarPopoverOpenSettings());

    entries[1]->trigger();
    drain();
    EXPECT_EQ(settings->tabs, QList<SettingsTab>{SettingsTab::general});
    ASSERT_EQ(tracker->events.size(), 1);
    EXPECT_EQ(tracker->events[0].event, TrackerEvent::opened_settings);
    EXPECT_EQ(tracker->events[0].context, TrackerContext::floating_sidebar);
    EXPECT_TRUE(tracker->events[0].properties.isEmpty());

    // Both feedback controls open the survey of the sidebar.
    entries[0]->trigger();
    bar.feedbackButton()->click();
    ASSERT_EQ(workspace->openedUrls().size(), 2u);
    EXPECT_EQ(workspace->openedUrls()[0], URL::desktopSurvey(QStringLiteral("Floating Sidebar")).value());
    EXPECT_EQ(workspace->openedUrls()[1], workspace->openedUrls()[0]);
}

TEST_F(SidebarTitleBar, KeepsItsHeightAndLeadingRoomAtTheNarrowestPanel) {
    EditorAssistantTitleBar bar;
    bar.resize(EditorAssistantTitleBar::barMinimumWidth, 100);
    bar.show();
    drain();
    EXPECT_EQ(bar.height(), EditorAssistantTitleBar::barHeight);
    EXPECT_EQ(bar.width(), EditorAssistantTitleBar::barMinimumWidth);
    EXPECT_LT(bar.closeButton()->geometry().right(), EditorAssistantTitleBar::windowButtonsRoom);
    EXPECT_GE(bar.feedbackButton()->geometry().left(), EditorAssistantTitleBar::windowButtonsRoom);
    EXPECT_LE(bar.optionsButton()->geometry().right(), bar.width() - 8);
    EXPECT_EQ(bar.languagePicker()->width(), 32);
}

TEST_F(SidebarTitleBar, Renders) {
    focusOn(titleBarWriter, field);
    QList<OVCore::TextError> matches;
    QList<CorrectionProposal> proposals;
    const QStringList words = {"tset", "teh", "recieve", "wich", "adress", "untill"};
    for (int index = 0; index < words.size(); ++index) {
        matches.append(sidebarMatch(QString::number(index), words[index], QStringLiteral("a |%1| b").arg(words[index]),
                                    {QStringLiteral("fix")}, index * 10));
        proposals.append(sidebarProposal(matches.last()));
    }
    titleChecker->applyResult({.parsedTree = {}, .coreProposals = matches, .correctionProposals = proposals},
                              Checker::Status::proposals({.other = 6}, {}));
    titleChecker->language.set(SupportedLanguageVariant::en_us);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const QString suffix = appearance == Appearance::dark ? "dark" : "light";
        EditorAssistantView view(titleState);
        view.resize(320, 560);
        view.show();
        drain();
        EXPECT_EQ(view.writingView()->form(), EditorWritingAssistantView::Form::list);
        EXPECT_EQ(view.writingView()->cards().size(), 6);
        EXPECT_FALSE(
            TestSupport::saveRender(view, QStringLiteral("editor-assistant/sidebar-%1.png").arg(suffix)).isEmpty());

        // The bar with its menu open below the options button.
        EditorAssistantTitleBar *bar = view.titleBar();
        QMenu *menu = bar->optionsMenu();
        menu->ensurePolished();
        menu->adjustSize();
        const QImage barImage = TestSupport::renderImage(*bar);
        const QImage menuImage = TestSupport::renderImage(*menu);
        QImage composed(barImage.width(), barImage.height() + menuImage.height() + 8, QImage::Format_ARGB32);
        composed.fill(Qt::transparent);
        QPainter painter(&composed);
        painter.drawImage(0, 0, barImage);
        painter.drawImage(barImage.width() - menuImage.width(), barImage.height() + 4, menuImage);
        painter.end();
        EXPECT_FALSE(
            TestSupport::saveRender(composed, QStringLiteral("editor-assistant/title-bar-menu-%1.png").arg(suffix))
                .isEmpty());
    }
}

}  // namespace
