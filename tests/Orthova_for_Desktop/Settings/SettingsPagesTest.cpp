// The general, account and advanced pages and the language multi-picker, offscreen.
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/EditorViewController.h"
#include "Orthova_for_Desktop/Settings/AccountCardView.h"
#include "Orthova_for_Desktop/Settings/AccountSettingsView.h"
#include "Orthova_for_Desktop/Settings/AdvancedSettingsView.h"
#include "Orthova_for_Desktop/Settings/GeneralSettingsView.h"
#include "Orthova_for_Desktop/Settings/LanguageMultiPickerView.h"
#include "Orthova_for_Desktop/Settings/LanguagesSettingsView.h"
#include "Orthova_for_Desktop/Settings/SettingsFooterView.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Logging/RotatingFileSink.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "SettingsPagesFixture.h"
#include "support/RunTask.h"
#include "support/TextFit.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

using namespace Orthova;
using namespace std::chrono_literals;
using testing::_;

namespace {

// The editor as the account section's buttons reach it.
class RecordingEditor : public EditorController {
public:
    MOCK_METHOD(QWidget *, editorWindow, (), (const, override));
    MOCK_METHOD(EditorViewController &, editorViewController, (), (override));
    MOCK_METHOD(void, openEditor, (std::optional<QString>, bool, std::optional<QString>), (override));
    MOCK_METHOD(void, handleOpenFileURL, (const QUrl &), (override));
    MOCK_METHOD(QCoro::Task<void>, openWithClipboardContent, (), (override));
    MOCK_METHOD(QCoro::Task<void>, openFileWithPanel, (), (override));
    MOCK_METHOD(QCoro::Task<void>, resetEditorSession, (), (override));
    QCoro::Task<void> openEditorSettings(QString section) override {
        sections.append(section);
        co_return;
    }

    QStringList sections;
};

class SettingsPages : public SettingsPagesFixture {
protected:
    void SetUp() override {
        SettingsPagesFixture::SetUp();
        // The clock's wall time: 1 January 2027, 00:00:10 UTC.
        clock->setWallNow(std::chrono::system_clock::time_point(std::chrono::seconds(1798761610)));
    }
    template <typename View>
    void render(const QString &name) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            const ScopedAppearance look(appearance);
            View page;
            page.setFixedWidth(626);
            TestSupport::saveRender(
                page,
                QStringLiteral("settings/%1-%2.png").arg(name, appearance == Appearance::light ? "light" : "dark"));
        }
    }

    std::shared_ptr<CountingTextFields> textFields = std::make_shared<CountingTextFields>();
    Platform::ScopedService<OVCoreTextFields> installTextFields{OVCoreTextFields::slot(), textFields};
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
};

// General page

TEST_F(SettingsPages, GeneralPageWithoutStoredPreferences) {
    GeneralSettingsView page;
    EXPECT_TRUE(page.openOnSystemLaunchToggle()->isChecked());
    EXPECT_FALSE(page.hideLaunchWindowToggle()->isChecked());
    EXPECT_TRUE(page.floatingWidgetToggle()->isChecked());
    EXPECT_TRUE(page.floatingWidgetToggle()->isEnabled());
    EXPECT_EQ(page.footerYear(), 2027) << "read from the clock";
}

TEST_F(SettingsPages, WidgetSwitchIsDisabledWithoutTheMenuBarIcon) {
    store->setShowMenuBarExtrasIcon(false);
    GeneralSettingsView page;
    EXPECT_FALSE(page.floatingWidgetToggle()->isEnabled());
    EXPECT_TRUE(page.floatingWidgetToggle()->isChecked()) << "hiding the icon showed the widget";
}

