#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingButton.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptView.h"
#include "Orthova_for_Desktop/RecordingWorkspace.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/Workspace.h"
#include "support/QStringPrinting.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLayout>
#include <QTimeZone>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::saveRender;

namespace {

struct RecordedRatingEvent {
    TrackerEvent event;
    std::optional<TrackerContext> context;
    Tracker::EventType type;
    std::optional<QString> appID;
    QVariantMap properties;
};

class RatingTracker final : public SilentTracker {
public:
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce, EventType type,
                             std::optional<QString> appID, QVariant, QVariantMap properties) override {
        EXPECT_FALSE(onlyOnce);
        events.push_back({event, context, type, std::move(appID), std::move(properties)});
    }
    std::vector<RecordedRatingEvent> events;
};

class SignedOutAccount final : public UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return std::nullopt; }
    std::optional<QString> username() const override { return std::nullopt; }
    std::optional<qint64> userId() const override { return std::nullopt; }
    bool isLoggedIn() const override { return false; }
    void setCredentials(const QString &, const QString &, qint64) override {}
    void clearCredentials() override {}
};

class RatingPrompt : public TemporarySettings<> {
protected:
    RatingPrompt() : TemporarySettings(QStringLiteral("RatingPromptTest")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        scopedDefaults.emplace(AppGroupDefaults::slot(), store);
        configure({{"web_url", "https://web.example"}});
        clock->setWallNow(std::chrono::sys_days{2026y / 12 / 17} + 9h);
    }
    void TearDown() override { scopedDefaults.reset(); }

    void configure(const nlohmann::json &file) {
        scopedConfiguration.reset();
        scopedConfiguration.emplace(Configuration::slot(),
                                    std::make_shared<Configuration>(Configuration::fromSources(file, {})));
    }
    void focusOn(const QString &bundleID) {
        monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{bundleID}, RunningApplication::empty()},
                                            .id = {},
                                            .textFieldIdentifier = {},
                                            .element = {},
                                            .supportsChecking = true,
                                            .role = {},
                                            .documentTitle = {},
                                            .documentElement = {}});
    }
    std::unique_ptr<RatingPromptView> prompt(
        bool inPopover, FeedbackState state = FeedbackState::prompt,
        RatingPromptView::MarkdownParser parser = RatingPromptView::markdownAsRichText) {
        return std::make_unique<RatingPromptView>(monitor, inPopover, state, QStringLiteral("How do you like it?"),
                                                  std::move(parser));
    }

    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    std::shared_ptr<RatingTracker> tracker = std::make_shared<RatingTracker>();
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<Tracker> scopedTracker{Tracker::slot(), tracker};
    ScopedService<Workspace> scopedWorkspace{Workspace::slot(), workspace};
    ScopedService<UserAccountStore> scopedAccount{UserAccountStore::slot(), std::make_shared<SignedOutAccount>()};
    ScopedService<TaskClock> scopedClock{TaskClock::slot(), clock};
    std::optional<ScopedService<AppGroupDefaults>> scopedDefaults;
    std::optional<ScopedService<Configuration>> scopedConfiguration;
};

TEST_F(RatingPrompt, EachRatingRecordsItsValueAndMovesForward) {
    focusOn(QStringLiteral("com.apple.mail"));
    const QString mail = AppInfo{QStringLiteral("com.apple.mail")}.normalizedName();
    ASSERT_FALSE(mail.isEmpty());
    const struct {
        int value;
        bool inPopover;
        FeedbackState after;
    } cases[] = {{1, true, FeedbackState::askForDetails},
                 {2, false, FeedbackState::askForDetails},
                 {3, true, FeedbackState::askForDetails},
                 {4, false, FeedbackState::askForDetails},
                 {5, false, FeedbackState::sent}};
    for (const auto &[value, inPopover, after] : cases) {
        tracker->events.clear();
        const auto view = prompt(inPopover);
        ASSERT_EQ(view->ratingButtons().size(), 5u);
        RatingButton *button = view->ratingButtons()[std::size_t(value - 1)];
        EXPECT_EQ(int(button->rating()), value);
        EXPECT_EQ(button->isMenuBarStyle(), inPopover);

        button->click();

        EXPECT_EQ(view->feedbackState(), after) << value;
        EXPECT_TRUE(view->ratingButtons().empty());
        EXPECT_EQ(view->detailsButton() != nullptr, after == FeedbackState::askForDetails);
        ASSERT_EQ(tracker->events.size(), 1u) << value;
        const RecordedRatingEvent &event = tracker->events[0];
        EXPECT_EQ(event.event, TrackerEvent::rated_app);
        // The same context wherever the prompt is shown.
        EXPECT_EQ(event.context, TrackerContext::menu_bar_popover);
        EXPECT_EQ(event.type, Tracker::EventType::user);
        EXPECT_EQ(event.appID, mail);
        EXPECT_EQ(event.properties, QVariantMap({{"value", value}}));
        // Only forward: a later rating in the same view records nothing.
        view->rate(Rating::bad);
        EXPECT_EQ(view->feedbackState(), after);
        EXPECT_EQ(tracker->events.size(), 1u);
    }
}

