#include "OnboardingFixture.h"
#include "support/RequiredPrograms.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingFooter.h"
#include "Orthova_for_Desktop/Onboarding/OnboardingOpenAppListItem.h"
#include "Orthova_for_Desktop/Onboarding/Step1WelcomeView.h"
#include "Orthova_for_Desktop/Onboarding/Step2AppSelectionView.h"
#include "Orthova_for_Desktop/Onboarding/Step3AccessibilityView.h"
#include "Orthova_for_Desktop/Onboarding/Step4OpenAppView.h"
#include "Orthova_for_Desktop/Onboarding/Step4WebExtensionView.h"
#include "Orthova_for_Desktop/PlayerView/ChildPlayerView.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Configuration/TestingEnvironment.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"

#include "support/TextFit.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

class OnboardingPagesTest : public OnboardingFixture {
protected:
    // Renders a page at the onboarding's width, light and dark; alone, too, it stands on the
    // ground of the appearance (its top-left corner lies in the body's margin).
    static void render(QWidget &page, const QString &name) {
        page.setFixedWidth(480);
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance forced(appearance);
            const QImage image = TestSupport::renderImage(page);
            TestSupport::saveRender(
                image,
                QStringLiteral("onboarding/%1-%2.png").arg(name, appearance == Appearance::dark ? "dark" : "light"));
            EXPECT_EQ(image.pixelColor(2, 2).name(), Assets::color(QStringLiteral("color-bgnd-default")).name())
                << name.toStdString() << (appearance == Appearance::dark ? " dark" : " light");
        }
    }

    std::shared_ptr<Platform::SimulatedApplicationLocator> locator =
        std::make_shared<Platform::SimulatedApplicationLocator>();
    Platform::ScopedService<Platform::ApplicationLocator> installLocator{Platform::ApplicationLocator::slot(), locator};
};

TEST_F(OnboardingPagesTest, TheApplicationChoiceNeedsOneApplication) {
    store->setEnabledApps(QStringList{});
    int nexts = 0;
    Step2AppSelectionView page([&nexts] { ++nexts; }, [] {});
    EXPECT_TRUE(page.footer()->isDisabled());
    page.footer()->primaryButton()->click();
    EXPECT_EQ(nexts, 0);

    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(page.footer()->isDisabled());
    page.footer()->primaryButton()->click();
    EXPECT_EQ(nexts, 1);
    render(page, QStringLiteral("app-select"));
}

TEST_F(OnboardingPagesTest, TheTermsNoticeLinksOpenAndAFailingParserShowsThePrivacyLink) {
    Step1WelcomeView page([] {});
    EXPECT_TRUE(page.termsNotice()->text().contains(URL::termsOfService().toString()));
    EXPECT_TRUE(page.termsNotice()->text().contains(URL::privacyPolicy().toString()));
    Q_EMIT page.termsNotice()->linkActivated(URL::termsOfService().toString());
    EXPECT_EQ(workspace->openedUrls(), std::vector<QUrl>{URL::termsOfService()});
    render(page, QStringLiteral("welcome"));

    Step1WelcomeView fallback(
        [] {},
        [](const QString &) -> Platform::Result<QString> { return Platform::Failure(QStringLiteral("no markdown")); });
    EXPECT_TRUE(fallback.termsNotice()->text().contains(LocalizedText::NewWelcomeViewPrivacyPolicy()));
    Q_EMIT fallback.termsNotice()->linkActivated(URL::privacyPolicy().toString(QUrl::FullyEncoded));
    EXPECT_EQ(workspace->openedUrls().back(), URL::privacyPolicy());

    // Made in one appearance and painted in the other, the links take the painted one's colour.
    const std::pair<QLabel *, QString> notices[] = {{page.termsNotice(), QStringLiteral("color-text-link-default")},
                                                    {fallback.termsNotice(), QStringLiteral("color-text-selected")}};
    for (const auto &[notice, linkColor] : notices)
        for (const Appearance appearance : {Appearance::dark, Appearance::light}) {
            const ScopedAppearance forced(appearance);
            EXPECT_GT(TestSupport::pixelsOfColor(TestSupport::renderImage(*notice), Assets::color(linkColor)), 8)
                << (appearance == Appearance::dark ? "dark" : "light");
        }
}

