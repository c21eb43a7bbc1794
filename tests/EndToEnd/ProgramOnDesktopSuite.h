#pragma once

// A child suite that runs the whole program as main() wires it, on the private desktop with the
// text host enabled and a local checking server, its settings in temporary folders.

#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "support/ChildSuite.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryXdgHome.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

class ProgramOnDesktopSuite : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ChildSuite::SetUp();
        if (IsSkipped())
            return;
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        backendAddress.emplace("ORTHOVA_LOCAL_BACKEND_URL", server.baseURL().toString().toUtf8());
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{QStringLiteral("text-host")});
        ASSERT_TRUE(host.start());
        program = Orthova::startProgram();
        // The start-up sequence runs after the installation check, in a task of its own.
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return program->appDelegate->underlinesOverlayController != nullptr; }, 30000));
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    ScopedEnvironmentVariable desktop{"ORTHOVA_DESKTOP_BACKEND", "x11"};
    // A loaded machine can make the host miss the usual quarter second. A patient request also
    // shows a paste that waits for us: the host asks us for the clipboard and answers nothing
    // meanwhile, so a request made then would keep us from handing the clipboard over.
    ScopedEnvironmentVariable patience{"ORTHOVA_ATSPI_TIMEOUT_MS", "5000"};
    QTemporaryDir serverFolder;
    LocalBackend::LocalBackendServer server{
        {0, serverFolder.filePath(QStringLiteral("data")), nlohmann::json{{"grammar", {{"enabled", false}}}}}};
    std::optional<ScopedEnvironmentVariable> backendAddress;
    TestSupport::TextHostProcess host;
    std::unique_ptr<Orthova::OrthovaDesktopApp> program;
};