TEST_F(RatingPrompt, WithoutAFocusTheEventNamesNoApplication) {
    const auto view = prompt(true);
    view->rate(Rating::good);
    ASSERT_EQ(tracker->events.size(), 1u);
    EXPECT_EQ(tracker->events[0].appID, std::nullopt);
}

TEST_F(RatingPrompt, RatingWritesTheVersionThenTheDate) {
    QStringList written;
    QObject::connect(&store->defaults(), &UserDefaults::valueChanged,
                     [&written](const QString &key) { written << key; });
    const auto view = prompt(false);
    view->rate(Rating::ok);

    EXPECT_EQ(written, QStringList({"lastRatedVersion", "lastRatedDate"}));
    EXPECT_EQ(store->defaults().stringForKey("lastRatedVersion"), Bundle::main().versionString());
    EXPECT_EQ(store->defaults().dateForKey("lastRatedDate"),
              QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()).toUTC());

    // A later prompt overwrites both.
    clock->setWallNow(std::chrono::sys_days{2026y / 12 / 18});
    prompt(false)->rate(Rating::excellent);
    EXPECT_EQ(store->defaults().dateForKey("lastRatedDate"),
              QDateTime(QDate(2026, 12, 18), QTime(0, 0), QTimeZone::utc()).toUTC());
}

TEST_F(RatingPrompt, EachClickOnTheDetailsButtonOpensTheSurveyAndRecordsIt) {
    const auto view = prompt(true, FeedbackState::askForDetails);
    ASSERT_NE(view->detailsButton(), nullptr);
    view->detailsButton()->click();
    view->detailsButton()->click();

    ASSERT_EQ(workspace->opened.size(), 2u);
    const QUrl survey = workspace->opened[0];
    EXPECT_EQ(survey.host(), "web.example");
    EXPECT_EQ(survey.path(), "/desktop-survey/");
    EXPECT_EQ(QByteArray::fromBase64(QUrlQuery(survey).queryItemValue("des", QUrl::FullyDecoded).toLatin1()),
              "Rating Prompt");
    ASSERT_EQ(tracker->events.size(), 2u);
    for (const RecordedRatingEvent &event : tracker->events) {
        EXPECT_EQ(event.event, TrackerEvent::opened_feedback_form);
        EXPECT_EQ(event.context, TrackerContext::menu_bar_hint);
        EXPECT_EQ(event.appID, std::nullopt);
        EXPECT_TRUE(event.properties.isEmpty());
    }
    EXPECT_EQ(view->feedbackState(), FeedbackState::askForDetails);
}

TEST_F(RatingPrompt, AFailedOpenRecordsNothing) {
    const auto view = prompt(false, FeedbackState::askForDetails);
    workspace->opens = false;
    view->openFeedbackForm();
    EXPECT_EQ(workspace->opened.size(), 1u);
    EXPECT_TRUE(tracker->events.empty());
}

