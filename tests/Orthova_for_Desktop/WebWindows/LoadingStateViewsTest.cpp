// The two loading views: content per state, the 30-second time-out, retry, and their renders.
#include "LoadingTimeFixture.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebWindows/AIChatLoadingStateView.h"
#include "Orthova_for_Desktop/WebWindows/AnimatedImageView.h"
#include "Orthova_for_Desktop/WebWindows/CatalogueImageView.h"
#include "Orthova_for_Desktop/WebWindows/EditorLoadingStateView.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QMovie>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {

// One of the two views over its own state.
struct LoadingViewUnderTest {
    QString name;
    QString timeoutEvent;
    QString cancelledLine;
    std::function<std::unique_ptr<LoadingStateView>(std::function<void()> onRetry, Published<WebLoadingState> *&state)>
        make;
};

void PrintTo(const LoadingViewUnderTest &view, std::ostream *out) { *out << view.name.toStdString(); }

std::vector<LoadingViewUnderTest> loadingViews() {
    return {
        {"EditorLoadingStateView", "EditorLoadingTimeout", "loading complete",
         [](std::function<void()> onRetry, Published<WebLoadingState> *&state) -> std::unique_ptr<LoadingStateView> {
             auto editorState = std::make_shared<EditorState>();
             state = &editorState->loadingState;
             return std::make_unique<EditorLoadingStateView>(appLogger(u"EditorLoadingStateView"), editorState,
                                                             std::move(onRetry));
         }},
        {"AIChatLoadingStateView", "AIChatLoadingTimeout", "waitForLoad() > loading complete, timeout cancelled",
         [](std::function<void()> onRetry, Published<WebLoadingState> *&state) -> std::unique_ptr<LoadingStateView> {
             auto chatState = std::make_shared<AIChatState>();
             state = &chatState->loadingState;
             return std::make_unique<AIChatLoadingStateView>(appLogger(u"AIChatLoadingStateView"), chatState,
                                                             std::move(onRetry));
         }},
    };
}

class LoadingStateViews : public LoadingTimeFixture, public testing::WithParamInterface<LoadingViewUnderTest> {
protected:
    void SetUp() override {
        view = GetParam().make([this] { ++retries; }, state);
        view->resize(400, 400);
    }

    qsizetype events() const { return reportedEvents(GetParam().timeoutEvent); }
    qsizetype cancellationLines() const { return log.lines().count(GetParam().cancelledLine); }

    LogCapture log{{.category = GetParam().name}};
    int retries = 0;
    Published<WebLoadingState> *state = nullptr;
    std::unique_ptr<LoadingStateView> view;
};

TEST_P(LoadingStateViews, ThirtySecondsOnScreenWithoutAChangeTurnToErrorWithOneEvent) {
    EXPECT_FALSE(view->isTimeoutRunning());
    view->show();
    advance(29s);
    EXPECT_EQ(state->value(), WebLoadingState::loading);
    EXPECT_TRUE(view->retryButton()->isHidden());
    advance(1s);
    EXPECT_EQ(state->value(), WebLoadingState::error);
    EXPECT_EQ(events(), 1);
    EXPECT_FALSE(view->retryButton()->isHidden());
    EXPECT_EQ(view->retryButton()->text(), LocalizedText::EditorLoadingRetry());
    advance(60s);
    EXPECT_EQ(events(), 1);
    EXPECT_EQ(cancellationLines(), 0);
}

TEST_P(LoadingStateViews, APageDoneAfterFiveSecondsCancelsTheTimeOut) {
    view->show();
    advance(5s);
    state->set(WebLoadingState::done);
    advance(60s);
    EXPECT_EQ(state->value(), WebLoadingState::done);
    EXPECT_EQ(events(), 0);
    EXPECT_EQ(cancellationLines(), 1);
}

// The window opened again over the page it shows: nothing is loading, so nothing times out.
TEST_P(LoadingStateViews, ComingOnScreenAgainOverALoadedPageStartsNoTimeOut) {
    view->show();
    state->set(WebLoadingState::done);
    view->hide();
    view->show();
    EXPECT_FALSE(view->isTimeoutRunning());
    advance(60s);
    EXPECT_EQ(state->value(), WebLoadingState::done);
    EXPECT_EQ(events(), 0);
}

TEST_P(LoadingStateViews, RetryShowsLoadingCallsOnRetryOnceAndStartsAFreshTimeOut) {
    view->show();
    advance(30s);
    ASSERT_EQ(state->value(), WebLoadingState::error);
    view->retryButton()->click();
    EXPECT_EQ(state->value(), WebLoadingState::loading);
    EXPECT_TRUE(view->retryButton()->isHidden());
    EXPECT_EQ(retries, 1);
    advance(29s);
    EXPECT_EQ(events(), 1);
    advance(1s);
    EXPECT_EQ(events(), 2);
    EXPECT_EQ(state->value(), WebLoadingState::error);
}

