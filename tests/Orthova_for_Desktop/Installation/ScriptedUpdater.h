#pragma once

// An update client whose sessions the test scripts on the task clock, and a controller over it
// whose restarts are recorded instead of run.

#include "Orthova_for_Desktop/Installation/DesktopUpdateController.h"
#include "Orthova_for_Desktop/Installation/Updater.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Updates/UpdateClient.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class ScriptedUpdater final : public Orthova::Updater {
public:
    // What a session does when it is started; the default finds nothing after a second.
    using Script = std::function<void(ScriptedUpdater &)>;

    explicit ScriptedUpdater(Platform::UpdateClientDelegate &delegate) : delegate(delegate) {}

    void setAutomaticallyDownloadsUpdates(bool value) override { automaticallyDownloads = value; }
    void startScheduledChecks() override { calls << QStringLiteral("scheduled checks"); }
    void checkForUpdateInformation() override { start(QStringLiteral("probe"), probe); }
    void checkForUpdatesInBackground() override { start(QStringLiteral("background check"), backgroundCheck); }
    bool sessionInProgress() const override { return busy; }
    bool installStagedUpdate() override {
        calls << QStringLiteral("install staged");
        return true;
    }

    // Keeps the session busy for length, then runs report.
    void runSession(std::chrono::nanoseconds length, std::function<void()> report) {
        busy = true;
        Platform::TaskClock::shared()->schedule(length, &context, [this, report = std::move(report)] {
            busy = false;
            report();
        });
    }
    static Script findsNothingAfter(std::chrono::nanoseconds length) {
        return [length](ScriptedUpdater &updater) {
            updater.runSession(length, [&updater] { updater.delegate.didNotFindUpdate(); });
        };
    }

    Platform::UpdateClientDelegate &delegate;
    Script probe = findsNothingAfter(std::chrono::seconds(1));
    Script backgroundCheck = findsNothingAfter(std::chrono::seconds(1));
    QStringList calls;
    bool busy = false;
    bool automaticallyDownloads = false;
    QObject context;

private:
    void start(const QString &name, const Script &script) {
        calls << name;
        // A busy client ignores the request, as the real one does.
        if (!busy && script)
            script(*this);
    }
};

// A controller over a scripted client (or none), its launches and exits recorded.
struct ScriptedUpdateController {
    struct Options {
        bool hasClient = true;
        bool allowUpdateInstallation = true;
        bool packageManaged = false;
        QString bundlePath = QStringLiteral("/home/user/Applications/Orthova for Desktop");
    };

    explicit ScriptedUpdateController(Options options) {
        Orthova::UpdateControllerEnvironment environment;
        environment.allowUpdateInstallation = options.allowUpdateInstallation;
        environment.packageManaged = options.packageManaged;
        if (options.hasClient)
            environment.makeUpdater = [this](Platform::UpdateClientDelegate &delegate) {
                auto made = std::make_unique<ScriptedUpdater>(delegate);
                updater = made.get();
                return made;
            };
        environment.bundlePath = options.bundlePath;
        environment.executableName = QStringLiteral("orthova");
        environment.launch = [this](const QString &program, const QStringList &arguments) -> Platform::Result<qint64> {
            launches.push_back(QStringList{program} + arguments);
            if (updater)
                updater->calls << QStringLiteral("launch");
            return qint64(4242);
        };
        environment.exitProcess = [this](int status) { exits.push_back(status); };
        environment.processID = 77;
        controller = std::make_shared<Orthova::DesktopUpdateController>(std::move(environment));
    }
    ScriptedUpdateController(const ScriptedUpdateController &) = delete;
    ScriptedUpdateController &operator=(const ScriptedUpdateController &) = delete;

    ScriptedUpdater *updater = nullptr;
    std::vector<QStringList> launches;
    std::vector<int> exits;
    std::shared_ptr<Orthova::DesktopUpdateController> controller;
};
