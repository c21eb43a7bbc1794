#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateInstallButton.h"
#include "Orthova_for_Desktop/Installation/ScriptedUpdater.h"
#include "Orthova_for_Desktop/Installation/UpdateFeedFixture.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"
#include "support/ViewRender.h"

#include <QCoreApplication>
#include <QVBoxLayout>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using State = DesktopUpdateInstallButton::State;

namespace {
Platform::UpdateItem updateInstallButtonItem() {
    Platform::UpdateItem item;
    item.version = QStringLiteral("1.1");
    item.build = QStringLiteral("2");
    return item;
}

// What the button shows: the spinner, or the button and its title.
QString updateInstallButtonShows(const DesktopUpdateInstallButton &button) {
    const bool spinning = button.indicator()->isVisibleTo(&button);
    const bool pressable = button.button()->isVisibleTo(&button);
    if (spinning == pressable)
        return QStringLiteral("both or neither");
    return spinning ? QStringLiteral("spinner") : button.button()->text();
}

void saveUpdateInstallButtonRender(DesktopUpdateInstallButton &button, const QString &name) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance look(appearance);
        QWidget fill;
        QPalette colors = fill.palette();
        colors.setColor(QPalette::Window, Assets::color(QStringLiteral("color-bgnd-default")));
        fill.setPalette(colors);
        fill.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&fill);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(&button);
        TestSupport::saveRender(
            fill, QStringLiteral("updates/install-button-%1-%2.png")
                      .arg(name, appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark")));
        button.setParent(nullptr);
    }
}
}  // namespace

class UpdateInstallButtonTest : public TemporarySettings<> {
protected:
    UpdateInstallButtonTest() : TemporarySettings(QStringLiteral("update-install-button-test")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installStore.emplace(AppGroupDefaults::slot(), store);
    }

    // A controller over a scripted client, installed for the buttons made next.
    ScriptedUpdateController &useController(ScriptedUpdateController::Options options = {}) {
        scripted.emplace(options);
        installedController.emplace(UpdateController::slot(), scripted->controller);
        return *scripted;
    }
    // Also runs what the reports that fell due queue in turn.
    void advance(std::chrono::nanoseconds step = 0s) {
        QCoreApplication::processEvents();
        clock->advance(step);
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    int failures() const {
        return log.lines().filter(QStringLiteral("Downloading and installing update failed")).size();
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installedClock{TaskClock::slot(), clock};
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    std::optional<ScriptedUpdateController> scripted;
    std::optional<ScopedService<UpdateController>> installedController;
    LogCapture log{{.category = QStringLiteral("UpdateInstallButton")}};
};

TEST_F(UpdateInstallButtonTest, ShowsTheSpinnerWhileBusyThenInstallOrDownload) {
    ScriptedUpdateController &updates = useController();
    const struct {
        const char *name;
        bool downloading;
        bool ready;
        State state;
        QString shows;
    } cases[] = {
        {"download", false, false, State::download, LocalizedText::UpdaterDownload()},
        {"install", false, true, State::install, LocalizedText::UpdaterInstall()},
        {"progress", true, false, State::progress, QStringLiteral("spinner")},
        {"progress-when-ready", true, true, State::progress, QStringLiteral("spinner")},
    };
    DesktopUpdateInstallButton button(ButtonSize::small);
    const auto *style = std::get_if<PrimaryButton>(&button.button()->buttonStyle());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->size, ButtonSize::small);
    EXPECT_EQ(style->theme, ButtonTheme::brand);
    EXPECT_FALSE(style->isDisabled);
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The button follows the controller: a change redraws it at once.
        updates.controller->isDownloadInProgress.set(test.downloading);
        updates.controller->isReadyToInstallUpdateOnRelaunch.set(test.ready);
        EXPECT_EQ(button.state(), test.state);
        EXPECT_EQ(updateInstallButtonShows(button), test.shows);
        // A fresh button starts in the same state.
        DesktopUpdateInstallButton fresh(ButtonSize::standard);
        EXPECT_EQ(fresh.state(), test.state);
        if (std::string_view(test.name) != "progress-when-ready")
            saveUpdateInstallButtonRender(fresh, QString::fromLatin1(test.name));
    }
}