TEST_F(SettingsPages, TrackedSwitchesStoreThenRecordTheirValue) {
    GeneralSettingsView page;
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::toggled_hide_launch_window_on_start),
                                              std::optional(TrackerContext(TrackerContext::settings)), false, _, _,
                                              QVariant(true), _))
        .WillOnce([&] { EXPECT_TRUE(store->dontShowLaunchWindow()) << "stored before the event"; });
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::toggled_show_floating_widget),
                                              std::optional(TrackerContext(TrackerContext::settings)), false, _, _,
                                              QVariant(false), _));
    page.hideLaunchWindowToggle()->click();
    page.floatingWidgetToggle()->click();
    EXPECT_FALSE(store->showFloatingWidget());
    EXPECT_TRUE(page.hideLaunchWindow.value());

    // Open at login is only stored.
    page.openOnSystemLaunchToggle()->click();
    EXPECT_FALSE(store->openOnSystemLaunch());
}

TEST_F(SettingsPages, TwoPagesEachKeepTheirOwnSettings) {
    GeneralSettingsView first;
    GeneralSettingsView second;
    first.openOnSystemLaunchToggle()->click();
    EXPECT_FALSE(first.openOnSystemLaunch.value());
    EXPECT_TRUE(second.openOnSystemLaunch.value());
    EXPECT_TRUE(second.openOnSystemLaunchToggle()->isChecked());
}

TEST_F(SettingsPages, FooterTexts) {
    EXPECT_EQ(SettingsFooterView::copyrightText(2027), "© 2027 Orthova");
    EXPECT_TRUE(SettingsFooterView::versionText().startsWith('v'));
}

// Account section

TEST_F(SettingsPages, AccountLocksOnlyForLocalAndOther) {
    struct Case {
        const char *stored;
        bool locked;
    };
    for (const Case &entry :
         {Case{"local", true}, Case{"other", true}, Case{"cloud", false}, Case{"Cloud", false}, Case{"", false}}) {
        store->setServerType(entry.stored);
        AccountSettingsView section;
        EXPECT_EQ(section.isLocked(), entry.locked) << entry.stored;
        EXPECT_EQ(section.lockBanner()->isVisibleTo(&section), entry.locked) << entry.stored;
        EXPECT_EQ(section.content()->isEnabled(), !entry.locked) << entry.stored;
    }
}

TEST_F(SettingsPages, SwitchingBackToCloudResetsTheFieldsAndTurnsTrackingOn) {
    store->setServerType("local");
    AccountSettingsView section;
    testing::InSequence order;
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::clicked_login_button),
                                              std::optional(TrackerContext(TrackerContext::custom_server_teaser)), _, _,
                                              _, _, _));
    EXPECT_CALL(*tracker, enableTracking()).WillOnce([&] { EXPECT_EQ(textFields->resets, 1); });

    TestSupport::runToCompletion(section.switchToCloud());

    EXPECT_EQ(store->serverType(), "cloud");
    EXPECT_FALSE(section.isLocked());
    EXPECT_TRUE(section.lockBanner()->isHidden());
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_TRUE(workspace->opened.front().path().endsWith("/app-login/desktop"));
}

TEST_F(SettingsPages, PremiumAccountShowsPremiumAvatarAndBadgeAndLogoutShowsTheTeaser) {
    account->signIn("ada", true);
    AccountSettingsView section;
    QCoreApplication::processEvents();
    EXPECT_TRUE(section.findChild<QWidget *>("avatar_premium"));
    EXPECT_TRUE(section.findChild<QWidget *>("premium"));
    EXPECT_TRUE(section.findChild<QWidget *>("AccountEditorButtons"));
    render<AccountSettingsView>("account-premium");

    section.findChild<QAbstractButton *>("AccountCardViewLogout")->click();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(account->logouts, 1);
    EXPECT_FALSE(section.findChild<QWidget *>("avatar_premium"));
    EXPECT_TRUE(section.findChild<QWidget *>("UserAccountTeaser"));
    EXPECT_FALSE(section.findChild<QWidget *>("AccountEditorButtons"));
}