TEST_F(RatingPrompt, TheQuestionIsMarkdownWithTheProductNameElseThePlainText) {
    const RatingPromptView::Question parsed = prompt(true)->question();
    EXPECT_EQ(parsed.format, Qt::RichText);
    EXPECT_TRUE(parsed.text.contains("Orthova"));
    EXPECT_FALSE(parsed.text.contains("%{brand}"));
    EXPECT_FALSE(parsed.text.contains("**"));

    const auto failing = [](const QString &) -> Result<QString> { return Failure(QStringLiteral("not markdown")); };
    const RatingPromptView::Question plain = prompt(true, FeedbackState::prompt, failing)->question();
    EXPECT_EQ(plain.format, Qt::PlainText);
    EXPECT_EQ(plain.text, "How do you like it?");
}

TEST_F(RatingPrompt, EveryAnswerTakesTheTallestAnswersHeightWhenOneLabelWraps) {
    const auto view = prompt(false);
    // Narrow enough that "So-so" breaks after its hyphen while the one-word labels cannot.
    const int width = 190;
    view->resize(width, view->heightForWidth(width));
    TestSupport::renderImage(*view);  // lays out the children as showing would
    const std::vector<RatingButton *> &buttons = view->ratingButtons();
    int tallest = 0;
    int shortest = std::numeric_limits<int>::max();
    for (const RatingButton *button : buttons) {
        tallest = std::max(tallest, button->heightForWidth(button->width()));
        shortest = std::min(shortest, button->heightForWidth(button->width()));
    }
    ASSERT_GT(tallest, shortest) << "no label wraps at this width";
    for (const RatingButton *button : buttons) {
        EXPECT_EQ(button->height(), tallest) << button->text().toStdString();
        // The row's width is shared out, give or take the odd pixel.
        EXPECT_LE(std::abs(button->width() - buttons[0]->width()), 1) << button->text().toStdString();
    }
}

TEST_F(RatingPrompt, PaddingAndGroundDependOnThePopover) {
    EXPECT_EQ(prompt(true)->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(prompt(false)->layout()->contentsMargins(), QMargins(8, 8, 8, 8));
    EXPECT_EQ(RatingButton::fillColorName(true, false), QString());
    EXPECT_EQ(RatingButton::fillColorName(false, false), "color-text-inverse-bold");
    EXPECT_EQ(RatingButton::fillColorName(true, true), "color-text-selected");
    EXPECT_EQ(RatingButton::textColorName(true), "color-text-inverse-bold");
    EXPECT_EQ(RatingButton::textColorName(false), "color-text-default");
}

TEST_F(RatingPrompt, HoverChangesTheButtonAtOnce) {
    RatingButton button(
        false, Rating::good, false, [] {}, 6, 4, 4);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isHovered());
}

TEST_F(RatingPrompt, RendersBothStylesInEachStateLightAndDark) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QString suffix =
            appearance == Appearance::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png");
        for (const bool inPopover : {true, false}) {
            const QString style = inPopover ? QStringLiteral("popover") : QStringLiteral("plain");
            for (const auto &[state, name] :
                 {std::pair{FeedbackState::prompt, "prompt"}, std::pair{FeedbackState::askForDetails, "details"},
                  std::pair{FeedbackState::sent, "sent"}}) {
                // The popover's card gives the prompt its ground and its margin.
                QWidget card;
                card.setAutoFillBackground(true);
                QPalette ground = card.palette();
                ground.setColor(QPalette::Window, Assets::color(Colors::bgndDefault()));
                card.setPalette(ground);
                auto *margin = new QVBoxLayout(&card);
                margin->setContentsMargins(12, 12, 12, 12);
                auto *view = prompt(inPopover, state).release();
                margin->addWidget(view);
                card.resize(340, card.heightForWidth(340));
                const QString path =
                    QStringLiteral("rating-prompt/%1-%2%3").arg(style, QString::fromLatin1(name), suffix);
                EXPECT_FALSE(saveRender(card, path).isEmpty());
                if (state != FeedbackState::prompt)
                    continue;
                card.layout()->activate();
                QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
                QApplication::sendEvent(view->ratingButtons()[3], &enter);
                EXPECT_FALSE(
                    saveRender(card, QStringLiteral("rating-prompt/%1-hovered%2").arg(style, suffix)).isEmpty());
            }
        }
    }
}

}  // namespace