TEST_F(UpdateInstallButtonTest, InstallRestartsIntoTheReadyUpdateEvenInADevelopmentCopy) {
    const QString path = QStringLiteral("/home/user/Applications/My \"Orthova\" for 'Desktop'");
    ScriptedUpdateController &updates = useController({.allowUpdateInstallation = false, .bundlePath = path});
    updates.controller->isReadyToInstallUpdateOnRelaunch.set(true);
    DesktopUpdateInstallButton button(ButtonSize::small);
    button.button()->click();
    EXPECT_EQ(log.lines(), QStringList{"Restarting app to install existing update"});
    ASSERT_EQ(updates.launches.size(), 1u);
    // One argument each, as they stand: no shell reads the path.
    EXPECT_EQ(updates.launches[0], (QStringList{path + QStringLiteral("/orthova"), "--wait-for-pid", "77"}));
    advance(100ms);
    EXPECT_EQ(updates.exits, std::vector{0});
}

TEST_F(UpdateInstallButtonTest, DownloadStaysBusyUntilTheUpdateIsReadyThenRestartsOnce) {
    ScriptedUpdateController &updates = useController();
    int immediateInstalls = 0;
    // The client downloads for five seconds, stages the update and offers to install it at once.
    updates.updater->backgroundCheck = [&](ScriptedUpdater &updater) {
        updater.delegate.didFindValidUpdate(updateInstallButtonItem());
        updater.delegate.willDownloadUpdate(updateInstallButtonItem());
        updater.runSession(5s, [&updater, &immediateInstalls] {
            updater.delegate.didDownloadUpdate(updateInstallButtonItem());
            updater.delegate.willInstallUpdateOnQuit(updateInstallButtonItem(), [&] { ++immediateInstalls; });
        });
    };
    DesktopUpdateInstallButton button(ButtonSize::small);
    button.button()->click();
    EXPECT_EQ(log.lines(), QStringList{"Downloading and installing update"});
    EXPECT_EQ(updateInstallButtonShows(button), QStringLiteral("spinner"));
    // A second click cannot start a second request.
    button.button()->click();
    for (int second = 0; second < 4; ++second) {
        advance(1s);
        EXPECT_EQ(button.state(), State::progress);
        EXPECT_TRUE(updates.launches.empty()) << "restarted into the old version after " << second << " s";
    }
    advance(1s);
    EXPECT_EQ(immediateInstalls, 1);
    EXPECT_EQ(updates.updater->calls.filter(QStringLiteral("background check")).size(), 1);
    ASSERT_EQ(updates.launches.size(), 1u);
    EXPECT_EQ(updates.updater->calls.mid(updates.updater->calls.indexOf(QStringLiteral("install staged"))),
              (QStringList{"install staged", "launch"}));
    advance(60s);
    EXPECT_EQ(updates.launches.size(), 1u);
    EXPECT_EQ(updates.exits, std::vector{0});
    EXPECT_EQ(failures(), 0);
}

TEST_F(UpdateInstallButtonTest, AFailedRequestOrDownloadBringsTheButtonBackWithoutARestart) {
    const struct {
        const char *name;
        ScriptedUpdater::Script before;
        ScriptedUpdater::Script backgroundCheck;
        std::chrono::seconds failsAfter;
    } cases[] = {
        {"a client busy for 31 s", [](ScriptedUpdater &updater) { updater.runSession(31s, [] {}); }, {}, 30s},
        {"a failed download",
         {},
         [](ScriptedUpdater &updater) {
             updater.delegate.willDownloadUpdate(updateInstallButtonItem());
             updater.runSession(3s, [&updater] {
                 updater.delegate.didFailToDownloadUpdate(updateInstallButtonItem(), QStringLiteral("digest mismatch"));
             });
         },
         3s},
        {"nothing ready within a minute", {}, ScriptedUpdater::findsNothingAfter(1s), 60s},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        log.clear();
        ScriptedUpdateController &updates = useController();
        updates.updater->backgroundCheck = test.backgroundCheck;
        if (test.before)
            test.before(*updates.updater);
        DesktopUpdateInstallButton button(ButtonSize::small);
        button.button()->click();
        std::chrono::seconds waited = 0s;
        while (button.state() == State::progress && waited < 120s) {
            advance(1s);
            waited += 1s;
        }
        EXPECT_EQ(waited, test.failsAfter);
        EXPECT_EQ(updateInstallButtonShows(button), LocalizedText::UpdaterDownload());
        EXPECT_EQ(failures(), 1);
        advance(120s);
        EXPECT_TRUE(updates.launches.empty());
        EXPECT_TRUE(updates.exits.empty());
    }
}