TEST_F(SettingsPages, EditorButtonsOpenTheEditorSettingsAndRecordTheirEvent) {
    const auto editor = std::make_shared<testing::NiceMock<RecordingEditor>>();
    const Platform::ScopedService<EditorController> installEditor(EditorController::slot(), editor);
    account->signIn("ada", false);
    AccountSettingsView section;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_personal_dictionary),
                                              std::optional(TrackerContext(TrackerContext::settings)), _, _, _, _, _));
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_account),
                                              std::optional(TrackerContext(TrackerContext::settings)), _, _, _, _, _));
    for (QAbstractButton *button : section.findChildren<QAbstractButton *>())
        if (button->text() == LocalizedText::SettingsTabAccountButtonTitleOpenDictionary() ||
            button->text() == LocalizedText::SettingsTabAccountButtonTitleAccountSettings())
            button->click();
    EXPECT_TRUE(TestSupport::waitFor([&] { return editor->sections.size() == 2; }));
    EXPECT_EQ(editor->sections, QStringList({"dictionary", "account"}));
}

TEST_F(SettingsPages, GeneralPageRenders) {
    render<GeneralSettingsView>("general");
    store->setServerType("local");
    render<GeneralSettingsView>("general-locked");
}

// Advanced page

TEST_F(SettingsPages, CustomServerAddresses) {
    struct Case {
        const char *input;
        bool valid;
    };
    for (const Case &entry : {Case{"http://localhost:8081/v2/", true}, Case{"https://check.example.org", true},
                              Case{"localhost:8081", false}, Case{"ftp://x", false}, Case{"", false},
                              Case{"HTTP://x", true}, Case{"http://exa mple.org", false}})
        EXPECT_EQ(AdvancedSettingsView::isCustomServerInputValid(entry.input), entry.valid) << entry.input;
}

TEST_F(SettingsPages, TheSameServerTypeChangesNothing) {
    AdvancedSettingsView page;
    EXPECT_CALL(*tracker, enableTracking()).Times(0);
    EXPECT_CALL(*tracker, disableTracking()).Times(0);
    TestSupport::runToCompletion(page.setServerType(ServerType::cloud));
    EXPECT_EQ(textFields->resets, 0);
    EXPECT_FALSE(store->defaults().stringForKey(PreferenceKey::serverType)) << "nothing written";
}

TEST_F(SettingsPages, LocalThenBackToCloudResetsAndSwitchesTracking) {
    AdvancedSettingsView page;
    {
        testing::InSequence order;
        EXPECT_CALL(*tracker, disableTracking()).WillOnce([&] { EXPECT_EQ(textFields->resets, 1); });
        EXPECT_CALL(*tracker, enableTracking()).WillOnce([&] { EXPECT_EQ(textFields->resets, 2); });
    }
    TestSupport::runToCompletion(page.setServerType(ServerType::local));
    EXPECT_EQ(store->serverType(), "local");
    EXPECT_EQ(page.selectedServerType(), ServerType::local);
    TestSupport::runToCompletion(page.setServerType(ServerType::cloud));
    EXPECT_EQ(store->serverType(), "cloud");
}

// The cloud option says where its requests go: this computer while they go to LocalBackend.
TEST_F(SettingsPages, TheCloudOptionNamesTheServerItsRequestsGoTo) {
    const struct {
        const char *apiBaseURL;
        QString label;
    } cases[] = {
        {nullptr, LocalizedText::SettingsTabAdvancedCustomServerTypeThisComputer()},
        {"http://127.0.0.1:8090/v2/", LocalizedText::SettingsTabAdvancedCustomServerTypeThisComputer()},
        {"https://api.example.org/v2/", LocalizedText::SettingsTabAdvancedCustomServerTypeCloud()},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.apiBaseURL ? testCase.apiBaseURL : "not configured");
        const nlohmann::json file =
            testCase.apiBaseURL ? nlohmann::json{{"api_base_url", testCase.apiBaseURL}} : nlohmann::json::object();
        const Platform::ScopedService<Platform::Configuration> configuration{
            Platform::Configuration::slot(),
            std::make_shared<Platform::Configuration>(Platform::Configuration::fromSources(file, {}))};
        AdvancedSettingsView page;
        EXPECT_EQ(page.serverPicker()->button(int(ServerType::cloud))->text(), testCase.label);
        EXPECT_TRUE(page.serverPicker()->button(int(ServerType::cloud))->isChecked());
    }
    render<AdvancedSettingsView>("advanced-this-computer");
}