TEST_P(LoadingStateViews, TwoQuickRetriesLeaveOneTimeOut) {
    view->show();
    advance(30s);
    view->retry();
    view->retry();
    EXPECT_EQ(retries, 2);
    advance(30s);
    EXPECT_EQ(events(), 2);
    EXPECT_EQ(cancellationLines(), 1);
}

TEST_P(LoadingStateViews, RendersEachStateLightAndDark) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        for (const auto &[loadingState, stateName] : {std::pair{WebLoadingState::loading, "loading"},
                                                      {WebLoadingState::done, "done"},
                                                      {WebLoadingState::error, "error"}}) {
            Published<WebLoadingState> *renderedState = nullptr;
            // On the window's ground, as the hosts show it.
            QWidget window;
            window.setAutoFillBackground(true);
            QPalette ground = window.palette();
            ground.setColor(QPalette::Window, Assets::color(Colors::bgndDefault()));
            window.setPalette(ground);
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(GetParam().make({}, renderedState).release());
            window.resize(400, 400);
            renderedState->set(loadingState);
            const QString path = TestSupport::saveRender(
                window, QStringLiteral("web-windows/%1-%2-%3.png")
                            .arg(GetParam().name, QLatin1String(stateName),
                                 appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light")));
            EXPECT_FALSE(path.isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothViews, LoadingStateViews, testing::ValuesIn(loadingViews()),
                         [](const testing::TestParamInfo<LoadingViewUnderTest> &info) {
                             return info.param.name.toStdString();
                         });

class EditorLoadingStateViewContent : public LoadingTimeFixture {
protected:
    std::shared_ptr<EditorState> editorState = std::make_shared<EditorState>();
    EditorLoadingStateView view{appLogger(u"EditorLoadingStateView"), editorState, [] {}};
};

TEST_F(EditorLoadingStateViewContent, EachStateShowsItsIllustrationAndTexts) {
    const auto *reading = qobject_cast<AnimatedImageView *>(view.illustration());
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->imageName(), "character_reading_small");
    ASSERT_NE(reading->animation(), nullptr);
    EXPECT_EQ(reading->animation()->state(), QMovie::Running);
    EXPECT_EQ(view.title(), LocalizedText::EditorLoadingTitle());
    EXPECT_EQ(view.subtitle(), LocalizedText::EditorLoadingSubTitle());

    editorState->loadingState.set(WebLoadingState::error);
    const auto *puzzled = qobject_cast<AnimatedImageView *>(view.illustration());
    ASSERT_NE(puzzled, nullptr);
    EXPECT_EQ(puzzled->imageName(), "character_error_small");
    EXPECT_NE(puzzled->animation(), nullptr);
    EXPECT_EQ(view.title(), LocalizedText::EditorLoadingErrorTitle());
    EXPECT_FALSE(view.subtitle().contains("%{"));
    EXPECT_TRUE(view.subtitle().contains("Orthova")) << view.subtitle().toStdString();

    editorState->loadingState.set(WebLoadingState::done);
    const auto *allGood = qobject_cast<CatalogueImageView *>(view.illustration());
    ASSERT_NE(allGood, nullptr);
    EXPECT_EQ(allGood->image(), Images::illustrationAllGood());
    EXPECT_TRUE(view.title().isEmpty());
    EXPECT_TRUE(view.subtitle().isEmpty());
}

TEST_F(EditorLoadingStateViewContent, HidingTheViewEndsItsTimeOut) {
    view.show();
    advance(10s);
    view.hide();
    advance(60s);
    EXPECT_EQ(editorState->loadingState.value(), WebLoadingState::loading);
    EXPECT_EQ(reportedEvents("EditorLoadingTimeout"), 0);
}

TEST(AnimatedImageView, AMissingPictureShowsNothingAndLogsNothing) {
    LogCapture log;
    const AnimatedImageView view(QStringLiteral("no_such_picture"), QSize(120, 120));
    EXPECT_EQ(view.animation(), nullptr);
    EXPECT_EQ(view.size(), QSize(120, 120));
    EXPECT_TRUE(log.records().isEmpty());
}

TEST(AIChatLoadingStateView, ShowsASpinnerWhileLoadingTheWarningOnErrorAndNothingWhenDone) {
    auto chatState = std::make_shared<AIChatState>();
    const AIChatLoadingStateView view(appLogger(u"AIChatLoadingStateView"), chatState, [] {});
    EXPECT_NE(qobject_cast<CircularProgressView *>(view.indicator()), nullptr);
    chatState->loadingState.set(WebLoadingState::error);
    const auto *symbol = qobject_cast<CatalogueImageView *>(view.indicator());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->image().name, "exclamationmark.triangle.fill");
    EXPECT_EQ(symbol->width(), 64);
    chatState->loadingState.set(WebLoadingState::done);
    EXPECT_EQ(view.indicator(), nullptr);
}

}  // namespace