TEST_F(OnboardingPagesTest, EveryClickOnTheSurveyLinkIsRecorded) {
    Step2AppSelectionView page([] {}, [] {});
    auto *link = qobject_cast<QLabel *>(page.moreAppsLink());
    ASSERT_NE(link, nullptr);
    for (int click = 0; click < 2; ++click)
        Q_EMIT link->linkActivated(URL::desktopAppSurvey().toString(QUrl::FullyEncoded));
    const std::vector<Recorded> opened = recorded(TrackerEvent::opened_app_survey);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].context, TrackerContext::onboarding_step_app_select);
    EXPECT_FALSE(opened[0].onlyOnce);
    EXPECT_EQ(workspace->openedUrls().size(), 2u);
}

TEST_F(OnboardingPagesTest, TheAccessibilityPageChoosesItsArticleAndClip) {
    const struct {
        const char *code;
        HelpArticleLanguage language;
    } rows[] = {{"fr", HelpArticleLanguage::fr},
                {"pt", HelpArticleLanguage::en},
                {"", HelpArticleLanguage::en},
                {"ja", HelpArticleLanguage::en}};
    for (const auto &row : rows)
        EXPECT_EQ(Step3AccessibilityView::helpLanguage(QString::fromLatin1(row.code)), row.language) << row.code;
    EXPECT_EQ(Step3AccessibilityView::videoName(true), QStringLiteral("activate-ax"));
    EXPECT_EQ(Step3AccessibilityView::videoName(false), QStringLiteral("activate-ax-pre-ventura"));

    int requests = 0;
    Step3AccessibilityView page({[] {}, [] {}, {}, [&requests] { ++requests; }}, false);
    page.requestButton()->click();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(page.footer()->isDisabled());
    EXPECT_TRUE(page.footer()->isLoading());
    EXPECT_EQ(page.footer()->backButton(), nullptr);
    render(page, QStringLiteral("accessibility"));
}