// The button over the real client and a served feed: only a package signed with the program's
// key is swapped in and started.
class UpdateInstallButtonOverTheClient : public UpdateFeedFixture {
protected:
    void SetUp() override {
        UpdateFeedFixture::SetUp();
        ASSERT_TRUE(settingsFolder.isValid());
        Result<std::unique_ptr<UserDefaults>> defaults = UserDefaults::open(QStringLiteral("update-over-client-test"));
        ASSERT_TRUE(defaults);
        installStore.emplace(AppGroupDefaults::slot(), std::make_shared<AppGroupDefaults>(std::move(*defaults)));
    }

    // Presses Download on a button over a controller for the installed 1.0; whether it ended
    // with the button back.
    bool pressDownload() {
        startServer();
        UpdateControllerEnvironment controllerEnvironment;
        controllerEnvironment.allowUpdateInstallation = true;
        controllerEnvironment.makeUpdater = [this](UpdateClientDelegate &delegate) {
            return makeUpdater(UpdateClient::make(environment(), delegate));
        };
        controllerEnvironment.bundlePath = installPath();
        controllerEnvironment.executableName = QStringLiteral("orthova");
        controllerEnvironment.launch = [this](const QString &program, const QStringList &arguments) -> Result<qint64> {
            launched << program + u' ' + arguments.join(u' ');
            return qint64(4243);
        };
        controllerEnvironment.exitProcess = [this](int status) { exits.push_back(status); };
        controllerEnvironment.processID = 77;
        const auto controller = std::make_shared<DesktopUpdateController>(std::move(controllerEnvironment));
        const ScopedService<UpdateController> installed(UpdateController::slot(), controller);
        DesktopUpdateInstallButton button(ButtonSize::small);
        button.button()->click();
        return TestSupport::waitUntil([&] { return button.state() != State::progress || !exits.empty(); }, 20s) &&
               button.state() != State::progress;
    }

    TemporaryXdgHome settingsFolder{"XDG_CONFIG_HOME"};
    std::optional<ScopedService<AppGroupDefaults>> installStore;
    LogCapture log{{.category = QStringLiteral("UpdateController")}};
};

TEST_F(UpdateInstallButtonOverTheClient, ATamperedOrStrangelySignedPackageIsRefusedAndNothingRestarts) {
    const UpdateTestKey stranger;
    const struct {
        const char *name;
        const UpdateTestKey *signer;
        bool tampered;
        const char *error;
    } cases[] = {
        {"tampered", nullptr, true, "digest mismatch"},
        {"signed by another key", &stranger, false, "invalid signature"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        log.clear();
        setFeed({{"items", nlohmann::json::array()}});
        publish(bundleEntries(), nlohmann::json::object(), test.signer);
        if (test.tampered) {
            const QString package =
                QDir(updatesFolder())
                    .filePath(QString::fromStdString(m_feedForTest()["items"][0]["url"].get<std::string>()));
            QByteArray bytes = readUpdateFile(package);
            bytes[bytes.size() - 5] = char(bytes[bytes.size() - 5] ^ 1);
            QFile file(package);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        EXPECT_TRUE(pressDownload());
        EXPECT_TRUE(log.lines().contains(
            QStringLiteral("💾 didFailToDownloadUpdate() > 9.9.9 > Error: %1").arg(QLatin1String(test.error))))
            << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(launched.isEmpty());
        EXPECT_TRUE(exits.empty());
        EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("1.0"));
        EXPECT_TRUE(nothingLeftBehind());
    }
}

TEST_F(UpdateInstallButtonOverTheClient, AVerifiedPackageIsSwappedInAndStarted) {
    publish(bundleEntries());
    pressDownload();
    EXPECT_TRUE(readUpdateFile(installPath() + QStringLiteral("/Info.json")).contains("9.9.9"));
    ASSERT_FALSE(launched.isEmpty());
    EXPECT_EQ(launched[0], installPath() + QStringLiteral("/orthova --wait-for-pid 77"));
    EXPECT_EQ(exits.front(), 0);
}