TEST_F(SettingsPages, AnUnknownStoredTypeShowsCloudWithoutTheAddress) {
    store->setServerType("Cloud");
    AdvancedSettingsView page;
    EXPECT_EQ(page.serverPicker()->checkedId(), int(ServerType::cloud));
    EXPECT_TRUE(page.addressRow()->isHidden());
}

TEST_F(SettingsPages, OtherServerSavesTheAddressAsTyped) {
    store->setServerType("other");
    AdvancedSettingsView page;
    EXPECT_FALSE(page.addressRow()->isHidden());
    EXPECT_FALSE(page.saveButton()->isEnabled()) << "empty";
    page.addressField()->setText("localhost:8081");
    EXPECT_FALSE(page.saveButton()->isEnabled());
    page.addressField()->setText("http://localhost:8081/v2/");
    EXPECT_TRUE(page.saveButton()->isEnabled());
    EXPECT_CALL(*tracker, enableTracking()).Times(0);
    EXPECT_CALL(*tracker, disableTracking()).Times(0);

    TestSupport::runToCompletion(page.saveCustomServerURL(page.addressField()->text()));

    EXPECT_EQ(store->customServerURL(), "http://localhost:8081/v2/");
    EXPECT_EQ(textFields->resets, 1);
    EXPECT_FALSE(page.saveButton()->isEnabled()) << "unchanged now";
    TestSupport::runToCompletion(page.saveCustomServerURL("http://localhost:8081/v2/"));
    EXPECT_EQ(textFields->resets, 1) << "the same address again is not saved";
    render<AdvancedSettingsView>("advanced-other");
}

TEST_F(SettingsPages, SignedInLocksThePickerAndTheBannerSignsOutToOther) {
    account->signIn("ada", false);
    AdvancedSettingsView page;
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.logoutBanner()->isHidden());
    EXPECT_FALSE(page.serverPicker()->button(int(ServerType::local))->isEnabled());
    EXPECT_CALL(*tracker, disableTracking()).WillOnce([&] { EXPECT_EQ(textFields->resets, 1); });

    TestSupport::runToCompletion(page.logOutForCustomServer());

    EXPECT_EQ(account->logouts, 1);
    EXPECT_EQ(store->serverType(), "other");
    EXPECT_EQ(textFields->resets, 1) << "the engine fields follow the new server";
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.logoutBanner()->isHidden());
    EXPECT_FALSE(page.addressRow()->isHidden());
    EXPECT_TRUE(page.serverPicker()->button(int(ServerType::local))->isEnabled());
}

TEST_F(SettingsPages, BetaRowOnlyInDebugMode) {
    EXPECT_FALSE(AdvancedSettingsView().betaRow());
    store->setDebugMode(true);
    AdvancedSettingsView page;
    ASSERT_TRUE(page.betaRow());
    render<AdvancedSettingsView>("advanced-debug");
}