// Whether that process (0: this one) has the library loaded; a media library, once loaded, stays
// with the few hundred libraries it brings for the rest of the process's run.
bool mapsHold(qint64 pid, const char *library) {
    QFile maps(pid ? QStringLiteral("/proc/%1/maps").arg(pid) : QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The clip ships under both names; the page plays the one its version picks in a player process
// of its own, and this process loads no media library. Up to Qt 6.4 (Debian 12) GStreamer
// decodes it without FFmpeg; from Qt 6.5 on FFmpeg is Qt's default and Debian 13's only back end.
TEST_F(OnboardingPagesTest, TheAccessibilityPageStartsItsClip) {
    ChildPlayerView::setPlayerProgram(QStringLiteral(ORTHOVA_BIN_DIR "/orthova"));
    const auto programPlayer = qScopeGuard([] { ChildPlayerView::setPlayerProgram({}); });
    for (const bool isVenturaOrLater : {true, false}) {
        SCOPED_TRACE(isVenturaOrLater);
        Step3AccessibilityView page({[] {}, [] {}, {}, [] {}}, isVenturaOrLater);
        auto *video = page.findChild<ChildPlayerView *>();
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->hasPlayer()) << "no clip in the data folder";
        const qint64 player = video->playerProcessId();
        // A clip that never shows a frame is one GStreamer cannot decode here: no clip fault.
        if (!TestSupport::waitFor([&] { return video->framesShown() > 0; }, 20000))
            return TestSupport::cannotRunWithout(QStringLiteral("gstreamer1.0-plugins-good"),
                                                 "the clip showed no frame");
        QFile arguments(QStringLiteral("/proc/%1/cmdline").arg(player));
        ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
        EXPECT_TRUE(arguments.readAll().endsWith(
            (QStringLiteral("/") + Step3AccessibilityView::videoName(isVenturaOrLater) + ".mp4").toUtf8() + '\0'));
        const QImage first = video->frame();
        EXPECT_TRUE(TestSupport::waitFor([&] { return video->frame() != first; }, 20000)) << "the clip stands still";
        EXPECT_EQ(first.size(), QSize(880, 360));
        if (isVenturaOrLater)
            render(page, QStringLiteral("accessibility-playing"));
        EXPECT_TRUE(mapsHold(player, "libvpx"));
        if (QT_VERSION < QT_VERSION_CHECK(6, 5, 0)) {
            EXPECT_FALSE(mapsHold(player, "libavcodec"));
        }
        EXPECT_FALSE(mapsHold(0, "libgstreamer"));
        EXPECT_FALSE(mapsHold(0, "libavcodec"));
    }
}

TEST_F(OnboardingPagesTest, TheLastPageOffersFourSuggestedApplicationsByPriority) {
    const QStringList six{QStringLiteral("com.apple.mail"),
                          QStringLiteral("com.apple.Notes"),
                          QStringLiteral("com.microsoft.Word"),
                          QStringLiteral("com.apple.Pages"),
                          QStringLiteral("com.tinyspeck.slackmacgap"),
                          QStringLiteral("com.apple.MobileSMS")};
    QList<AppInfo> apps;
    for (const QString &id : six)
        apps.append(AppInfo{id});
    const QList<AppInfo> offered = Step4OpenAppView::offeredApps(apps, apps);
    ASSERT_EQ(offered.size(), 4);
    for (int index = 1; index < offered.size(); ++index)
        EXPECT_GE(offered[index - 1].priority(), offered[index].priority());
    for (const AppInfo &app : apps) {
        if (!offered.contains(app)) {
            EXPECT_LE(app.priority(), offered.back().priority());
        }
    }

    // A browser is enabled but never suggested.
    const QList<AppInfo> browser{AppInfo{QStringLiteral("org.mozilla.firefox")},
                                 AppInfo{QStringLiteral("com.apple.mail")}};
    EXPECT_EQ(Step4OpenAppView::offeredApps(browser, {AppInfo{QStringLiteral("com.apple.mail")}}),
              QList<AppInfo>{AppInfo{QStringLiteral("com.apple.mail")}});

    store->setEnabledApps(QStringList{});
    Step4OpenAppView empty([] {});
    ASSERT_EQ(empty.rows().size(), 1);
    EXPECT_EQ(empty.rows()[0]->objectName(), LocalizedText::AlternativeWelcomeViewFinalViewMoreApps());

    // Only an application with an installed program is offered.
    locator->install(QStringLiteral("com.apple.mail"), {QStringLiteral("Thunderbird"), {}});
    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail"), QStringLiteral("com.apple.Notes")});
    Step4OpenAppView page([] {});
    EXPECT_EQ(page.rows().size(), 2);
    render(page, QStringLiteral("open-app"));
}

TEST_F(OnboardingPagesTest, TheLastPageOffersEachApplicationsInstalledProgramsFirstOnesFirst) {
    // The text editor has two of its programs installed, mail one, notes none.
    for (const auto &[id, name] : {std::pair{"org.gnome.gedit", "gedit"}, std::pair{"org.xfce.mousepad", "Mousepad"},
                                   std::pair{"thunderbird", "Thunderbird"}})
        locator->install(QString::fromLatin1(id), {QString::fromLatin1(name), {}});
    const QList<AppInfo> apps{AppInfo{QStringLiteral("com.apple.TextEdit")}, AppInfo{QStringLiteral("com.apple.Notes")},
                              AppInfo{QStringLiteral("com.apple.mail")}};
    QStringList offered;
    for (const Step4OpenAppView::OfferedProgram &program : Step4OpenAppView::offeredPrograms(apps))
        offered.append(program.app.bundleID + u' ' + program.program.name);
    EXPECT_EQ(offered,
              (QStringList{"com.apple.TextEdit gedit", "com.apple.mail Thunderbird", "com.apple.TextEdit Mousepad"}));
}

// Records the programs the user is told cannot be started.
class CannotStartAlerts final : public Alerts {
public:
    void showLoginRequired(LoginRequiredReason) override {}
    void showLoginError() override {}
    void showCannotStartApplication(const QString &name) override { names.append(name); }
    void showDictionaryWordNotSaved(const QString &) override {}
    QStringList names;
};

TEST_F(OnboardingPagesTest, ChoosingAProgramRecordsItStartsItOrSaysItCannotAndCloses) {
    const auto alerts = std::make_shared<CannotStartAlerts>();
    const Platform::ScopedService<Alerts> installAlerts(Alerts::slot(), alerts);
    QTemporaryDir folder;
    const QString installed = folder.filePath(QStringLiteral("thunderbird.desktop"));
    QFile(installed).open(QIODevice::WriteOnly);
    const struct {
        const char *name;
        QString program;
        QString file;
        QStringList opened;
        QStringList alerts;
    } rows[] = {
        {"installed", "Thunderbird", installed, {installed}, {}},
        {"removed since the page was built", "Geary", folder.filePath(QStringLiteral("gone.desktop")), {}, {"Geary"}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        alerts->names.clear();
        const int before = int(workspace->openedApplications().size());
        int actions = 0;
        const Step4OpenAppView::OfferedProgram offered{AppInfo{QStringLiteral("com.apple.mail")},
                                                       {row.program, QIcon(), row.file}};
        Step4OpenAppView::openProgram(offered, [&actions] { ++actions; });
        EXPECT_EQ(actions, 1) << "the window closes either way";
        ASSERT_EQ(recorded(TrackerEvent::opened_supported_app).size(), 1u);
        EXPECT_EQ(recorded(TrackerEvent::opened_supported_app)[0].appID, QStringLiteral("com.apple.mail"));
        EXPECT_EQ(workspace->openedApplications().mid(before), row.opened);
        EXPECT_EQ(alerts->names, row.alerts);
    }
}

TEST_F(OnboardingPagesTest, ConfettiUnlessTheEnvironmentReadsTrue) {
    const struct {
        std::optional<QString> value;
        bool confetti;
    } rows[] = {{QStringLiteral("true"), false},
                {QStringLiteral("TRUE"), true},
                {QStringLiteral("1"), true},
                {std::nullopt, true}};
    for (const auto &row : rows)
        EXPECT_EQ(Step4OpenAppView::showsConfetti(Platform::parseTestingEnvironment(row.value)), row.confetti)
            << row.value.value_or(QStringLiteral("absent")).toStdString();
}

TEST_F(OnboardingPagesTest, TheWebExtensionPageWaitsWhileItsBrowserIsInFront) {
    Step4WebExtensionView page({[] {}, [] {}, {}}, QStringLiteral("com.apple.Safari"));
    EXPECT_EQ(page.footer()->isLoading(), false);
    render(page, QStringLiteral("web-extension-idle"));
    launch(QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"), true);
    pass(200ms);
    EXPECT_TRUE(page.isBrowserActive());
    EXPECT_TRUE(page.footer()->isLoading());
    EXPECT_TRUE(page.footer()->isDisabled());
    render(page, QStringLiteral("web-extension-busy"));
    launch(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), true);
    pass(200ms);
    EXPECT_FALSE(page.isBrowserActive());
    EXPECT_FALSE(page.footer()->isLoading());
    EXPECT_EQ(Step4WebExtensionView::footerLabel(QStringLiteral("com.apple.Safari"), true),
              LocalizedText::OnboardingWebExtensionWaiting());
}

// The pages' texts at the desktop's font and scale, the last one offering an installed program.
class OnboardingTextFit : public OnboardingPagesTest {};

TEST_F(OnboardingTextFit, EveryPageShowsAllOfItsTexts) {
    locator->install(QStringLiteral("com.apple.mail"), {QStringLiteral("Thunderbird"), {}});
    store->setEnabledApps(QStringList{QStringLiteral("com.apple.mail")});
    for (const qreal fontFactor : {1.0, 1.25}) {
        SCOPED_TRACE(fontFactor);
        const TestSupport::ScopedLargerFont font(fontFactor);
        Step1WelcomeView welcome([] {});
        Step2AppSelectionView applications([] {}, [] {});
        Step4OpenAppView openApplication([] {});
        for (QWidget *page : {static_cast<QWidget *>(&welcome), static_cast<QWidget *>(&applications),
                              static_cast<QWidget *>(&openApplication)}) {
            page->setFixedWidth(480);
            page->adjustSize();
            page->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(TestSupport::clippedTexts(*page), "") << page->metaObject()->className();
        }
    }
}

TEST(OnboardingTextFitAtScale, OneAndAHalf) {
    EXPECT_EQ(TestSupport::runSuiteAtScale(QStringLiteral("OnboardingTextFit"), 1.5), 0);
}

}  // namespace
