#pragma once

// A child suite that runs the whole program as main() wires it, on the private desktop with the
// text host enabled and a local checking server, its settings in temporary folders.

#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/InstallServices.h"
#include "Orthova_for_Desktop/AppDelegate/OrthovaDesktopApp.h"
#include "Orthova_for_Desktop/AppDelegate/StartProgram.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Underlines/DesktopOverlayWindowController.h"
#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "Platform/Tasks/MainActor.h"
#include "support/ChildSuite.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryXdgHome.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QRectF>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

// Whether two rectangles agree to a pixel on every edge.
inline bool withinOnePixel(const QRectF &a, const QRectF &b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.right() - b.right()) <= 1 &&
           std::abs(a.top() - b.top()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

// The host's rectangles for a range of its editor's text, in screen coordinates.
inline QList<QRectF> hostRects(TestSupport::TextHostProcess &host, int start, int length) {
    QList<QRectF> rects;
    const nlohmann::json reply = host.send({{"command", "bounds"}, {"start", start}, {"length", length}});
    for (const auto &rect : reply.value("rects", nlohmann::json::array()))
        rects << QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>());
    return rects;
}

// Whether the overlay shows one underline per rectangle of the range, each to a pixel.
inline bool showsUnderlinesAt(const Orthova::DesktopOverlayWindowController &overlay, const QList<QRectF> &expected) {
    const QList<Orthova::Underline> current = overlay.model().underlines.value();
    if (current.size() != expected.size())
        return false;
    for (qsizetype index = 0; index < expected.size(); ++index)
        if (!withinOnePixel(current[index].rect, expected[index]))
            return false;
    const QList<Orthova::UnderlineWindow *> windows = overlay.windows();
    return !windows.isEmpty() && windows.front()->isVisible() && !windows.front()->stripRegion().isEmpty();
}

class ProgramOnDesktopSuite : public TestSupport::ChildSuite {
protected:
    // By default the x11 desktop is configured; otherwise the session decides, as for a user.
    explicit ProgramOnDesktopSuite(bool configuresX11 = true) {
        if (configuresX11)
            desktop.emplace("ORTHOVA_DESKTOP_BACKEND", "x11");
    }

    void SetUp() override {
        const auto started = server.start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        backendAddress.emplace("ORTHOVA_LOCAL_BACKEND_URL", server.baseURL().toString().toUtf8());
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{QStringLiteral("text-host")});
        // A trusted start opens the welcome window, which would take the focus from the host.
        Orthova::AppGroupDefaults::shared()->setDontShowLaunchWindow(true);
        ASSERT_TRUE(host.start());
        program = Orthova::startProgram();
        // The start-up sequence runs after the installation check, in a task of its own.
        ASSERT_TRUE(
            TestSupport::waitFor([&] { return program->appDelegate->underlinesOverlayController != nullptr; }, 30000));
    }

    // As the program's main() ends: its tasks, then its objects, while the application (and Qt's
    // animations of the overlay's windows) still run, not with the slots at the process's exit.
    void TearDown() override {
        Platform::endDetachedTasks();
        Orthova::uninstallServices();
        ChildSuite::TearDown();
    }

    // The started program's underline overlay.
    Orthova::DesktopOverlayWindowController *underlineOverlay() const {
        return dynamic_cast<Orthova::DesktopOverlayWindowController *>(
            program->appDelegate->underlinesOverlayController.get());
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    std::optional<ScopedEnvironmentVariable> desktop;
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