TEST_F(SettingsPages, ExportWritesTheRedactedLogThroughTheDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile log(folder.filePath("orthova.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // An entry of a moment ago with a private argument, as the program's file sink writes it.
    log.write(Platform::RotatingFileSink::jsonLine({.timeMs = clock->wallNowMilliseconds() - 1000,
                                                    .level = Platform::LogLevel::Error,
                                                    .subsystem = Platform::appBundleIdentifier(),
                                                    .category = "AccountController",
                                                    .pid = QCoreApplication::applicationPid(),
                                                    .message = "signed in as <private>",
                                                    .revealedMessage = "signed in as secret@example.org"}));
    log.close();
    const QString target = folder.filePath("export.log");
    bool busyWhileAsked = false;
    AdvancedSettingsView *pagePointer = nullptr;
    AdvancedSettingsView page([&] {
        return LogStorage(folder.path(), "orthova",
                          [&](const LogStorage::SaveSheetOptions &) -> std::optional<QString> {
                              busyWhileAsked = pagePointer->isLoadingLogs() && pagePointer->exportButton()->isHidden();
                              return target;
                          });
    });
    pagePointer = &page;

    TestSupport::runToCompletion(page.exportLogs());

    EXPECT_TRUE(busyWhileAsked);
    EXPECT_FALSE(page.isLoadingLogs());
    QFile exported(target);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    EXPECT_TRUE(text.endsWith("[AccountController] signed in as <private>")) << text.toStdString();
    EXPECT_FALSE(text.contains("secret@example.org"));
}

// Multi-picker

TEST_F(SettingsPages, MultiPickerShowsAndChecksTheSelection) {
    QList<QString> picked;
    LanguageMultiPickerView picker(PreferredUserLanguage::allCases(),
                                   [&](PreferredUserLanguage language) { picked.append(language.rawValue()); });
    EXPECT_EQ(picker.objectName(), "PreferredLanguagesDropdown");
    EXPECT_EQ(picker.text(), LocalizedText::SettingsTabLanguagesSelectPlaceholderPreferredLanguages());
    const auto checkedCodes = [&] {
        QStringList codes;
        for (const QAction *action : picker.menu()->actions())
            if (action->isChecked())
                codes.append(action->data().toString());
        return codes;
    };
    EXPECT_TRUE(checkedCodes().isEmpty());

    picker.setSelection({PreferredUserLanguage::de, PreferredUserLanguage::en});
    EXPECT_EQ(picker.text(), PreferredUserLanguage(PreferredUserLanguage::de).nativeName() + ", " +
                                 PreferredUserLanguage(PreferredUserLanguage::en).nativeName());
    // Popular section and full list alike.
    EXPECT_EQ(checkedCodes(), QStringList({"en", "de", "de", "en"}));
    EXPECT_EQ(picker.menu()->actions().size(), 1 + 12 + 1 + 1 + 104);

    // Checked or not, a pick goes to select and changes nothing itself.
    const auto trigger = [&](const QString &code) {
        for (QAction *action : picker.menu()->actions())
            if (action->data().toString() == code)
                return action->trigger();
    };
    trigger("de");
    trigger("fr");
    EXPECT_EQ(picked, QStringList({"de", "fr"}));
    EXPECT_EQ(checkedCodes(), QStringList({"en", "de", "de", "en"}));
}

// The pages' texts at the desktop's font and scale: the preferred-languages button keeps room for
// its arrow, the signed-in account's buttons are the window's own kind, nothing is cut.
class SettingsTextFit : public SettingsPages {};

TEST_F(SettingsTextFit, TheGeneralAndLanguagePagesShowAllOfTheirTexts) {
    account->signIn(QStringLiteral("ann.lee@example.com"), false);
    for (const qreal fontFactor : {1.0, 1.25}) {
        SCOPED_TRACE(fontFactor);
        const TestSupport::ScopedLargerFont font(fontFactor);
        GeneralSettingsView general;
        LanguagesSettingsView languages;
        for (QWidget *page : {static_cast<QWidget *>(&general), static_cast<QWidget *>(&languages)}) {
            page->setFixedWidth(650);
            page->adjustSize();
            page->show();
            QCoreApplication::processEvents();
            EXPECT_EQ(TestSupport::clippedTexts(*page), "") << page->metaObject()->className();
        }
        const QList<KitButton *> accountButtons =
            general.findChild<QWidget *>(QStringLiteral("AccountEditorButtons"))->findChildren<KitButton *>();
        EXPECT_EQ(accountButtons.size(), 2) << "the dictionary and account buttons in the kit's style";
        TestSupport::saveRender(
            languages,
            QStringLiteral("settings/languages-text-fit-%1-%2.png").arg(languages.devicePixelRatioF()).arg(fontFactor));
    }
}

TEST(SettingsTextFitAtScale, OneAndAHalf) {
    EXPECT_EQ(TestSupport::runSuiteAtScale(QStringLiteral("SettingsTextFit"), 1.5), 0);
}

}  // namespace
